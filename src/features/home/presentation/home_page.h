#pragma once

#include "features/home/pages/page_descriptor.h"

#include <QWidget>

namespace qv {

class AppBarSubPage;
class ModuleCardGrid;

// Page 0 of the home shell: greets the user and shows one card per module the profile may view, in
// the main list's order, read at the moment the page is built.
class HomePage : public QWidget {
    Q_OBJECT
public:
    explicit HomePage(QWidget* parent = nullptr);

    static PageDescriptor descriptor();
    // "Welcome, " and the user's name, or "Welcome" when the name is empty.
    static QString welcomeText();

    AppBarSubPage* appBar() const { return appBar_; }
    // Null when no module is available.
    ModuleCardGrid* grid() const { return grid_; }

private:
    AppBarSubPage* appBar_;
    ModuleCardGrid* grid_ = nullptr;
};

} // namespace qv
