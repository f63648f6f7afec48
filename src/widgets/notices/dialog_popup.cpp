#include "widgets/notices/dialog_popup.h"

#include "core/async/spawn.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"
#include "widgets/theme/own_look.h"
#include "widgets/theme/theme_kind.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {
constexpr int kCardMinWidth = 280;
constexpr int kCardMaxWidth = 560;
constexpr int kOutsideMargin = 40;
// What the card keeps of a scrolling part when the window is low.
constexpr int kLeastScrollHeight = 48;

// A dialog's message or content, scrolling when the window is too low for it. Otherwise it asks for
// just what its widget asks for, so a dialog that fits looks as it would without it.
class DialogScroll : public QScrollArea {
public:
    DialogScroll(QWidget* content, QWidget* parent)
        : QScrollArea(parent) {
        setObjectName(QStringLiteral("dialogScroll"));
        // Its fields are the Tab stops, not the area that holds them.
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const bool filled = content->autoFillBackground();
        setWidget(content);
        content->setAutoFillBackground(filled);
        viewport()->setAutoFillBackground(false);
        content->installEventFilter(this);
    }

    // What a layout would give the content itself, its own fixed or least sizes included.
    QSize sizeHint() const override { return QWidgetItem(widget()).sizeHint(); }
    QSize minimumSizeHint() const override {
        const QSize least = QWidgetItem(widget()).minimumSize();
        return {least.width(), std::min(least.height(), kLeastScrollHeight)};
    }
    bool hasHeightForWidth() const override { return widget()->hasHeightForWidth(); }
    int heightForWidth(int width) const override {
        const int frame = 2 * frameWidth();
        return contentHeightFor(width - frame) + frame;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Content that grows or shrinks tells the card through this part's own geometry.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            followRoom();
        }
        return QScrollArea::eventFilter(watched, event);
    }
    void resizeEvent(QResizeEvent* event) override {
        followRoom();
        QScrollArea::resizeEvent(event);
    }

private:
    // What the content needs at that width, its own least height included.
    int contentHeightFor(int width) const {
        const QWidgetItem item(widget());
        return std::max(item.hasHeightForWidth() ? item.heightForWidth(width) : item.sizeHint().height(),
                        item.minimumSize().height());
    }
    // A scroll bar only when the content is higher than the room: shown, it would narrow the content
    // into more lines than the room was measured for.
    void followRoom() {
        const QSize room = maximumViewportSize();
        setVerticalScrollBarPolicy(contentHeightFor(room.width()) <= room.height() ? Qt::ScrollBarAlwaysOff
                                                                                   : Qt::ScrollBarAsNeeded);
    }
};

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
    const int radius = spec.fillCard ? 12 : 28;
    followThemeStyleSheet(card_, [radius](const AppTheme& t) {
        return QStringLiteral("#dialogCard { background: %1; border-radius: %2px; }")
            .arg(t.colors.surface.name())
            .arg(radius);
    });
    auto* column = new QVBoxLayout(card_);
    if (spec.fillCard) {
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
    } else {
        column->setContentsMargins(24, 24, 24, 16);
        column->setSpacing(16);
    }
    if (!title_.isEmpty()) {
        auto* title = new QLabel(title_, card_);
        title->setObjectName(QStringLiteral("dialogTitle"));
        title->setTextFormat(Qt::PlainText);
        title->setWordWrap(true);
        title->setFont(AppTheme::current().text.headlineSmall.font);
        column->addWidget(title);
    }
    if (spec.content) {
        content_ = spec.content;
        column->addWidget(new DialogScroll(content_, card_), 1);
    } else if (!message_.isEmpty()) {
        auto* message = new QLabel(message_);
        message->setObjectName(QStringLiteral("dialogMessage"));
        message->setTextFormat(Qt::PlainText);
        message->setWordWrap(true);
        column->addWidget(new DialogScroll(message, card_), 1);
    }
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (const DialogAction& action : spec.actions) {
        auto* button = new QPushButton(action.label, card_);
        button->setObjectName(QStringLiteral("dialogAction"));
        if (action.color.isValid()) {
            // A coloured action is its label only, in its colour on the card.
            setThemeKind(button, ThemeKind::textButton);
            setOwnLook(button, [color = action.color](const AppTheme&) { return OwnLook{.text = color}; });
        }
        row->addWidget(button);
        buttons_ << button;
        if (action.confirms) {
            confirming_ = button;
        }
        connect(button, &QPushButton::clicked, this, [this, answer = action.answer, work = action.work] {
            if (work) {
                spawn(finishAfter(this, work));
            } else {
                finish(answer ? answer() : std::nullopt);
            }
        });
    }
    column->addLayout(row);
    // Content that grows or shrinks while open (a message shown, a part swapped) resizes the card.
    card_->installEventFilter(this);
    layoutPanel();
    show();
    raise();
    setFocus();
}

QCoro::Task<> DialogPopup::finishAfter(QPointer<DialogPopup> self,
                                       std::function<QCoro::Task<std::optional<QVariant>>()> work) {
    for (QPushButton* b : self->buttons_) {
        b->setEnabled(false);
    }
    self->setBarrierDismissible(false);
    std::optional<QVariant> answer = co_await work();
    if (self) {
        self->finish(std::move(answer));
    }
}

void DialogPopup::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || buttons_.isEmpty()) {
        ModalPopup::keyPressEvent(event);
        return;
    }
    event->accept();
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    QPushButton* target = buttons_.contains(focused) ? focused : confirming_;
    if (target && target->isEnabled()) {
        target->click();
    }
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
    // Within the window less its margins unless the content itself needs more; what does not fit
    // in height scrolls inside the card.
    const int roomWidth = std::max(1, width() - 2 * kOutsideMargin);
    const int roomHeight = std::max(1, height() - 2 * kOutsideMargin);
    // Content that needs more than the standard width (a dialog sized from the window itself) gets
    // it, as far as the window allows.
    const int widest =
        std::max(std::min(kCardMaxWidth, roomWidth), std::min(card_->minimumSizeHint().width(), width()));
    const int w = std::clamp(card_->sizeHint().width(), std::min(kCardMinWidth, roomWidth), widest);
    const int h = std::min(
        card_->heightForWidth(w) > 0 ? card_->heightForWidth(w) : card_->sizeHint().height(), roomHeight);
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

} // namespace qv
