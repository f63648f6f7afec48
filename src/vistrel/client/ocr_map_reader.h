#pragma once

#include "vistrel/host/encodable_value.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <map>
#include <optional>
#include <string>

namespace qv {

// Reads the maps of a recognition reply, checking each value's kind; a value of another kind raises
// ReplyTypeError naming the key. Absent and null read alike.
class OcrMapReader {
public:
    // A copy of the map with text keys; anything else raises ReplyTypeError.
    static OcrMapReader of(const vistrel::EncodableValue& value);
    static OcrMapReader of(const vistrel::EncodableMap& map);

    QString text(const char* key) const;                        // "" when absent
    std::optional<QString> optionalText(const char* key) const; // none when absent
    bool truthValue(const char* key) const;                     // false when absent
    std::optional<double> number(const char* key) const;        // any number, as a real
    QRectF rect(const char* key) const;                         // parseRect of the value

    // Each entry of a list of maps read by T::fromMap; empty when absent.
    template <typename T> QList<T> listOfMaps(const char* key) const {
        QList<T> items;
        for (const auto& entry : list(key)) {
            items.append(T::fromMap(mapOf(entry)));
        }
        return items;
    }

private:
    static const vistrel::EncodableMap& mapOf(const vistrel::EncodableValue& value);
    const vistrel::EncodableValue* find(const char* key) const;
    vistrel::EncodableList list(const char* key) const;

    std::map<std::string, vistrel::EncodableValue> entries_;
};

// A box map ("left", "top", "width", "height", each a number) as left, top, right and bottom; null
// gives the zero rectangle.
QRectF parseRect(const vistrel::EncodableValue& value);

} // namespace qv
