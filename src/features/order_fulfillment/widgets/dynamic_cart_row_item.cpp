/*
 * Edits a single build row by holding a pointer to its record and writing user input straight into
 * it. The constructor fetches the record, subscribes to it, creates the inputs once and then
 * places them in a body; later calls only move those same inputs into a new body. An edit goes
 * from an input's signal into row_, then through publish() to the build list, and the watch brings
 * the result back to showRow() for the read-only labels. Optional inputs are null when the product
 * line has no use for them, so layout and display code tests the pointers instead of asking about
 * the product again. While row_ is null, edits are dropped.
 */
#include "features/order_fulfillment/widgets/dynamic_cart_row_item.h"

#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/order_fulfillment/widgets/non_ruk_products_widget.h"
#include "features/order_fulfillment/widgets/production_code_widget.h"
#include "features/order_fulfillment/widgets/r_u_k_carcass_widget.h"
#include "features/order_fulfillment/widgets/r_u_k_fresh_frozen_products_widget.h"
#include "features/order_fulfillment/widgets/widget_order_cart_build_parts.h"
#include "widgets/elements/plain_label.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kPickerValues = 20; // boxes and pallets 0 to 19

// The input method hint only suggests a keyboard layout and does not validate, so other text can
// still be typed or pasted and reaches build_parts::readNumber as it is.
QLineEdit* numberField(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setMinimumHeight(34);
    return field;
}

// Uses the same minimum height as numberField, so read-only values and inputs line up in a row.
QLabel* valueLabel(const QString& name, QWidget* parent) {
    auto* label = new PlainLabel(parent);
    label->setObjectName(name);
    label->setMinimumHeight(34);
    return label;
}

// A caption over its input, as the card shows its fields.
QWidget* captioned(const QString& text, QWidget* input, QWidget* parent) {
    // Adding the input to the column makes it a child of this block. It stays so until arrange()
    // takes it back, which must happen before the block is destroyed.
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    QLabel* caption = build_parts::caption(text, block);
    caption->setObjectName(QStringLiteral("buildRowCaption"));
    column->addWidget(caption);
    column->addWidget(input);
    return block;
}

} // namespace

// The order of steps matters: row_ is read before the inputs and the capture are built because
// their first values come from it, and the layout is installed before arrange(), which adds the
// body to it.
DynamicCartRowItem::DynamicCartRowItem(QString rowUuid, RUKStoreProductModel productLine, int rowIndex,
                                       bool isWide, QWidget* parent)
    : QWidget(parent)
    , rowUuid_(std::move(rowUuid))
    , line_(std::move(productLine))
    , rowIndex_(rowIndex)
    , isWide_(isWide) {
    setObjectName(QStringLiteral("buildRow"));
    // Never squeezed below its natural height: the dialog scrolls the rows instead.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row_ = list().rowOf(rowUuid_);
    // Watches its own row only: a change to another row republishes a list whose record for this
    // uuid is the same object, which tells nobody here.
    watch_ = Select<BuildRow>(
        ProviderContainer::instance(), widgetPCartBuildListProvider, this,
        [this](const WidgetPCartBuildList& rows) { return rows.rowOf(rowUuid_, rowIndex_); },
        [this](const BuildRow& row) {
            row_ = row;
            showRow();
        });
    buildInputs();
    buildCapture();
    // When the list has no record for this uuid, the inputs start from an empty record, but row_
    // itself stays null and nothing typed is written anywhere.
    const RUKBuildProductOrder shown = row_ ? *row_ : RUKBuildProductOrder::empty();
    _caseQtyController->setText(build_parts::shortestDecimal(shown.perUnitQty));
    if (_weightLbsController) {
        // A weight of zero is shown as a blank field, so an unset weight does not have to be
        // deleted before typing.
        _weightLbsController->setText(shown.weightInLbs == 0.0 ? QString()
                                                               : build_parts::plainNumber(shown.weightInLbs));
    }
    fillPicker(box_, shown.boxNumber);
    fillPicker(pallet_, shown.palletNumber);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    arrange();
    showRow();
}

