/*
 * Runs a round button that spreads a column of actions over the page and folds them up again.
 * open_ holds the wanted state and progress_ the way there; arrange() turns both into positions,
 * and paintEvent() into the strength of the veil. Every change of state goes through setOpen(),
 * which also adds and removes the application-wide filter for Escape. The page must call place()
 * before the positions mean anything, since they are all derived from area_.
 */
#include "features/equipment_maintenance/widgets/em_expandable_fab.h"

#include "widgets/elements/plain_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace qv {

namespace {

QToolButton* fabRoundButton(EmGlyph glyph, int size, int iconSize, QWidget* parent) {
    const AppColorScheme& c = AppTheme::current().colors;
    auto* button = new QToolButton(parent);
    button->setFixedSize(size, size);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(emGlyphIcon(glyph, iconSize, Qt::white));
    button->setIconSize(QSize(iconSize, iconSize));
    // Half the size as radius makes the square a circle: 28 px for the 56 px main button, 20 px
    // for the 40 px item buttons.
    button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }"
                                         "QToolButton:focus { border: 2px solid %3; }")
                              .arg(c.primary.name())
                              .arg(size / 2)
                              .arg(c.onSurface.name()));
    return button;
}

} // namespace

EmFabItem::EmFabItem(const QString& label, EmGlyph glyph, QWidget* parent)
    : QWidget(parent)
    , label_(new PlainLabel(label, this))
    , button_(fabRoundButton(glyph, 40, 20, this)) {
    setObjectName(QStringLiteral("emFabItem"));
    setCursor(Qt::PointingHandCursor);
    label_->setFont(AppFonts::font(Typeface::nunitoSans, 14, 700));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 8, 0);
    row->setSpacing(12);
    row->addStretch(1);
    row->addWidget(label_);
    row->addWidget(button_);
    // A click on the round button is reported by the button itself and joins the same signal as a
    // release on the rest of the row.
    connect(button_, &QToolButton::clicked, this, &EmFabItem::triggered);
}

QString EmFabItem::label() const {
    return label_->text();
}

void EmFabItem::mouseReleaseEvent(QMouseEvent* event) {
    // The release counts only while the pointer is still inside the row, so dragging off it
    // cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit triggered();
    }
}

EmExpandableFab::EmExpandableFab(QWidget* page)
    : QWidget(page)
    , button_(fabRoundButton(EmGlyph::add, kButtonSize, 26, this)) {
    setObjectName(QStringLiteral("emExpandableFab"));
    button_->setObjectName(QStringLiteral("emFabButton"));
    button_->setToolTip(QStringLiteral("Actions"));
    button_->setAccessibleName(QStringLiteral("Actions"));
    connect(button_, &QToolButton::clicked, this, &EmExpandableFab::toggle);
    progress_.setDuration(kDurationMs);
    progress_.setStartValue(0.0);
    progress_.setEndValue(1.0);
    progress_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&progress_, &QVariantAnimation::valueChanged, this, [this] { arrange(); });
    // By the time finished arrives the animation is no longer running, so this pass takes its
    // value from open_ and settles the exact resting layout.
    connect(&progress_, &QVariantAnimation::finished, this, [this] { arrange(); });
}

EmFabItem* EmExpandableFab::addItem(const QString& label, EmGlyph glyph, std::function<void()> action) {
    auto* item = new EmFabItem(label, glyph, this);
    item->hide();
    items_ << item;
    // Closing comes first, so open_ is already false and the Escape filter gone when the action
    // runs, whatever page or dialog it brings up.
    connect(item, &EmFabItem::triggered, this, [this, action = std::move(action)] {
        setOpen(false);
        action();
    });
    arrange();
    return item;
}

void EmExpandableFab::place(const QRect& area) {
    // The area is kept because each animation step lays everything out again from it.
    area_ = area;
    arrange();
    raise();
}

void EmExpandableFab::setOpen(bool open) {
    // Leaving early on no change pairs each install of the filter with one removal and keeps a
    // running animation from restarting.
    if (open == open_) {
        return;
    }
    open_ = open;
    // Escape closes it wherever the focus is in its window.
    if (open) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
    // Starting from the stopped state makes the animation begin at the end that fits its
    // direction: 0 when opening, 1 when closing.
    progress_.stop();
    progress_.setDirection(open ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    progress_.start();
    arrange();
    raise();
}

// Closed (and at rest) the widget is the button's square, so the page takes every other tap.
void EmExpandableFab::arrange() {
    const double t = progress_.state() == QAbstractAnimation::Running ? progress_.currentValue().toDouble()
                                                                      : (open_ ? 1.0 : 0.0);
    // QRect::bottomRight() lies one pixel inside the true edge, hence the added point. For an area
    // of 400 × 800 at the origin it is (399, 799), the corner becomes (384, 784), and the button's
    // square starts at (328, 728).
    const QPoint corner = area_.bottomRight() + QPoint(1, 1) - QPoint(kMargin, kMargin);
    const QRect buttonRect(corner - QPoint(kButtonSize, kButtonSize), QSize(kButtonSize, kButtonSize));
    const bool spread = t > 0.0;
    setGeometry(spread ? area_ : buttonRect);
    // Children are placed relative to this widget, whose own corner jumps between the area and the
    // button's square. Subtracting the origin keeps the button still on the page.
    const QPoint origin = geometry().topLeft();
    button_->move(buttonRect.topLeft() - origin);
    for (int i = 0; i < items_.size(); ++i) {
        EmFabItem* item = items_.at(i);
        item->setVisible(spread);
        const int width = std::min(area_.width() - kMargin, 320);
        const int height = 44;
        // The first item is one distance up, not zero. With the button centred at y 755 and t at
        // 1, the items are centred at 685, 615 and so on; a smaller t draws them towards the
        // button.
        const int centreY = buttonRect.center().y() - int((i + 1) * kItemDistance * t);
        const int right = buttonRect.right() + 1 - (kButtonSize - 40) / 2;
        item->setGeometry(QRect(right - width, centreY - height / 2, width, height).translated(-origin));
    }
    update();
}

bool EmExpandableFab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && open_ &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // An application filter also sees events for objects that are not widgets, which the cast
        // drops. The window check leaves Escape to any other window, such as a dialog.
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget && widget->window() == window()) {
            setOpen(false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EmExpandableFab::paintEvent(QPaintEvent*) {
    // Reads the progress just as arrange() does, so veil and items stay in step; halfway, at 0.5,
    // the veil has an opacity of 0.45.
    const double t = progress_.state() == QAbstractAnimation::Running ? progress_.currentValue().toDouble()
                                                                      : (open_ ? 1.0 : 0.0);
    if (t <= 0.0) {
        return;
    }
    QPainter p(this);
    QColor veil = Qt::white;
    veil.setAlphaF(0.9 * t);
    p.fillRect(rect(), veil);
}

void EmExpandableFab::mousePressEvent(QMouseEvent* event) {
    if (open_) {
        setOpen(false);
    }
    // Accepting the press, open or closed, stops it from travelling on to the page beneath.
    event->accept();
}

} // namespace qv
