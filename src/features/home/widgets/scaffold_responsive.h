#pragma once

#include "features/home/widgets/scaffold_layout.h"
#include "widgets/layout/screen_size.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace qv {

class ResponsiveBuilder;

// The page frame of the home shell: the app bar on top and, below it, the layout for the width —
// a modal drawer below 1280, a side panel from 1280. Crossing a bound builds the layout and its
// drawer anew and moves the page shown into it, so what a user did on the page stays; the app bar
// stays too. The page is built only by setBody.
class ScaffoldResponsive : public QWidget {
    Q_OBJECT
public:
    // The scaffold takes the app bar over.
    ScaffoldResponsive(QWidget* appBar, WidgetFactory body, WidgetFactory drawer, QWidget* parent = nullptr);

    // Builds the page anew in the current layout.
    void setBody(WidgetFactory body);
    // Opens the modal drawer (closes it when it is open); the desktop layout has none.
    void toggleModalDrawer();

    ScaffoldLayout* currentLayout() const;
    std::optional<ScreenSize> screenSize() const;
    QWidget* appBar() const { return appBar_; }

private:
    std::unique_ptr<QWidget> buildLayout(ScreenSize size);
    // Tab reaches the page before the app bar's widgets after its first (the menu toggle): a
    // keyboard user meets the home page's tiles before the bar's extras.
    void putBarExtrasAfterPage();

    QWidget* appBar_ = nullptr;
    WidgetFactory body_;
    WidgetFactory drawer_;
    ResponsiveBuilder* builder_ = nullptr;
};

} // namespace qv