WidgetPCartBuildList& DynamicCartRowItem::list() {
    return ProviderContainer::instance().read(widgetPCartBuildListProvider);
}

// Creates each input once, as a child of this editor and outside any layout. When kgs_ exists,
// exactly one of computedLbs_ and _weightLbsController exists too, and both bodies rely on that
// when they test kgs_ alone.
void DynamicCartRowItem::buildInputs() {
    const AppColorScheme& colors = AppTheme::current().colors;
    _caseQtyController = numberField(QStringLiteral("buildRowQuantity"), this);
    // textEdited fires for the user's typing but not for setText(), so filling the fields from
    // code never publishes.
    connect(_caseQtyController, &QLineEdit::textEdited, this, &DynamicCartRowItem::onQuantityEdited);
    unit_ = new PlainLabel(WidgetPCartBuildList::displayUnitName(line_), this);
    unit_->setObjectName(QStringLiteral("buildRowUnit"));
    if (WidgetPCartBuildList::isMultiUnitOption(line_)) {
        units_ = valueLabel(QStringLiteral("buildRowUnits"), this);
    }
    if (WidgetPCartBuildList::hasWeightUnits(line_)) {
        if (WidgetPCartBuildList::isComputedWeight(line_)) {
            computedLbs_ = valueLabel(QStringLiteral("buildRowWeightLbsText"), this);
        } else {
            _weightLbsController = numberField(QStringLiteral("buildRowWeightLbs"), this);
            // The unit sits inside the line edit as a child widget. The right text margin of 30
            // set below keeps typed digits from running underneath it.
            auto* suffix = new QLabel(QStringLiteral("lbs "), _weightLbsController);
            QPalette muted = suffix->palette();
            muted.setColor(QPalette::WindowText, colors.onSurfaceVariant);
            suffix->setPalette(muted);
            auto* inside = new QHBoxLayout(_weightLbsController);
            inside->setContentsMargins(0, 0, 6, 0);
            inside->addStretch();
            inside->addWidget(suffix);
            _weightLbsController->setTextMargins(0, 0, 30, 0);
            connect(_weightLbsController, &QLineEdit::textEdited, this, &DynamicCartRowItem::onWeightEdited);
        }
        kgs_ = valueLabel(QStringLiteral("buildRowWeightKgs"), this);
    }
    box_ = new QComboBox(this);
    box_->setObjectName(QStringLiteral("buildRowBox"));
    pallet_ = new QComboBox(this);
    pallet_->setObjectName(QStringLiteral("buildRowPallet"));
    // activated fires only on a choice by the user, so the setCurrentIndex() calls in fillPicker()
    // do not publish. Both pickers share one handler and differ in the member they pass to it.
    connect(box_, &QComboBox::activated, this, [this] { onPicked(box_, &RUKBuildProductOrder::boxNumber); });
    connect(pallet_, &QComboBox::activated, this,
            [this] { onPicked(pallet_, &RUKBuildProductOrder::palletNumber); });

    title_ = new PlainLabel(this);
    title_->setObjectName(QStringLiteral("buildRowTitle"));
    title_->setFont(AppFonts::font(Typeface::nunitoSans, 14, 700));
    remove_ = new QToolButton(this);
    remove_->setObjectName(QStringLiteral("buildRowRemove"));
    remove_->setToolTip(QStringLiteral("Remove row"));
    remove_->setIcon(build_parts::glyphIcon(build_parts::Glyph::remove, 20, colors.error));
    remove_->setIconSize(QSize(20, 20));
    remove_->setAutoRaise(true);
    remove_->setCursor(Qt::PointingHandCursor);
    connect(remove_, &QToolButton::clicked, this, &DynamicCartRowItem::requestRemove);
}

