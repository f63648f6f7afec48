/*
 * Places a sheet along the bottom edge of a modal popup and lets it be dragged down. The sheet's
 * position comes from its height and the drag offset, so every change to either is followed by
 * layoutPanel(). Mouse events from the sheet and its handle area arrive through the event filter;
 * letting go either closes the popup without an answer or puts the sheet back.
 */
#include "widgets/notices/bottom_sheet_popup.h"

#include "widgets/theme/follow_theme.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace qv {

namespace {
// Only for mouse events.
int mouseGlobalY(QEvent* event) {
    return static_cast<QMouseEvent*>(event)->globalPosition().toPoint().y();
}
constexpr double kFittedMaxFraction = 9.0 / 16.0;
constexpr int kHandleHeight = 22;
} // namespace

BottomSheetPopup::BottomSheetPopup(BottomSheetOptions spec, QWidget* root, Navigator* navigator)
    : ModalPopup(spec.routeName, root, navigator)
    , fullHeight_(spec.fullHeight)
    , growToFullHeight_(spec.growToFullHeight)
    , enableDrag_(spec.enableDrag) {
    setObjectName(QStringLiteral("bottomSheetPopup"));
    setBarrierDismissible(spec.dismissible);
    sheet_ = new QWidget(this);
    sheet_->setObjectName(QStringLiteral("bottomSheet"));
    sheet_->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(sheet_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!spec.transparentBackground) {
        addSurface(column);
    }
    if (spec.content) {
        content_ = spec.content;
        content_->setParent(sheet_);
        column->addWidget(content_, 1);
    }
    // The filter serves two ends: it sees the sheet's layout requests and the drags that start on
    // it.
    sheet_->installEventFilter(this);
    layoutPanel();
    show();
    raise();
    setFocus();
}

void BottomSheetPopup::addSurface(QVBoxLayout* column) {
    followThemeStyleSheet(sheet_, [](const AppTheme& t) {
        return QStringLiteral("#bottomSheet { background: %1; border-top-left-radius: 28px;"
                              " border-top-right-radius: 28px; }"
                              "#bottomSheetHandle { background: %2; border-radius: 2px; }")
            .arg(t.colors.surface.name(), t.colors.outlineVariant.name());
    });
    auto* handleArea = new QWidget(sheet_);
    handleArea->setFixedHeight(kHandleHeight);
    auto* handle = new QWidget(handleArea);
    handle->setObjectName(QStringLiteral("bottomSheetHandle"));
    handle->setAttribute(Qt::WA_StyledBackground);
    handle->setFixedSize(32, 4);
    auto* handleRow = new QHBoxLayout(handleArea);
    handleRow->addWidget(handle, 0, Qt::AlignCenter);
    column->addWidget(handleArea);
    handleArea->installEventFilter(this);
}

// In a window 800 high, a fitted sheet may take 450. Content wanting 600 is cut to 450, or keeps
// 600 when the sheet may grow.
int BottomSheetPopup::sheetHeight() const {
    if (fullHeight_) {
        return height();
    }
    const int wanted = sheet_->sizeHint().height();
    return std::min(wanted, growToFullHeight_ ? height() : static_cast<int>(height() * kFittedMaxFraction));
}

QRect BottomSheetPopup::panelGeometry() const {
    const int h = sheetHeight();
    // The offset pushes the sheet down without shrinking it: with a height of 450 in a window of
    // 800, a drag of 100 moves its top from 350 to 450.
    return QRect(0, height() - h + dragOffset_, width(), h);
}

void BottomSheetPopup::dragBy(int dy) {
    dragOffset_ = std::max(0, dragOffset_ + dy);
    layoutPanel();
    release();
}

void BottomSheetPopup::release() {
    // For a sheet 450 high the limit is 150: a drag of 150 springs back, one of 151 closes.
    if (dragOffset_ > sheetHeight() / 3) {
        finish(std::nullopt);
        return;
    }
    dragOffset_ = 0;
    layoutPanel();
}

bool BottomSheetPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sheet_ && event->type() == QEvent::LayoutRequest && !fullHeight_) {
        // Posted after the content's size changed (a message under a field, rows that arrived).
        QMetaObject::invokeMethod(
            this, [this] { layoutPanel(); }, Qt::QueuedConnection);
    }
    // Events of the popup itself and of its parent go on to the base class and never start a drag.
    if (watched != this && watched != parentWidget() && enableDrag_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Holds the pointer position that means offset zero: pressed at 500, a move to 560
            // gives 60, and one to 480 is held at 0. Global coordinates are needed because the
            // sheet moves under the pointer.
            pressY_ = mouseGlobalY(event) - dragOffset_;
            return true;
        case QEvent::MouseMove:
            // A value of -1 means no press began here, so stray moves and releases change nothing.
            if (pressY_ >= 0) {
                dragOffset_ = std::max(0, mouseGlobalY(event) - pressY_);
                layoutPanel();
            }
            return true;
        case QEvent::MouseButtonRelease:
            if (pressY_ >= 0) {
                pressY_ = -1;
                release();
            }
            return true;
        default:
            break;
        }
    }
    return ModalPopup::eventFilter(watched, event);
}

} // namespace qv
