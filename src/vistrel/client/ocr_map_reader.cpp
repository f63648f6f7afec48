/*
 * Turns an encodable map into a lookup by text key and hands out its values by kind.
 * OcrMapReader::of copies the entries, so a reader stays usable after the reply is gone. The
 * getters go through find, which folds an absent key and a null value into one result, and only
 * then check the kind. A mismatch ends in ReplyTypeError, while a missing value gives the getter's
 * default.
 */
#include "vistrel/client/ocr_map_reader.h"

#include "vistrel/client/reply_type_error.h"

namespace qv {

namespace {

using vistrel::EncodableValue;

// Being noreturn, it lets callers end a branch here without a return value and use the pointer
// they just tested afterwards.
[[noreturn]] void wrongKind(const char* key, const char* expected) {
    throw ReplyTypeError(QStringLiteral("\"%1\" is not %2").arg(QLatin1String(key), QLatin1String(expected)));
}

std::optional<double> numberOf(const EncodableValue& value, const char* key) {
    if (value.IsNull()) {
        return std::nullopt;
    }
    if (const auto* real = value.GetIf<double>()) {
        return *real;
    }
    if (const auto* small = value.GetIf<std::int32_t>()) {
        return *small;
    }
    // A double holds whole numbers exactly up to 2^53; beyond that the value may be rounded, so
    // 9007199254740993 reads as 9007199254740992.
    if (const auto* large = value.GetIf<std::int64_t>()) {
        return static_cast<double>(*large);
    }
    wrongKind(key, "a number");
}

} // namespace

// The reference leads into the value passed in and is valid only as long as that value is.
const vistrel::EncodableMap& OcrMapReader::mapOf(const EncodableValue& value) {
    const auto* map = value.GetIf<vistrel::EncodableMap>();
    if (!map) {
        throw ReplyTypeError(QStringLiteral("the value is not a map"));
    }
    return *map;
}

OcrMapReader OcrMapReader::of(const EncodableValue& value) {
    return of(mapOf(value));
}

OcrMapReader OcrMapReader::of(const vistrel::EncodableMap& map) {
    OcrMapReader reader;
    for (const auto& [key, value] : map) {
        const auto* name = key.GetIf<std::string>();
        // One key of another kind rejects the whole map, even if no getter would ask for it.
        if (!name) {
            throw ReplyTypeError(QStringLiteral("a map key is not a text"));
        }
        reader.entries_.emplace(*name, value);
    }
    return reader;
}

// The pointer leads into entries_ and must not outlive the reader.
const EncodableValue* OcrMapReader::find(const char* key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() || it->second.IsNull() ? nullptr : &it->second;
}

QString OcrMapReader::text(const char* key) const {
    return optionalText(key).value_or(QString());
}

std::optional<QString> OcrMapReader::optionalText(const char* key) const {
    const EncodableValue* value = find(key);
    if (!value) {
        return std::nullopt;
    }
    const auto* text = value->GetIf<std::string>();
    if (!text) {
        wrongKind(key, "a text");
    }
    return QString::fromStdString(*text);
}

bool OcrMapReader::truthValue(const char* key) const {
    const EncodableValue* value = find(key);
    if (!value) {
        return false;
    }
    const auto* flag = value->GetIf<bool>();
    if (!flag) {
        wrongKind(key, "a truth value");
    }
    return *flag;
}

std::optional<double> OcrMapReader::number(const char* key) const {
    const EncodableValue* value = find(key);
    return value ? numberOf(*value, key) : std::nullopt;
}

QRectF OcrMapReader::rect(const char* key) const {
    const EncodableValue* value = find(key);
    return value ? parseRect(*value) : QRectF();
}

vistrel::EncodableList OcrMapReader::list(const char* key) const {
    const EncodableValue* value = find(key);
    if (!value) {
        return {};
    }
    const auto* items = value->GetIf<vistrel::EncodableList>();
    if (!items) {
        wrongKind(key, "a list");
    }
    return *items;
}

QRectF parseRect(const EncodableValue& value) {
    if (value.IsNull()) {
        return {};
    }
    const OcrMapReader box = OcrMapReader::of(value);
    // Unlike a missing box, a missing edge is an error: number gives none for it, and that is
    // raised as a wrong kind.
    const auto edge = [&box](const char* key) {
        const std::optional<double> number = box.number(key);
        if (!number) {
            wrongKind(key, "a number");
        }
        return *number;
    };
    const double left = edge("left");
    const double top = edge("top");
    const double width = edge("width");
    const double height = edge("height");
    // The box arrives as a corner and a size and is built from two corners: left 10, top 20, width
    // 30, height 40 give right 40 and bottom 60.
    return QRectF(QPointF(left, top), QPointF(left + width, top + height));
}

} // namespace qv
