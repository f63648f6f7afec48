/*
 * Gives box keys their checked access and their order. The two getters build their error text with
 * toDisplayText(), which picks the branch that fits the key and so cannot fail in turn.
 */
#include "core/storage/box_key.h"

#include "core/storage/box_error.h"

namespace qv {

qint64 BoxKey::toInt() const {
    if (!isInt()) {
        throw BoxTypeError("Box key \"" + toDisplayText().toStdString() + "\" is a text, not an int");
    }
    return std::get<qint64>(key_);
}

const QString& BoxKey::toText() const {
    if (!isText()) {
        throw BoxTypeError("Box key " + toDisplayText().toStdString() + " is an int, not a text");
    }
    return std::get<QString>(key_);
}

QString BoxKey::toDisplayText() const {
    return isInt() ? QString::number(std::get<qint64>(key_)) : toText();
}

std::strong_ordering operator<=>(const BoxKey& a, const BoxKey& b) {
    if (a.isInt() != b.isInt()) {
        return a.isInt() ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    // Integers compare by value, so 9 comes before 10, while the text "10" comes before "9".
    if (a.isInt()) {
        return std::get<qint64>(a.key_) <=> std::get<qint64>(b.key_);
    }
    const int c = QString::compare(std::get<QString>(a.key_), std::get<QString>(b.key_), Qt::CaseSensitive);
    // compare() promises only a sign, which this turns into an ordering.
    return c <=> 0;
}

} // namespace qv
