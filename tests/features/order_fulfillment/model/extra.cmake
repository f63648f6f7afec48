target_link_libraries(${_name} PRIVATE qv_order_fulfillment_model qv_orders_model)
