/*
 * Builds the common parts of the scanning pages and runs their camera work. A page calls buildPage
 * first and fills the returned column with fields, buttons, an error line and a divider; a results
 * sheet goes over the returned body. The camera coroutines open the capture page, hold the photo
 * in a TakenPhoto so that it is deleted on every way out, and hand back what was read. Since the
 * page can be destroyed during a wait, they look at a QPointer to it after each one before going
 * on. pushForValue and closeWith are the two ends of one exchange: the first waits for the value
 * that the second pops.
 */
#include "features/order_fulfillment/widgets/windows/win_scan_parts.h"

#include "features/order_fulfillment/widgets/carcass_scan_results_sheet.h"
#include "features/order_fulfillment/widgets/windows/win_camera_capture_page.h"
#include "features/orders/widgets/order_glyphs.h"
#include "vistrel/client/win_scan_utils.h"
#include "widgets/camera/photo_app_bar.h"
#include "widgets/camera/photo_glyphs.h"
#include "widgets/elements/plain_label.h"
#include "widgets/elements/tinted_svg.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/draggable_sheet.h"
#include "widgets/notices/snack_bar_service.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

namespace qv::win_scan {

namespace {

constexpr int kIconSize = 20;
// With the 30 degrees added per step, one full turn takes 12 steps, that is 600 ms.
constexpr int kRingStepMs = 50;

// Holds SVG bodies only for the glyphs that glyphIcon doesn't take from the photo or order sets. A
// new Glyph needs a case either there or here, or it ends in the default with no shapes to draw.
QByteArray shapesOf(Glyph glyph) {
    switch (glyph) {
    case Glyph::documentScanner:
        return R"(<path d="M3 7V3h4M17 3h4v4M21 17v4h-4M7 21H3v-4"/><path d="M7.5 9h9M7.5 12h9M7.5 15h6"/>)";
    case Glyph::qrScanner:
        return R"(<path d="M3 7V3h4M17 3h4v4M21 17v4h-4M7 21H3v-4"/><rect x="7" y="7" width="4" height="4"/>)"
               R"(<rect x="13" y="7" width="4" height="4"/><rect x="7" y="13" width="4" height="4"/>)"
               R"(<path d="M13 13h4v4h-4z"/>)";
    case Glyph::keyboard:
        return R"(<rect x="2" y="6" width="20" height="12" rx="2"/>)"
               R"(<path d="M6 10h.01M10 10h.01M14 10h.01M18 10h.01M7 14h10"/>)";
    default:
        return {};
    }
}

} // namespace

QIcon glyphIcon(Glyph glyph, int size, const QColor& color) {
    switch (glyph) {
    case Glyph::camera:
        return photoGlyphIcon(PhotoGlyph::camera, size, color, 2.0);
    case Glyph::search:
        return orderGlyphIcon(OrderGlyph::search, size, color);
    case Glyph::check:
        return orderGlyphIcon(OrderGlyph::check, size, color);
    case Glyph::chevronRight:
        return orderGlyphIcon(OrderGlyph::chevronRight, size, color);
    default:
        return QIcon(strokedGlyph(shapesOf(glyph), size, color, 2.0));
    }
}

// Runs when the coroutine holding the photo ends, by a return or by an exception, so no exit path
// has to delete the file itself. Without a path there is nothing to remove.
TakenPhoto::~TakenPhoto() {
    if (path_) {
        QFile::remove(*path_);
    }
}

// An empty busy text falls back to the normal text, so setBusy can switch between the two without
// a special case.
BusyButton::BusyButton(Kind kind, Glyph glyph, const QString& text, const QString& busyText, QWidget* parent)
    : QPushButton(text, parent)
    , kind_(kind)
    , glyph_(glyph)
    , text_(text)
    , busyText_(busyText.isEmpty() ? text : busyText) {
    setIconSize(QSize(kIconSize, kIconSize));
    turn_.setInterval(kRingStepMs);
    connect(&turn_, &QTimer::timeout, this, [this] {
        // Wraps at a full circle: 330 + 30 gives 0, so the angle stays from 0 to 330.
        angle_ = (angle_ + 30) % 360;
        drawRing();
    });
    followTheme(this, [this] { restyle(); });
}

void BusyButton::setBusy(bool busy) {
    // Repeating the current state does nothing, so a second call can't restart the timer or redraw
    // the icon.
    if (busy == busy_) {
        return;
    }
    // Set before the icon is touched: restyle reads busy_ and would draw the ring again, instead
    // of the glyph, if it were still true when the wait ends.
    busy_ = busy;
    setEnabled(!busy);
    setText(busy ? busyText_ : text_);
    if (busy) {
        drawRing();
        turn_.start();
    } else {
        turn_.stop();
        restyle();
    }
}

// Runs on theme changes and at the end of a wait. Only the outlined kind gets a style sheet of its
// own; the filled kind just takes its icon colour from the theme.
void BusyButton::restyle() {
    const AppTheme& t = AppTheme::current();
    const QColor ink = kind_ == Kind::filled ? t.filledButton.foreground : t.colors.primary;
    if (kind_ == Kind::outlined) {
        // The hover fill is the primary colour at alpha 20 of 255, about 8 percent. It needs the
        // HexArgb form, as the plain name() drops the alpha and would give a solid fill.
        setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; }"
                                     "QPushButton:hover { background: %3; }"
                                     "QPushButton:disabled { background: transparent; }")
                          .arg(t.colors.primary.name(), t.colors.outline.name(),
                               QColor(t.colors.primary.red(), t.colors.primary.green(), t.colors.primary.blue(), 20)
                                   .name(QColor::HexArgb)));
    }
    // A theme change can come in the middle of a wait, and the glyph must not replace the ring
    // then.
    if (busy_) {
        drawRing();
    } else {
        setIcon(glyphIcon(glyph_, kIconSize, ink));
    }
}

