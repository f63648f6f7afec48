#include "widgets/lists/list_error_view.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// What the tooltip reads as a person sees it.
QString tooltipText(const QWidget* widget) {
    return QTextDocumentFragment::fromHtml(widget->toolTip()).toPlainText();
}

TEST(ListErrorView, SaysWhatFailedInItsSentenceOrTheFallbackAndOffersTryAgain) {
    for (const auto& [sentence, shown] :
         {std::pair{QStringLiteral("Failed to load orders"), QStringLiteral("Failed to load orders")},
          std::pair{QString(), ListErrorView::kFallbackMessage},
          std::pair{QStringLiteral("  "), ListErrorView::kFallbackMessage}}) {
        SCOPED_TRACE(sentence.toStdString());
        ListErrorView view(QStringLiteral("ordersError"), sentence);
        view.resize(400, 300);
        view.show();
        auto* text = view.findChild<QLabel*>(QStringLiteral("ordersErrorText"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->textFormat(), Qt::PlainText);
        EXPECT_EQ(text->text(), shown);
        EXPECT_EQ(view.sentence(), shown);
        // No words of the back end: none shown under the sentence.
        EXPECT_FALSE(view.backEndMessageView()->isVisible());
        QPushButton* retry = view.findChild<QPushButton*>(QStringLiteral("ordersErrorRetry"));
        ASSERT_EQ(retry, view.retryButton());
        EXPECT_EQ(retry->text(), "Try again");
        EXPECT_TRUE(retry->isVisible());
        QSignalSpy asked(&view, &ListErrorView::retryRequested);
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        EXPECT_EQ(asked.size(), 1);
    }
}

// The back end's words come from outside (a server's plain-text error body of any length): they show
// as written, never as markup, in at most two lines under the sentence, with the whole text in the
// tooltip; blank words show nothing.
TEST(ListErrorView, TheBackEndsWordsShowPlainInTwoLinesAtMostWithTheWholeInTheTooltip) {
    ListErrorView view(QStringLiteral("ordersError"), QStringLiteral("Failed to load orders"));
    view.resize(420, 400);
    view.show();
    QWidget* words = view.findChild<QWidget*>(QStringLiteral("ordersErrorMessage"));
    ASSERT_EQ(words, view.backEndMessageView());
    const QString longWords = QString(600, QLatin1Char('x'));
    const QString longSentences =
        QStringLiteral("The order service is being restarted for maintenance. ").repeated(12).trimmed();
    const struct {
        const char* what;
        QString message;
        QStringList lines;  // as drawn; empty: the words are not shown
        QString lastEnding; // of the last line drawn, when the text is cut
    } cases[] = {
        {"short", QStringLiteral("token expired"), {QStringLiteral("token expired")}, {}},
        {"markup", QStringLiteral("<b>Session</b> ended"), {QStringLiteral("<b>Session</b> ended")}, {}},
        {"line breaks", QStringLiteral("Database\n  offline"), {QStringLiteral("Database offline")}, {}},
        {"one word of 600 letters", longWords, {}, QStringLiteral("x\u2026")},
        {"many sentences", longSentences, {}, QStringLiteral("\u2026")},
        {"blank", QStringLiteral(" \n "), {}, {}},
        {"none", QString(), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view.setBackEndMessage(c.message);
        QCoreApplication::processEvents();
        const QStringList shown = view.shownBackEndMessage();
        if (c.message.trimmed().isEmpty()) {
            EXPECT_FALSE(words->isVisible());
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_EQ(view.backEndMessage(), QString());
            continue;
        }
        EXPECT_TRUE(words->isVisible());
        EXPECT_EQ(view.backEndMessage(), c.message);
        EXPECT_EQ(tooltipText(words), c.message);
        if (c.lastEnding.isEmpty()) {
            EXPECT_EQ(shown, c.lines);
        } else {
            ASSERT_EQ(shown.size(), 2);
            EXPECT_TRUE(shown.last().endsWith(c.lastEnding)) << shown.last().toStdString();
            EXPECT_GT(shown.first().size(), 10);
        }
        // Every line drawn fits the width, and the lines fit the room the words are given.
        for (const QString& line : shown) {
            EXPECT_LE(words->fontMetrics().horizontalAdvance(line), words->contentsRect().width());
        }
        EXPECT_GE(words->height(), int(shown.size()) * words->fontMetrics().lineSpacing());
        EXPECT_LE(words->height(), 2 * words->fontMetrics().lineSpacing() + 1);
        // The sentence and the button stay whole beside them.
        auto* sentence = view.findChild<QLabel*>(QStringLiteral("ordersErrorText"));
        EXPECT_GE(sentence->height(), sentence->heightForWidth(sentence->width()));
        EXPECT_TRUE(view.retryButton()->isVisible());
        EXPECT_LE(view.retryButton()->geometry().bottom(), view.height());
    }
}

} // namespace
} // namespace qv::test
