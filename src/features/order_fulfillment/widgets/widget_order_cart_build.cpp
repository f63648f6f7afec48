/*
 * Shows an editor for the build rows of one product line, as a dialog sized from its window. The
 * rows live in a shared provider list: adding a row changes that list, and the selections on it
 * bring the row editors and the allocation chip up to date. An event filter watches the window and
 * the rows' container, to switch between the wide and narrow layouts and to keep sizes and
 * headings in step. Saving checks the tracking captures, copies the list into the product line,
 * starts the update and closes without waiting for the reply.
 */
#include "features/order_fulfillment/widgets/widget_order_cart_build.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/order_fulfillment/widgets/dynamic_cart_row_item.h"
#include "features/order_fulfillment/widgets/widget_order_cart_build_parts.h"
#include "features/orders/model/build_quantity.h"
#include "features/orders/providers/ruk_order_view.h"
#include "features/orders/widgets/fitting_scroll_area.h"
#include "features/orders/widgets/order_form_elements.h"
#include "features/orders/widgets/order_glyphs.h"
#include "widgets/elements/elided_label.h"
#include "widgets/elements/plain_label.h"
#include "widgets/images/network_picture.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/modal_popup.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/css_color.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

constexpr double kMaxHeightShare = 0.88;
const QColor kRemainingColor(0xE6, 0x51, 0x00);

WidgetPCartBuildList& buildList() {
    return ProviderContainer::instance().read(widgetPCartBuildListProvider);
}

// Sends the saved rows after the dialog has gone; a refused update is told, the reload runs anyway.
QCoro::Task<> sendBuildList(QPointer<QWidget> window, RUKStoreProductModel line) {
    // The line and the window pointer are taken by value because this coroutine outlives the
    // dialog that started it.
    RukOrderView& view = ProviderContainer::instance().read(rukOrderViewProvider);
    const ApiResult reply = co_await view.updateProductOrderBuildItem(std::move(line));
    // Status 1 is taken as success. The window may have closed during the wait, and then the
    // failure is not shown. The reply's own message is preferred, with a fixed sentence when it is
    // empty.
    if (reply.bresp.status != 1 && window) {
        CCNotifiers(window).showErrorMessage(reply.bresp.message.isEmpty()
                                                 ? QStringLiteral("Failed to update the build list.")
                                                 : reply.bresp.message);
    }
}

} // namespace

