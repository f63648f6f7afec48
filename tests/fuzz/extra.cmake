target_link_libraries(${_name} PRIVATE qv_app_startup)
