# The converters' registry, src/registry/converters.def, read line by line:
# ZW_CONVERTERS lists the programs; ZW_CONVERTER_FOLDER_<program> is the
# folder under src that holds the converter (its library is zw_<folder>),
# ZW_CONVERTER_ENTRY_<program> the name of its Converter.
set(zw_registry_file ${PROJECT_SOURCE_DIR}/src/registry/converters.def)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${zw_registry_file})
file(STRINGS ${zw_registry_file} zw_registry_lines REGEX "^ZW_CONVERTER\\(")
set(ZW_CONVERTERS "")
foreach(zw_line IN LISTS zw_registry_lines)
  if(NOT zw_line MATCHES "^ZW_CONVERTER\\(([a-z0-9_]+), *([a-z0-9_]+), *([A-Za-z0-9_]+)\\)")
    message(FATAL_ERROR "${zw_registry_file}: cannot read the line: ${zw_line}")
  endif()
  list(APPEND ZW_CONVERTERS ${CMAKE_MATCH_1})
  set(ZW_CONVERTER_FOLDER_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
  set(ZW_CONVERTER_ENTRY_${CMAKE_MATCH_1} ${CMAKE_MATCH_3})
endforeach()
