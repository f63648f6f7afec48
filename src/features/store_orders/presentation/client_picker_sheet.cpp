/*
 * Lets the user choose the client of a store order from a bottom sheet with a live search. show()
 * opens the sheet, whose content watches the shared client list and redraws on its changes. A
 * client with fewer than two addresses is applied to the order session at once; otherwise the
 * content notes the next step in a shared outcome and closes, and show() then opens the address
 * sheet or the manual form. Both sheets rely on a watch of the session held by the coroutine that
 * opened them.
 */
#include "features/store_orders/presentation/client_picker_sheet.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "core/state/watch.h"
#include "features/manage_clients/providers/client_list.h"
#include "features/orders/widgets/order_form_elements.h"
#include "features/orders/widgets/order_glyphs.h"
#include "features/store_orders/presentation/order_info_forms.h"
#include "features/store_orders/presentation/quick_add_client_dialog.h"
#include "features/store_orders/providers/ruk_order_session.h"
#include "features/store_orders/widgets/clamped_label.h"
#include "features/store_orders/widgets/tap_tile.h"
#include "widgets/elements/elided_label.h"
#include "widgets/lists/list_error_view.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/modal_popup.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace qv {

namespace {

// Share of the root window's height given to the results: a window 800 high gives 360.
constexpr double kResultsFraction = 0.45;

// How the client sheet was left.
struct PickerOutcome {
    // The default also covers a sheet that was dismissed and a client that was applied directly;
    // in both cases show() has nothing left to do.
    enum class Next { nothing, pickAddress, enterManually };
    Next next = Next::nothing;
    ClientModel client;
};

RukOrderSession& session() {
    return ProviderContainer::instance().read(rukOrderSessionProvider);
}
ClientList& clientList() {
    return ProviderContainer::instance().read(clientListProvider);
}

// The parent must not be null, since its device pixel ratio sets the resolution of the pixmap.
QLabel* glyphLabel(OrderGlyph glyph, int size, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(orderGlyphPixmap(glyph, size, color, parent->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

// The radius of 20 is half the fixed side of 40, which makes the background a full circle; change
// the two together.
QLabel* circleAvatar(OrderGlyph glyph, const QColor& background, const QColor& foreground, QWidget* parent) {
    auto* avatar = new QLabel(parent);
    avatar->setFixedSize(40, 40);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setPixmap(orderGlyphPixmap(glyph, 22, foreground, parent->devicePixelRatioF()));
    avatar->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border-radius: 20px; }").arg(background.name()));
    return avatar;
}

// A tile with an icon at the start, a title and a subtitle.
TapTile* listTile(const QString& name, QWidget* leading, const QString& title, QLabel* subtitle,
                  std::function<void()> onTap, QWidget* parent) {
    auto* tile = new TapTile(std::move(onTap), parent);
    tile->setObjectName(name);
    // The tile takes over both widgets passed in, whatever parent they had, so they are deleted
    // along with it.
    leading->setParent(tile);
    auto* titleLabel = new ElidedLabel(title, tile);
    titleLabel->setObjectName(name + QStringLiteral("Title"));
    titleLabel->setFont(AppFonts::font(Typeface::nunitoSans, 15, 600));
    subtitle->setParent(tile);
    subtitle->setObjectName(name + QStringLiteral("Subtitle"));
    subtitle->setFont(AppFonts::font(Typeface::nunitoSans, 12));
    QPalette faint = subtitle->palette();
    faint.setColor(QPalette::WindowText, AppTheme::current().colors.onSurfaceVariant);
    subtitle->setPalette(faint);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(titleLabel);
    texts->addWidget(subtitle);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(14);
    row->addWidget(leading, 0, Qt::AlignVCenter);
    // The texts take all the width the icon leaves, which gives long titles the most room before
    // they are cut.
    row->addLayout(texts, 1);
    return tile;
}

// Closes the popup that holds the content, or does nothing if there is none. The callers in show()
// and _showAddressPicker() do not look at the value passed to finish(); what was chosen travels
// through the outcome or the session.
void finishSheetOf(QWidget* content) {
    if (ModalPopup* popup = ModalPopup::of(content)) {
        popup->finish(true);
    }
}

// The client sheet's content. It watches the client list and shows its first page.
class ClientPickerContent : public QWidget {
public:
    ClientPickerContent(QPointer<QWidget> page, qint64 typeFilter, std::shared_ptr<PickerOutcome> outcome,
                        QWidget* root)
        : page_(std::move(page))
        , typeFilter_(typeFilter)
        , outcome_(std::move(outcome))
        , root_(root)
        , list_(ProviderContainer::instance(), clientListProvider, this, [this] { renderResults(); }) {
        setObjectName(QStringLiteral("clientPickerSheet"));
        const AppColorScheme& colors = AppTheme::current().colors;

        auto* title = new QLabel(QStringLiteral("Select Client"), this);
        title->setObjectName(QStringLiteral("clientPickerTitle"));
        title->setFont(AppFonts::font(Typeface::nunitoSans, 20, 700));
        auto* titleRow = new QHBoxLayout;
        titleRow->setSpacing(10);
        titleRow->addWidget(title);
        // Only the types 1 (company) and 2 (personal) have a chip; with any other filter the title
        // stands alone.
        if (typeFilter_ == 1 || typeFilter_ == 2) {
            titleRow->addWidget(typeChip(typeFilter_ == 1));
        }
        titleRow->addStretch(1);

        search_ = new QLineEdit(this);
        search_->setObjectName(QStringLiteral("clientPickerSearch"));
        search_->setPlaceholderText(QStringLiteral("Search by name..."));
        search_->setClearButtonEnabled(true);
        search_->addAction(orderGlyphIcon(OrderGlyph::search, 20, colors.onSurfaceVariant),
                           QLineEdit::LeadingPosition);
        // Every change searches at once; the client list keeps only the reply of the latest search.
        connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
            // Clearing the field searches with an empty text, which lists clients of the type
            // without a name filter, as the opening load does.
            spawn(clientList().loadInitial(text.trimmed(), typeFilter_));
        });

        results_ = new QStackedWidget(this);
        results_->setObjectName(QStringLiteral("clientPickerResults"));
        auto* loading = new QWidget(results_);
        auto* loadingLayout = new QVBoxLayout(loading);
        loadingLayout->addWidget(new Spinner(colors.primary, 32, loading), 0, Qt::AlignCenter);
        spinnerPage_ = loading;
        empty_ = new QLabel(QStringLiteral("No clients found"), results_);
        empty_->setObjectName(QStringLiteral("clientPickerEmpty"));
        empty_->setAlignment(Qt::AlignCenter);
        empty_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.outline.name()));
        auto* scroll = new QScrollArea(results_);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Made without a parent because the scroll area takes ownership in setWidget().
        tiles_ = new QWidget;
        tilesLayout_ = new QVBoxLayout(tiles_);
        tilesLayout_->setContentsMargins(0, 0, 0, 0);
        tilesLayout_->setSpacing(2);
        // This stretch keeps a short list at the top. It must stay the last item, as
        // renderResults() inserts the tiles before it and never removes it.
        tilesLayout_->addStretch(1);
        scroll->setWidget(tiles_);
        tilesPage_ = scroll;
        // A failed read is told as such, never as "No clients found"; trying again repeats the search.
        error_ = new ListErrorView(QStringLiteral("clientPickerError"),
                                   QStringLiteral("Failed to load clients"), results_);
        connect(error_, &ListErrorView::retryRequested, this,
                [this] { spawn(clientList().loadInitial(search_->text().trimmed(), typeFilter_)); });
        results_->addWidget(spinnerPage_);
        results_->addWidget(empty_);
        results_->addWidget(tilesPage_);
        results_->addWidget(error_);

