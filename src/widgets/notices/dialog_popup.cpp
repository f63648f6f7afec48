#include "widgets/notices/dialog_popup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {
constexpr int kCardMinWidth = 280;
constexpr int kCardMaxWidth = 560;
constexpr int kOutsideMargin = 40;
} // namespace

DialogPopup::DialogPopup(DialogOptions spec, QWidget* root, Navigator* navigator)
    : ModalPopup(spec.routeName, root, navigator)
    , title_(spec.title)
    , message_(spec.message) {
    setObjectName(QStringLiteral("dialogPopup"));
    setBarrierDismissible(spec.barrierDismissible);
    card_ = new QWidget(this);
    card_->setObjectName(QStringLiteral("dialogCard"));
    card_->setAttribute(Qt::WA_StyledBackground);
    card_->setStyleSheet(QStringLiteral("#dialogCard { background: palette(window); border-radius: 28px; }"));
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(16);
    if (!title_.isEmpty()) {
        auto* title = new QLabel(title_, card_);
        title->setObjectName(QStringLiteral("dialogTitle"));
        title->setTextFormat(Qt::PlainText);
        title->setWordWrap(true);
        QFont f = title->font();
        f.setPointSizeF(f.pointSizeF() * 1.5);
        title->setFont(f);
        column->addWidget(title);
    }
    if (spec.content) {
        content_ = spec.content;
        content_->setParent(card_);
        column->addWidget(content_);
    } else if (!message_.isEmpty()) {
        auto* message = new QLabel(message_, card_);
        message->setObjectName(QStringLiteral("dialogMessage"));
        message->setTextFormat(Qt::PlainText);
        message->setWordWrap(true);
        column->addWidget(message);
    }
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (const DialogAction& action : spec.actions) {
        auto* button = new QPushButton(action.label, card_);
        button->setObjectName(QStringLiteral("dialogAction"));
        button->setFlat(true);
        row->addWidget(button);
        buttons_ << button;
        connect(button, &QPushButton::clicked, this,
                [this, answer = action.answer] { finish(answer ? answer() : std::nullopt); });
    }
    column->addLayout(row);
    layoutPanel();
    show();
    raise();
    setFocus();
}

QStringList DialogPopup::actionLabels() const {
    QStringList labels;
    for (const QPushButton* b : buttons_) {
        labels << b->text();
    }
    return labels;
}

QPushButton* DialogPopup::actionButton(const QString& label) const {
    for (QPushButton* b : buttons_) {
        if (b->text() == label) {
            return b;
        }
    }
    return nullptr;
}

bool DialogPopup::press(const QString& label) {
    QPushButton* button = actionButton(label);
    if (!button || !button->isEnabled()) {
        return false;
    }
    button->click();
    return true;
}

QRect DialogPopup::panelGeometry() const {
    const int available = std::max(kCardMinWidth, width() - 2 * kOutsideMargin);
    const int w = std::clamp(card_->sizeHint().width(), std::min(kCardMinWidth, available),
                             std::min(kCardMaxWidth, available));
    const int h =
        std::min(card_->heightForWidth(w) > 0 ? card_->heightForWidth(w) : card_->sizeHint().height(),
                 height() - 2 * kOutsideMargin);
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

} // namespace qv
