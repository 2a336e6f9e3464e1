# Cross build for the camera's ARM926EJ-S (ARMv5TE, soft float).
#
# The C and C++ run-time come with the cross compiler (/usr/arm-linux-gnueabi);
# TinyXML, Mini-XML, zlib and GoogleTest come from the armel sysroot that
# scripts/arm-sysroot.sh unpacks into build/arm-sysroot. Programs built here
# run under qemu-arm, which ctest and test discovery use as the emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)
set(CMAKE_C_FLAGS_INIT "-mcpu=arm926ej-s -mfloat-abi=soft")
set(CMAKE_CXX_FLAGS_INIT "-mcpu=arm926ej-s -mfloat-abi=soft")

get_filename_component(CAMSIDE_ARM_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build/arm-sysroot" ABSOLUTE)
if(NOT EXISTS "${CAMSIDE_ARM_SYSROOT}/.packages")
  message(FATAL_ERROR "No armel sysroot in ${CAMSIDE_ARM_SYSROOT}: run scripts/arm-sysroot.sh")
endif()
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabi)
set(CMAKE_FIND_ROOT_PATH "${CAMSIDE_ARM_SYSROOT}" /usr/arm-linux-gnueabi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The emulator maps the target's /lib and /usr/lib onto the cross run-time;
# the sysroot's libraries are found through the build tree's run path.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -cpu arm926 -L /usr/arm-linux-gnueabi)