        auto* divider = new QFrame(this);
        divider->setObjectName(QStringLiteral("clientPickerDivider"));
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("#clientPickerDivider { background: %1; border: none; }")
                                   .arg(colors.outlineVariant.name()));

        auto* addNew = order_form::filledButton(QStringLiteral("Add New Client"), OrderGlyph::personAdd,
                                                QStringLiteral("clientPickerAddNew"), this);
        connect(addNew, &QPushButton::clicked, this, [this] {
            // The page can be destroyed while the sheet is open, hence the check. This handler
            // does not finish the sheet, so the dialog opens with the picker still there.
            if (page_) {
                spawn(QuickAddClientDialog::show(page_, typeFilter_));
            }
        });
        auto* manual = order_form::outlinedButton(QStringLiteral("Enter Manually"), OrderGlyph::edit,
                                                  QStringLiteral("clientPickerManual"), this);
        connect(manual, &QPushButton::clicked, this, [this] {
            // The choice is stored before the sheet is finished, because show() reads it as soon
            // as its wait ends.
            outcome_->next = PickerOutcome::Next::enterManually;
            finishSheetOf(this);
        });

        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, 20 - 14, 16, 16); // the sheet's handle stands above
        column->setSpacing(12);
        column->addLayout(titleRow);
        column->addWidget(search_);
        column->addWidget(results_);
        column->addWidget(divider);
        column->addWidget(addNew);
        column->addWidget(manual);

        // The height of the results follows the window, not this widget, so resizes are caught on
        // the root.
        root_->installEventFilter(this);
        fitResults();
        // Shows what the list holds already, without waiting for its next change.
        renderResults();
        // Focus given to the content goes to the search field; show() counts on this when it calls
        // setFocus().
        setFocusProxy(search_);
    }

    ~ClientPickerContent() override {
        // The pointer is null if the window was destroyed first.
        if (root_) {
            root_->removeEventFilter(this);
        }
    }

