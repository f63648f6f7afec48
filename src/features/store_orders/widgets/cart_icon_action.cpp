/*
 * Draws a cart button with a count badge over its icon, and a variant whose count follows the
 * order session. The plain button shows whatever text it is given and places the badge again after
 * each change of text or size. The session variant watches the session, turns its state into a
 * line count and passes that on only when something changed.
 */
#include "features/store_orders/widgets/cart_icon_action.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/orders/widgets/order_glyphs.h"
#include "widgets/theme/app_fonts.h"

#include <QLabel>

namespace qv {

CartIconAction::CartIconAction(QString count, std::function<void()> onPressed, int countSize, QWidget* parent)
    : QToolButton(parent)
    , badge_(new QLabel(this)) {
    setObjectName(QStringLiteral("cartIconAction"));
    setIcon(orderGlyphIcon(OrderGlyph::cart, 26, Qt::white));
    setIconSize(QSize(26, 26));
    setAutoRaise(true);
    setFixedSize(48, 44);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Cart"));
    badge_->setObjectName(QStringLiteral("cartBadge"));
    badge_->setTextFormat(Qt::PlainText);
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setFont(AppFonts::font(Typeface::nunitoSans, countSize, 700));
    badge_->setStyleSheet(QStringLiteral("QLabel { background: #E53935; color: white; border-radius: 6px; padding: 0 4px; }"));
    // The badge covers part of the button, so clicks on it must fall through to the button below.
    badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QToolButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed) {
            onPressed();
        }
    });
    setCount(count);
}

void CartIconAction::setCount(const QString& count) {
    badge_->setText(count);
    placeBadge();
}

QString CartIconAction::count() const { return badge_->text(); }

void CartIconAction::resizeEvent(QResizeEvent* event) {
    QToolButton::resizeEvent(event);
    placeBadge();
}

// The badge is sized to its text first, because its position is measured from the right edge. It
// is at least 18 wide, so in the 48 wide button a single digit sits at x = 48 - 18 - 2 = 28.
void CartIconAction::placeBadge() {
    badge_->adjustSize();
    badge_->resize(std::max(badge_->width(), 18), badge_->height());
    badge_->move(width() - badge_->width() - 2, 2);
    badge_->raise();
}

// Counts cart lines, not quantities: one product with quantity 5 gives "1". A session that failed
// or has no value yet gives "0", and the error is tested first so that value() is read only from a
// good state.
QString cartLineCount(const AsyncValue<RukOrderModel>& session) {
    if (session.hasError() || !session.hasValue()) {
        return QStringLiteral("0");
    }
    return QString::number(session.value().products.size());
}

SessionCartButton::SessionCartButton(int countSize, QWidget* parent)
    : CartIconAction(
          QStringLiteral("0"),
          [] { spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(PageKinds::StoreOrderAddNew))); }, countSize,
          parent)
    , session_(ProviderContainer::instance(), rukOrderSessionProvider, this, [this] { follow(); }) {
    // The new-order page has nothing for a user who may order for no one. Only ever hidden here: a
    // button without a parent yet would open as a window of its own.
    if (!OrderRights::current().any()) {
        hide();
    }
    // Called once directly, so that a session which already holds lines is counted from the start.
    follow();
}

void SessionCartButton::follow() {
    const AsyncValue<RukOrderModel>& state = session_->state();
    const QString text = cartLineCount(state);
    QList<RUKStoreProductModel> lines = state.hasValue() && !state.hasError() ? state.value().products
                                                                              : QList<RUKStoreProductModel>{};
    // Changes of the order that leave the cart alone, such as a new ship date, end here. The text
    // is compared as well, since setCount can change it without touching lines_.
    if (lines == lines_ && text == count()) {
        return;
    }
    lines_ = std::move(lines);
    setCount(text);
}

} // namespace qv
