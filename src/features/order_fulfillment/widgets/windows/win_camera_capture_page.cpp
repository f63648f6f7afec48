/*
 * Sets up NativeCameraPicker with the caller's title; open makes a page without a parent and
 * leaves showing it and awaiting the photo to pickWith.
 */
#include "features/order_fulfillment/widgets/windows/win_camera_capture_page.h"

namespace qv {

WinCameraCapturePage::WinCameraCapturePage(const QString& title, QWidget* parent)
    : NativeCameraPicker(Look{title, true}, parent)
    , title_(title) {
    setObjectName(QStringLiteral("winCameraCapturePage"));
}

QCoro::Task<std::optional<QString>> WinCameraCapturePage::open(QWidget* context, const QString& title) {
    return pickWith(context, new WinCameraCapturePage(title), kRouteName);
}

} // namespace qv
