#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/display_field.h"
#include "widgets/elements/no_access_view.h"
#include "widgets/elements/plain_label.h"
#include "widgets/elements/ruk_logo_lottie.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qv {
namespace {

class Strip : public QWidget {
public:
    QSize sizeHint() const override { return {400, 96}; }
};

TEST(AppBarSubPage, PreferredHeightAddsTheBottomStrip) {
    AppBarSubPage plain("Manage Clients", "Client List");
    EXPECT_EQ(plain.preferredHeight(), 56);
    EXPECT_EQ(plain.sizeHint().height(), 56);

    auto* back = new QPushButton("<");
    AppBarSubPage withStrip("Manage Clients", "Client List", {.leading = back, .bottom = new Strip});
    EXPECT_EQ(withStrip.preferredHeight(), 152);
    EXPECT_EQ(back->parentWidget()->parentWidget(), &withStrip);
    EXPECT_EQ(withStrip.findChild<QLabel*>("appBarTitle")->text(), "Manage Clients");
    EXPECT_EQ(withStrip.findChild<QLabel*>("appBarSubtitle")->text(), "Client List");
    EXPECT_EQ(withStrip.findChild<QLabel*>("appBarSubtitle")->textFormat(), Qt::PlainText);
}

TEST(DisplayField, ChildWinsOverValueAndNothingShowsAnEmptyLine) {
    DisplayField empty("Employee ID");
    EXPECT_EQ(empty.label(), "Employee ID");
    EXPECT_EQ(empty.valueText(), "");
    ASSERT_NE(empty.findChild<QLabel*>("displayFieldValue"), nullptr);

    auto* button = new QPushButton("Open");
    DisplayField both("Site", {.value = "ignored", .child = button});
    EXPECT_EQ(both.content(), button);
    EXPECT_EQ(both.findChild<QLabel*>("displayFieldValue"), nullptr);

    DisplayField limited("Name", {.value = "Ana", .width = 300});
    EXPECT_EQ(limited.maximumWidth(), 300);
    EXPECT_EQ(DisplayField("Name", {.value = "Ana"}).maximumWidth(), QWIDGETSIZE_MAX);
}

TEST(NoAccessView, ShowsTheDefaultMessage) {
    NoAccessView view;
    EXPECT_EQ(view.message(), "You don't have permission to view this page.");
    EXPECT_FALSE(view.findChild<QLabel*>("noAccessIcon")->pixmap().isNull());
}

TEST(RukLogoLottie, StillLogoIsExactlyTheSizeHigh) {
    for (qreal size : {180.0, 56.0}) {
        RukLogoLottie logo(size);
        EXPECT_EQ(logo.height(), qRound(size));
        EXPECT_EQ(logo.sizeHint().height(), qRound(size));
        EXPECT_GT(logo.sizeHint().width(), 0);
    }
}

TEST(PlainLabel, ShowsMarkupAsText) {
    PlainLabel label("<b>Bold</b> & <i>co</i>");
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.text(), "<b>Bold</b> & <i>co</i>");
}

} // namespace
} // namespace qv
