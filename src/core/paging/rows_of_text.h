#pragma once

#include "core/json/json.h"

#include <QByteArray>
#include <QList>
#include <cstddef>

namespace qv {

// The rows of a list's text (the UTF-8 JSON of a reply's payload), each read by T::fromJson as soon as
// it is built and freed before the next: the document is never held whole, and a text of its own is
// let go of once read. A text that is not a list throws.
template <typename T> QList<T> rowsOfText(QByteArray text) {
    QList<T> out;
    const bool isList =
        json::forEachElement(std::move(text), [&out](const ordered_json& row, std::size_t count) {
            if (out.isEmpty()) {
                out.reserve(static_cast<qsizetype>(count));
            }
            out.append(T::fromJson(json::requireObject(row, "row")));
        });
    if (!isList) {
        throw JsonReadError("apiResponse", "expected a list of rows");
    }
    return out;
}

} // namespace qv
