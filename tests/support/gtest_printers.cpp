/*
 * Turns Qt strings, byte arrays and JSON values into text for GoogleTest's failure messages, the
 * two Qt types through one shared escaper.
 */
#include "support/gtest_printers.h"

#include <QByteArray>
#include <QString>

#include <ostream>

namespace {

void printEscaped(const QByteArray& bytes, bool utf8, std::ostream* out) {
    static const char hex[] = "0123456789abcdef";
    *out << '"';
    for (const char c : bytes) {
        // Plain char may be signed: byte 0xe9 would then be negative, pass for a control character
        // and index hex below its start.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': *out << "\\\""; break;
        case '\\': *out << "\\\\"; break;
        case '\n': *out << "\\n"; break;
        case '\r': *out << "\\r"; break;
        case '\t': *out << "\\t"; break;
        default:
            // With utf8 set, bytes from 0x80 up are parts of multi-byte characters and must go out
            // unchanged.
            if (u < 0x20 || u == 0x7f || (u >= 0x80 && !utf8)) {
                *out << "\\x" << hex[u >> 4] << hex[u & 0xf];
            } else {
                *out << c;
            }
        }
    }
    *out << '"';
}

} // namespace

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out) {
    printEscaped(text.toUtf8(), true, out);
}

void PrintTo(const QByteArray& bytes, std::ostream* out) {
    printEscaped(bytes, false, out);
}
QT_END_NAMESPACE

namespace nlohmann {
// The default error handler throws on invalid UTF-8; replace puts U+FFFD there instead.
void PrintTo(const ordered_json& value, std::ostream* out) {
    *out << value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

void PrintTo(const json& value, std::ostream* out) {
    *out << value.dump(-1, ' ', false, json::error_handler_t::replace);
}
} // namespace nlohmann
