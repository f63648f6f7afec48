#pragma once

#include <QColor>

namespace qv {

// The loading overlay's look, set once at start-up (configEasyLoading) for every overlay made
// afterwards.
struct LoadingOverlayStyle {
    QColor boxColor = QColor(0, 0, 0, 230);
    QColor foreground = Qt::white;
    QColor darkMask = QColor(0, 0, 0, 128);
    bool userInteractions = false;
    int errorDisplayMs = 2000;

    static LoadingOverlayStyle& current();
};

// The client's overlay configuration: the dark style with input blocked.
void configEasyLoading();

} // namespace qv
