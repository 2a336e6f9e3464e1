# The inner loops written in assembly for the ARM926.
#
# Each loop (a *_arm926.S file) stands beside its C++ twin, which states the
# same rule and is built on every target under its own name. On an ARM
# target with CAMSIDE_ARM926_LOOPS on, the loops are built and the code that
# calls them is compiled with the definition CAMSIDE_ARM926_LOOPS, which
# selects each loop in place of its twin; with the option off (for bisecting
# on the target) and on every other target the twins run.
#
# The callers declare each loop hidden, so that a library whose loop is not
# linked in fails to link ("hidden symbol ... isn't defined") instead of
# leaving the call to be resolved, or not, when the host loads it.
option(CAMSIDE_ARM926_LOOPS "On ARM targets, run the inner loops written for the ARM926 (OFF: their C++ twins)" ON)

if(CMAKE_SYSTEM_PROCESSOR MATCHES "^[Aa][Rr][Mm]" AND CAMSIDE_ARM926_LOOPS)
  set(CAMSIDE_ARM926_LOOPS_BUILT ON)
  enable_language(ASM)
  add_compile_definitions(CAMSIDE_ARM926_LOOPS=1)
else()
  set(CAMSIDE_ARM926_LOOPS_BUILT OFF)
endif()

# camside_arm926_loops(VAR source.S...)
#
# Appends the loops' sources to the list VAR where the loops are built, and
# leaves it alone elsewhere.
macro(camside_arm926_loops var)
  if(CAMSIDE_ARM926_LOOPS_BUILT)
    list(APPEND ${var} ${ARGN})
  endif()
endmacro()
