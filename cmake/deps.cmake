# Libraries taken from the distribution (native) or from the unpacked armel
# sysroot (cross build; see cmake/arm926.cmake).

find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
find_library(TINYXML_LIBRARY tinyxml REQUIRED)
add_library(camside_tinyxml INTERFACE)
target_include_directories(camside_tinyxml SYSTEM INTERFACE ${TINYXML_INCLUDE_DIR})
target_link_libraries(camside_tinyxml INTERFACE ${TINYXML_LIBRARY})

find_path(MXML_INCLUDE_DIR mxml.h REQUIRED)
find_library(MXML_LIBRARY mxml REQUIRED)
add_library(camside_mxml INTERFACE)
target_include_directories(camside_mxml SYSTEM INTERFACE ${MXML_INCLUDE_DIR})
target_link_libraries(camside_mxml INTERFACE ${MXML_LIBRARY})

find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)
