target_sources(${_name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/features/store_orders/data/recording_order_gateway.h)
