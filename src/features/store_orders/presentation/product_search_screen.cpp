/*
 * Builds and drives the product search page: a text field, storage area segments and a grid of
 * products, with a text in the grid's place when nothing matched. build() draws the page from the
 * order session and the product search list, once at construction and again from both watches.
 * Input runs the other way: typing, clearing and filtering write to the session first and then
 * load the first page again. Typing waits on a timer before that, and until it fires the field may
 * differ from the session. Two more timers show and hide the band that confirms an addition to the
 * cart.
 */
#include "features/store_orders/presentation/product_search_screen.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/orders/widgets/order_glyphs.h"
#include "features/store_orders/presentation/product_search_pages.h"
#include "features/store_orders/providers/order_session_access.h"
#include "features/store_orders/widgets/product_search_cart_button.h"
#include "features/store_orders/widgets/product_search_grid.h"
#include "features/store_orders/widgets/product_search_segments.h"
#include "features/store_orders/widgets/product_view_glyphs.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/skeleton.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QAction>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace qv {

namespace {

// Five lines that give the grid's skeleton its shape while the first page loads. tapped() returns
// early during loading, so their id 0 does not get into the session from there.
QList<RUKStoreProductModel> placeholderProducts() {
    QList<RUKStoreProductModel> lines;
    for (int i = 0; i < 5; ++i) {
        lines << RUKStoreProductModel::empty().copyWith(
            {.id = 0,
             .name = QStringLiteral("Sample"),
             .inventoryTypeName = QStringLiteral("inventoryTypeName"),
             .categoryName = QStringLiteral("categoryName"),
             .prodImageThumbURL = QString(),
             .enteredQuantity = 0.0,
             .orderUUID = QUuid::createUuid().toString(QUuid::WithoutBraces),
             .stockQty = 0.0});
    }
    return lines;
}

QWidget* loaderRow() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("productSearchLoadingMore"));
    box->setFixedHeight(56);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new Spinner(AppTheme::current().colors.primary, 28, box), 0, Qt::AlignCenter);
    return box;
}

QWidget* messageBand(QWidget* parent) {
    auto* band = new QLabel(StoreOrderProductSearch::kCartMessage, parent);
    band->setObjectName(QStringLiteral("productSearchCartMessage"));
    band->setTextFormat(Qt::PlainText);
    band->setAlignment(Qt::AlignCenter);
    band->setFont(AppFonts::font(Typeface::nunitoSans, 14, 700));
    band->setStyleSheet(QStringLiteral(
        "QLabel { background: #E8F5E9; color: #2E7D32; border: 1px solid #A5D6A7; border-radius: 8px; padding: 10px; }"));
    // fadeMessage() and the fade's value handler cast this widget's graphics effect to
    // QGraphicsOpacityEffect without a check, so the band must keep this effect. It starts at 0 so
    // that the first fade runs the full way up.
    auto* opacity = new QGraphicsOpacityEffect(band);
    opacity->setOpacity(0.0);
    band->setGraphicsEffect(opacity);
    band->hide();
    return band;
}

} // namespace

