# Writes the reciprocal table of the sharpness measure: entry i (0..1023) is
# 2^20 / (i + 1) rounded to the nearest integer, entry 1024 is 0.
# Run as: cmake -DOUT=<file> -P quotient_table.cmake
set(body "")
foreach(i RANGE 0 1023)
  math(EXPR d "${i} + 1")
  math(EXPR q "(1048576 + ${d} / 2) / ${d}")
  string(APPEND body "    ${q}u,\n")
endforeach()
file(WRITE ${OUT}.tmp
"// Generated at build time; do not edit.\n#include \"ops/quotient_table.h\"\n\nnamespace bgfg {\n\nconst uint32_t lut1024_quotient[1025] = {\n${body}    0u,\n};\n\n} // namespace bgfg\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
