/*
 * Turns the order session's cart into one flat run of rows and shows it in a recycling list view.
 * When the watched ship date or products change, render has rowsFor split, sort and group the
 * lines, and the model hands the result to the view, which makes and binds a widget by row kind.
 * User input runs the other way: a line row's callbacks reach changeQuantity or askToRemove, which
 * write to the session and leave the rows alone until it reports a change. Row heights are
 * reckoned without widgets, and rowsHeight must add up the same numbers the view is given.
 */
#include "features/store_orders/widgets/store_order_add_cart_list.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/orders/widgets/order_colors.h"
#include "features/orders/widgets/order_glyphs.h"
#include "features/store_orders/data/cart_availability_utils.h"
#include "features/store_orders/providers/ruk_order_session.h"
#include "features/store_orders/widgets/store_order_item_cart.h"
#include "widgets/elements/plain_label.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

using Row = StoreOrderAddCartList::Row;
using Kind = Row::Kind;

// Stands in as the group name of entries whose inventoryTypeName is empty. An entry whose type is
// itself named "Other" has an equal key and lands in the same group.
const QString kOtherGroup = QStringLiteral("Other");

// These band heights are used twice, in the row kinds given to the view and in rowsHeight, so a
// change made here keeps both in step.
constexpr int kTitleHeight = 52;
constexpr int kEmptyHeight = 64;
constexpr int kGroupHeaderHeight = 35;
constexpr int kWarningHeight = 44;
constexpr int kBottomSpace = 80;
constexpr int kChipHeight = 30;
constexpr double kUnavailableOpacity = 0.65;

// Lines of these kinds get a date as their reason, others the stock text. StoreOrderItemCart tests
// the same three values before showing its ship hints, so the two tests have to change together.
bool isTrackedKind(qint64 kind) {
    return kind == 1 || kind == 3 || kind == 4;
}

// A full-width band with one line of text (and an icon for the warning band).
class BandRow : public QWidget {
public:
    // The kind fixes the look for the widget's whole life, and binding later changes the text
    // alone. A band can therefore be reused for another row of its own kind but not for a
    // different kind.
    BandRow(Kind kind, QWidget* parent)
        : QWidget(parent) {
        const AppColorScheme& colors = AppTheme::current().colors;
        // A QWidget subclass relies on this attribute to have its style sheet background painted.
        setAttribute(Qt::WA_StyledBackground);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 0, 16, 0);
        row->setSpacing(8);
        text_ = new PlainLabel(this);
        QColor tint = colors.primary;
        tint.setAlphaF(0.08);
        switch (kind) {
        case Kind::title:
            // The style sheet selects by this name, so the background stays on the band and is not
            // passed down to the label inside it.
            setObjectName(QStringLiteral("cartTitleBand"));
            // HexArgb keeps the alpha in the colour's name: 0.08 becomes 14 in hex, giving
            // #14rrggbb. The plain name() would drop it and paint the band in solid primary.
            setStyleSheet(
                QStringLiteral("#cartTitleBand { background: %1; }").arg(tint.name(QColor::HexArgb)));
            text_->setFont(AppFonts::font(Typeface::nunitoSans, 20, 700));
            text_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.primary.name()));
            break;
        case Kind::empty:
            setObjectName(QStringLiteral("cartEmptyRow"));
            text_->setAlignment(Qt::AlignCenter);
            text_->setFont(AppFonts::font(Typeface::nunitoSans, 14));
            text_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.outline.name()));
            break;
        case Kind::groupHeader:
            setObjectName(QStringLiteral("cartGroupHeader"));
            setStyleSheet(QStringLiteral("#cartGroupHeader { background: %1; }")
                              .arg(order_colors::paleBlueGrey.name()));
            text_->setFont(AppFonts::font(Typeface::nunitoSans, 13, 700, 0.5));
            text_->setStyleSheet(QStringLiteral("color: %1;").arg(order_colors::blueGrey.name()));
            break;
        // The icon goes into the layout here, before the text is added below the switch, and so
        // stands to its left. The pixmap is drawn for the screen's pixel ratio as it is at
        // construction.
        case Kind::warning: {
            setObjectName(QStringLiteral("cartWarningBand"));
            setStyleSheet(
                QStringLiteral("#cartWarningBand { background: %1; }").arg(order_colors::paleOrange.name()));
            auto* icon = new QLabel(this);
            icon->setPixmap(
                orderGlyphPixmap(OrderGlyph::warning, 20, order_colors::darkOrange, devicePixelRatioF()));
            row->addWidget(icon);
            text_->setFont(AppFonts::font(Typeface::nunitoSans, 14, 700));
            text_->setStyleSheet(QStringLiteral("color: %1;").arg(order_colors::darkOrange.name()));
            break;
        }
        // Lines are drawn by LineRow, so Kind::line is listed just to make the switch complete.
        // The space band keeps an empty label.
        case Kind::space:
        case Kind::line:
            setObjectName(QStringLiteral("cartBottomSpace"));
            break;
        }
        // Builds on the name set in the switch, such as cartTitleBandText, so it has to come after
        // it.
        text_->setObjectName(objectName() + QStringLiteral("Text"));
        row->addWidget(text_, 1);
    }
    void setText(const QString& text) { text_->setText(text); }

