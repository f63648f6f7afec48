/*
 * A child widget is laid over the target and paints rounded boxes where the target's visible leaf
 * widgets are. setShown() makes or removes this cover, and the cover's object name is the only
 * record that it exists. The running animation asks for repaints, and each repaint works the boxes
 * out again from the current widgets. Input is stopped in two places: eventFilter() for events
 * sent to the target, event() for those sent to the cover.
 */
#include "widgets/elements/skeleton.h"

#include "widgets/theme/color_hsl.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

namespace qv {

namespace {

const QColor kBoneLight(0xEE, 0xEE, 0xEE);
const QColor kBoneDark(0xDD, 0xDD, 0xDD);

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
        return true;
    default:
        return false;
    }
}

// A leaf: nothing visible drawn over it by a child of its own.
bool isLeaf(const QWidget* widget) {
    // Hidden children do not count, so a button whose child widgets are all hidden still gets a
    // bone.
    for (const QObject* child : widget->children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (w && w->isVisible()) {
            return false;
        }
    }
    return true;
}

} // namespace

Skeleton::Skeleton(QWidget* target)
    : QWidget(target)
    , target_(target) {
    setObjectName(QStringLiteral("skeleton"));
    setFocusPolicy(Qt::StrongFocus);
    // Rises for 600 ms and falls for 600 ms; equal start and end values let the endless loop
    // repeat without a jump.
    pulse_.setStartValue(0.0);
    pulse_.setKeyValueAt(0.5, 1.0);
    pulse_.setEndValue(0.0);
    pulse_.setDuration(kPulseMs);
    pulse_.setLoopCount(-1);
    connect(&pulse_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    target->installEventFilter(this);
    follow();
    pulse_.start();
}

void Skeleton::setShown(QWidget* target, bool shown) {
    if (!target) {
        return;
    }
    Skeleton* cover = of(target);
    // A repeated call with the same value changes nothing, so the running pulse is not restarted.
    if (shown && !cover) {
        cover = new Skeleton(target);
        // A child added to a widget that is already visible stays hidden until it is shown.
        cover->show();
        cover->raise();
    } else if (!shown && cover) {
        // Deletion comes later, so the filter goes now; otherwise the old cover would go on
        // swallowing the target's input.
        target->removeEventFilter(cover);
        cover->hide();
        cover->deleteLater();
        // Until it is deleted the cover is still a child of the target. Without its name of() no
        // longer finds it, so isShown() is false at once and an immediate setShown(true) makes a
        // new cover.
        cover->setObjectName(QString());
    }
}

Skeleton* Skeleton::of(const QWidget* target) {
    // Direct children only, or the cover of a widget nested in the target would be taken for the
    // target's own.
    return target ? target->findChild<Skeleton*>(QStringLiteral("skeleton"), Qt::FindDirectChildrenOnly) : nullptr;
}

bool Skeleton::isShown(const QWidget* target) { return of(target) != nullptr; }

void Skeleton::follow() {
    if (target_) {
        setGeometry(target_->rect());
        raise();
    }
}

QList<QRect> Skeleton::bones() const {
    QList<QRect> found;
    if (!target_) {
        return found;
    }
    const QList<QWidget*> all = target_->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (w == this || isAncestorOf(w) || !w->isVisible() || qobject_cast<QScrollBar*>(w) || !isLeaf(w)) {
            continue;
        }
        // Whole scroll areas are frames, not content.
        if (qobject_cast<QAbstractScrollArea*>(w)) {
            continue;
        }
        QRect box(w->mapTo(target_, QPoint(0, 0)), w->size());
        // Styled labels are covered whole; others as far as their text (and its margins) reach.
        if (const auto* label = qobject_cast<const QLabel*>(w);
            label && !label->text().isEmpty() && label->styleSheet().isEmpty()) {
            const QMargins margins = label->contentsMargins();
            const int textWidth =
                label->fontMetrics().horizontalAdvance(label->text()) + margins.left() + margins.right();
            const int textHeight = label->fontMetrics().height();
            // A label 200 wide with 60 of text and no margins gets a bone 64 wide. At y 0 and 40
            // high, with a font height of 16, the bone starts at 19 - 8 = 11.
            box.setWidth(std::min(box.width(), textWidth + 4));
            box = QRect(box.left(), box.center().y() - textHeight / 2, box.width(), textHeight);
        } else if (const auto* label = qobject_cast<const QLabel*>(w);
                   label && label->text().isEmpty() && label->pixmap().isNull()) {
            continue;
        }
        // The cover has the target's origin and size, so both share coordinates; parts scrolled or
        // laid out beyond the target are cut off.
        box = box.intersected(rect());
        if (!box.isEmpty()) {
            found << box;
        }
    }
    return found;
}

void Skeleton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bone = mix(kBoneLight, kBoneDark, pulse_.currentValue().toDouble());
    p.setPen(Qt::NoPen);
    p.setBrush(bone);
    for (const QRect& box : bones()) {
        p.drawRoundedRect(box, 4, 4);
    }
}

bool Skeleton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_) {
        // A child added later is stacked above the cover, so follow() raises the cover again as
        // well as resizing it.
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest ||
            event->type() == QEvent::ChildAdded) {
            follow();
            update();
        } else if (isInput(event->type())) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The cover takes every tap and key itself, so nothing beneath it reacts.
bool Skeleton::event(QEvent* event) {
    if (isInput(event->type())) {
        // Accepted, because an ignored mouse or key event would travel on to the parent, which is
        // the target.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

} // namespace qv
