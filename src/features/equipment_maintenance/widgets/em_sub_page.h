#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace qv {

// Lays out a maintenance sub-page on the theme's surface: the app bar "Equipment Maintenance" over
// the page's own name, then whatever the caller adds to the returned column.
QVBoxLayout* emSubPageColumn(QWidget* page, const QString& subtitle);

} // namespace qv