protected:
    // Only observes: the base class returns false, so the root window still handles its own
    // resize.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == root_ && event->type() == QEvent::Resize) {
            fitResults();
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    // Builds the label for the filter in force; the caller adds it to the title row.
    QWidget* typeChip(bool company) {
        const AppColorScheme& colors = AppTheme::current().colors;
        auto* chip = new QFrame(this);
        chip->setObjectName(QStringLiteral("clientPickerTypeChip"));
        chip->setStyleSheet(QStringLiteral("#clientPickerTypeChip { background: %1; border-radius: 12px; }")
                                .arg(colors.primary.name()));
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(8, 3, 10, 3);
        row->setSpacing(4);
        row->addWidget(
            glyphLabel(company ? OrderGlyph::business : OrderGlyph::person, 14, colors.onPrimary, chip));
        auto* text = new QLabel(company ? QStringLiteral("Company") : QStringLiteral("Personal"), chip);
        text->setObjectName(QStringLiteral("clientPickerTypeChipText"));
        text->setFont(AppFonts::font(Typeface::nunitoSans, 12, 600));
        text->setStyleSheet(QStringLiteral("color: %1;").arg(colors.onPrimary.name()));
        row->addWidget(text);
        return chip;
    }

    void fitResults() { results_->setFixedHeight(static_cast<int>(root_->height() * kResultsFraction)); }

    // Brings the stack in line with the list's state. Loading wins over everything and leaves the
    // old tiles untouched behind the spinner; after that the tiles are rebuilt, and the error,
    // empty or tile page is chosen.
    void renderResults() {
        // The stack is null until the constructor body has made it, while the watch exists from
        // the initialiser list on.
        if (!results_) {
            return;
        }
        const ClientPaginatedState& state = list_->list();
        if (state.isLoading) {
            results_->setCurrentWidget(spinnerPage_);
            return;
        }
        QList<ClientModel> shown;
        for (const ClientModel& client : state.items) {
            // A filter below 1 lets all clients through. Otherwise the items are checked here too,
            // so a client of another type in the shared list is not shown.
            if (typeFilter_ < 1 || client.clientTypeId == typeFilter_) {
                shown << client;
            }
        }
        // Runs until only the stretch is left: with three tiles the count goes from 4 to 1.
        while (tilesLayout_->count() > 1) {
            QLayoutItem* item = tilesLayout_->takeAt(0);
            // A layout item does not own its widget, so the tile and the item are deleted
            // separately.
            delete item->widget();
            delete item;
        }
        for (qsizetype i = 0; i < shown.size(); ++i) {
            tilesLayout_->insertWidget(static_cast<int>(i), clientTile(shown.at(i)));
        }
        // Tested before the empty case, since a failed read may leave no clients either. The
        // dereference below relies on a failed read having its error set.
        if (isFailedRead(state)) {
            error_->setBackEndMessage(*state.error);
            results_->setCurrentWidget(error_);
            return;
        }
        results_->setCurrentWidget(shown.isEmpty() ? static_cast<QWidget*>(empty_) : tilesPage_);
    }

    // Type 1 gets the company look and every other type the person look. The tap handler holds its
    // own copy of the client, because the list built in renderResults() is gone by the time of a
    // tap.
    QWidget* clientTile(const ClientModel& client) {
        const AppColorScheme& colors = AppTheme::current().colors;
        const bool company = client.clientTypeId == 1;
        QLabel* avatar = company ? circleAvatar(OrderGlyph::business, colors.primaryContainer,
                                                colors.onPrimaryContainer, tiles_)
                                 : circleAvatar(OrderGlyph::person, colors.secondaryContainer,
                                                colors.onSecondaryContainer, tiles_);
        return listTile(
            QStringLiteral("clientPickerTile"), avatar, client.displayName(),
            new ElidedLabel(ClientPickerSheet::subtitleOf(client)), [this, client] { pick(client); }, tiles_);
    }

    // With no address or just one there is nothing to choose, so the client is applied without an
    // address id. With two or more the session stays untouched here until an address is tapped in
    // the second sheet.
    void pick(const ClientModel& client) {
        if (client.addresses.size() < 2) {
            session().applyClientToSession(client);
        } else {
            outcome_->next = PickerOutcome::Next::pickAddress;
            // Copied into the shared outcome, as this widget may be gone when show() opens the
            // address sheet.
            outcome_->client = client;
        }
        finishSheetOf(this);
    }

    QPointer<QWidget> page_;
    qint64 typeFilter_;
    // Shared with the coroutine in show(), which reads it after the sheet has closed.
    std::shared_ptr<PickerOutcome> outcome_;
    QPointer<QWidget> root_;
    // Initialised after the filter and the outcome, in declaration order. Its callback is
    // renderResults(), so each change of the list redraws the results.
    Watch<ClientList> list_;
    QLineEdit* search_ = nullptr;
    QStackedWidget* results_ = nullptr;
    QWidget* spinnerPage_ = nullptr;
    QLabel* empty_ = nullptr;
    ListErrorView* error_ = nullptr;
    QWidget* tilesPage_ = nullptr;
    QWidget* tiles_ = nullptr;
    QVBoxLayout* tilesLayout_ = nullptr;
};

