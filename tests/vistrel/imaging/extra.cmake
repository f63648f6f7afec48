target_link_libraries(${_name} PRIVATE qv_vistrel_client vistrel_plugin_impl)
add_dependencies(${_name} vistrel_plugin)
target_compile_definitions(${_name} PRIVATE VISTREL_PLUGIN_PATH="${QV_TEST_PLUGIN_DIR}/$<TARGET_FILE_NAME:vistrel_plugin>")
