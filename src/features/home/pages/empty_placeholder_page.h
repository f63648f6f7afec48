#pragma once

#include "features/home/pages/page_descriptor.h"

namespace qv {

// The blank page of the shell that a page without a page to return to shows when its back button
// is used (not the home page).
PageDescriptor emptyPlaceholderPage();

} // namespace qv
