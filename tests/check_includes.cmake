# Keeps the layers pointing one way, by what the sources include:
# - core/ includes only core/; data/ only core/ and data/; widgets/ only core/ and widgets/;
# - a feature's records (features/<name>/model/) include only core/ and other records;
# - the platform modules include only core/platform/ (whose interfaces they implement);
# - a feature includes only itself and the features before it in _feature_layers, so features build
#   on each other one way (a new feature folder takes its place in that list);
# - the plant module takes nothing of the store module: what both use (the order-view provider, the
#   stores service, the order widgets and the views' shell) stands in features/orders, below the two.
# A rule "folder => pattern" lets the folder's files include from the source root only what matches
# the pattern; "folder =/> pattern" forbids what matches it.
# Run as: cmake -DSRC=<src folder> -P check_includes.cmake
set(_rules
  "core => ^core/"
  "data => ^(core|data)/"
  "widgets => ^(core|widgets)/"
  "features/[^/]+/model => ^(core|features/[^/]+/model)/"
  "platform_modules => ^core/platform/"
  "features/order_fulfillment =/> ^features/store_orders/")
set(_feature_layers
  app_log auth splash orders home holiday system_settings manage_clients store_orders
  equipment_maintenance order_fulfillment)
file(GLOB_RECURSE _sources RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(_faults "")
foreach(_rule IN LISTS _rules)
  string(REGEX MATCH " =/?> " _arrow "${_rule}")
  string(REGEX REPLACE " =/?> .*" "" _folder "${_rule}")
  string(REGEX REPLACE ".* =/?> " "" _pattern "${_rule}")
  set(_files ${_sources})
  list(FILTER _files INCLUDE REGEX "^${_folder}/")
  foreach(_file IN LISTS _files)
    file(STRINGS ${SRC}/${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(_line IN LISTS _includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" _target "${_line}")
      # Only paths from the source root are layered; a bare file name is a neighbour.
      if(NOT _target MATCHES "/")
        continue()
      endif()
      set(_matches FALSE)
      if(_target MATCHES "${_pattern}")
        set(_matches TRUE)
      endif()
      if((_arrow STREQUAL " => " AND NOT _matches) OR (_arrow STREQUAL " =/> " AND _matches))
        list(APPEND _faults "${_file} includes \"${_target}\"")
      endif()
    endforeach()
  endforeach()
endforeach()
# The feature layers: the index of the including feature must be above the included one's.
set(_files ${_sources})
list(FILTER _files INCLUDE REGEX "^features/[^/]+/")
foreach(_file IN LISTS _files)
  string(REGEX REPLACE "^features/([^/]+)/.*" "\\1" _feature "${_file}")
  list(FIND _feature_layers ${_feature} _layer)
  if(_layer LESS 0)
    list(APPEND _faults "${_file}: features/${_feature} has no place in the feature layers")
    continue()
  endif()
  file(STRINGS ${SRC}/${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"features/")
  foreach(_line IN LISTS _includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"features/([^/\"]+)/.*" "\\1" _used "${_line}")
    list(FIND _feature_layers ${_used} _used_layer)
    if(NOT _used STREQUAL _feature AND NOT _used_layer LESS _layer)
      list(APPEND _faults "${_file} includes features/${_used}, which is not below features/${_feature}")
    endif()
  endforeach()
endforeach()
if(_faults)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "Includes against the layering:\n  ${_text}")
endif()