StoreOrderProductSearch::StoreOrderProductSearch(QString returnKind, bool showCartMessage, QWidget* parent)
    : QWidget(parent)
    , returnKind_(std::move(returnKind))
    , showCartMessageOnOpen_(showCartMessage)
    , placeholders_(placeholderProducts())
    , cart_(new AvailableCartButton)
    , message_(messageBand(this))
    , fade_(new QVariantAnimation(this))
    , field_(new QLineEdit)
    , segments_(new StorageAreaSegments)
    , results_(new QStackedWidget)
    , grid_(new RecycleListView)
    , noResults_(new QLabel(kNoResultsText))
    , model_(new ProductGridModel(this)) {
    setObjectName(QStringLiteral("storeOrderProductSearch"));

    // With an empty kind back_ stays null, and the app bar below is handed that null pointer.
    if (!returnKind_.isEmpty()) {
        back_ = new QToolButton;
        back_->setObjectName(QStringLiteral("productSearchBack"));
        back_->setIcon(QIcon(productGlyphPixmap(ProductGlyph::arrowBack, 24, Qt::white)));
        back_->setIconSize(QSize(24, 24));
        back_->setAutoRaise(true);
        back_->setToolTip(QStringLiteral("Back"));
        // The kind is copied into the lambda, so the click does not depend on returnKind_ later
        // on.
        connect(back_, &QToolButton::clicked, this,
                [kind = returnKind_] { spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(kind))); });
    }
    auto* gap = new QWidget;
    gap->setFixedWidth(20);

    field_->setObjectName(QStringLiteral("productSearchField"));
    field_->setPlaceholderText(QStringLiteral("Search..."));
    field_->setFont(AppFonts::font(Typeface::nunitoSans, 15));
    field_->setMinimumHeight(44);
    field_->setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; border: 1px solid #CFD8DC; border-radius: 22px; padding: 0 10px; }"
        "QLineEdit:focus { border-color: #00796B; }"));
    field_->addAction(orderGlyphIcon(OrderGlyph::search, 20, QColor(0x60, 0x7D, 0x8B)), QLineEdit::LeadingPosition);
    clear_ = field_->addAction(orderGlyphIcon(OrderGlyph::close, 18, QColor(0x60, 0x7D, 0x8B)),
                               QLineEdit::TrailingPosition);
    clear_->setObjectName(QStringLiteral("productSearchClear"));
    clear_->setToolTip(QStringLiteral("Clear"));
    clear_->setVisible(false);
    connect(clear_, &QAction::triggered, this, &StoreOrderProductSearch::clearSearch);
    // textEdited reports the user's edits and not setText() or clear(). With textChanged,
    // syncKeyword() writing the session's keyword into the field would start a new search.
    connect(field_, &QLineEdit::textEdited, this, &StoreOrderProductSearch::typed);

    connect(segments_, &StorageAreaSegments::selectionChanged, this, &StoreOrderProductSearch::filterChanged);

    grid_->setObjectName(QStringLiteral("productSearchGrid"));
    grid_->setLoaderView(loaderRow());
    grid_->viewport()->setAutoFillBackground(false);
    setUpProductGrid(*grid_, *model_);
    // search_ gets its watch at the end of the constructor; the lambda reads it when the grid
    // calls, not here.
    grid_->setLoadMore([this] {
        // The skeleton's end is no end of the results: the first page is still on its way.
        if (!search_->list().isLoading) {
            spawn(search_->loadMore());
        }
    });
    connect(grid_, &RecycleListView::activated, this, &StoreOrderProductSearch::tapped);
    noResults_->setObjectName(QStringLiteral("productSearchNoResults"));
    noResults_->setAlignment(Qt::AlignCenter);
    noResults_->setFont(AppFonts::font(Typeface::nunitoSans, 16, 600));
    noResults_->setStyleSheet(QStringLiteral("color: #607D8B;"));
    results_->addWidget(grid_);
    results_->addWidget(noResults_);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("productSearchBody"));
    // A plain QWidget paints its palette's window colour only with this on; without it the grey
    // set below would not show.
    body->setAutoFillBackground(true);
    QPalette palette = body->palette();
    palette.setColor(QPalette::Window, QColor(0xF5, 0xF6, 0xF8));
    body->setPalette(palette);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(12, 12, 12, 0);
    bodyColumn->setSpacing(10);
    message_->setParent(body);
    bodyColumn->addWidget(message_);
    bodyColumn->addWidget(field_);
    bodyColumn->addWidget(segments_);
    bodyColumn->addWidget(results_, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBarSubPage(QStringLiteral("Plant Orders"), QStringLiteral("Search Products"),
                                        AppBarSubPage::Parts{back_, {cart_, gap}, nullptr}, this));
    column->addWidget(body, 1);

    fade_->setDuration(kMessageFadeMs);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        static_cast<QGraphicsOpacityEffect*>(message_->graphicsEffect())->setOpacity(value.toReal());
    });
    // The same animation fades in and out, so its end hides the band only when the flag says the
    // message is over.
    connect(fade_, &QVariantAnimation::finished, this, [this] {
        if (!cartMessageVisible_) {
            message_->hide();
        }
    });

    // build() reads both the session and the list, so the direct call comes after both watches are
    // set.
    session_ = Watch<RukOrderSession>(ProviderContainer::instance(), rukOrderSessionProvider, this, [this] { build(); });
    search_ = Watch<RukOrderProductsSearch>(ProviderContainer::instance(), rukOrderProductsSearchProvider, this,
                                            [this] { build(); });
    build();
}

StoreOrderProductSearch::~StoreOrderProductSearch() = default;

bool StoreOrderProductSearch::isNoResultsShown() const { return results_->currentWidget() == noResults_; }

// Runs its one-time work on the first show; started_ keeps a later show from repeating it. The
// message delay thus counts from when the page is seen: the band appears at 1000 ms, is opaque at
// 1300, starts to fade at 4000 and is hidden at 4300.
void StoreOrderProductSearch::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) {
        return;
    }
    started_ = true;
    autoHideLoadingModal(this);
    if (showCartMessageOnOpen_) {
        messageDelay_.start(std::chrono::milliseconds(kMessageDelayMs));
    }
}

// An error outranks a value: a session that holds both gives no order here, and callers then fall
// back to an empty keyword, hidden segments and customer type 0.
std::optional<RukOrderModel> StoreOrderProductSearch::order() const {
    const AsyncValue<RukOrderModel>& state = session_->state();
    if (state.hasError() || !state.hasValue()) {
        return std::nullopt;
    }
    return state.value();
}

void StoreOrderProductSearch::build() {
    const std::optional<RukOrderModel> current = order();
    syncKeyword(current);
    // Customer type 1 is the case that gets the storage area filter; with no order the segments
    // are hidden too.
    const bool storeOrder = current && current->customerTypeId == 1;
    segments_->setVisible(storeOrder);
    if (storeOrder) {
        segments_->setSelection(current->selectedInventories);
    }
    showResults();
}