void DynamicCartRowItem::buildCapture() {
    const RUKBuildProductOrder shown = row_ ? *row_ : RUKBuildProductOrder::empty();
    // Each capture writes its record into the row this editor shows now.
    const auto write = [this](auto member) {
        return [this, member](const auto& record) {
            if (row_) {
                (*row_).*member = record;
                publish();
            }
        };
    };
    // Kinds 2 and 3 use different widgets but store into the same member. For a value outside 1 to
    // 4 capture_ stays null, and both bodies then leave the tracking field out.
    switch (line_.isProcessedProduct) {
    case 1:
        capture_ = new ProductionCodeWidget(shown.buildItemProductionCode, line_.productionCode,
                                            write(&RUKBuildProductOrder::buildItemProductionCode), this);
        break;
    case 2:
        capture_ = new NonRUKProductsWidget(shown.buildItemNonRUKTracking,
                                            write(&RUKBuildProductOrder::buildItemNonRUKTracking), this);
        break;
    case 3:
        capture_ = new RUKFreshFrozenProductsWidget(shown.buildItemNonRUKTracking,
                                                    write(&RUKBuildProductOrder::buildItemNonRUKTracking), this);
        break;
    case 4:
        capture_ = new RUKCarcassWidget(shown.buildItemCarcass, line_.isProcessedAnimalCategory,
                                        write(&RUKBuildProductOrder::buildItemCarcass), this);
        break;
    default:
        break;
    }
}

LabeledField* DynamicCartRowItem::trackingField() const {
    return capture_ ? capture_->formField() : nullptr;
}

// Items are added so that index equals value: 7 selects index 7. A value of 25 or -1 is appended
// at index 20 and selected there.
void DynamicCartRowItem::fillPicker(QComboBox* picker, qint64 value) {
    for (int n = 0; n < kPickerValues; ++n) {
        picker->addItem(QString::number(n), n);
    }
    if (value < 0 || value >= kPickerValues) {
        // A number from the back end outside the picker's range stays as it is until one is picked.
        picker->addItem(QString::number(value), value);
        if (auto* items = qobject_cast<QStandardItemModel*>(picker->model())) {
            // A disabled item can still be made current from code but not chosen by the user, so
            // once another number is picked the old one cannot be selected again.
            items->item(kPickerValues)->setEnabled(false);
        }
        picker->setCurrentIndex(kPickerValues);
        return;
    }
    picker->setCurrentIndex(int(value));
}

void DynamicCartRowItem::setRowIndex(int rowIndex) {
    if (rowIndex == rowIndex_) {
        return;
    }
    rowIndex_ = rowIndex;
    // The shading, the title and the delete button all depend on the index, so the body is rebuilt
    // and not just relabelled.
    arrange();
}

void DynamicCartRowItem::setWide(bool wide) {
    if (wide == isWide_) {
        return;
    }
    isWide_ = wide;
    arrange();
}

