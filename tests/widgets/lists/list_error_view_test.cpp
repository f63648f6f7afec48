#include "widgets/lists/list_error_view.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The reason comes from outside (a server's plain-text error body): it shows as written, never as
// markup, and a failure without words still says what happened.
TEST(ListErrorView, ShowsTheReasonAsPlainTextOrTheFallbackAndOffersTryAgain) {
    ListErrorView view(QStringLiteral("ordersError"));
    view.resize(400, 300);
    view.show();
    auto* text = view.findChild<QLabel*>(QStringLiteral("ordersErrorText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    const struct {
        QString reason;
        QString shown;
    } cases[] = {
        {QStringLiteral("token expired"), QStringLiteral("token expired")},
        {QStringLiteral("<b>Session</b> ended"), QStringLiteral("<b>Session</b> ended")},
        {QString(), ListErrorView::kFallbackMessage},
        {QStringLiteral("  \n"), ListErrorView::kFallbackMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        view.setMessage(c.reason);
        EXPECT_EQ(text->text(), c.shown);
        EXPECT_EQ(view.message(), c.shown);
    }
    QPushButton* retry = view.findChild<QPushButton*>(QStringLiteral("ordersErrorRetry"));
    ASSERT_EQ(retry, view.retryButton());
    EXPECT_EQ(retry->text(), "Try again");
    EXPECT_TRUE(retry->isVisible());
    QSignalSpy asked(&view, &ListErrorView::retryRequested);
    QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
    EXPECT_EQ(asked.size(), 1);
}

} // namespace
} // namespace qv::test