private:
    QLabel* text_;
};

// A cart line, and under a part that cannot go out its reason; such parts are drawn faded.
class LineRow : public QWidget {
public:
    explicit LineRow(QWidget* parent)
        : QWidget(parent)
        , item_(new StoreOrderItemCart(this))
        , chip_(new PlainLabel(this))
        , fade_(new QGraphicsOpacityEffect(this)) {
        setObjectName(QStringLiteral("cartLineRow"));
        chip_->setObjectName(QStringLiteral("cartReasonChip"));
        chip_->setFont(AppFonts::font(Typeface::nunitoSans, 11, 600));
        chip_->setStyleSheet(
            QStringLiteral("QLabel { color: %1; background: %2; border-radius: 4px; padding: 3px 8px; }")
                .arg(order_colors::darkOrange.name(), order_colors::lightOrange.name()));
        fade_->setOpacity(kUnavailableOpacity);
        // The effect stays installed for good and bind switches it on or off, which lets a reused
        // row go from faded back to full strength.
        setGraphicsEffect(fade_);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(item_);
        auto* chipRow = new QHBoxLayout;
        // The left margin puts the chip under the item's texts: 12 margin, 50 picture and 10
        // spacing in StoreOrderItemCart make 72. The 8 at the bottom is part of kChipHeight.
        chipRow->setContentsMargins(72, 0, 16, 8);
        chipRow->addWidget(chip_);
        chipRow->addStretch(1);
        column->addLayout(chipRow);
    }

    StoreOrderItemCart* item() const { return item_; }
    const Row& row() const { return row_; }

    // Keeps a copy of the row, because the item's callbacks read the entry from it later. Each
    // part that depends on the row is set both ways, so nothing remains from the row shown before.
    void bind(const Row& row) {
        row_ = row;
        item_->setProduct(row.entry.display);
        chip_->setText(row.entry.reason);
        // Must be the same condition as in heightFor, or the chip would be squeezed into a row
        // with no room for it, or leave a gap.
        chip_->setVisible(row.unavailable && !row.entry.reason.isEmpty());
        fade_->setEnabled(row.unavailable);
    }

    // Static, so that the view and rowsHeight can ask for a height without a widget. A line of 66
    // with a reason under it takes 66 + 30 = 96.
    static int heightFor(const Row& row) {
        const bool chip = row.unavailable && !row.entry.reason.isEmpty();
        return StoreOrderItemCart::heightFor(row.entry.display) + (chip ? kChipHeight : 0);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(AppTheme::current().colors.outlineVariant, 1));
        // The half pixel centres the 1 wide pen on the last pixel row: at height 66 the line runs
        // at 65.5 and covers 65 to 66.
        painter.drawLine(QPointF(16, height() - 0.5), QPointF(width() - 16, height() - 0.5));
    }

private:
    Row row_;
    StoreOrderItemCart* item_;
    QLabel* chip_;
    QGraphicsOpacityEffect* fade_;
};

Row band(Kind kind, const QString& text = {}) {
    Row row;
    row.kind = kind;
    row.text = text;
    return row;
}

Row lineRow(const StoreOrderAddCartList::Entry& entry, bool unavailable) {
    Row row;
    row.kind = Kind::line;
    row.entry = entry;
    row.unavailable = unavailable;
    return row;
}

