#pragma once

#include <QCoroTask>
#include <QList>
#include <functional>

class QWidget;

namespace qv {

// The "Filters & Sort" sheet over a list screen. The screen keeps drafts of its filters while it
// is open: sections change them inside the sheet's set-state function, "Clear All" resets them,
// "Apply" copies them into the screen and closes the sheet; any other way of closing leaves the
// screen's filters as they were.
class FilterSheet {
public:
    // Runs the function, then builds the sections again and puts them in place of the old ones.
    using SetState = std::function<void(const std::function<void()>&)>;

    FilterSheet() = delete;

    // Opens the sheet at 0.65 of the window's height (sized between 0.45 and 0.92 by dragging its
    // header) and ends when it has closed: by "Apply" (onApply, then close), a tap on the scrim or
    // the back action. "Clear All" calls onClearAll and keeps the sheet open.
    static QCoro::Task<> show(QWidget* context, std::function<void()> onApply,
                              std::function<void(const SetState&)> onClearAll,
                              std::function<QList<QWidget*>(const SetState&)> buildSections);

    // Fractions of the window's height.
    struct Sizes {
        double initial;
        double min;
        double max;
    };
    // As above, with the screen's own sizes.
    static QCoro::Task<> show(QWidget* context, Sizes sizes, std::function<void()> onApply,
                              std::function<void(const SetState&)> onClearAll,
                              std::function<QList<QWidget*>(const SetState&)> buildSections);

    static constexpr double kInitialFraction = 0.65;
    static constexpr double kMinFraction = 0.45;
    static constexpr double kMaxFraction = 0.92;
};

} // namespace qv
