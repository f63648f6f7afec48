/*
 * Builds a row of checkable buttons, one per storage area, and keeps the selected codes in
 * selection_, which is the truth the buttons are redrawn from. A click reaches tapped, which
 * changes the list, redraws and then signals; setSelection redraws without signalling. segments_
 * and areas() run in parallel, so an index into one is valid in the other.
 */
#include "features/store_orders/widgets/product_search_segments.h"

#include "widgets/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <algorithm>

namespace qv {

namespace {
constexpr int kSegmentPadding = 10; // each side, as the style sheet below
constexpr int kSegmentHeight = 36;
} // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// and the labels taken from it stay valid.
const QList<StorageAreaSegments::Area>& StorageAreaSegments::areas() {
    static const QList<Area> all{{QStringLiteral("4"), QStringLiteral("Dry Storage")},
                                 {QStringLiteral("3"), QStringLiteral("Frozen Products")},
                                 {QStringLiteral("2"), QStringLiteral("Cooler Products")},
                                 {QStringLiteral("1"), QStringLiteral("Fresh Meat")}};
    return all;
}

StorageAreaSegments::StorageAreaSegments(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("storageAreaSegments"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const int last = int(areas().size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const Area& area = areas().at(i);
        auto* button = new QPushButton(area.label, this);
        button->setObjectName(QStringLiteral("storageSegment") + area.code);
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(AppFonts::font(Typeface::nunitoSans, 13, 700));
        button->setMinimumHeight(kSegmentHeight);
        // Equal shares of the width, whatever the labels' lengths; fitLabels makes each fit its share.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Only the outer ends are rounded: index 0 on the left, index 3 on the right, and the two
        // between get no radius.
        const QString radius = i == 0      ? QStringLiteral("border-top-left-radius: 18px; border-bottom-left-radius: 18px;")
                               : i == last ? QStringLiteral("border-top-right-radius: 18px; border-bottom-right-radius: 18px;")
                                           : QString();
        // Segments after the first drop their left border, so neighbours share a single line. The
        // two-argument arg fills %1 and %2 together, and the next one fills %3.
        button->setStyleSheet(
            QStringLiteral("QPushButton { border: 1px solid #90A4AE; %1 %2 background: white; color: #37474F;"
                           " padding: 4px %3px; }"
                           "QPushButton:checked { background: #CFE8E4; color: #00574B; border-color: #00796B; }")
                .arg(i > 0 ? QStringLiteral("border-left: none;") : QString(), radius)
                .arg(kSegmentPadding));
        connect(button, &QPushButton::clicked, this, [this, code = area.code] { tapped(code); });
        row->addWidget(button, 1);
        segments_ << button;
    }
    fitLabels();
}

void StorageAreaSegments::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitLabels();
}

// Runs at the end of construction and on each resize. The share is a whole number of pixels: a
// width of 400 gives four shares of 100.
void StorageAreaSegments::fitLabels() {
    if (segments_.isEmpty()) {
        return;
    }
    const int share = width() / int(segments_.size());
    for (int i = 0; i < segments_.size(); ++i) {
        QPushButton* button = segments_.at(i);
        const QString& label = areas().at(i).label;
        // With a share of 100 the text has 100 - 20 - 2 = 78 pixels. A wider label has its spaces
        // turned into line breaks.
        const int room = share - 2 * kSegmentPadding - 2; // the padding and the borders
        const bool fits = button->fontMetrics().horizontalAdvance(label) <= room;
        const QString shown = fits ? label : QString(label).replace(QLatin1Char(' '), QLatin1Char('\n'));
        if (button->text() != shown) {
            button->setText(shown);
            // The row takes the height of its tallest segment.
            button->setMinimumHeight(std::max(kSegmentHeight, button->sizeHint().height()));
        }
    }
}

void StorageAreaSegments::setSelection(const QStringList& codes) {
    selection_ = codes;
    showSelection();
}

// Returns null when no area has the code.
QPushButton* StorageAreaSegments::segment(const QString& code) const {
    for (int i = 0; i < segments_.size(); ++i) {
        if (areas().at(i).code == code) {
            return segments_.at(i);
        }
    }
    return nullptr;
}

void StorageAreaSegments::tapped(const QString& code) {
    QStringList next = selection_;
    if (next.contains(code)) {
        if (next.size() == 1) {
            showSelection(); // the button toggled itself: undo that
            return;
        }
        next.removeAll(code);
    } else {
        next << code;
    }
    // Stored before the signal goes out, so a receiver that reads selection() gets the new list.
    selection_ = next;
    showSelection();
    emit selectionChanged(next);
}

void StorageAreaSegments::showSelection() {
    // setChecked does not emit clicked, so redrawing cannot lead back into tapped.
    for (int i = 0; i < segments_.size(); ++i) {
        segments_.at(i)->setChecked(selection_.contains(areas().at(i).code));
    }
}

} // namespace qv
