#pragma once

// Readable values in failure messages. GoogleTest finds these by argument-dependent lookup; every
// test file sees them, because tests/CMakeLists.txt includes this header ahead of each source (a
// file that saw other printers for the same type would break the one-definition rule).

#include <QtGlobal>
#include <nlohmann/json.hpp>

#include <iosfwd>

QT_BEGIN_NAMESPACE
class QByteArray;
class QString;
// Quoted UTF-8, control characters and quotes escaped.
void PrintTo(const QString& text, std::ostream* out);
// Quoted, bytes outside printable ASCII as \xNN.
void PrintTo(const QByteArray& bytes, std::ostream* out);
QT_END_NAMESPACE

namespace nlohmann {
// The compact JSON text, keys in their order.
void PrintTo(const ordered_json& value, std::ostream* out);
void PrintTo(const json& value, std::ostream* out);
} // namespace nlohmann
