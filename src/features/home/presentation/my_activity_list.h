#pragma once

#include "features/home/pages/page_descriptor.h"

#include <QWidget>

namespace qv {

// An empty page; while it is shown the drawer's "Home" row counts as selected.
class MyActivityList : public QWidget {
    Q_OBJECT
public:
    explicit MyActivityList(QWidget* parent = nullptr);
    static PageDescriptor descriptor();
};

} // namespace qv