// The address sheet of a client with two or more addresses.
QWidget* addressPickerContent(const ClientModel& client) {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("addressPickerSheet"));
    auto* title = new QLabel(QStringLiteral("Select Address"), content);
    title->setObjectName(QStringLiteral("addressPickerTitle"));
    title->setFont(AppFonts::font(Typeface::nunitoSans, 20, 700));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 4, 16, 16);
    column->setSpacing(8);
    column->addWidget(title);
    for (const ClientAddressModel& address : client.addresses) {
        auto* subtitle = new ClampedLabel(2);
        subtitle->setText(address.fullAddress());
        TapTile* row = listTile(
            QStringLiteral("addressPickerRow"),
            glyphLabel(OrderGlyph::locationPin, 24, colors.primary, content), address.addressLabel(),
            subtitle,
            [content, client, id = address.id] {
                session().applyClientToSession(client, id);
                finishSheetOf(content);
            },
            content);
        column->addWidget(row);
    }
    return content;
}

} // namespace

// No addresses gives "Company", one gives "Company · 1 address", three give "Company · 3
// addresses". Any type that is not personal reads as a company.
QString ClientPickerSheet::subtitleOf(const ClientModel& client) {
    QString subtitle =
        client.clientType() == ClientType::personal ? QStringLiteral("Personal") : QStringLiteral("Company");
    const qsizetype count = client.addresses.size();
    if (count > 0) {
        subtitle += QStringLiteral(" · %1 %2")
                        .arg(count)
                        .arg(count == 1 ? QStringLiteral("address") : QStringLiteral("addresses"));
    }
    return subtitle;
}

QCoro::Task<> ClientPickerSheet::show(QWidget* context) {
    // Guards against the page being destroyed while the coroutine waits; the bare pointer must not
    // be used after an await.
    QPointer<QWidget> page(context);
    RootWindow* root = RootWindow::of(context);
    if (!root) {
        co_return;
    }
    // Watched while the sheets are open, so the session is there when a client is applied.
    Watch<RukOrderSession> watched(ProviderContainer::instance(), rukOrderSessionProvider);
    // Without a loaded session the filter is 0, which shows clients of all types and no chip.
    const qint64 typeFilter = watched->state().hasValue() ? watched->state().value().orderTypeId : 0;
    auto outcome = std::make_shared<PickerOutcome>();
    auto* content = new ClientPickerContent(page, typeFilter, outcome, root);
    // Started after the content is made, so its watch on the list is already in place when the
    // state changes.
    spawn(clientList().loadInitial({}, typeFilter));
    BottomSheetOptions spec;
    spec.content = content;
    spec.growToFullHeight = true;
    // The task is kept rather than awaited at once, so that the focus and the second load can be
    // set up while the sheet is open.
    auto shown = root->dialogs().showModalBottomSheet(std::move(spec));
    content->setFocus();
    // Once more after the sheet's first frame, as the sheet's own first load.
    QTimer::singleShot(0, content, [page, typeFilter] {
        if (page) {
            spawn(clientList().loadInitial({}, typeFilter));
        }
    });
    co_await std::move(shown);
    // The follow-up sheets need the page as their context, so nothing more is opened once it is
    // gone.
    if (!page) {
        co_return;
    }
    if (outcome->next == PickerOutcome::Next::enterManually) {
        auto form = OrderInfoForms::showCustomerInfo(page);
        co_await std::move(form);
    } else if (outcome->next == PickerOutcome::Next::pickAddress) {
        auto addresses = _showAddressPicker(page, outcome->client);
        co_await std::move(addresses);
    }
}

// Takes the client by value so that the coroutine frame owns it for as long as the sheet is open.
QCoro::Task<> ClientPickerSheet::_showAddressPicker(QWidget* context, ClientModel client) {
    RootWindow* root = RootWindow::of(context);
    if (!root) {
        co_return;
    }
    // Held until the sheet closes, as in show(), because a tapped address is applied to the
    // session from inside the sheet.
    Watch<RukOrderSession> watched(ProviderContainer::instance(), rukOrderSessionProvider);
    BottomSheetOptions spec;
    spec.content = addressPickerContent(client);
    spec.growToFullHeight = true;
    auto shown = root->dialogs().showModalBottomSheet(std::move(spec));
    co_await std::move(shown);
}

} // namespace qv
