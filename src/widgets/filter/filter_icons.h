#pragma once

#include <QIcon>

namespace qv::filter_icons {

// Line icons of the filter elements, in the theme's text colour.
QIcon search();
QIcon close();
QIcon tune();
QIcon filterOff();

} // namespace qv::filter_icons
