#pragma once

#include "features/home/pages/page_descriptor.h"
#include "features/orders/model/r_u_k_store_product_model.h"

#include <QString>

namespace qv {

// The pages of the product flow, as the shell keeps them.
// The product search; `returnKind` is the page kind its back arrow opens ("" for no back arrow).
PageDescriptor productSearchPage(const QString& returnKind = {}, bool showCartMessage = false);
// The product view of the line tapped in the search.
PageDescriptor viewProductPage(const RUKStoreProductModel& line);

// Makes the shell show the product search and the product view for their page kinds.
void registerProductPages();

} // namespace qv
