/*
 * Describes the product search and product view pages as page descriptors and builds the pages
 * back from them. A product travels as compact JSON text under kProduct, written by
 * viewProductPage() and read by productArgument(), so both must keep to the same key and format.
 */
#include "features/store_orders/presentation/product_search_pages.h"

#include "core/json/json.h"
#include "features/home/pages/page_kinds.h"
#include "features/store_orders/presentation/product_search_screen.h"
#include "features/store_orders/presentation/product_view_screen.h"

namespace qv {

namespace {

const QString kProduct = QStringLiteral("product");

// A missing argument and text that fails to parse both give the empty product, so the page still
// opens and no exception reaches the shell.
RUKStoreProductModel productArgument(const PageDescriptor& page) {
    const QString text = page.argument(kProduct).toString();
    if (text.isEmpty()) {
        return RUKStoreProductModel::empty();
    }
    try {
        return RUKStoreProductModel::fromJson(json::parse(text));
    } catch (const std::exception&) {
        return RUKStoreProductModel::empty();
    }
}

} // namespace

PageDescriptor productSearchPage(const QString& returnKind, bool showCartMessage) {
    QVariantMap arguments{{PageKinds::kShowCartMessage, showCartMessage}};
    // Without a return kind the key is left out; the factory below then reads an empty string for
    // it.
    if (!returnKind.isEmpty()) {
        arguments.insert(PageKinds::kReturnTo, returnKind);
    }
    return PageDescriptor(PageKinds::StoreOrderProductSearch, arguments);
}

PageDescriptor viewProductPage(const RUKStoreProductModel& line) {
    return PageDescriptor(PageKinds::StoreOrderViewProduct, {{kProduct, json::writeCompactText(line.toJson())}});
}

void registerProductPages() {
    PageKinds::registerFactory(PageKinds::StoreOrderProductSearch, [](const PageDescriptor& page) {
        return std::make_unique<StoreOrderProductSearch>(page.argument(PageKinds::kReturnTo).toString(),
                                                         page.argument(PageKinds::kShowCartMessage).toBool());
    });
    PageKinds::registerFactory(PageKinds::StoreOrderViewProduct, [](const PageDescriptor& page) {
        return std::make_unique<StoreOrderViewProduct>(productArgument(page));
    });
}

} // namespace qv
