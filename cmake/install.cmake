# What `cmake --install` stages, as Debian's habits go: the shared libraries
# under lib/ (lib<name>.so.1 with its development link), every public header
# in one folder include/camside/, and a pkg-config file per library under
# lib/pkgconfig/ whose compile and link line is complete. With DESTDIR the
# files land under DESTDIR and the .pc files still name the prefix, so a
# cross build reads them with PKG_CONFIG_SYSROOT_DIR=DESTDIR.
#
# Three kinds of package:
# - the sixteen deliverables (component "libraries");
# - the host's interfaces, headers only: what a host implements and the
#   libraries call (component "libraries" too, since every header of a
#   library that names a host record includes them);
# - the stand-ins of those interfaces, camside-standin-*, for tests and
#   trials on a machine without the camera's host (component "standins").
include(GNUInstallDirs)

set(CAMSIDE_INCLUDE_SUBDIR camside)
set(_pc_templates ${CMAKE_BINARY_DIR}/pkgconfig-templates)

# camside_pkgconfig(PC_NAME DESCRIPTION text [LIB name] [REQUIRES pcs...]
#                   [REQUIRES_PRIVATE pcs...] COMPONENT component)
#
# Writes PC_NAME.pc at install time, when the prefix is known.
function(camside_pkgconfig pc_name)
  cmake_parse_arguments(ARG "" "DESCRIPTION;LIB;COMPONENT" "REQUIRES;REQUIRES_PRIVATE" ${ARGN})
  list(JOIN ARG_REQUIRES " " _requires)
  list(JOIN ARG_REQUIRES_PRIVATE " " _requires_private)
  set(_lines "")
  if(_requires_private)
    string(APPEND _lines "Requires.private: ${_requires_private}\n")
  endif()
  string(APPEND _lines "Cflags: -I\${includedir}/${CAMSIDE_INCLUDE_SUBDIR}\n")
  if(ARG_LIB)
    string(APPEND _lines "Libs: -L\${libdir} -l${ARG_LIB}\n")
  endif()
  set(_template ${_pc_templates}/${pc_name}.pc.in)
  file(WRITE ${_template}
"prefix=@CAMSIDE_PC_PREFIX@
exec_prefix=\${prefix}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}

