# The register-protocol controllers: the shared ASCII exchange and binary
# frame families, and one source file per controller class.
set(SENSORCTL_REGISTER_DIR ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SENSORCTL_SOURCES
  ${SENSORCTL_REGISTER_DIR}/SerialLink.cpp
  ${SENSORCTL_REGISTER_DIR}/AsciiExchange.cpp
  ${SENSORCTL_REGISTER_DIR}/EffioFrames.cpp
  ${SENSORCTL_REGISTER_DIR}/KestrowFrames.cpp
  ${SENSORCTL_REGISTER_DIR}/KB1Exchange.cpp
  ${SENSORCTL_REGISTER_DIR}/KBNFrames.cpp
)
# The controllers' public headers and the protocol units' own; added once
# the library targets exist.
cmake_language(DEFER CALL target_include_directories sensorctl_obj PUBLIC
  ${SENSORCTL_REGISTER_DIR}/include ${SENSORCTL_REGISTER_DIR})
cmake_language(DEFER CALL target_include_directories sensorctl PUBLIC ${SENSORCTL_REGISTER_DIR}/include)
