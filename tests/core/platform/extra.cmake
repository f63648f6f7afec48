# The real camera and text recognizer are the platform modules, loaded from where the build writes
# them (beside the client, relative to the test executables' folder).
get_property(_qv_modules GLOBAL PROPERTY QV_PLATFORM_MODULES)
add_dependencies(${_name} ${_qv_modules})
target_compile_definitions(${_name} PRIVATE QV_TEST_MODULE_DIR="${QV_TEST_PLUGIN_DIR}")
# Outside libraries' leaks this group meets are suppressed in support/leak_suppressions.cpp; linked
# in also when the support sources are built one by one.
target_link_options(${_name} PRIVATE -Wl,--undefined=__lsan_default_suppressions)
