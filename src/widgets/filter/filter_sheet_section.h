#pragma once

#include <QWidget>

namespace qv {

// One part of the filter sheet: a small heading above its content (normally a wrap of choice
// chips), with space before the next part.
class FilterSheetSection : public QWidget {
    Q_OBJECT
public:
    // The section takes over `child`.
    FilterSheetSection(const QString& title, QWidget* child, QWidget* parent = nullptr);
};

} // namespace qv