// The session's keyword is what the field shows, except while a typed keyword waits for its search:
// a rebuild then (a page arriving, a cart refresh) must not take back what the user typed.
void StoreOrderProductSearch::syncKeyword(const std::optional<RukOrderModel>& current) {
    if (!debounce_.isActive()) {
        const QString keyword = current ? current->searchKey : QString();
        // Writing the same text again would move the user's cursor for nothing, so the field is
        // touched only on a difference.
        if (field_->text() != keyword) {
            field_->setText(keyword);
            field_->end(false);
        }
    }
    // Runs even while a keyword is pending, because it follows the field and not the session.
    clear_->setVisible(!field_->text().isEmpty());
}

void StoreOrderProductSearch::showResults() {
    const PaginatedState<RUKStoreProductModel>& list = search_->list();
    // While the first page loads, the model holds the skeleton's lines; real items replace them on
    // the rebuild that finds isLoading false.
    model_->setLines(list.isLoading ? placeholders_ : list.items);
    Skeleton::setShown(grid_, list.isLoading);
    grid_->setLoaderVisible(!list.isLoading && list.isLoadingMore);
    // An empty result arrives as an error with a fixed text. It is split off here so that it shows
    // as the label and not as a toast.
    const bool noResults = list.error == RukOrderProductsSearch::kNoResultsMessage;
    results_->setCurrentWidget(noResults ? static_cast<QWidget*>(noResults_) : grid_);

    const bool failed = list.error && !noResults;
    if (!failed) {
        // Forgetting the last error lets the same text be told again if a later search fails the
        // same way.
        toastedError_.reset();
        return;
    }
    // Each failure is told once: a toast per rebuild would queue up behind itself.
    if (toastedError_ == list.error) {
        return;
    }
    toastedError_ = list.error;
    const QString text = list.error->trimmed().isEmpty() ? kFailedText : *list.error;
    // build() also runs inside the constructor, before the page can be on screen, so the toast
    // waits for the event loop. With `this` as context it is dropped if the page is destroyed
    // first.
    QTimer::singleShot(0, this, [this, text] { CCNotifiers(this).showErrorMessage(text); });
}

void StoreOrderProductSearch::typed(const QString& text) {
    pendingKeyword_ = text;
    debounce_.start(std::chrono::milliseconds(kDebounceMs));
    clear_->setVisible(!text.isEmpty());
}

void StoreOrderProductSearch::search() {
    session_->updateSearchKeyword(pendingKeyword_);
    spawn(search_->loadInitial());
}

// The timer is stopped first; otherwise a keyword typed just before would still fire and bring
// back the search that was cleared. The load starts at once, without the typing delay.
void StoreOrderProductSearch::clearSearch() {
    debounce_.stop();
    field_->clear();
    clear_->setVisible(false);
    session_->updateSearchKeyword(QString());
    spawn(search_->loadInitial());
}

void StoreOrderProductSearch::filterChanged(const QStringList& codes) {
    session_->updateSearchSelectedInventories(codes);
    spawn(search_->loadInitial());
}

void StoreOrderProductSearch::tapped(int row) {
    // The range test stands before entry(row), which is then reached only with a valid row. Rows
    // of another kind than product do nothing.
    if (search_->list().isLoading || row < 0 || row >= model_->rowCount() ||
        model_->entry(row).kind != ProductGridEntry::Kind::product) {
        return;
    }
    // A copy, since the session update below can run build() and replace the model's lines before
    // the view page is made from this one.
    const RUKStoreProductModel line = model_->lineOf(row);
    const std::optional<RukOrderModel> current = order();
    session_->updateViewSelectedProduct(line.id, current ? current->customerTypeId : 0);
    spawn(selectedAppDrawerMenu().moveToWidget(viewProductPage(line)));
}

void StoreOrderProductSearch::showCartMessage() {
    if (cartMessageVisible_) {
        return;
    }
    cartMessageVisible_ = true;
    fadeMessage(true);
    messageShown_.start(std::chrono::milliseconds(kMessageShownMs));
}

void StoreOrderProductSearch::hideCartMessage() {
    // Cleared before the fade starts, because the fade's end handler reads it to decide whether to
    // hide the band.
    cartMessageVisible_ = false;
    fadeMessage(false);
}

void StoreOrderProductSearch::fadeMessage(bool in) {
    // Starting from the present opacity lets a fade that is cut short turn round without a jump:
    // stopped at 0.4 on the way in, it goes from 0.4 to 0.
    const qreal from = static_cast<QGraphicsOpacityEffect*>(message_->graphicsEffect())->opacity();
    fade_->stop();
    fade_->setStartValue(from);
    fade_->setEndValue(in ? 1.0 : 0.0);
    if (in) {
        message_->show();
    }
    fade_->start();
}

} // namespace qv
