#include "widgets/theme/app_assets.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initAssetsResource() {
    Q_INIT_RESOURCE(assets);
}

namespace qv {

void ensureAppAssets() {
    static const bool done = [] {
        initAssetsResource();
        return true;
    }();
    (void)done;
}

} // namespace qv