// The parts are built before the first sync, since syncRows() needs the rows' layout and
// showAllocation() needs the chip made by the toolbar.
WidgetOrderCartBuild::WidgetOrderCartBuild(RUKStoreProductModel productLine, QWidget* parent)
    : QWidget(parent)
    , line_(std::move(productLine)) {
    setObjectName(QStringLiteral("buildListDialog"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(build_parts::divider(this));
    column->addWidget(buildToolbar());
    column->addWidget(build_parts::divider(this));
    headers_ = buildColumnHeaders();
    column->addWidget(headers_);

    rows_ = new QWidget;
    rows_->setObjectName(QStringLiteral("buildListRows"));
    rowsLayout_ = new QVBoxLayout(rows_);
    rowsLayout_->setSpacing(0);
    // The stretch stays last, as editors are inserted before it by index; it keeps a few rows at
    // the top of a tall area.
    rowsLayout_->addStretch();
    // The rows sit in the scroll area's viewport, outside any layout of the dialog: a row that grows
    // (a message shown under a capture) is told to the dialog by hand.
    rows_->installEventFilter(this);
    scroll_ = new FittingScrollArea(rows_, this);
    scroll_->setObjectName(QStringLiteral("buildListScroll"));
    column->addWidget(scroll_, 1);
    column->addWidget(build_parts::divider(this));
    column->addWidget(buildFooter());

    // Two values are watched on the same list: the uuids decide which editors exist and in what
    // order, the built quantity feeds the chip.
    uuids_ = Select<QStringList>(
        ProviderContainer::instance(), widgetPCartBuildListProvider, this,
        [](const WidgetPCartBuildList& rows) { return rows.uuids(); },
        [this](const QStringList& uuids) { syncRows(uuids); });
    built_ = Select<double>(
        ProviderContainer::instance(), widgetPCartBuildListProvider, this,
        [](const WidgetPCartBuildList& rows) { return rows.builtQuantity(); },
        [this](double built) { showAllocation(built); });
    // The layout is settled before the first editors are made, because each takes wide_ in its
    // constructor. The first sync and the first chip text are then done by hand from the current
    // values.
    followWindow();
    syncRows(uuids_.value());
    showAllocation(built_.value());
}

WidgetOrderCartBuild::~WidgetOrderCartBuild() = default;

// Does nothing when the context has no root window.
void WidgetOrderCartBuild::show(QWidget* context, RUKStoreProductModel productLine) {
    RootWindow* root = RootWindow::of(context);
    if (!root) {
        return;
    }
    // Made over the window, so its rows are laid out for the window's width from the start.
    auto* dialog = new WidgetOrderCartBuild(std::move(productLine), root);
    DialogOptions spec;
    spec.content = dialog;
    spec.fillCard = true;
    spec.barrierDismissible = true;
    spec.routeName = QStringLiteral("buildListDialog");
    spawn(root->dialogs().showDialog(std::move(spec)));
    // The dialog is on screen now, in its popup over the window.
    if (ModalPopup* popup = ModalPopup::of(dialog)) {
        popup->setScrimColor(QColor(0, 0, 0, 90));
    }
    // The constructor ran before the popup existed. This second call finds the window the dialog
    // now belongs to and tells the wrappers put around it to ask for its size again.
    dialog->followWindow();
}

// The header is filled once from line_ and no part of it is kept in a member, so later list
// changes do not reach it.
QWidget* WidgetOrderCartBuild::buildHeader() {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(20, 16, 12, 16);
    row->setSpacing(14);

    auto* thumbnail = new QvImageFromUrl(line_.prodImageThumbURL, header);
    thumbnail->setObjectName(QStringLiteral("buildListThumbnail"));
    thumbnail->setFixedSize(56, 56);
    row->addWidget(thumbnail);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* kicker = new QHBoxLayout;
    kicker->setSpacing(4);
    auto* icon = new QLabel(header);
    icon->setPixmap(build_parts::glyphIcon(build_parts::Glyph::build, 14, colors.primary).pixmap(14, 14));
    kicker->addWidget(icon);
    auto* kickerText = new QLabel(QStringLiteral("Build List"), header);
    kickerText->setFont(AppFonts::font(Typeface::nunitoSans, 12, 600));
    kickerText->setStyleSheet(QStringLiteral("color: %1;").arg(colors.primary.name()));
    kicker->addWidget(kickerText);
    kicker->addStretch();
    titles->addLayout(kicker);
    auto* name = new ElidedLabel(line_.name, header);
    name->setObjectName(QStringLiteral("buildListName"));
    name->setFont(AppFonts::font(Typeface::nunitoSans, 20, 700));
    titles->addWidget(name);
    auto* category = new PlainLabel(line_.categoryName, header);
    category->setObjectName(QStringLiteral("buildListCategory"));
    category->setStyleSheet(QStringLiteral("color: %1;").arg(colors.onSurfaceVariant.name()));
    titles->addWidget(category);
    row->addLayout(titles, 1);

    auto* ordered = new QWidget(header);
    ordered->setObjectName(QStringLiteral("buildListOrdered"));
    ordered->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background on this box; a bare rule would pass it on to the labels
    // inside.
    ordered->setStyleSheet(QStringLiteral("#buildListOrdered { background: %1; border-radius: 8px; }")
                               .arg(cssArgb(colors.primary, 20)));
    auto* orderedColumn = new QVBoxLayout(ordered);
    orderedColumn->setContentsMargins(12, 6, 12, 6);
    orderedColumn->setSpacing(0);
    auto* quantity = new PlainLabel(CCommon::formatNumber(line_.enteredQuantity).trimmed(), ordered);
    quantity->setObjectName(QStringLiteral("buildListOrderedQuantity"));
    quantity->setFont(AppFonts::font(Typeface::nunitoSans, 18, 700));
    quantity->setAlignment(Qt::AlignCenter);
    orderedColumn->addWidget(quantity);
    auto* unit = new PlainLabel(WidgetPCartBuildList::displayUnitName(line_) + QStringLiteral(" ordered"), ordered);
    unit->setObjectName(QStringLiteral("buildListOrderedUnit"));
    unit->setFont(AppFonts::font(Typeface::nunitoSans, 12));
    unit->setAlignment(Qt::AlignCenter);
    orderedColumn->addWidget(unit);
    row->addWidget(ordered);

    auto* close = new QToolButton(header);
    close->setObjectName(QStringLiteral("buildListClose"));
    close->setToolTip(QStringLiteral("Close"));
    close->setIcon(orderGlyphIcon(OrderGlyph::close, 22, colors.onSurfaceVariant));
    close->setIconSize(QSize(22, 22));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, &WidgetOrderCartBuild::closeDialog);
    row->addWidget(close, 0, Qt::AlignTop);
    return header;
}

QWidget* WidgetOrderCartBuild::buildToolbar() {
    auto* toolbar = new QWidget(this);
    auto* row = new QHBoxLayout(toolbar);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    auto* add = order_form::outlinedButton(QStringLiteral("Add Row"), OrderGlyph::plus,
                                           QStringLiteral("buildListAddRow"), toolbar);
    add->setMinimumHeight(38);
    connect(add, &QPushButton::clicked, this, &WidgetOrderCartBuild::addRow);
    row->addWidget(add);

    // The chip starts without look, icon or text; showAllocation() gives it all three at the end
    // of the constructor.
    chip_ = new build_parts::Surface({}, toolbar);
    chip_->setObjectName(QStringLiteral("buildListChip"));
    auto* chipRow = new QHBoxLayout(chip_);
    chipRow->setContentsMargins(10, 4, 12, 4);
    chipRow->setSpacing(6);
    chipIcon_ = new QLabel(chip_);
    chipRow->addWidget(chipIcon_);
    chipText_ = new PlainLabel(chip_);
    chipText_->setObjectName(QStringLiteral("buildListChipText"));
    chipText_->setFont(AppFonts::font(Typeface::nunitoSans, 12, 600));
    chipRow->addWidget(chipText_);
    row->addWidget(chip_);
    row->addStretch();
    return toolbar;
}

QWidget* WidgetOrderCartBuild::buildColumnHeaders() {
    auto* headers = new QWidget(this);
    headers->setObjectName(QStringLiteral("buildListHeaders"));
    headers->setAttribute(Qt::WA_StyledBackground);
    headers->setStyleSheet(QStringLiteral("#buildListHeaders { background: %1; }")
                               .arg(AppTheme::current().colors.surfaceContainerHighest.name()));
    auto* row = new QHBoxLayout(headers);
    row->setContentsMargins(build_parts::kColumnInset, 8, build_parts::kColumnInset, 8);
    // The columns depend on the product line, so the headings are built from the same line_ that
    // each row editor receives.
    const QList<build_parts::Column> columns = build_parts::editorColumns(line_);
    QList<QWidget*> captions;
    for (const build_parts::Column& column : columns) {
        QLabel* caption = build_parts::caption(column.caption, headers);
        caption->setObjectName(QStringLiteral("buildListHeader"));
        captions << caption;
    }
    build_parts::layOutColumns(row, columns, captions);
    return headers;
}

QWidget* WidgetOrderCartBuild::buildFooter() {
    auto* footer = new QWidget(this);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(10);
    row->addStretch();
    auto* cancel = order_form::outlinedButton(QStringLiteral("Cancel"), OrderGlyph::close,
                                              QStringLiteral("buildListCancel"), footer);
    // The button helper is given a glyph, so the icon is cleared afterwards to leave plain text.
    cancel->setIcon(QIcon());
    connect(cancel, &QPushButton::clicked, this, &WidgetOrderCartBuild::closeDialog);
    row->addWidget(cancel);
    auto* save = order_form::filledButton(QStringLiteral("Save Build List"), OrderGlyph::check,
                                          QStringLiteral("buildListSave"), footer);
    save->setIcon(build_parts::glyphIcon(build_parts::Glyph::save, 20, AppTheme::current().colors.onPrimary));
    connect(save, &QPushButton::clicked, this, &WidgetOrderCartBuild::save);
    row->addWidget(save);
    return footer;
}

QList<DynamicCartRowItem*> WidgetOrderCartBuild::rowEditors() const {
    return ordered_;
}

// Brings the editors in line with the list. Each editor still wanted is taken out of editors_, so
// what remains there after the loop belongs to removed rows. Going from A, B, C to A, C, D keeps
// the editors of A and C, makes one for D at index 2 and drops B's.
void WidgetOrderCartBuild::syncRows(const QStringList& uuids) {
    // Editors stay with their rows: only added rows get new ones, only removed rows lose theirs.
    QHash<QString, DynamicCartRowItem*> kept;
    QList<DynamicCartRowItem*> order;
    order.reserve(uuids.size());
    for (const QString& uuid : uuids) {
        // A repeated uuid would find its editor already taken and get a second one. A, B, A
        // therefore gives two rows.
        if (kept.contains(uuid)) {
            continue; // one editor per uuid
        }
        DynamicCartRowItem* editor = editors_.take(uuid);
        if (!editor) {
            editor = new DynamicCartRowItem(uuid, line_, int(order.size()), wide_, rows_);
            // An editor without a tracking field adds nothing to the form, so save() has nothing
            // to check for it.
            if (LabeledField* field = editor->trackingField()) {
                form_.add(field);
            }
        }
        kept.insert(uuid, editor);
        order << editor;
    }
    for (DynamicCartRowItem* gone : std::as_const(editors_)) {
        // Deletion waits for the event loop, so the editor leaves the layout and the screen now;
        // otherwise it would keep its place until then.
        rowsLayout_->removeWidget(gone);
        gone->hide();
        gone->deleteLater(); // its own delete control may have led here
    }
    editors_ = std::move(kept);
    ordered_ = order;
    for (int i = 0; i < ordered_.size(); ++i) {
        DynamicCartRowItem* editor = ordered_.at(i);
        // The places before i are already right, so an editor out of place is either new (-1) or
        // further down, and taking it out does not shift them. From A, B, C to C, A, B only C
        // moves; A and B then stand at 1 and 2.
        if (const int at = rowsLayout_->indexOf(editor); at != i) {
            if (at >= 0) {
                rowsLayout_->removeWidget(editor);
            }
            rowsLayout_->insertWidget(i, editor);
        }
        // Kept editors are numbered again too, as an added or removed row shifts those after it.
        editor->setRowIndex(i);
        editor->show();
    }
}

// Positive means more built than ordered. A difference of -3 is shown as 3 remaining, with the
// sign turned. The comparison with exactly 0.0 leaves any rounding to BuildQuantity::difference.
QString WidgetOrderCartBuild::allocationText(double built, double ordered) {
    const double difference = BuildQuantity::difference(built, ordered);
    if (difference == 0.0) {
        return QStringLiteral("Fully allocated");
    }
    if (difference > 0.0) {
        return QStringLiteral("Over by ") + CCommon::formatNumber(difference);
    }
    return QStringLiteral("Remaining: ") + CCommon::formatNumber(-difference);
}

void WidgetOrderCartBuild::showAllocation(double built) {
    const AppColorScheme& colors = AppTheme::current().colors;
    // The same difference as in allocationText(), so colour, glyph and words agree on the state.
    const double difference = BuildQuantity::difference(built, line_.enteredQuantity);
    const QColor color = difference == 0.0 ? colors.primary : difference > 0.0 ? colors.error : kRemainingColor;
    const build_parts::Glyph glyph = difference == 0.0 ? build_parts::Glyph::check : build_parts::Glyph::info;
    chipIcon_->setPixmap(build_parts::glyphIcon(glyph, 16, color).pixmap(16, 16));
    chipText_->setText(allocationText(built, line_.enteredQuantity));
    chipText_->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    // Fill and border are the state's own colour, at about 10 and 31 percent opacity.
    QColor fill = color;
    fill.setAlpha(25);
    QColor border = color;
    border.setAlpha(80);
    chip_->setLook({fill, border, 20}); // a pill: the radius is held to half the height
}

// Called by the constructor, by show() and on each resize of the window. Repeated calls are cheap:
// the filter moves only when the window is another one, and the rows are rearranged only when the
// layout flips.
void WidgetOrderCartBuild::followWindow() {
    QWidget* shown = window();
    if (shown != window_) {
        if (window_) {
            window_->removeEventFilter(this);
        }
        window_ = shown;
        // Without a parent the dialog is its own window and puts no filter on itself.
        if (shown != this) {
            shown->installEventFilter(this);
        }
    }
    const bool wide = windowSize().width() >= kWideFrom;
    // The first call has to arrange even if wide_ already holds the right value, since margins and
    // headings have not been set yet.
    if (!arranged_ || wide != wide_) {
        arranged_ = true;
        wide_ = wide;
        // The headings show only in the wide layout; the narrow one gives the rows 12 of padding
        // instead.
        headers_->setVisible(wide_);
        const int padding = wide_ ? 0 : 12;
        rowsLayout_->setContentsMargins(padding, padding, padding, padding);
        for (DynamicCartRowItem* editor : std::as_const(ordered_)) {
            editor->setWide(wide_);
        }
    }
    // The size follows the window on every resize. The wrappers between the dialog and its popup
    // (the card's scroll, the card) keep the hint they were last given until each is told.
    for (QWidget* wrapper = this; wrapper && !qobject_cast<ModalPopup*>(wrapper);
         wrapper = wrapper->parentWidget()) {
        // The walk stops at the popup; before there is one, it runs up to the top-level widget.
        wrapper->updateGeometry();
    }
}

// A layout request on the rows means that their content wants another height, so the scroll area
// and then the dialog renew their hints. A resize of the rows can mean that the scroll bar came or
// went, so the headings are aligned again. The events are watched, not consumed.
bool WidgetOrderCartBuild::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) {
        followWindow();
    } else if (watched == rows_ && event->type() == QEvent::LayoutRequest) {
        scroll_->updateGeometry();
        updateGeometry();
    } else if (watched == rows_ && event->type() == QEvent::Resize) {
        alignHeaders();
    }
    return QWidget::eventFilter(watched, event);
}

