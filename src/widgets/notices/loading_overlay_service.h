#pragma once

#include <QString>

namespace qv {

// The small busy box with a short text ("Loading", "Saving...") that blocks the screen below.
class LoadingOverlayService {
public:
    enum class Mask { clear, black };
    virtual ~LoadingOverlayService() = default;
    virtual void show(const QString& text, Mask mask = Mask::clear) = 0;
    // The same box with a cross icon instead of the spinner, hidden again after 2 seconds.
    virtual void showError(const QString& text) = 0;
    virtual void dismiss() = 0;
};

} // namespace qv