Name: ${pc_name}
Description: ${ARG_DESCRIPTION}
Version: ${PROJECT_VERSION}
Requires: ${_requires}
${_lines}")
  set(_out ${CMAKE_BINARY_DIR}/pkgconfig/${pc_name}.pc)
  install(CODE "set(CAMSIDE_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
configure_file(\"${_template}\" \"${_out}\" @ONLY)" COMPONENT ${ARG_COMPONENT})
  install(FILES ${_out} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT ${ARG_COMPONENT})
endfunction()

# camside_install_headers(FOLDER COMPONENT PC_NAME LANGUAGE)
#
# The public headers of one include/ folder (the top level only: a
# sub-folder holds a library's private headers) into include/camside/. The
# install test compiles each alone in LANGUAGE (c: as C and C++, c++: as
# C++) with the flags of PC_NAME; camside-installed-headers.txt lists them.
function(camside_install_headers folder component pc_name language)
  file(GLOB _headers CONFIGURE_DEPENDS ${folder}/*.h)
  install(FILES ${_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${CAMSIDE_INCLUDE_SUBDIR}
          COMPONENT ${component})
  foreach(_header IN LISTS _headers)
    get_filename_component(_file ${_header} NAME)
    set_property(GLOBAL APPEND PROPERTY CAMSIDE_INSTALLED_HEADERS "${pc_name} ${language} ${_file}")
  endforeach()
endfunction()

# camside_install_library(NAME DESCRIPTION text [CXX] [REQUIRES pcs...]
#                         [REQUIRES_PRIVATE pcs...])
#
# A deliverable: its shared library, its headers (C ones unless CXX) and its
# .pc file.
function(camside_install_library name)
  cmake_parse_arguments(ARG "CXX" "DESCRIPTION" "REQUIRES;REQUIRES_PRIVATE" ${ARGN})
  set(_language c)
  if(ARG_CXX)
    set(_language c++)
  endif()
  install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libraries
          NAMELINK_COMPONENT libraries)
  get_target_property(_dir ${name} SOURCE_DIR)
  camside_install_headers(${_dir}/include libraries ${name} ${_language})
  camside_pkgconfig(${name} LIB ${name} DESCRIPTION "${ARG_DESCRIPTION}" COMPONENT libraries
                    REQUIRES ${ARG_REQUIRES} REQUIRES_PRIVATE ${ARG_REQUIRES_PRIVATE})
endfunction()

# What a host must provide, said once for every library that needs it.
set(_analytics_host "The host provides the analytics run-time (va_runtime.h) and the XML element \
and scene-envelope services (va_element.h, va_envelope.h). camside-standin-analytics plays them \
for tests.")
set(_element_host "The host provides the XML element services (va_element.h) on Mini-XML nodes. \
camside-standin-analytics plays them for tests.")
set(_platform_host "The host provides the platform services of the camside-host-platform headers \
(files, XML configuration, threads, mutexes, clock, logs, device calls, reference counts) and \
hands each controller a serial port (IUARTController) and GPIO (IGPIO). camside-standin-platform \
plays the platform for tests.")
set(_nothing_host "Needs nothing of the host but memory.")

# The host's interfaces.
camside_install_headers(${PROJECT_SOURCE_DIR}/host/analytics/include libraries
  camside-host-analytics c)
camside_pkgconfig(camside-host-analytics COMPONENT libraries REQUIRES qcvcore
  DESCRIPTION "Headers of the analytics services a camside host implements: run-time \
(va_runtime.h), XML elements on Mini-XML nodes (va_element.h) and the scene envelope \
(va_envelope.h). Headers only: an implementation includes <mxml.h> itself.")
camside_install_headers(${PROJECT_SOURCE_DIR}/host/platform/include libraries
  camside-host-platform c++)
camside_pkgconfig(camside-host-platform COMPONENT libraries
  DESCRIPTION "Headers of the platform services a camside host implements for camera control \
(files, XML configuration, threads, clock, logs, serial port, GPIO). They share sensorctl's \
counted pointer (SafePointer.h). Headers only.")
camside_install_headers(${PROJECT_SOURCE_DIR}/vxa/include libraries vxa c)
camside_pkgconfig(vxa COMPONENT libraries
  DESCRIPTION "camside: the records and image helpers that vfd and cpc2 share. Headers only.")

# The deliverables, each with what it needs.
camside_install_library(qcvcore
  DESCRIPTION "camside base library of the analytics: memory pools, images, geometry. \
${_nothing_host}")
foreach(_vana bgfgvana clbrvana hcntvana)
  camside_install_library(${_vana} REQUIRES qcvcore camside-host-analytics
    DESCRIPTION "camside scene module ${_vana}: its scene record, defaults and XML texts. \
${_analytics_host}")
endforeach()
camside_install_library(dtcavana REQUIRES qcvcore bgfgvana camside-host-analytics
  DESCRIPTION "camside scene module dtcavana: the behaviour-analysis scene record, defaults and \
XML texts. ${_analytics_host}")
camside_install_library(bgfg REQUIRES qcvcore bgfgvana camside-host-analytics
  DESCRIPTION "camside background/foreground detector engine. ${_analytics_host}")
camside_install_library(dtca REQUIRES qcvcore bgfg clbrvana dtcavana camside-host-analytics
  DESCRIPTION "camside target tracking and behaviour-analysis engine. ${_analytics_host}")
camside_install_library(hcnt REQUIRES qcvcore clbrvana hcntvana camside-host-analytics
  REQUIRES_PRIVATE zlib
  DESCRIPTION "camside head-counting engine. ${_analytics_host}")
camside_install_library(oqe_clbr REQUIRES qcvcore REQUIRES_PRIVATE mxml
  DESCRIPTION "camside public calibration record, its XML texts, field depth and version \
text. ${_element_host}")
foreach(_param oqe_dtca_param oqe_hcnt_param)
  camside_install_library(${_param} REQUIRES oqe_clbr REQUIRES_PRIVATE mxml
    DESCRIPTION "camside public parameters ${_param} and their XML texts. ${_element_host}")
endforeach()
camside_install_library(oqe_dtca
  REQUIRES oqe_clbr oqe_dtca_param dtca dtcavana clbrvana qcvcore camside-host-analytics
  DESCRIPTION "camside behaviour-analysis and tripwire-counting channels. ${_analytics_host}")
camside_install_library(oqe_hcnt
  REQUIRES oqe_clbr oqe_hcnt_param hcnt hcntvana clbrvana qcvcore camside-host-analytics
  DESCRIPTION "camside head-counting channel and best-resolution calculator. \
${_analytics_host}")
camside_install_library(vfd REQUIRES vxa
  DESCRIPTION "camside face detection with identities. ${_nothing_host}")
camside_install_library(cpc2 REQUIRES vxa
  DESCRIPTION "camside people counting across a polygon. ${_nothing_host}")
camside_install_library(sensorctl CXX REQUIRES camside-host-platform tinyxml
  DESCRIPTION "camside camera-module control over a serial port (C++). ${_platform_host}")

# The stand-ins, as their own package, with the platform stand-in's seams
# (file root, virtual clock, fake devices) under include/camside/standin/.
install(TARGETS host_analytics host_platform LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        COMPONENT standins NAMELINK_COMPONENT standins)
file(GLOB _seams CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/platform/testing/include/standin/*.h)
install(FILES ${_seams} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${CAMSIDE_INCLUDE_SUBDIR}/standin
        COMPONENT standins)
camside_pkgconfig(camside-standin-analytics LIB host_analytics COMPONENT standins
  REQUIRES camside-host-analytics qcvcore REQUIRES_PRIVATE mxml
  DESCRIPTION "Stand-in for the camera host's analytics run-time and XML element services, for \
tests and trials off the camera. A real host links its own in its place.")
camside_pkgconfig(camside-standin-platform LIB host_platform COMPONENT standins
  REQUIRES camside-host-platform REQUIRES_PRIVATE tinyxml
  DESCRIPTION "Stand-in for the camera host's platform services (flash files under a folder, \
threads, clock, logs, devices), for tests and trials off the camera. A real host links its own \
in its place.")

get_property(_headers GLOBAL PROPERTY CAMSIDE_INSTALLED_HEADERS)
list(JOIN _headers "\n" _headers)
file(WRITE ${CMAKE_BINARY_DIR}/camside-installed-headers.txt "${_headers}\n")