void WidgetOrderCartBuild::alignHeaders() {
    // The headings span the dialog, the rows only the scroll area's viewport: the headings leave
    // out the scroll bar's width too, so the flexible columns share the same width in both.
    const int scrollBar = std::max(0, scroll_->width() - rows_->width());
    QMargins margins = headers_->layout()->contentsMargins();
    // Margins are set only when they differ, which spares a new layout pass on each resize.
    if (margins.right() != build_parts::kColumnInset + scrollBar) {
        margins.setRight(build_parts::kColumnInset + scrollBar);
        headers_->layout()->setContentsMargins(margins);
    }
}

QSize WidgetOrderCartBuild::windowSize() const {
    const QWidget* shown = window();
    // A dialog that is its own window uses a fixed size, because its hint would otherwise depend
    // on the size that the hint itself decides.
    return shown == this ? QSize(1280, 800) : shown->size();
}

// The height is what the content asks for, up to 88 percent of the window; beyond that the rows
// scroll. In the narrow layout a window of 500 by 800 gives a width of 476 and at most 704 in
// height. The width is held at 0 for a window smaller than its margins.
QSize WidgetOrderCartBuild::sizeHint() const {
    const QSize window = windowSize();
    const int width = wide_ ? std::min(kMaxWideWidth, window.width() - 48) : window.width() - 24;
    const int natural = layout()->sizeHint().height();
    return {std::max(width, 0), std::min(natural, int(window.height() * kMaxHeightShare))};
}

