/*
 * Covers the root window with a centred box that shows either a spinner or an error cross, with
 * optional text. Both kinds go through present(), which may also replace a message already on
 * screen, and dismiss() undoes it. mode_ records what is showing, and the style decides whether
 * the overlay blocks input.
 */
#include "widgets/notices/loading_overlay.h"

#include "widgets/navigation/modal_focus_scope.h"
#include "widgets/notices/notice_icon.h"
#include "widgets/notices/spinner.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

LoadingOverlay::LoadingOverlay(QWidget* root)
    : QWidget(root)
    , style_(LoadingOverlayStyle::current())
    , box_(new QWidget(this))
    , spinner_(new Spinner(style_.foreground, 40, box_))
    , cross_(new NoticeIcon(NoticeIcon::Shape::cross, style_.foreground, 40, box_))
    , label_(new QLabel(box_)) {
    setObjectName(QStringLiteral("loadingOverlay"));
    // When the style allows interaction, clicks pass through to the window and present() creates
    // no focus scope.
    setAttribute(Qt::WA_TransparentForMouseEvents, style_.userInteractions);
    setFocusPolicy(Qt::StrongFocus);
    box_->setObjectName(QStringLiteral("loadingOverlayBox"));
    label_->setObjectName(QStringLiteral("loadingOverlayText"));
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignCenter);
    QPalette pal = label_->palette();
    pal.setColor(QPalette::WindowText, style_.foreground);
    label_->setPalette(pal);
    auto* column = new QVBoxLayout(box_);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(spinner_, 0, Qt::AlignHCenter);
    column->addWidget(cross_, 0, Qt::AlignHCenter);
    column->addWidget(label_);
    root->installEventFilter(this);
    hide();
}

LoadingOverlay::~LoadingOverlay() = default;

QString LoadingOverlay::text() const {
    return label_->text();
}

void LoadingOverlay::show(const QString& text, Mask mask) {
    present(Mode::busy, text, mask);
}

void LoadingOverlay::showError(const QString& text) {
    present(Mode::error, text, Mask::clear);
    // Started after present(), which stops the timer.
    errorTimer_.start(std::chrono::milliseconds(style_.errorDisplayMs));
}

void LoadingOverlay::present(Mode mode, const QString& text, Mask mask) {
    // A countdown left from an earlier error must not run on into the new message.
    errorTimer_.stop();
    mode_ = mode;
    mask_ = mask;
    label_->setText(text);
    label_->setVisible(!text.isEmpty());
    spinner_->setVisible(mode == Mode::busy);
    cross_->setVisible(mode == Mode::error);
    setGeometry(parentWidget()->rect());
    // The text and visibility must be settled first, as hidden parts take no room in the layout;
    // centring then needs the final size. In an 800 by 600 window, a 120 by 100 box lands at 340,
    // 250.
    box_->adjustSize();
    box_->move((width() - box_->width()) / 2, (height() - box_->height()) / 2);
    // Qualified because the overlay's own show() takes a text and a mask and hides the inherited
    // one.
    QWidget::show();
    raise();
    if (!style_.userInteractions && !keyboard_) {
        keyboard_ = std::make_unique<ModalFocusScope>(this);
    }
    // Needed when the overlay was already visible, as its mask may have changed.
    update();
    emit shown();
}

void LoadingOverlay::dismiss() {
    errorTimer_.stop();
    // Repeated calls emit nothing, so several shown signals in a row may be followed by a single
    // dismissed.
    if (mode_ == Mode::hidden) {
        return;
    }
    mode_ = Mode::hidden;
    hide();
    keyboard_.reset();
    emit dismissed();
}

void LoadingOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (mask_ == Mask::black) {
        p.fillRect(rect(), style_.darkMask);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(style_.boxColor);
    // The overlay paints the rounded background itself, behind box_, whose children then draw on
    // top.
    p.drawRoundedRect(box_->geometry(), 5, 5);
}

void LoadingOverlay::keyPressEvent(QKeyEvent* event) {
    // Nothing under the overlay hears a key, the back key included.
    event->accept();
}

bool LoadingOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && mode_ != Mode::hidden) {
        setGeometry(parentWidget()->rect());
        box_->move((width() - box_->width()) / 2, (height() - box_->height()) / 2);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qv
