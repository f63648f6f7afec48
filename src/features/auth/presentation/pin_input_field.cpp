/*
 * Draws a row of masked cells and collects a short code from the keyboard or clipboard. Typed and
 * pasted text goes through append, setText filters its own input, and both end in change(), the
 * one place that alters text_. change() repaints, emits changed and, for typed input that fills
 * the last cell, completed. paintEvent derives the whole picture from text_, error_, the focus and
 * the running animation, so whatever affects one of these has to call update().
 */
#include "features/auth/presentation/pin_input_field.h"

#include "features/auth/presentation/sign_in_style.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>

namespace qv {

PinInputField::PinInputField(int length, QWidget* parent)
    : QWidget(parent)
    , length_(length) {
    setObjectName(QStringLiteral("pinInput"));
    setFocusPolicy(Qt::StrongFocus);
    // With input methods off, characters arrive as plain key events, which is what keyPressEvent
    // handles.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setInputMethodHints(Qt::ImhDigitsOnly);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pop_.setDuration(180);
    pop_.setStartValue(0.4);
    pop_.setEndValue(1.0);
    // OutBack runs slightly past the end value before settling, so the dot grows from 0.4 to a
    // little over 1.0 and back.
    pop_.setEasingCurve(QEasingCurve::OutBack);
    connect(&pop_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

bool PinInputField::isAccepted(QChar c) {
    // Compares with ASCII digits on purpose of range: digits of other scripts, which
    // QChar::isDigit() would take, are refused.
    return (c >= u'0' && c <= u'9') || c == u'.';
}

QSize PinInputField::sizeHint() const {
    // For four cells: 4 * 62 + 3 * 12 = 284 wide and 62 + 24 = 86 high. The error line is always
    // included, so an error appearing does not move the layout.
    return {length_ * kCellSize + (length_ - 1) * kCellGap, kCellSize + kErrorLine};
}

void PinInputField::setText(const QString& text) {
    QString kept;
    for (QChar c : text) {
        if (isAccepted(c) && kept.size() < length_) {
            kept += c;
        }
    }
    // Not typed, so there is no animation and no completed even when the text fills every cell;
    // setting a PIN from code does not start a sign-in. changed is still emitted.
    change(kept, false);
}

void PinInputField::setErrorText(const QString& text) {
    if (error_ != text) {
        error_ = text;
        update();
    }
}

void PinInputField::change(const QString& text, bool typed) {
    // Typing into full cells ends here, so completed is not sent again for the same text; a
    // character has to be removed first.
    if (text == text_) {
        return;
    }
    const bool grew = text.size() > text_.size();
    text_ = text;
    if (grew && typed) {
        pop_.stop();
        pop_.start();
    }
    update();
    // text_ is already set when the signals go out, so receivers can read text(). changed comes
    // first, then completed.
    emit changed(text_);
    if (typed && grew && text_.size() == length_) {
        emit completed(text_);
    }
}

void PinInputField::append(const QString& typed) {
    QString next = text_;
    // Unaccepted characters are dropped and the rest is kept until the cells are full: pasting
    // "12-345" into four empty cells gives "1234" and a single completed.
    for (QChar c : typed) {
        if (isAccepted(c) && next.size() < length_) {
            next += c;
        }
    }
    change(next, true);
}

void PinInputField::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        append(QApplication::clipboard()->text());
        return;
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // There is no cursor inside the code, so both keys remove the last character. With no
        // text, left(-1) returns the empty string and change() does nothing.
        change(text_.left(text_.size() - 1), true);
        return;
    }
    // These keys and those without text, such as the arrows, go to the base class, which lets the
    // parent handle them. Other keys are consumed, even if append drops their character.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Escape ||
        event->text().isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    append(event->text());
}

void PinInputField::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The marker of the next cell depends on the focus, so gaining or losing it needs a repaint.
    update();
}

void PinInputField::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void PinInputField::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void PinInputField::paintEvent(QPaintEvent*) {
    const AppTheme& theme = AppTheme::current();
    const AppColorScheme& c = theme.colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool focused = hasFocus();
    const bool failed = !error_.isEmpty();
    const int left = (width() - (length_ * kCellSize + (length_ - 1) * kCellGap)) / 2;
    for (int i = 0; i < length_; ++i) {
        // The inset of 1 leaves room for the outer half of the widest border, which is 2. The
        // cells start 62 + 12 = 74 apart.
        const QRectF cell(left + i * (kCellSize + kCellGap) + 1, 1, kCellSize - 2, kCellSize - 2);
        const bool filled = i < text_.size();
        const bool next = focused && i == text_.size();
        QColor fill = filled ? signin::withAlpha(c.primary, 0.08) : theme.input.fill;
        QColor border = theme.input.border;
        qreal borderWidth = 1.2;
        // The order sets the priority: an error colours every cell, then comes the next empty
        // cell, then the filled ones.
        if (failed) {
            fill = signin::withAlpha(c.error, 0.08);
            border = c.error;
            borderWidth = 2;
        } else if (next) {
            border = c.primary;
            borderWidth = 2;
        } else if (filled) {
            border = signin::withAlpha(c.primary, 0.6);
        }
        p.setPen(QPen(border, borderWidth));
        p.setBrush(fill);
        p.drawRoundedRect(cell, 14, 14);
        if (filled) {
            // Only the last character is scaled while the animation runs; after a paste the
            // earlier dots appear at full size, radius 7.
            const bool newest = i == text_.size() - 1 && pop_.state() == QAbstractAnimation::Running;
            const qreal scale = newest ? pop_.currentValue().toReal() : 1.0;
            const qreal r = 7 * scale;
            p.setPen(Qt::NoPen);
            p.setBrush(failed ? c.error : c.onSurface);
            p.drawEllipse(cell.center(), r, r);
        } else if (next) {
            p.setPen(Qt::NoPen);
            p.setBrush(c.primary);
            p.drawRoundedRect(QRectF(cell.center().x() - 10, cell.bottom() - 16, 20, 3), 1.5, 1.5);
        }
    }
    const QString shown = shownErrorText();
    if (!shown.isEmpty()) {
        p.setPen(c.error);
        p.setFont(AppFonts::font(Typeface::nunitoSans, 13, 600));
        p.drawText(QRect(0, kCellSize, width(), kErrorLine), Qt::AlignCenter, shown);
    }
}

} // namespace qv
