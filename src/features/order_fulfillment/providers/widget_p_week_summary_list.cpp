/*
 * Keeps the date keys given to loadInitial and writes them into a request's parameters, replacing
 * an entry that has the same key.
 */
#include "features/order_fulfillment/providers/widget_p_week_summary_list.h"

namespace qv {

QCoro::Task<> WidgetPWeekSummaryList::loadInitial(const QString& jsonText) {
    dateParams_ = jsonText.isEmpty() ? ordered_json::object()
                                     : json::requireObject(json::parse(jsonText), "dateParams");
    return loadPage(1);
}

void WidgetPWeekSummaryList::addDateParameters(ordered_json& params) const {
    for (const auto& [key, value] : dateParams_.items()) {
        params[key] = value;
    }
}

} // namespace qv