// Rebuilds the body around the existing inputs. It runs in the constructor and after each change
// of index or width mode, and text, selection and capture survive because the input widgets are
// never recreated.
void DynamicCartRowItem::arrange() {
    // The inputs outlive a layout: they return here while the old body goes, without the widths a
    // table column gave them.
    for (QWidget* input : QList<QWidget*>{_caseQtyController, _weightLbsController, unit_, units_,
                                          computedLbs_, kgs_, box_, pallet_, capture_, remove_, title_}) {
        if (input) {
            input->setParent(this);
            input->setMinimumWidth(0);
            input->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }
    // Must come after the loop above: a widget deletes its children, so inputs still inside the
    // old body would be destroyed with it. On the first call body_ is null and the delete does
    // nothing.
    delete body_.data();
    body_ = isWide_ ? tableBody() : cardBody();
    layout()->addWidget(body_);
    for (QWidget* input : QList<QWidget*>{_caseQtyController, _weightLbsController, unit_, units_, computedLbs_,
                                          kgs_, box_, pallet_, capture_}) {
        // Changing a widget's parent hides it, so the inputs need an explicit show. title_ and
        // remove_ are left out because their visibility is decided just below.
        if (input) {
            input->show();
        }
    }
    // The index counts from zero and the title from one: index 0 reads "Row 1".
    title_->setText(QStringLiteral("Row %1").arg(rowIndex_ + 1));
    title_->setVisible(!isWide_);
    remove_->setVisible(rowIndex_ > 0);
}

QWidget* DynamicCartRowItem::cardBody() {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto* card = new build_parts::Surface({colors.surface, colors.outlineVariant, 10}, this);
    card->setObjectName(QStringLiteral("buildRowCard"));
    auto* outer = new QVBoxLayout(card);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 6, 6, 6);
    header->addWidget(title_);
    header->addStretch();
    header->addWidget(remove_);
    // Each body sets its own fixed size for this button. arrange() resets only the widths, so the
    // height from the other body holds until it is replaced here.
    remove_->setFixedSize(32, 32);
    outer->addLayout(header);
    outer->addWidget(build_parts::divider(card));

    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(12, 10, 12, 12);
    fields->setSpacing(10);
    fields->addWidget(captioned(QStringLiteral("Quantity"), quantityCell(card), card));
    if (units_) {
        fields->addWidget(captioned(QStringLiteral("No. of Units"), units_, card));
    }
    if (kgs_) {
        // The cast gives both branches the common type QWidget*, which the conditional operator
        // needs.
        QWidget* lbs = computedLbs_ ? static_cast<QWidget*>(computedLbs_) : _weightLbsController;
        fields->addWidget(captioned(QStringLiteral("Weight (lbs)"), lbs, card));
        fields->addWidget(captioned(QStringLiteral("Weight (kgs)"), kgs_, card));
    }
    auto* pickers = new QHBoxLayout;
    pickers->setSpacing(12);
    pickers->addWidget(captioned(QStringLiteral("Box #"), box_, card), 1);
    pickers->addWidget(captioned(QStringLiteral("Pallet #"), pallet_, card), 1);
    fields->addLayout(pickers);
    if (capture_) {
        fields->addWidget(captioned(build_parts::captureCaption(line_.isProcessedProduct), capture_, card));
    }
    outer->addLayout(fields);

    // The gap below each card.
    auto* spaced = new QWidget(this);
    auto* column = new QVBoxLayout(spaced);
    column->setContentsMargins(0, 0, 0, 10);
    column->addWidget(card);
    return spaced;
}

// Makes a fresh cell for each body, with the number field taking the spare width and the unit
// label keeping its own.
QWidget* DynamicCartRowItem::quantityCell(QWidget* parent) {
    auto* cell = new QWidget(parent);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(_caseQtyController, 1);
    row->addWidget(unit_);
    return cell;
}

QWidget* DynamicCartRowItem::tableBody() {
    const AppColorScheme& colors = AppTheme::current().colors;
    // Shades every second row: index 0 gets the plain surface, index 1 the darker container
    // colour, index 2 the plain one again.
    const QColor shade = rowIndex_ % 2 == 1 ? colors.surfaceContainerHighest : colors.surface;
    auto* body = new build_parts::Surface({shade, colors.outlineVariant, 0, true}, this);
    body->setObjectName(QStringLiteral("buildRowTable"));
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(build_parts::kColumnInset, 8, build_parts::kColumnInset, 8);

    // The cells in the order of the dialog's columns.
    QList<QWidget*> cells{quantityCell(body)};
    if (units_) {
        cells << units_;
    }
    if (kgs_) {
        cells << (computedLbs_ ? static_cast<QWidget*>(computedLbs_) : _weightLbsController) << kgs_;
    }
    cells << box_ << pallet_;
    if (capture_) {
        cells << capture_;
    }
    // The button is wrapped in a cell of its own because it is hidden on the first row. The
    // wrapper remains, so that row has as many cells as the others.
    auto* removeCell = new QWidget(body);
    auto* removeRow = new QHBoxLayout(removeCell);
    removeRow->setContentsMargins(0, 0, 0, 0);
    remove_->setFixedSize(build_parts::kRemoveWidth, 34);
    removeRow->addWidget(remove_);
    cells << removeCell;
    build_parts::layOutColumns(row, build_parts::editorColumns(line_), cells);
    row->setAlignment(Qt::AlignTop);
    return body;
}

