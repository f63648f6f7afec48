/*
 * Shows a tracking record as a chip in a form and edits it in a dialog. A tap creates a
 * TrackingDialogFrame, lets the subclass fill its input area and shows it in a popup; Apply comes
 * back as a signal to validateAndSave. That runs the subclass's validateInputs, then either shows
 * the messages in the frame or commits, repaints the chip and closes. The field holds the frame
 * through a guarded pointer, because the popup can go away by itself. Drawn icons and the date
 * button and date picker helpers serve the chip and the captures' inputs.
 */
#include "features/order_fulfillment/widgets/tracking_field.h"

#include "core/async/spawn.h"
#include "features/orders/widgets/order_form_elements.h"
#include "features/orders/widgets/order_glyphs.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/modal_popup.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/font_scale.h"

#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace qv {

namespace {

// QColor::name() leaves out the alpha by default, so translucent colours go into style sheets
// through this form, with alpha from 0 to 255.
QString rgba(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(rgba(AppTheme::current().colors.outlineVariant)));
    return line;
}

// Coordinates are fractions of the side s, so one drawing serves every size. The pen scales as
// well: it is 2 wide at s = 24 and about 1.3 at s = 16. The painter's pen and brush stay changed
// afterwards.
void paintIcon(QPainter& p, TrackingIcon kind, qreal s, const QColor& color) {
    p.setPen(QPen(color, s / 12.0));
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case TrackingIcon::qrCode: {
        // Each corner square runs from 0.06 to 0.42 or from 0.58 to 0.94, which leaves equal
        // margins. The filled core starts at 0.3 of the square and takes 0.4 of it, so it sits in
        // the centre.
        const qreal b = s * 0.36;
        for (const QPointF corner :
             {QPointF(s * 0.06, s * 0.06), QPointF(s * 0.58, s * 0.06), QPointF(s * 0.06, s * 0.58)}) {
            p.drawRect(QRectF(corner, QSizeF(b, b)));
            p.fillRect(QRectF(corner + QPointF(b * 0.3, b * 0.3), QSizeF(b * 0.4, b * 0.4)), color);
        }
        p.fillRect(QRectF(s * 0.62, s * 0.62, s * 0.14, s * 0.14), color);
        p.fillRect(QRectF(s * 0.80, s * 0.80, s * 0.14, s * 0.14), color);
        break;
    }
    case TrackingIcon::tag: {
        QPainterPath path;
        path.moveTo(s * 0.1, s * 0.1);
        path.lineTo(s * 0.5, s * 0.1);
        path.lineTo(s * 0.92, s * 0.52);
        path.lineTo(s * 0.52, s * 0.92);
        path.lineTo(s * 0.1, s * 0.5);
        path.closeSubpath();
        p.drawPath(path);
        p.drawEllipse(QPointF(s * 0.3, s * 0.3), s * 0.07, s * 0.07);
        break;
    }
    case TrackingIcon::calendar:
        p.drawRoundedRect(QRectF(s * 0.1, s * 0.18, s * 0.8, s * 0.72), s * 0.08, s * 0.08);
        p.fillRect(QRectF(s * 0.1, s * 0.18, s * 0.8, s * 0.18), color);
        p.drawLine(QPointF(s * 0.3, s * 0.06), QPointF(s * 0.3, s * 0.22));
        p.drawLine(QPointF(s * 0.7, s * 0.06), QPointF(s * 0.7, s * 0.22));
        break;
    case TrackingIcon::box:
        p.drawRect(QRectF(s * 0.1, s * 0.3, s * 0.8, s * 0.6));
        p.drawRect(QRectF(s * 0.06, s * 0.12, s * 0.88, s * 0.18));
        p.drawLine(QPointF(s * 0.38, s * 0.48), QPointF(s * 0.62, s * 0.48));
        break;
    case TrackingIcon::snowflake:
        // Each line passes through the centre, so three lines at 0, 60 and 120 degrees give six
        // arms.
        for (int arm = 0; arm < 3; ++arm) {
            const qreal a = arm * M_PI / 3.0;
            const QPointF d(std::cos(a) * s * 0.42, std::sin(a) * s * 0.42);
            p.drawLine(QPointF(s / 2, s / 2) - d, QPointF(s / 2, s / 2) + d);
        }
        break;
    case TrackingIcon::barcode:
        // Each pair is the left edge and the width of a bar. The first one names its type so that
        // the list's element type can be deduced; the last bar ends at 0.84 + 0.06 = 0.90.
        for (const auto& [x, w] : {std::pair{0.1, 0.06},
                                   {0.22, 0.1},
                                   {0.38, 0.04},
                                   {0.48, 0.1},
                                   {0.64, 0.06},
                                   {0.76, 0.04},
                                   {0.84, 0.06}}) {
            p.fillRect(QRectF(s * x, s * 0.2, s * w, s * 0.6), color);
        }
        break;
    case TrackingIcon::documentScan:
        p.drawRect(QRectF(s * 0.26, s * 0.16, s * 0.48, s * 0.68));
        for (const qreal y : {0.34, 0.48, 0.62}) {
            p.drawLine(QPointF(s * 0.34, s * y), QPointF(s * 0.66, s * y));
        }
        for (const QPointF corner :
             {QPointF(0.06, 0.06), QPointF(0.94, 0.06), QPointF(0.06, 0.94), QPointF(0.94, 0.94)}) {
            // The bracket arms have to point inwards, so the sign depends on the half the corner
            // lies in: from x = 0.94 the arm runs to 0.80, from 0.06 to 0.20.
            const qreal dx = corner.x() < 0.5 ? 0.14 : -0.14;
            const qreal dy = corner.y() < 0.5 ? 0.14 : -0.14;
            p.drawLine(QPointF(s * corner.x(), s * corner.y()),
                       QPointF(s * (corner.x() + dx), s * corner.y()));
            p.drawLine(QPointF(s * corner.x(), s * corner.y()),
                       QPointF(s * corner.x(), s * (corner.y() + dy)));
        }
        break;
    case TrackingIcon::keyboard:
        p.drawRoundedRect(QRectF(s * 0.06, s * 0.24, s * 0.88, s * 0.52), s * 0.08, s * 0.08);
        for (int row = 0; row < 2; ++row) {
            for (int key = 0; key < 5; ++key) {
                // Keys are 0.08 wide at a step of 0.15, so the fifth spans 0.76 to 0.84 and
                // mirrors the first one's margin of 0.16.
                p.fillRect(QRectF(s * (0.16 + key * 0.15), s * (0.34 + row * 0.13), s * 0.08, s * 0.07),
                           color);
            }
        }
        p.drawLine(QPointF(s * 0.3, s * 0.64), QPointF(s * 0.7, s * 0.64));
        break;
    case TrackingIcon::paw:
        // This icon's ellipses are filled, unlike the outlines above, so the brush is switched on
        // here.
        p.setBrush(color);
        p.drawEllipse(QPointF(s * 0.5, s * 0.68), s * 0.2, s * 0.16);
        for (const QPointF toe :
             {QPointF(0.2, 0.42), QPointF(0.38, 0.22), QPointF(0.62, 0.22), QPointF(0.8, 0.42)}) {
            p.drawEllipse(QPointF(s * toe.x(), s * toe.y()), s * 0.08, s * 0.1);
        }
        break;
    }
}

} // namespace