// Paints one frame of the ring at the current angle_. The pixmap is 40 by 40 device pixels at
// ratio 2, so painting still uses the 20 by 20 logical size.
void BusyButton::drawRing() {
    const qreal ratio = 2.0;
    QPixmap ring(QSize(kIconSize, kIconSize) * ratio);
    ring.setDevicePixelRatio(ratio);
    ring.fill(Qt::transparent);
    QPainter painter(&ring);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ink = palette().color(QPalette::Disabled, QPalette::ButtonText);
    // A missing or fully transparent disabled text colour would make the ring invisible, so the
    // primary colour stands in.
    if (!ink.isValid() || ink.alpha() == 0) {
        ink = AppTheme::current().colors.primary;
    }
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    // The inset of 3 leaves a 14 pixel box, so the 2 pixel pen reaches from 2 to 18 and isn't cut
    // at the edge.
    const QRectF box(3, 3, kIconSize - 6, kIconSize - 6);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise. The minus makes a growing angle
    // turn clockwise: 30 degrees starts at -480. The span of 270 degrees leaves a quarter open,
    // which makes the turning visible.
    painter.drawArc(box, -angle_ * 16, 270 * 16);
    painter.end();
    QIcon icon;
    icon.addPixmap(ring, QIcon::Normal);
    // The button is disabled while it is busy. Without a pixmap for that mode Qt would derive a
    // greyed one from the normal ring.
    icon.addPixmap(ring, QIcon::Disabled);
    setIcon(icon);
}

// The page must not have a layout yet, as this installs one. The scroll area fills the body
// through the body's own layout, so a sheet can later be a further child of the body, over the
// form and below the app bar.
PageFrame buildPage(QWidget* page, const QString& title) {
    page->setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new PhotoAppBar(title, {}, page));
    auto* body = new QWidget(page);
    body->setObjectName(QStringLiteral("scanPageBody"));
    outer->addWidget(body, 1);

    auto* scroll = new QScrollArea(body);
    // Lets the form follow the width of the viewport, so wrapped texts fit and a stretch at the
    // end of the column has room to take.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget(scroll);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    scroll->setWidget(form);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(scroll);
    return {body, column};
}

// The label's object name is derived from the field's: "tagManualField" gives
// "tagManualFieldLabel". Both widgets are made without a parent and get one from the column, which
// therefore has to belong to a widget already.
QLineEdit* addField(QVBoxLayout* column, const QString& objectName, const QString& label, Glyph glyph) {
    auto* caption = new PlainLabel(label);
    caption->setObjectName(objectName + QStringLiteral("Label"));
    QFont bold = AppTheme::current().text.labelLarge.font;
    bold.setWeight(QFont::DemiBold);
    caption->setFont(bold);
    column->addWidget(caption);
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    field->setPlaceholderText(label);
    field->setAccessibleName(label);
    // Starts with an empty icon; the theme handler supplies it in the theme's colour. The field
    // owns the action, and the handler is tied to the field.
    auto* leading = field->addAction(QIcon(), QLineEdit::LeadingPosition);
    followTheme(field, [leading, glyph] {
        leading->setIcon(glyphIcon(glyph, kIconSize, AppTheme::current().colors.onSurfaceVariant));
    });
    column->addWidget(field);
    return field;
}

// Only adds the action; the caller connects its triggered signal.
QAction* addFieldAction(QLineEdit* field, const QString& objectName, Glyph glyph, const QString& toolTip) {
    auto* action = field->addAction(QIcon(), QLineEdit::TrailingPosition);
    action->setObjectName(objectName);
    action->setToolTip(toolTip);
    action->setText(toolTip);
    followTheme(action, [action, glyph] {
        action->setIcon(glyphIcon(glyph, kIconSize, AppTheme::current().colors.primary));
    });
    return action;
}

// Starts empty and hidden. Setting a text doesn't show the line, so the caller changes text and
// visibility together, as WinTagScannerPage::showError does.
QLabel* addErrorLine(QVBoxLayout* column, const QString& objectName) {
    auto* line = new PlainLabel;
    line->setObjectName(objectName);
    line->setWordWrap(true);
    line->hide();
    followThemeColor(line, QPalette::WindowText, [](const AppTheme& t) { return t.colors.error; });
    column->addWidget(line);
    return line;
}

