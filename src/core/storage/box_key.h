#pragma once

#include <QString>
#include <compare>
#include <concepts>
#include <variant>

namespace qv {

// A box key: an integer or a text. Integer keys sort before text keys; each group sorts by value
// (texts by UTF-16 code units), which is the order of Box::keys() and Box::values().
class BoxKey {
public:
    template <std::integral T>
    requires(!std::same_as<T, bool>) BoxKey(T key)
        : key_(static_cast<qint64>(key)) {}
    BoxKey(QString key)
        : key_(std::move(key)) {}
    BoxKey(const char* key)
        : key_(QString::fromUtf8(key)) {}

    bool isInt() const { return std::holds_alternative<qint64>(key_); }
    bool isText() const { return std::holds_alternative<QString>(key_); }
    // Throw BoxTypeError when the key is of the other kind.
    qint64 toInt() const;
    const QString& toText() const;
    // For messages: the integer in decimal or the text as it is.
    QString toDisplayText() const;

    friend bool operator==(const BoxKey&, const BoxKey&) = default;
    friend std::strong_ordering operator<=>(const BoxKey& a, const BoxKey& b);

private:
    std::variant<qint64, QString> key_;
};

} // namespace qv
