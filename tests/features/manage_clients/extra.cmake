# The holiday tests' scripted gateway serves these tests too; its Gate needs moc in this target.
target_sources(${_name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/features/holiday/scripted_gateway.h)
target_compile_definitions(${_name} PRIVATE QV_STANDIN_DEMO_DIR="${CMAKE_SOURCE_DIR}/tools/standin_backend/demo")
