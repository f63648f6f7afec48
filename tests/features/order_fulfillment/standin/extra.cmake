target_compile_definitions(${_name} PRIVATE QV_STANDIN_DEMO_DIR="${CMAKE_SOURCE_DIR}/tools/standin_backend/demo")
