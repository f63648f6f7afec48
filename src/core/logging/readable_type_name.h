#pragma once

#include <QString>

#include <typeinfo>

namespace qv {

// The type's name as written in the code ("qv::JsonReadError"), for error details in the log.
QString readableTypeName(const std::type_info& type);

} // namespace qv
