target_link_libraries(${_name} PRIVATE qv_vistrel_client vistrel_plugin_impl)
add_dependencies(${_name} vistrel_plugin)
target_compile_definitions(${_name} PRIVATE VISTREL_PLUGIN_PATH="${QV_TEST_PLUGIN_DIR}/$<TARGET_FILE_NAME:vistrel_plugin>")
# Outside libraries' leaks this group meets are suppressed in support/leak_suppressions.cpp; linked
# in also when the support sources are built one by one.
target_link_options(${_name} PRIVATE -Wl,--undefined=__lsan_default_suppressions)
