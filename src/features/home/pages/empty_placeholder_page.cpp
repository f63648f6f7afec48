/*
 * Describes a blank page whose widget comes from the descriptor's own factory, so its kind needs
 * no registration.
 */
#include "features/home/pages/empty_placeholder_page.h"

#include <QWidget>

namespace qv {

PageDescriptor emptyPlaceholderPage() {
    return PageDescriptor(QStringLiteral("EmptyPlaceholderPage"), {}, [](const PageDescriptor&) {
        auto page = std::make_unique<QWidget>();
        page->setObjectName(QStringLiteral("emptyPlaceholderPage"));
        return page;
    });
}

} // namespace qv
