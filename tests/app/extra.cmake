target_link_libraries(${_name} PRIVATE qv_app_startup)
target_compile_definitions(${_name} PRIVATE QV_STANDIN_DEMO_DIR="${QV_TEST_DEMO_DIR}")
