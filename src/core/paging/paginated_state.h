#pragma once

#include "core/json/json.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace qv {

// The state of a list the back end delivers page by page. Immutable: a change makes a new record,
// and notifiers hold it by shared pointer, so "the same state" means the same object.
template <typename T>
struct PaginatedState {
    QList<T> items;
    bool isLoading = true;
    bool isLoadingMore = false;
    bool hasMore = true;
    qint64 page = 1;
    // Set when the last first page failed: the back end's own words about it, "" when it brought none
    // (a reply that did not read, whose detail is in the log).
    std::optional<QString> error;
    qint64 totalCount = 0;

    // What a list shows before its first page arrives.
    static PaginatedState loading() { return {}; }

    struct Changes {
        std::optional<QList<T>> items;
        std::optional<bool> isLoading;
        std::optional<bool> isLoadingMore;
        std::optional<bool> hasMore;
        std::optional<qint64> page;
        std::optional<QString> error; // not given: the copy has no error
        std::optional<qint64> totalCount;
    };
    PaginatedState copyWith(const Changes& c) const {
        return {c.items.value_or(items),     c.isLoading.value_or(isLoading), c.isLoadingMore.value_or(isLoadingMore),
                c.hasMore.value_or(hasMore), c.page.value_or(page),           c.error,
                c.totalCount.value_or(totalCount)};
    }

    ordered_json toMap() const {
        ordered_json list = ordered_json::array();
        for (const T& item : items) {
            list.push_back(item.toJson());
        }
        ordered_json m;
        m["items"] = std::move(list);
        m["isLoading"] = isLoading;
        m["isLoadingMore"] = isLoadingMore;
        m["hasMore"] = hasMore;
        m["page"] = page;
        m["error"] = error ? ordered_json(*error) : ordered_json(nullptr);
        m["totalCount"] = totalCount;
        return m;
    }
};

} // namespace qv
