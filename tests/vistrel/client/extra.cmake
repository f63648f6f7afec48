target_link_libraries(${_name} PRIVATE qv_vistrel_client)
