/*
 * Builds the view for a failed read and measures, wraps and paints the failure's text. The view
 * loads nothing itself: its button emits retryRequested and the owner does the rest. MessageLines
 * finds its lines in one helper, linesIn, which its height, its painting and shownLines share, so
 * the room asked for fits what is drawn at the same width.
 */
#include "widgets/lists/list_error_view.h"

#include "widgets/elements/plain_label.h"
#include "widgets/elements/text_fit.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QPainter>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>

namespace qv {

// A plain text drawn centred in at most `maxLines` lines of the width it is given (of reading length at
// most, however wide the list), the last line cut with an ellipsis when the text goes on; its height
// follows its width. A text of any length (a server's whole error body) so never takes more room than
// those lines.
class ListErrorView::MessageLines : public QWidget {
public:
    static constexpr int kReadingWidth = 640;

    // maxLines must be at least 1: with 0 the test for the last line would never match and the
    // text would not be cut.
    MessageLines(int maxLines, QWidget* parent)
        : QWidget(parent)
        , maxLines_(maxLines) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void setText(const QString& text) {
        text_ = text;
        // Outside text: escaped, so the tooltip shows it as it is and never as markup.
        setToolTip(text.trimmed().isEmpty() ? QString()
                                            : QStringLiteral("<p style=\"white-space:pre-wrap\">") +
                                                  text.toHtmlEscaped() + QStringLiteral("</p>"));
        // The height depends on the text, so the parent layout has to ask again; update alone
        // would only repaint within the old size.
        updateGeometry();
        update();
    }
    const QString& text() const { return text_; }
    QStringList shownLines() const { return linesIn(contentsRect().width()); }

    bool hasHeightForWidth() const override { return true; }
    // Blank text has no lines and so a height of 0.
    int heightForWidth(int width) const override {
        return int(linesIn(width).size()) * fontMetrics().lineSpacing();
    }
    QSize sizeHint() const override {
        // At least 1 wide, so that heightForWidth gets a positive width even for blank text, and
        // at most the reading width, so that long text asks for more lines instead of a wider
        // list.
        const int width = qBound(1, fittedTextWidth(font(), text_.simplified(), this), kReadingWidth);
        return {width, heightForWidth(width)};
    }
    // Width 0 lets the layout narrow the text freely, while the height keeps room for one line.
    QSize minimumSizeHint() const override { return {0, fontMetrics().lineSpacing()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect area = contentsRect();
        const int step = fontMetrics().lineSpacing();
        const int width = qMin(area.width(), kReadingWidth);
        QRect line(area.left() + (area.width() - width) / 2, area.top(), width, step);
        // linesIn applies the same width limit itself, so passing the full area width gives lines
        // that fit the column.
        for (const QString& text : linesIn(area.width())) {
            painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
            line.translate(0, step);
        }
    }

private:
    // The lines the text takes in a box `boxWidth` wide, broken at words (inside a word too long for a
    // line), at most maxLines_ of them. Runs of white space, line breaks included, show as one space.
    QStringList linesIn(int boxWidth) const {
        const int width = qMin(boxWidth, kReadingWidth);
        const QString text = text_.simplified();
        if (text.isEmpty() || width <= 0) {
            return {};
        }
        QTextLayout layout(text, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        // createLine returns an invalid line once the text is used up, which ends the loop for a
        // text shorter than the limit.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // The last allowed line gets all the remaining text, not just its own wrapped part, so
            // that textInWidth can see that it goes on and shorten it. With two lines, the first
            // is added as wrapped and the second, reached when one is stored, takes the rest and
            // stops.
            if (lines.size() == maxLines_ - 1) {
                lines << textInWidth(font(), text.mid(line.textStart()), width, this);
                break;
            }
            // The wrapped part can end with the space it broke at, which would shift the centred
            // line.
            lines << text.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        return lines;
    }

    int maxLines_;
    QString text_;
};

ListErrorView::ListErrorView(const QString& name, const QString& sentence, QWidget* parent)
    : QWidget(parent)
    , sentence_(new PlainLabel(sentence.trimmed().isEmpty() ? kFallbackMessage : sentence, this))
    , message_(new MessageLines(kMessageLines, this))
    , retry_(new QPushButton(kRetryText, this)) {
    setObjectName(name);
    sentence_->setObjectName(name + QStringLiteral("Text"));
    sentence_->setAlignment(Qt::AlignCenter);
    sentence_->setWordWrap(true);
    sentence_->setFont(AppFonts::font(Typeface::nunitoSans, 16, 600));
    followThemeColor(sentence_, QPalette::WindowText, [](const AppTheme& t) { return t.colors.error; });
    message_->setObjectName(name + QStringLiteral("Message"));
    message_->setFont(AppFonts::font(Typeface::nunitoSans, 14, 400));
    followThemeColor(message_, QPalette::WindowText,
                     [](const AppTheme& t) { return t.colors.onSurfaceVariant; });
    // Hidden until setBackEndMessage brings words, so at first only the sentence and the button
    // show.
    message_->hide();
    retry_->setObjectName(name + QStringLiteral("Retry"));
    retry_->setCursor(Qt::PointingHandCursor);
    retry_->setFont(AppFonts::font(Typeface::nunitoSans, 14, 700));
    followThemeStyleSheet(retry_, [](const AppTheme& t) {
        return QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px;"
                              " padding: 8px 18px; }"
                              "QPushButton:focus { border: 2px solid %3; }")
            .arg(t.colors.primary.name(), t.colors.onPrimary.name(), t.colors.onSurface.name());
    });
    connect(retry_, &QPushButton::clicked, this, &ListErrorView::retryRequested);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    // Equal stretches here and at the end keep the group centred vertically in the space the list
    // would fill.
    column->addStretch(1);
    column->addWidget(sentence_);
    column->addSpacing(6);
    column->addWidget(message_);
    // Fixed spacings stay when the message is hidden, leaving 22 pixels between sentence and
    // button.
    column->addSpacing(16);
    column->addWidget(retry_, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

// May be called again for each failure: a blank message clears the earlier words as well as hiding
// them, so backEndMessage returns an empty string. Other text is stored untrimmed, and only the
// drawn lines have their white space reduced.
void ListErrorView::setBackEndMessage(const QString& message) {
    const bool blank = message.trimmed().isEmpty();
    message_->setText(blank ? QString() : message);
    message_->setVisible(!blank);
}

QString ListErrorView::sentence() const {
    return sentence_->text();
}

QString ListErrorView::backEndMessage() const {
    return message_->text();
}

QStringList ListErrorView::shownBackEndMessage() const {
    return message_->shownLines();
}

QWidget* ListErrorView::backEndMessageView() const {
    return message_;
}

// A reason of white space alone counts as none, so the page doesn't show an error without words.
void showReadFailure(QWidget* page, const QString& reason) {
    CCNotifiers(page).showErrorMessage(reason.trimmed().isEmpty() ? kReadFailedMessage : reason);
}

} // namespace qv