// Renders the icon at one and two device pixels per unit so it stays sharp on dense screens: size
// 16 gives pixmaps of 16 and 32 pixels.
QIcon trackingIcon(TrackingIcon kind, int size, const QColor& color) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(QSize(size, size) * ratio);
        // Set before the painter opens, so that painting uses logical units and both passes can
        // draw with the same size.
        pixmap.setDevicePixelRatio(ratio);
        // A new pixmap has undefined content, so it is cleared before anything is drawn.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        paintIcon(p, kind, size, color);
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The button comes without text; setTrackingDateText supplies the date or the placeholder.
QPushButton* trackingDateButton(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(trackingIcon(TrackingIcon::calendar, 16, AppTheme::current().colors.primary));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void setTrackingDateText(QPushButton* button, const QString& date) {
    button->setText(date.isEmpty() ? QStringLiteral("Select Date") : date);
    // A filled date gets an empty style sheet, which removes the muted colour left from an earlier
    // empty state.
    button->setStyleSheet(
        date.isEmpty() ? QStringLiteral("color: %1;").arg(rgba(AppTheme::current().colors.onSurfaceVariant))
                       : QString());
}

// The date is taken by value because a reference could dangle while the coroutine waits. The
// context is used only before the wait. A missing root window and a dismissed picker give the same
// empty result.
QCoro::Task<std::optional<QString>> pickTrackingDate(QWidget* context, QString date, QDate lastDate) {
    RootWindow* root = RootWindow::of(context);
    if (!root) {
        co_return std::nullopt;
    }
    const QString format = QStringLiteral("yyyy-MM-dd");
    DatePickerOptions options;
    const QDate typed = QDate::fromString(date, format);
    // Text that does not parse, such as "2024-02-30" or "05/01/2024", starts the picker at today
    // instead of failing.
    options.initialDate = typed.isValid() ? typed : QDate::currentDate();
    options.firstDate = QDate(2000, 1, 1);
    options.lastDate = lastDate;
    const std::optional<QDate> picked = co_await root->dialogs().showDatePicker(options);
    if (!picked) {
        co_return std::nullopt;
    }
    co_return picked->toString(format);
}

// Builds the chip but leaves it unpainted: refreshChip calls pure virtual functions, which cannot
// run until the subclass is constructed, so the first refresh has to come later.
TrackingField::TrackingField(TrackingFieldKind kind, QWidget* parent)
    : QWidget(parent)
    , kind_(std::move(kind)) {
    chip_ = new QPushButton;
    chip_->setObjectName(kind_.name + QStringLiteral("Chip"));
    chip_->setCursor(Qt::PointingHandCursor);
    chip_->setMinimumHeight(36);
    auto* row = new QHBoxLayout(chip_);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(6);
    row->addStretch();
    chipIcon_ = new QLabel(chip_);
    // The labels lie on top of the button; without this attribute they could take the press meant
    // for it.
    chipIcon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chipIcon_);
    chipText_ = new QLabel(chip_);
    chipText_->setObjectName(kind_.name + QStringLiteral("ChipText"));
    chipText_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The label's text width is ignored by the layout, so a long record does not widen the chip;
    // elideChipText shortens the text to the width it gets.
    chipText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    chipText_->installEventFilter(this);
    row->addWidget(chipText_, 1);
    row->addStretch();

    field_ = new LabeledField(QString(), chip_, this);
    // An empty message means the field is valid. The check also keeps the outcome in errorShown_
    // and repaints, so the chip's border follows the form's result.
    field_->setCheck([this] {
        QString message = isComplete() ? QString() : kind_.requiredMessage;
        errorShown_ = !message.isEmpty();
        refreshChip();
        return message;
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field_);
    connect(chip_, &QPushButton::clicked, this, &TrackingField::showUserSelectionDialog);
}

// The popup does not belong to the field, so it is closed here; otherwise it would stay open over
// a record nobody holds.
TrackingField::~TrackingField() {
    if (frame_) {
        frame_->closeDialog();
    }
}

// Derives the whole look from isComplete and errorShown_, so it has to be called after either
// changes.
void TrackingField::refreshChip() {
    const AppColorScheme& colors = AppTheme::current().colors;
    const bool complete = isComplete();
    // An error outranks completeness for the border, and errorShown_ holds until the next check
    // runs.
    const QColor border = errorShown_ ? colors.error : complete ? colors.primary : colors.outline;
    QColor fill = complete ? colors.primaryContainer : colors.surfaceContainerHighest;
    if (complete) {
        fill.setAlpha(80);
    }
    // The object name in the selector keeps the box from being drawn around the labels inside. The
    // kind's name therefore has to be valid in a style sheet selector: "freshFrozen" gives
    // "QPushButton#freshFrozenChip".
    chip_->setStyleSheet(
        QStringLiteral("QPushButton#%1 { background: %2; border: 1px solid %3; border-radius: 8px; }")
            .arg(chip_->objectName(), rgba(fill), rgba(border)));
    const QColor textColor = complete ? colors.primary : colors.onSurfaceVariant;
    chipIcon_->setPixmap(trackingIcon(chipIcon(), 16, textColor).pixmap(16, 16));
    // The weight is set before the text is measured, because bolder text is wider.
    chipText_->setStyleSheet(
        QStringLiteral("color: %1; font-weight: %2;").arg(rgba(textColor), complete ? "600" : "400"));
    chipFullText_ = complete ? displayText() : QStringLiteral("Tap to select");
    chipText_->setToolTip(complete ? chipFullText_ : QString());
    elideChipText();
}

// Always cuts from chipFullText_ and not from the label's present text, so the chip regains its
// full text when it grows. Text 240 wide in a room of 150 is elided; with no width yet it is set
// whole and cut at the first resize.
void TrackingField::elideChipText() {
    const int room = chipText_->width();
    const QFontMetrics metrics(chipText_->font());
    chipText_->setText(room > 0 && metrics.horizontalAdvance(chipFullText_) > room
                           ? metrics.elidedText(chipFullText_, Qt::ElideRight, room)
                           : chipFullText_);
}

// Only watches: the event still goes on to the label through the base class.
bool TrackingField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chipText_ && event->type() == QEvent::Resize) {
        elideChipText();
    }
    return QWidget::eventFilter(watched, event);
}

