# Keeps the layers pointing one way, by what the sources include:
# - core/ includes only core/; data/ only core/ and data/; widgets/ only core/ and widgets/;
# - a feature's records (features/<name>/model/) include only core/ and other records;
# - the platform modules include only core/platform/ (whose interfaces they implement).
# Run as: cmake -DSRC=<src folder> -P check_includes.cmake
set(_rules
  "core => ^core/"
  "data => ^(core|data)/"
  "widgets => ^(core|widgets)/"
  "features/[^/]+/model => ^(core|features/[^/]+/model)/"
  "platform_modules => ^core/platform/")
file(GLOB_RECURSE _sources RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(_faults "")
foreach(_rule IN LISTS _rules)
  string(REGEX REPLACE " => .*" "" _folder "${_rule}")
  string(REGEX REPLACE ".* => " "" _allowed "${_rule}")
  set(_files ${_sources})
  list(FILTER _files INCLUDE REGEX "^${_folder}/")
  foreach(_file IN LISTS _files)
    file(STRINGS ${SRC}/${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(_line IN LISTS _includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" _target "${_line}")
      # Only paths from the source root are layered; a bare file name is a neighbour.
      if(_target MATCHES "/" AND NOT _target MATCHES "${_allowed}")
        list(APPEND _faults "${_file} includes \"${_target}\"")
      endif()
    endforeach()
  endforeach()
endforeach()
if(_faults)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "Includes against the layering:\n  ${_text}")
endif()