// The bind function keeps a reference to the model and reads the text at bind time, so the model
// passed in has to outlive the view's use of it.
RowKind bandKind(const RecordListModel<Row>& model, Kind kind, int height) {
    RowKind rowKind;
    rowKind.height = height;
    rowKind.fullWidth = true;
    rowKind.selectable = false;
    rowKind.create = [kind](QWidget* parent) -> QWidget* { return new BandRow(kind, parent); };
    // The cast holds because create, set just above for the same kind, makes a BandRow.
    rowKind.bind = [&model](QWidget* widget, const QModelIndex& index, bool) {
        static_cast<BandRow*>(widget)->setText(model.at(index.row()).text);
    };
    return rowKind;
}

} // namespace

// Row kinds and the kind lookup are set before the model, so the view knows how to measure and
// make rows when it first sees them. The session is watched last, once render has a model to fill.
StoreOrderAddCartList::StoreOrderAddCartList(QWidget* parent)
    : QWidget(parent)
    , view_(new RecycleListView(this))
    , model_(new RecordListModel<Row>({}, this)) {
    setObjectName(QStringLiteral("storeOrderAddCartList"));
    view_->setObjectName(QStringLiteral("cartListView"));
    // rowsHeight adds up the rows without gaps, so any other spacing would make its sum too small.
    view_->setSpacing(0);

    RowKind line;
    line.fullWidth = true;
    line.selectable = false;
    line.heightFor = [this](const QModelIndex& index, int) {
        return LineRow::heightFor(model_->at(index.row()));
    };
    line.create = [this](QWidget* parent) -> QWidget* {
        auto* row = new LineRow(parent);
        // The callbacks live with the row, so the row pointer is good whenever they run, but the
        // list may be gone before the row. The QPointer turns such a call into nothing.
        QPointer<StoreOrderAddCartList> self(this);
        // Both callbacks take the entry from the row when they run, not when they are made, so a
        // reused row reports the line it shows now. The item knows just the displayed part; the
        // entry also has the session's line and its index.
        row->item()->setCallbacks(
            [self, row](const RUKStoreProductModel&) {
                if (self) {
                    spawn(self->askToRemove(row->row().entry));
                }
            },
            [self, row](const QString&, double quantity) {
                if (self) {
                    self->changeQuantity(row->row().entry, quantity);
                }
            });
        return row;
    };
    line.bind = [this](QWidget* widget, const QModelIndex& index, bool) {
        static_cast<LineRow*>(widget)->bind(model_->at(index.row()));
    };
    view_->setRowKind(int(Kind::line), line);
    view_->setRowKind(int(Kind::title), bandKind(*model_, Kind::title, kTitleHeight));
    view_->setRowKind(int(Kind::empty), bandKind(*model_, Kind::empty, kEmptyHeight));
    view_->setRowKind(int(Kind::groupHeader), bandKind(*model_, Kind::groupHeader, kGroupHeaderHeight));
    view_->setRowKind(int(Kind::warning), bandKind(*model_, Kind::warning, kWarningHeight));
    view_->setRowKind(int(Kind::space), bandKind(*model_, Kind::space, kBottomSpace));
    // Gives back the same integers the kinds were registered under. A new Kind needs a
    // registration above, a case in BandRow if it is a band, and a height in rowsHeight.
    view_->setKindOf([this](const QModelIndex& index) { return int(model_->at(index.row()).kind); });
    view_->setModel(model_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(view_);

    cart_ = Select<CartView>(
        ProviderContainer::instance(), rukOrderSessionProvider, this,
        [](const RukOrderSession& session) {
            // While the session reloads (or after a failed reload) its latest order is shown.
            if (!session.state().hasValue()) {
                // With no order to show, an empty view gives the title, the empty row and the
                // bottom space.
                return CartView{};
            }
            const RukOrderModel& order = session.state().value();
            return CartView{order.shipDate, order.products};
        },
        [this](const CartView& cart) { render(cart); });
    // Draws the present cart at once; the callback above serves later changes.
    render(cart_.value());
}

// The C locale keeps month names in English whatever the user's language.
QString StoreOrderAddCartList::formatDate(const QDate& date) {
    return QLocale::c().toString(date, QStringLiteral("MMM d, yyyy"));
}

// A line may give entries to both lists. If the rule divides a line of 10 into 6 and 4, the
// available entry displays 6 and the unavailable one 4, while both carry the line of 10 as
// original and the same index, which quantity changes and removal depend on.
StoreOrderAddCartList::Split
StoreOrderAddCartList::computeCartSplit(const QList<RUKStoreProductModel>& cart,
                                        const std::optional<DateTime>& shipDate) {
    Split split;
    for (qsizetype i = 0; i < cart.size(); ++i) {
        const RUKStoreProductModel& line = cart.at(i);
        // Line by line through the submission's own rule, so both always agree.
        const CartSplit parts = splitCartForSubmission({line}, shipDate);
        for (const RUKStoreProductModel& part : parts.toSubmit) {
            split.available.append({part, line, i, QString()});
        }
        // Nothing stays back, so no reason has to be worked out.
        if (parts.toKeep.isEmpty()) {
            continue;
        }
        QString reason = QStringLiteral("Insufficient stock");
        // A nearest date of March 7, 2025 reads "Not available until Mar 7, 2025".
        if (isTrackedKind(line.isProcessedProduct)) {
            // A tracked line stays back only when its nearest date, which then reads, is after the ship day.
            const std::optional<DateTime> nearest = DateTime::parse(line.nearestAvailableShipDate);
            reason =
                QStringLiteral("Not available until ") + (nearest ? formatDate(nearest->date()) : QString());
        }
        for (const RUKStoreProductModel& part : parts.toKeep) {
            split.unavailable.append({part, line, i, reason});
        }
    }
    return split;
}

// Lines A (type 2, Frozen), B (type 1, Dry) and C (type 2, Frozen), all available, sort to B, A, C
// and give seven rows: title, DRY, B, FROZEN, A, C, space.
QList<StoreOrderAddCartList::Row> StoreOrderAddCartList::rowsFor(const CartView& cart) {
    QList<Row> rows{band(Kind::title, QStringLiteral("My Cart"))};
    if (cart.products.isEmpty()) {
        rows << band(Kind::empty, QStringLiteral("0 Items in Cart"));
    }
    Split split = computeCartSplit(cart.products, cart.shipDate);
    // Stable, so entries with equal number and name keep their cart order. The unavailable entries
    // are left unsorted.
    std::stable_sort(split.available.begin(), split.available.end(), [](const Entry& a, const Entry& b) {
        if (a.display.inventoryTypeSeq != b.display.inventoryTypeSeq) {
            return a.display.inventoryTypeSeq < b.display.inventoryTypeSeq;
        }
        return a.display.inventoryTypeName < b.display.inventoryTypeName;
    });
    // Groups in the order their first entry is met.
    QList<std::pair<QString, QList<Entry>>> groups;
    // Groups go by name alone: one name under two type numbers makes a single group, placed where
    // the lower number sorts.
    for (const Entry& entry : split.available) {
        const QString key =
            entry.display.inventoryTypeName.isEmpty() ? kOtherGroup : entry.display.inventoryTypeName;
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
        if (group == groups.end()) {
            groups.append({key, {}});
            // The append may move the list's storage and leaves the old iterator invalid, so it is
            // taken anew.
            group = std::prev(groups.end());
        }
        group->second.append(entry);
    }
    for (const auto& [key, entries] : groups) {
        // Upper case is for show; the grouping has compared the names as they came.
        rows << band(Kind::groupHeader, key.toUpper());
        for (const Entry& entry : entries) {
            rows << lineRow(entry, false);
        }
    }
    if (!split.unavailable.isEmpty()) {
        rows << band(Kind::warning, QStringLiteral("Not Available for Selected Ship Date"));
        for (const Entry& entry : split.unavailable) {
            rows << lineRow(entry, true);
        }
    }
    rows << band(Kind::space);
    return rows;
}

void StoreOrderAddCartList::render(const CartView& cart) {
    // The rows are replaced before the signal goes out, so a listener that calls rowsHeight gets
    // the new height.
    model_->setRecords(rowsFor(cart));
    emit rowsChanged();
}

// An empty cart comes to 52 + 64 + 80 = 196. The cases must match the heights registered in the
// constructor, or a page sized by this sum would cut the list or leave a gap.
int StoreOrderAddCartList::rowsHeight() const {
    int height = 0;
    for (const Row& row : model_->records()) {
        switch (row.kind) {
        case Kind::line: height += LineRow::heightFor(row); break;
        case Kind::title: height += kTitleHeight; break;
        case Kind::empty: height += kEmptyHeight; break;
        case Kind::groupHeader: height += kGroupHeaderHeight; break;
        case Kind::warning: height += kWarningHeight; break;
        case Kind::space: height += kBottomSpace; break;
        }
    }
    return height;
}

// With a line of 10 shown as 6 and 4, typing 8 over the 6 gives 8 + (10 - 6) = 12. Rounding
// matters for fractions: 0.3 less 0.1 is 0.19999999999999998 in a double, and with 0.2 added the
// result is brought back to 0.4.
double StoreOrderAddCartList::lineQuantityAfter(const Entry& entry, double partQuantity) {
    // The other part is what the line holds beyond the part shown; a whole line has none.
    const double total = partQuantity + (entry.original.enteredQuantity - entry.display.enteredQuantity);
    // To the field's four decimals, so the difference leaves no rounding dust in the line.
    return std::round(total * 10000.0) / 10000.0;
}

// The id and the new quantity are worked out now and copied into the queued call, since the entry
// belongs to a row that may be bound to another line by then. With the list as context, the call
// is dropped if the list is destroyed first.
void StoreOrderAddCartList::changeQuantity(const Entry& entry, double partQuantity) {
    const QString orderUUID = entry.original.orderUUID;
    const double quantity = lineQuantityAfter(entry, partQuantity);
    // On the next turn: the change redraws the list, which may be what took the field's focus.
    QMetaObject::invokeMethod(
        this,
        [orderUUID, quantity] {
            ProviderContainer::instance()
                .read(rukOrderSessionProvider)
                .updateProductQuantity(orderUUID, quantity);
        },
        Qt::QueuedConnection);
}

// Takes the entry by value: the coroutine goes on after its caller has returned, and the row it
// came from may be rebound while the dialog is open.
QCoro::Task<> StoreOrderAddCartList::askToRemove(Entry entry) {
    QPointer<StoreOrderAddCartList> self(this);
    RootWindow* root = RootWindow::of(this);
    // Without a root window there is nowhere to ask, and nothing is removed unasked.
    if (!root) {
        co_return;
    }
    DialogOptions spec;
    spec.title = QStringLiteral("Remove Item?");
    spec.message = QStringLiteral("Product will be removed from your cart.\n Continue?");
    spec.actions = {
        {QStringLiteral("Cancel"), [] { return std::optional<QVariant>(false); }, {}, order_colors::grey},
        {QStringLiteral("Confirm"), [] { return std::optional<QVariant>(true); }, {}, order_colors::green, true}};
    auto dialog = root->dialogs().showDialog(std::move(spec));
    const std::optional<QVariant> answer = co_await std::move(dialog);
    // The list may have been destroyed during the wait, so self is tested before use. A dialog
    // that ends without an answer counts as Cancel.
    if (self && answer && answer->toBool()) {
        self->remove(entry);
    }
}

void StoreOrderAddCartList::remove(const Entry& entry) {
    RukOrderSession& session = ProviderContainer::instance().read(rukOrderSessionProvider);
    // There is no list to search while the session has no value, so the request is dropped.
    if (!session.state().hasValue()) {
        return;
    }
    // The session removes the very line it holds: find it in its own list, where the entry was made
    // from, even when its quantity changed while the question was open.
    const QList<RUKStoreProductModel>& held = session.state().value().products;
    // Compares the id alone, which is why a changed quantity still matches.
    const auto same = [&](const RUKStoreProductModel& line) {
        return line.orderUUID == entry.original.orderUUID;
    };
    // The remembered place is tried first. If an earlier line went away meanwhile, the line once
    // at 2 is now at 1; place 2 is then past the end or holds another line, and the search finds
    // 1.
    qsizetype index = entry.originalIndex;
    if (index < 0 || index >= held.size() || !same(held.at(index))) {
        index = std::find_if(held.begin(), held.end(), same) - held.begin();
    }
    // A failed search yields held.size(), so a line that has already gone is passed over here. The
    // session is handed its whole line, also when the question came from one part of a split line.
    if (index < held.size()) {
        session.removeProductfromCart(held.at(index));
    }
}

} // namespace qv
