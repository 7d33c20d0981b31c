# nlohmann/json, header-only, from the system (Debian's nlohmann-json3-dev,
# installed by scripts/setup.sh). The cross build must not see the host's
# /usr/include, so the headers are reached through a folder of the build tree
# that holds nothing else.
find_path(ZW_NLOHMANN_JSON_DIR nlohmann/json.hpp PATHS /usr/include /usr/local/include
          NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT ZW_NLOHMANN_JSON_DIR)
  message(FATAL_ERROR "nlohmann/json.hpp not found (nlohmann-json3-dev): run scripts/setup.sh")
endif()
set(ZW_NLOHMANN_JSON_ROOT ${CMAKE_BINARY_DIR}/third_party/include)
if(NOT EXISTS ${ZW_NLOHMANN_JSON_ROOT}/nlohmann)
  file(MAKE_DIRECTORY ${ZW_NLOHMANN_JSON_ROOT})
  file(CREATE_LINK ${ZW_NLOHMANN_JSON_DIR}/nlohmann ${ZW_NLOHMANN_JSON_ROOT}/nlohmann SYMBOLIC)
endif()
add_library(zw_json INTERFACE)
target_include_directories(zw_json SYSTEM INTERFACE ${ZW_NLOHMANN_JSON_ROOT})
