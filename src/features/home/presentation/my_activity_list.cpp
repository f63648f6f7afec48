/*
 * Provides a widget with nothing but an object name, and a descriptor whose factory creates it
 * when the page is wanted.
 */
#include "features/home/presentation/my_activity_list.h"

#include "features/home/pages/page_kinds.h"

namespace qv {

MyActivityList::MyActivityList(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("myActivityList"));
}

PageDescriptor MyActivityList::descriptor() {
    return PageDescriptor(PageKinds::MyActivityList, {},
                          [](const PageDescriptor&) { return std::make_unique<MyActivityList>(); });
}

} // namespace qv