void addDivider(QVBoxLayout* column) {
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFixedHeight(1);
    followThemeStyleSheet(rule, [](const AppTheme& t) {
        return QStringLiteral("QFrame { background: %1; border: none; }").arg(t.colors.outlineVariant.name());
    });
    column->addSpacing(4);
    column->addWidget(rule);
    column->addSpacing(4);
}

DraggableSheet* addResultsSheet(QWidget* page, QWidget* body, std::function<void()> afterContinue) {
    // The sheet's constructor needs the results widget, and that widget's continue callback needs
    // the sheet. The shared holder breaks the circle: the callback keeps it now, and it is filled
    // once the sheet exists.
    auto lowered = std::make_shared<QPointer<DraggableSheet>>(); // the sheet, made after its content
    auto* results = new CarcassScanResultsSheet(
        [self = QPointer<QWidget>(page)](const BRCoolerModel& record) {
            if (self) {
                // The record travels as a QVariant, which pushFor turns back into a BRCoolerModel
                // for the opener.
                closeWith(self, QVariant::fromValue(record));
            }
        },
        [lowered, afterContinue = std::move(afterContinue)] {
            if (*lowered) {
                (*lowered)->animateTo(kSheetMin, kLowerMs, QEasingCurve::OutCubic);
            }
            if (afterContinue) {
                afterContinue();
            }
        },
        QStringLiteral("Continue Scanning"), true);
    auto* sheet = new DraggableSheet(kSheetMin, kSheetMin, kSheetMax, results, body);
    *lowered = sheet;
    sheet->setSnapFractions({kSheetResults, kSheetMax});
    followTheme(sheet, [sheet] {
        const AppTheme& t = AppTheme::current();
        // A rule along its top edge sets the sheet off from the page under it.
        sheet->setStyleSheet(QStringLiteral("#draggableSheet { background: %1; border-top: 1px solid %2;"
                                            " border-top-left-radius: 28px; border-top-right-radius: 28px; }")
                                 .arg(t.colors.surface.name(), t.colors.outlineVariant.name()));
    });
    // Puts the sheet above the scroll area, its sibling in the body.
    sheet->raise();
    return sheet;
}

void raiseResults(DraggableSheet* sheet) {
    if (sheet) {
        sheet->animateTo(kSheetResults, kRaiseMs, QEasingCurve::OutCubic);
    }
}

// The notice text is taken by value, because a reference could dangle while the coroutine is
// suspended.
QCoro::Task<std::optional<QString>> scanQrWithCamera(QWidget* page, BusyButton* button, QString noCodeNotice) {
    if (button->isBusy()) {
        co_return std::nullopt;
    }
    QPointer<QWidget> self(page);
    button->setBusy(true);
    // Tied to the button, so the lambda's plain pointer is used only while the button lives. It is
    // declared before the photo and so destroyed after it: the file is deleted first, then the
    // button is released.
    const BusyScope busy(button, [button] { button->setBusy(false); });
    auto taking = WinCameraCapturePage::open(page, QStringLiteral("Scan QR code"));
    const TakenPhoto photo(co_await std::move(taking));
    if (!self || !photo.path()) {
        co_return std::nullopt;
    }
    auto decoding = decodeQrFromImage(*photo.path());
    std::optional<QString> code = co_await std::move(decoding);
    if (!self) {
        co_return std::nullopt;
    }
    // The page was checked just above, so its window can be looked up. Without a root window the
    // notice is skipped and the caller still gets no code.
    if (!code) {
        if (RootWindow* root = RootWindow::of(page)) {
            SnackBarOptions notice{noCodeNotice};
            notice.durationMs = 4000;
            root->snackBars().showSnackBar(notice);
        }
    }
    co_return code;
}

// Leaves the busy state to the caller, unlike scanQrWithCamera. An empty list means that a photo
// was read but had no lines; no value means that there was no photo or the page is gone.
QCoro::Task<std::optional<QList<CarcassTagLine>>> readPhotoLines(QWidget* page, QString title) {
    QPointer<QWidget> self(page);
    auto taking = WinCameraCapturePage::open(page, title);
    const TakenPhoto photo(co_await std::move(taking));
    if (!self || !photo.path()) {
        co_return std::nullopt;
    }
    auto reading = recognizeTagLines(*photo.path());
    QList<CarcassTagLine> lines = co_await std::move(reading);
    if (!self) {
        co_return std::nullopt;
    }
    co_return lines;
}

QCoro::Task<std::optional<QVariant>> pushForValue(QWidget* context, QWidget* page, const QString& routeName) {
    Navigator* nav = Navigator::of(context);
    if (!nav) {
        // Without a navigator nobody would take over the new page, so it is deleted here; callers
        // must not touch it after the call.
        delete page;
        co_return std::nullopt;
    }
    auto pushed = nav->pushForResult(page, routeName);
    co_return co_await std::move(pushed);
}

// Ends the wait in pushForValue with this value. A page outside a navigator is left as it is.
void closeWith(QWidget* page, const QVariant& value) {
    if (Navigator* nav = Navigator::of(page)) {
        nav->popWithResult(page, value);
    }
}

} // namespace qv::win_scan
