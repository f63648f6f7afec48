target_link_libraries(${_name} PRIVATE qv_store_orders_model qv_orders_model)
