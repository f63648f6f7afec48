/*
 * Builds the widgets for all states once and then switches between them by visibility. setStatus
 * is the single way to change state: it shows or hides the parts, sets the text, recolours through
 * applyLook and hides the whole banner on success. A theme change runs applyLook alone, since only
 * colours depend on it. The strip's background is drawn in paintEvent, and a click on "Settings"
 * is passed on as settingsRequested.
 */
#include "features/auth/presentation/connection_banner.h"

#include "features/auth/presentation/sign_in_icons.h"
#include "features/auth/presentation/sign_in_style.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

ConnectionBanner::ConnectionBanner(QWidget* parent)
    : QWidget(parent)
    , progress_(new QProgressBar(this))
    , strip_(new QWidget(this))
    , icon_(new QLabel(strip_))
    , spinner_(new Spinner(AppTheme::current().colors.primary, 16, strip_))
    , text_(new QLabel(strip_))
    , settings_(new QPushButton(QStringLiteral("Settings"), strip_)) {
    setObjectName(QStringLiteral("connectionBanner"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // An equal minimum and maximum of 0 makes QProgressBar run as a busy indicator with no
    // percentage.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(2);
    column->addWidget(progress_);
    column->addWidget(strip_);

    auto* row = new QHBoxLayout(strip_);
    row->setContentsMargins(16, 8, 12, 8);
    row->setSpacing(10);
    row->addWidget(icon_);
    row->addWidget(spinner_);
    text_->setObjectName(QStringLiteral("connectionBannerText"));
    text_->setFont(AppFonts::font(Typeface::nunitoSans, 13, 600));
    row->addWidget(text_, 1);
    settings_->setObjectName(QStringLiteral("bannerSettingsButton"));
    settings_->setCursor(Qt::PointingHandCursor);
    row->addWidget(settings_);
    connect(settings_, &QPushButton::clicked, this, &ConnectionBanner::settingsRequested);
    // Brings the parts into line with the initial status; until then the icon and "Settings" would
    // count as shown beside the spinner.
    setStatus(Status::checking);
    followTheme(this, [this] { applyLook(); });
}

// Depends on both the theme and status_, so it has to run after a change of either.
void ConnectionBanner::applyLook() {
    const AppColorScheme& c = AppTheme::current().colors;
    // The track colour is written as HexArgb because the plain name() drops the alpha and would
    // make it opaque.
    progress_->setStyleSheet(
        QStringLiteral("QProgressBar { border: none; background: %1; }"
                       "QProgressBar::chunk { background: %2; }")
            .arg(signin::withAlpha(c.primary, 0.2).name(QColor::HexArgb), c.primary.name()));
    spinner_->setColor(c.primary);
    icon_->setPixmap(signInPixmap(SignInIcon::wifiOff, 18, c.onErrorContainer));
    settings_->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: %1; min-height: 24px;"
                       " padding: 0 8px; font-weight: 700; }")
            .arg(c.onErrorContainer.name()));
    QPalette palette = text_->palette();
    palette.setColor(QPalette::WindowText, status_ == Status::checking ? c.onSurface : c.onErrorContainer);
    text_->setPalette(palette);
    // The strip's background comes from paintEvent, which needs a repaint to pick up the new
    // colours.
    update();
}

void ConnectionBanner::setStatus(Status status) {
    status_ = status;
    const bool checking = status == Status::checking;
    progress_->setVisible(checking);
    spinner_->setVisible(checking);
    icon_->setVisible(status == Status::error);
    settings_->setVisible(status == Status::error);
    text_->setText(checking ? QStringLiteral("Verifying server connection\u2026")
                            : QStringLiteral("Unable to reach server."));
    // Must follow the assignment of status_, from which the text colour is chosen.
    applyLook();
    setVisible(status != Status::ok);
}

QString ConnectionBanner::text() const {
    // After a success the hidden label still holds the failure text, so a hidden banner reports
    // empty text. isHidden looks at the banner's own state, so the text is also available before
    // the window is shown.
    return isHidden() ? QString() : text_->text();
}

int ConnectionBanner::preferredHeight() const {
    // Layouts leave hidden widgets out, so the height varies with the status: the failed state has
    // no progress bar.
    return sizeHint().height();
}

void ConnectionBanner::paintEvent(QPaintEvent*) {
    const AppColorScheme& c = AppTheme::current().colors;
    QPainter p(this);
    // Fills only the strip's rectangle, leaving the progress bar's track to its style sheet.
    const QRect area = strip_->geometry();
    p.fillRect(area, status_ == Status::error ? c.errorContainer : signin::withAlpha(c.surface, 0.9));
}

} // namespace qv
