/*
 * Stores what a page is made from and builds its widget on demand, handing itself to the factory
 * for the arguments.
 */
#include "features/home/pages/page_descriptor.h"

#include "features/home/pages/page_kinds.h"

namespace qv {

PageDescriptor::PageDescriptor(QString kind, QVariantMap arguments, Factory factory)
    : kind_(std::move(kind))
    , arguments_(std::move(arguments))
    , factory_(std::move(factory)) {}

std::unique_ptr<QWidget> PageDescriptor::build() const {
    if (factory_) {
        return factory_(*this);
    }
    return PageKinds::build(*this);
}

} // namespace qv