void TrackingField::showUserSelectionDialog() {
    // A tap that arrives after the field left the screen opens nothing.
    RootWindow* root = RootWindow::of(this);
    if (!root || !isVisible()) {
        return;
    }
    // A second tap while the dialog is open does nothing. A popup that has finished but still
    // holds its frame does not block a new dialog.
    if (frame_) {
        ModalPopup* open = ModalPopup::of(frame_);
        if (open && !open->isFinished()) {
            return;
        }
    }
    // frame_ is set before buildInputs runs, so inputs that call inputChanged or dialogFrame while
    // being built reach the new frame.
    auto* frame = new TrackingDialogFrame(kind_);
    frame_ = frame;
    buildInputs(frame, frame->inputs());
    connect(frame, &TrackingDialogFrame::applyRequested, this, &TrackingField::validateAndSave);
    DialogOptions dialog;
    dialog.content = frame;
    dialog.fillCard = true;
    dialog.barrierDismissible = true;
    dialog.routeName = kind_.name + QStringLiteral("Dialog");
    // Nothing waits for the dialog's result, since saving goes through applyRequested. Leaving by
    // Cancel, the close button or the barrier therefore changes no record.
    spawn(root->dialogs().showDialog(std::move(dialog)));
}

// Kinds without changeClearsMessages keep their messages on display until the next Apply.
void TrackingField::inputChanged() {
    if (kind_.changeClearsMessages && frame_) {
        frame_->setMessages({});
    }
}

