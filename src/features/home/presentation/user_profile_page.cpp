/*
 * Shows the signed-in user's name, employee ID and role under an avatar, with a back button that
 * leads to the home page. The constructor reads CCommon::currentUser once and copies the values
 * into the widgets, so an open page does not follow later changes. The avatar is likewise painted
 * once, with the primary colour and pixel ratio of that moment. Navigation goes through the shared
 * drawer selection, as it does for the module cards.
 */
#include "features/home/presentation/user_profile_page.h"

#include "core/async/spawn.h"
#include "core/utils/ccommon.h"
#include "features/home/menu/menu_icon.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/home/presentation/home_page.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/display_field.h"
#include "widgets/elements/plain_label.h"
#include "widgets/theme/app_assets.h"
#include "widgets/theme/app_theme.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kAvatarRadius = 48;
constexpr int kRing = 3;

// The picture in a circle of radius 48 inside a primary ring 3 wide.
QPixmap avatarPixmap(qreal dpr) {
    // Has to precede the load of the ":/" picture below, which comes from the application's
    // resources.
    ensureAppAssets();
    // 2 * (48 + 3) = 102 logical pixels, so at a ratio of 1.5 the pixmap is 153 pixels wide.
    const int side = 2 * (kAvatarRadius + kRing);
    QPixmap avatar(qRound(side * dpr), qRound(side * dpr));
    avatar.setDevicePixelRatio(dpr);
    avatar.fill(Qt::transparent);
    QPainter painter(&avatar);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::current().colors.primary);
    // Fills the whole disc with the ring colour; the picture then covers all but the outer 3
    // pixels. If the picture cannot be loaded, the plain disc remains.
    painter.drawEllipse(QRectF(0, 0, side, side));
    const QRectF inner(kRing, kRing, 2 * kAvatarRadius, 2 * kAvatarRadius);
    QPainterPath clip;
    clip.addEllipse(inner);
    painter.setClipPath(clip);
    const QImage picture(QStringLiteral(":/assets/images/imgbg.jpg"));
    if (!picture.isNull()) {
        // Scales until the shorter side fills the circle, keeping the proportions. A 400 by 200
        // picture becomes 192 by 96 and is drawn from x = 51 - 96 = -45, with the clip cutting off
        // what lies outside the circle.
        const QSize scaled = picture.size().scaled(inner.size().toSize(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(inner.center().x() - scaled.width() / 2.0,
                            inner.center().y() - scaled.height() / 2.0, scaled.width(), scaled.height());
        painter.drawImage(target, picture);
    }
    return avatar;
}

} // namespace

UserProfilePage::UserProfilePage(QWidget* parent)
    : QWidget(parent)
    , back_(new QToolButton) {
    setObjectName(QStringLiteral("userProfilePage"));
    back_->setObjectName(QStringLiteral("profileBackButton"));
    back_->setIcon(QIcon(glyphPixmap(MenuGlyph::arrowBack, 24, Qt::white, devicePixelRatioF())));
    back_->setAutoRaise(true);
    back_->setToolTip(QStringLiteral("Back"));
    // The lambda captures nothing, so the move it starts does not depend on this page; passing the
    // page as context ends the connection when the page is destroyed.
    connect(back_, &QToolButton::clicked, this,
            [] { spawn(selectedAppDrawerMenu().moveToWidget(HomePage::descriptor())); });

    // Without a current user a default UserInfoModel stands in, so the page can still be built.
    const UserInfoModel user = CCommon::currentUser.value_or(UserInfoModel{});
    const QString fullName = user.FirstName + QLatin1Char(' ') + user.LastName;
    heading_ = fullName;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBarSubPage(QStringLiteral("Account"), QStringLiteral("My Profile"),
                                        {back_, {}, nullptr}, this));

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget;
    auto* items = new QVBoxLayout(body);
    items->setContentsMargins(20, 20, 20, 20);
    items->setSpacing(16);
    auto* avatar = new QLabel(body);
    avatar->setObjectName(QStringLiteral("profileAvatar"));
    avatar->setPixmap(avatarPixmap(devicePixelRatioF()));
    items->addWidget(avatar, 0, Qt::AlignHCenter);
    auto* name = new PlainLabel(fullName, body);
    name->setObjectName(QStringLiteral("profileHeading"));
    QFont f = name->font();
    f.setBold(true);
    f.setPixelSize(22);
    name->setFont(f);
    items->addWidget(name, 0, Qt::AlignHCenter);
    items->addWidget(new DisplayField(QStringLiteral("Full Name"), {fullName}, body));
    items->addWidget(new DisplayField(QStringLiteral("Employee ID"), {user.EmployeeID}, body));
    items->addWidget(new DisplayField(QStringLiteral("Profile / Role"), {user.ProfileCode}, body));
    // Takes up spare height so that the fields stay together at the top of a tall window.
    items->addStretch(1);
    // The scroll area takes ownership of the body, which was created without a parent.
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
}

PageDescriptor UserProfilePage::descriptor() {
    return PageDescriptor(PageKinds::UserProfilePage, {},
                          [](const PageDescriptor&) { return std::make_unique<UserProfilePage>(); });
}

QString UserProfilePage::heading() const {
    return heading_;
}

QList<DisplayField*> UserProfilePage::fields() const {
    // The search is recursive, which it must be because the fields are children of the scrolled
    // body, not of the page. They come in creation order: full name, employee ID, role.
    return findChildren<DisplayField*>();
}

} // namespace qv
