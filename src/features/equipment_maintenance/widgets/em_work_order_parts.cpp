/*
 * Holds the pieces that work-order pages are assembled from: permission checks, small conversions,
 * a loading overlay around asynchronous work, form widgets and a container that reflows cards. The
 * free functions keep no state of their own. The card container does: setCards and
 * setAvailableWidth record what is wanted, then arrange empties the layouts through detach and
 * fills them again for the current mode.
 */
#include "features/equipment_maintenance/widgets/em_work_order_parts.h"

#include "core/utils/ccommon.h"
#include "widgets/elements/plain_label.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/layout/foot_bar.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kStripHeight = 64;

bool editRight(const QString& menuCode) {
    return CCommon::getUserProfileMenuAccessByMenuCode(menuCode, QStringLiteral("EQM")).canEdit();
}

} // namespace

bool emWorkOrderCanAssignAny() {
    return editRight(kWorkOrderAssignAnyCode);
}

bool emWorkOrderCanAssignSelf(const QString& status) {
    // The self-assignment right counts only for an open order; with another status the answer
    // rests on the wider right alone.
    if (editRight(kWorkOrderAssignSelfCode) && status.toLower() == QStringLiteral("open")) {
        return true;
    }
    return emWorkOrderCanAssignAny();
}

QString emJsonText(const ordered_json& value) {
    if (value.is_null()) {
        return {};
    }
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    // Tested before is_number, which is also true for integers; otherwise whole numbers would go
    // through double and lose digits beyond 15.
    if (value.is_number_integer()) {
        return QString::number(value.get<qint64>());
    }
    if (value.is_number()) {
        // 15 significant digits hide binary rounding: 0.1 + 0.2 shows as "0.3", not
        // "0.30000000000000004".
        return QString::number(value.get<double>(), 'g', 15);
    }
    return json::writeCompactText(value);
}

// The parameters are taken by value because the coroutine outlives the call: references could
// dangle once it suspends.
QCoro::Task<BaseResult> emUnderOverlay(QPointer<RootWindow> root, QString text, QCoro::Task<BaseResult> work) {
    if (root) {
        root->loading().show(text);
    }
    const BaseResult result = co_await std::move(work);
    // Checked again, as the window may have been destroyed during the wait; the QPointer is then
    // null and the result is still returned.
    if (root) {
        root->loading().dismiss();
    }
    co_return result;
}

QList<EmPMSectionModel> emNumberedSections(const QList<EmPMSectionModel>& sections) {
    QList<EmPMSectionModel> numbered;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        // Position decides the number and whatever sequence a section had is replaced: sections
        // with 5, 5, 9 come out as 1, 2, 3. The list passed in is not changed.
        numbered << sections[i].copyWith({.sequence = qint64(i + 1)});
    }
    return numbered;
}

QComboBox* emWorkOrderCombo(const QString& name, const QStringList& entries, const QString& current, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(entries);
    // indexOf gives -1 for a text that is not among the entries, which max turns into 0.
    combo->setCurrentIndex(std::max<qsizetype>(0, entries.indexOf(current)));
    return combo;
}

EmWorkOrderStrip emWorkOrderStrip(const QString& text, const QString& saveText, QWidget* parent) {
    EmWorkOrderStrip parts;
    parts.strip = new QWidget(parent);
    parts.strip->setObjectName(QStringLiteral("woSaveStrip"));
    markFootBar(parts.strip);
    parts.strip->setFixedHeight(kStripHeight);
    parts.strip->setAutoFillBackground(true);
    followThemeColor(parts.strip, QPalette::Window, [](const AppTheme& t) { return t.colors.primaryContainer; });
    auto* row = new QHBoxLayout(parts.strip);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    parts.text = new PlainLabel(text, parts.strip);
    parts.text->setObjectName(QStringLiteral("woStripText"));
    parts.text->setFont(AppFonts::font(Typeface::nunitoSans, 14, 600));
    followThemeColor(parts.text, QPalette::WindowText, [](const AppTheme& t) { return t.colors.onPrimaryContainer; });
    // The stretch gives the text all spare width, which pushes the save button to the right end.
    row->addWidget(parts.text, 1);
    QPushButton* save = new QPushButton(saveText, parts.strip);
    parts.save = save;
    save->setObjectName(QStringLiteral("woSaveButton"));
    save->setCursor(Qt::PointingHandCursor);
    save->setMinimumSize(160, 44);
    // The pixmap and the style sheet hold fixed colours, so the callback builds both anew from the
    // current theme.
    followTheme(save, [save] {
        const AppColorScheme& c = AppTheme::current().colors;
        save->setIcon(QIcon(emGlyphPixmap(EmGlyph::save, 18, c.onPrimary, save->devicePixelRatioF())));
        save->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px;"
                                           " padding: 0 16px; font-weight: 700; }")
                                .arg(c.primary.name(), c.onPrimary.name()));
    });
    row->addWidget(save);
    return parts;
}