// Messages keep the dialog open and leave the record as it was. On success the commit comes before
// the refresh, because the chip is drawn from the stored record.
void TrackingField::validateAndSave() {
    if (!frame_) {
        return;
    }
    const QStringList messages = validateInputs();
    if (!messages.isEmpty()) {
        frame_->setMessages(messages);
        return;
    }
    // commit calls the capture's callback, which may take the dialog down, so the frame is held
    // weakly and tested again before it is closed.
    QPointer<TrackingDialogFrame> frame = frame_;
    commit();
    refreshChip();
    if (frame) {
        frame->closeDialog();
    }
}

// Reads the kind only during construction and keeps no reference to it. Its name prefixes the
// parts' object names: "freshFrozen" gives "freshFrozenDialog", "freshFrozenApply" and so on.
TrackingDialogFrame::TrackingDialogFrame(const TrackingFieldKind& kind, QWidget* parent)
    : QWidget(parent) {
    const AppColorScheme& colors = AppTheme::current().colors;
    setObjectName(kind.name + QStringLiteral("Dialog"));
    setMinimumWidth(380);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);

    auto* title = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(trackingIcon(kind.dialogIcon.value_or(kind.icon), 22, colors.primary).pixmap(22, 22));
    title->addWidget(icon);
    auto* text = new QLabel(kind.title, this);
    text->setObjectName(kind.name + QStringLiteral("Title"));
    QFont font = scaledFont(text->font(), 1.25);
    font.setWeight(QFont::DemiBold);
    text->setFont(font);
    title->addWidget(text, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(kind.name + QStringLiteral("Close"));
    close->setToolTip(kind.closeTooltip);
    close->setIcon(orderGlyphIcon(OrderGlyph::close, 20, colors.onSurfaceVariant));
    close->setIconSize(QSize(20, 20));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, &TrackingDialogFrame::closeDialog);
    title->addWidget(close);
    layout->addLayout(title);
    layout->addWidget(divider(this));

    inputs_ = new QVBoxLayout;
    inputs_->setSpacing(10);
    // The empty layout is attached before it is filled, so widgets added to it later become
    // children of this frame.
    layout->addLayout(inputs_);

    panel_ = new QFrame(this);
    panel_->setObjectName(kind.name + QStringLiteral("Messages"));
    panel_->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: %2; border-radius: 8px; } QLabel { color: %3; }")
            .arg(panel_->objectName(), rgba(colors.errorContainer), rgba(colors.onErrorContainer)));
    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->setContentsMargins(12, 10, 12, 10);
    auto* heading = new QLabel(kind.heading, panel_);
    heading->setObjectName(kind.name + QStringLiteral("MessagesHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    panelLayout->addWidget(heading);
    panelLines_ = new QLabel(panel_);
    panelLines_->setObjectName(kind.name + QStringLiteral("MessagesLines"));
    panelLines_->setWordWrap(true);
    // Plain text keeps characters such as < or & in a message from being read as markup.
    panelLines_->setTextFormat(Qt::PlainText);
    panelLayout->addWidget(panelLines_);
    panel_->hide();
    layout->addWidget(panel_);
    layout->addWidget(divider(this));

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    auto* cancel = order_form::outlinedButton(QStringLiteral("Cancel"), OrderGlyph::close,
                                              kind.name + QStringLiteral("Cancel"), this);
    // The button helper takes a glyph, but Cancel shows its text alone.
    cancel->setIcon(QIcon());
    connect(cancel, &QPushButton::clicked, this, &TrackingDialogFrame::closeDialog);
    actions->addWidget(cancel);
    auto* apply = order_form::filledButton(QStringLiteral("Apply"), OrderGlyph::check,
                                           kind.name + QStringLiteral("Apply"), this);
    // The frame does not judge the inputs or close itself on Apply; the listener does both.
    connect(apply, &QPushButton::clicked, this, &TrackingDialogFrame::applyRequested);
    actions->addWidget(apply);
    layout->addLayout(actions);
}

// Replaces the earlier messages. Two of them become two bulleted lines under the heading, and an
// empty list hides the whole panel.
void TrackingDialogFrame::setMessages(const QStringList& messages) {
    messages_ = messages;
    QStringList lines;
    for (const QString& message : messages) {
        lines << QStringLiteral("• ") + message;
    }
    panelLines_->setText(lines.join(QLatin1Char('\n')));
    panel_->setVisible(!messages.isEmpty());
}

// Keys other than Enter go to the base class, so they can travel on to the parents, such as the
// popup.
void TrackingDialogFrame::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Accepting stops Enter from travelling further. A focused button decides first, so Enter on
    // Cancel closes instead of applying; with a text input focused the frame applies.
    event->accept();
    // Outside a QDialog a push button leaves Enter to its parents.
    if (auto* button = qobject_cast<QAbstractButton*>(focusWidget()); button && isAncestorOf(button)) {
        button->click();
        return;
    }
    emit applyRequested();
}

// Ends the popup without a result; outside a popup it does nothing. Every way out that starts in
// the frame or the field comes through here.
void TrackingDialogFrame::closeDialog() {
    if (ModalPopup* popup = ModalPopup::of(this)) {
        popup->finish(std::nullopt);
    }
}

} // namespace qv