// Refreshes only the read-only labels, and leaves them as they are when the record is gone. With
// an option quantity of 12 and a row quantity of 2.5, the units label shows 30 followed by the
// option's symbol.
void DynamicCartRowItem::showRow() {
    if (!row_) {
        return;
    }
    const RUKBuildProductOrder& row = *row_;
    if (units_ && line_.selectedScanOption) {
        const ProductScanOptionModel& option = *line_.selectedScanOption;
        units_->setText(CCommon::formatNumber(option.Quantity * row.perUnitQty, QStringLiteral("#,##0.##")) +
                        QLatin1Char(' ') + option.PerQTYUnitSymbol);
    }
    if (computedLbs_) {
        computedLbs_->setText(CCommon::formatNumber(row.weightInLbs, QStringLiteral("#,##0.##")) +
                              QStringLiteral(" lbs"));
    }
    if (kgs_) {
        // The record holds pounds only; kilograms are derived here for display and never written
        // back.
        kgs_->setText(CCommon::formatNumber(row.weightInLbs / WidgetPCartBuildList::kLbsPerKg,
                                            QStringLiteral("#,##0.##")) +
                      QStringLiteral(" kgs"));
    }
}

// Callers check row_ first. The watch callback assigns row_, so code that runs after this call has
// to test it again before using it.
void DynamicCartRowItem::publish() {
    list().updateItemUnitCount(row_, line_);
}

void DynamicCartRowItem::onQuantityEdited(const QString& text) {
    if (!row_) {
        return;
    }
    row_->perUnitQty = build_parts::readNumber(text);
    publish();
    // The list has recomputed the weight from the new quantity by now, so an editable weight field
    // takes the new figure, replacing one typed earlier. setText() does not trigger
    // onWeightEdited().
    if (_weightLbsController && row_) {
        _weightLbsController->setText(build_parts::plainNumber(row_->weightInLbs));
    }
}

// Leaves the pounds field alone, since rewriting it would disturb the cursor and half-typed input.
// The kilogram label follows through the watch.
void DynamicCartRowItem::onWeightEdited(const QString& text) {
    if (!row_) {
        return;
    }
    row_->weightInLbs = build_parts::readNumber(text);
    publish();
}

void DynamicCartRowItem::onPicked(QComboBox* picker, qint64 RUKBuildProductOrder::*field) {
    const QVariant value = picker->currentData();
    // currentData() is invalid when the picker has no current item, and then there is no number to
    // store.
    if (!row_ || !value.isValid()) {
        return;
    }
    (*row_).*field = value.toLongLong();
    publish();
}

void DynamicCartRowItem::requestRemove() {
    // Repeats the rule that hides the button on the first row, because this method is public and
    // can be called without it.
    if (rowIndex_ == 0) {
        return; // the first row of the dialog stays
    }
    // The answer can arrive after this editor has been destroyed, so the callback holds a guarded
    // pointer and checks both it and the row. list() is static and needs no live editor.
    QPointer<DynamicCartRowItem> self(this);
    confirm(this, QStringLiteral("Remove Row"),
            QStringLiteral("Remove row %1 from the build list?").arg(rowIndex_ + 1), [self] {
                if (self && self->row_) {
                    list().removeItem(self->row_);
                }
            });
}

} // namespace qv