EmWorkOrderCardFlow::EmWorkOrderCardFlow(int rightWidth, QWidget* parent)
    : QWidget(parent)
    , rightWidth_(rightWidth)
    , column_(new QVBoxLayout(this))
    , row_(new QHBoxLayout)
    , left_(new QVBoxLayout)
    , right_(new QVBoxLayout) {
    setObjectName(QStringLiteral("woCardFlow"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(kGap);
    row_->setSpacing(kGap);
    left_->setSpacing(kGap);
    right_->setSpacing(kGap);
    row_->addLayout(left_, 1);
    row_->addLayout(right_, 0);
    column_->addLayout(row_);
}

// Every card in left, right or under must also be in oneColumn: parenting, detaching and deletion
// walk that list only.
void EmWorkOrderCardFlow::setCards(Cards cards) {
    // Needs the old cards still in cards_, so it runs before they are replaced.
    detach();
    // Later, as a card's own control may be what asked for new cards.
    for (QWidget* card : cards_.oneColumn) {
        // deleteLater acts only when control returns to the event loop; hiding keeps the old card
        // from showing until then.
        card->hide();
        card->deleteLater();
    }
    cards_ = std::move(cards);
    for (QWidget* card : cards_.oneColumn) {
        card->setParent(this);
    }
    arranged_ = false;
    arrange();
}

void EmWorkOrderCardFlow::setAvailableWidth(int width) {
    const bool two = width >= kTwoColumnsFrom;
    // Resizing within one mode costs nothing: 899 is one column, 900 is two, and only crossing
    // between them moves cards. arranged_ lets the first call through although the mode may equal
    // the initial one.
    if (two == twoColumns_ && arranged_) {
        return;
    }
    twoColumns_ = two;
    arranged_ = false;
    arrange();
}

void EmWorkOrderCardFlow::detach() {
    // Where a card sits is not recorded, so it is removed from all three layouts; removing a
    // widget that a layout doesn't hold has no effect.
    for (QWidget* card : cards_.oneColumn) {
        column_->removeWidget(card);
        left_->removeWidget(card);
        right_->removeWidget(card);
    }
    // The stretches below the columns go with the cards.
    for (QVBoxLayout* layout : {left_, right_}) {
        // takeAt hands the item over to the caller, so it is deleted here. Without this, each new
        // arrangement would add another stretch.
        while (QLayoutItem* item = layout->takeAt(0)) {
            delete item;
        }
    }
    // Item 0 is row_, which holds the two columns and stays for the life of the widget.
    while (column_->count() > 1) {
        delete column_->takeAt(1);
    }
}

void EmWorkOrderCardFlow::arrange() {
    detach();
    arranged_ = true;
    if (twoColumns_) {
        for (QWidget* card : cards_.left) {
            card->setMinimumWidth(0);
            card->setMaximumWidth(QWIDGETSIZE_MAX);
            left_->addWidget(card);
        }
        for (QWidget* card : cards_.right) {
            card->setFixedWidth(rightWidth_);
            right_->addWidget(card);
        }
        // Keeps the cards of the shorter column at its top instead of spreading them over the
        // height of the longer one.
        left_->addStretch(1);
        right_->addStretch(1);
        for (QWidget* card : cards_.under) {
            card->setMinimumWidth(0);
            card->setMaximumWidth(QWIDGETSIZE_MAX);
            column_->addWidget(card);
        }
    } else {
        for (QWidget* card : cards_.oneColumn) {
            // Undoes the setFixedWidth a card got in the right column, so it can fill the single
            // column.
            card->setMinimumWidth(0);
            card->setMaximumWidth(QWIDGETSIZE_MAX);
            column_->addWidget(card);
        }
    }
    column_->addStretch(1);
}

} // namespace qv
