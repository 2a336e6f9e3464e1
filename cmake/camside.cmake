# Build conventions shared by every target of the tree.

set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/archive)

# Both targets must compute the same results: no contraction, no fast-math.
add_compile_options(-Wall -Wextra -Werror -ffp-contract=off -fno-fast-math)

if(CAMSIDE_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(CAMSIDE_ASAN=1)
elseif(CAMSIDE_SANITIZE STREQUAL "fuzzer")
  # Coverage for libFuzzer everywhere; only the fuzz targets get its main().
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(CAMSIDE_ASAN=1 CAMSIDE_FUZZING=1)
elseif(CAMSIDE_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# camside_add_folders([RECURSE])
#
# Adds every sub-folder of the current folder that holds a CMakeLists.txt:
# the direct sub-folders, or with RECURSE those at any depth (a folder so
# added never adds folders itself).
function(camside_add_folders)
  set(_glob GLOB)
  if(ARGV0 STREQUAL "RECURSE")
    set(_glob GLOB_RECURSE)
  endif()
  file(${_glob} _lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(_list IN LISTS _lists)
    get_filename_component(_dir ${_list} DIRECTORY)
    add_subdirectory(${_dir})
  endforeach()
endfunction()

# Keeps the standard library's template instances out of every deliverable's
# dynamic symbols (see the script for why).
set(CAMSIDE_DELIVERABLE_MAP ${CMAKE_CURRENT_LIST_DIR}/deliverable.map)

# camside_library(NAME SOURCES src... [LINKS deps...] [PRIVATE_LINKS deps...])
#
# Builds NAME_obj, an object library holding every source (tests link it to
# reach internals), and NAME, the deliverable shared library made of those
# objects. The public headers live in the folder's include/. A deliverable
# leaves the host's symbols undefined: it never links a stand-in.
function(camside_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PRIVATE_LINKS;INCLUDES" ${ARGN})
  add_library(${name}_obj OBJECT ${ARG_SOURCES})
  target_include_directories(${name}_obj PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  if(ARG_INCLUDES)
    target_include_directories(${name}_obj PUBLIC ${ARG_INCLUDES})
  endif()
  target_link_libraries(${name}_obj PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  add_library(${name} SHARED $<TARGET_OBJECTS:${name}_obj>)
  # lib<name>.so.1 as its soname, as a Debian package would stage it.
  set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include ${ARG_INCLUDES})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  target_link_options(${name} PRIVATE "-Wl,--version-script=${CAMSIDE_DELIVERABLE_MAP}")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${CAMSIDE_DELIVERABLE_MAP})
  set_property(GLOBAL APPEND PROPERTY CAMSIDE_DELIVERABLES ${name})
endfunction()

# camside_test(NAME SOURCES src... LINKS deps... [LABELS labels...])
#
# One GoogleTest executable registered with ctest. Tests labelled "threads"
# also run under the thread sanitizer preset.
function(camside_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  set(_properties ENVIRONMENT "CAMSIDE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(ARG_LABELS)
    list(APPEND _properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES ${_properties})
endfunction()

# camside_benchmark(NAME SOURCES src... LINKS deps...)
#
# A Google Benchmark program for native figures. Built where the benchmark
# library is found (the host presets); skipped in the cross build.
function(camside_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  if(NOT TARGET benchmark::benchmark_main)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark_main)
  # ctest runs each case briefly, so a benchmark that breaks is seen.
  add_test(NAME bench.${name} COMMAND ${name} --benchmark_min_time=0.001)
endfunction()

# camside_bench_program(NAME SOURCES src... LINKS deps...)
#
# A plain program that runs a fixed amount of work given on its command line
# (the number of frames first), for counting ARM instructions with
# scripts/count-insns.sh. Built in every preset that builds benchmarks; ctest
# runs it for two frames.
function(camside_bench_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  add_test(NAME bench.${name} COMMAND ${name} 2)
endfunction()

# camside_fuzz(NAME SOURCES src... LINKS deps...)
#
# A libFuzzer target (the sources define LLVMFuzzerTestOneInput), built in the
# fuzz preset. Seed inputs, if any, go in fuzz/<area>/corpus/NAME/;
# scripts/fuzz.sh runs every target for a bounded time on them.
function(camside_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets ${name})
  set_property(GLOBAL APPEND PROPERTY CAMSIDE_FUZZ_TARGETS
    "${name}=${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name}")
endfunction()
