# The symbols are drawn with Qt Svg and read back with ZXing's reader.
target_link_libraries(${_name} PRIVATE Qt6::Svg ZXing::ZXing)
target_compile_definitions(${_name} PRIVATE ZX_USE_UTF8)
