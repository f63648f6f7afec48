#include "widgets/lists/list_error_view.h"

#include "widgets/elements/plain_label.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

ListErrorView::ListErrorView(const QString& name, QWidget* parent)
    : QWidget(parent)
    , text_(new PlainLabel(kFallbackMessage, this))
    , retry_(new QPushButton(kRetryText, this)) {
    setObjectName(name);
    const AppColorScheme& c = AppTheme::current().colors;
    text_->setObjectName(name + QStringLiteral("Text"));
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    text_->setFont(AppFonts::font(Typeface::nunitoSans, 16, 600));
    QPalette palette = text_->palette();
    palette.setColor(QPalette::WindowText, c.error);
    text_->setPalette(palette);
    retry_->setObjectName(name + QStringLiteral("Retry"));
    retry_->setCursor(Qt::PointingHandCursor);
    retry_->setFont(AppFonts::font(Typeface::nunitoSans, 14, 700));
    retry_->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px;"
                       " padding: 8px 18px; }"
                       "QPushButton:focus { border: 2px solid %3; }")
            .arg(c.primary.name(), c.onPrimary.name(), c.onSurface.name()));
    connect(retry_, &QPushButton::clicked, this, &ListErrorView::retryRequested);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addStretch(1);
    column->addWidget(text_);
    column->addWidget(retry_, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void ListErrorView::setMessage(const QString& reason) {
    text_->setText(reason.trimmed().isEmpty() ? kFallbackMessage : reason);
}

QString ListErrorView::message() const {
    return text_->text();
}

void showReadFailure(QWidget* page, const QString& reason) {
    CCNotifiers(page).showErrorMessage(reason.trimmed().isEmpty() ? kReadFailedMessage : reason);
}

} // namespace qv
