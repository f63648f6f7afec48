target_link_libraries(${_name} PRIVATE qv_app_startup qv_vistrel_client)
# The client as it runs: the plug-in and the platform modules from where the build writes them.
get_property(_qv_modules GLOBAL PROPERTY QV_PLATFORM_MODULES)
add_dependencies(${_name} vistrel_plugin ${_qv_modules})
target_compile_definitions(${_name} PRIVATE QV_STANDIN_DEMO_DIR="${QV_TEST_DEMO_DIR}" QV_TEST_MODULE_DIR="${QV_TEST_PLUGIN_DIR}"
                           VISTREL_PLUGIN_PATH="${QV_TEST_PLUGIN_DIR}/$<TARGET_FILE_NAME:vistrel_plugin>")
# Outside libraries' leaks this group meets are suppressed in support/leak_suppressions.cpp; linked
# in also when the support sources are built one by one.
target_link_options(${_name} PRIVATE -Wl,--undefined=__lsan_default_suppressions)
# The client itself, for the test that runs it from start to exit.
get_target_property(_qv_app_dir quarvel_app BINARY_DIR)
file(RELATIVE_PATH _qv_app_rel ${CMAKE_CURRENT_BINARY_DIR} ${_qv_app_dir})
add_dependencies(${_name} quarvel_app)
target_compile_definitions(${_name} PRIVATE QV_TEST_CLIENT="${_qv_app_rel}/$<TARGET_FILE_NAME:quarvel_app>")