// The width may not shrink below the hint, which keeps the columns from being squeezed. The
// minimum height is held to the hint so that it cannot exceed the window's share.
QSize WidgetOrderCartBuild::minimumSizeHint() const {
    const QSize hint = sizeHint();
    return {hint.width(), std::min(layout()->minimumSize().height(), hint.height())};
}

// Only the list is changed here; the new uuid reaches syncRows() through the selection, which
// makes the editor.
void WidgetOrderCartBuild::addRow() {
    buildList().addItem(WidgetPCartBuildList::newRow());
}

void WidgetOrderCartBuild::save() {
    // Only the tracking captures validate; quantities and the allocation are saved as they are.
    if (!form_.validateAndReveal()) {
        // A capture that fails the check keeps the dialog open, with nothing copied or sent.
        return;
    }
    // The rows are copied into line_ before it is handed on, so the update works on its own copy
    // and not on the shared list.
    line_.productOrderBuild = WidgetPCartBuildList::valuesOf(buildList().rows());
    // The window is passed, not the dialog: a refused update is told after the dialog has closed
    // and needs a widget that is still there.
    const QPointer<QWidget> shown = window_;
    spawn(sendBuildList(shown, line_));
    closeDialog();
}

// The close button, Cancel and a successful check in save() all end here. The popup finishes with
// no result; outside a popup nothing happens.
void WidgetOrderCartBuild::closeDialog() {
    if (ModalPopup* popup = ModalPopup::of(this)) {
        popup->finish(std::nullopt);
    }
}

} // namespace qv
