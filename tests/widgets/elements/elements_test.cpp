/*
 * Checks small widgets without showing a window, by their size hints, their children looked up by
 * object name, and the texts they report. The longer tests guard two labels. PlainLabel must keep
 * its padding through events that reset a frame's margins, which is tested against a bare QLabel
 * put through the same steps. ElidedLabel must ask for exactly the width its text needs, which is
 * tested in a real layout.
 */
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/display_field.h"
#include "widgets/elements/elided_label.h"
#include "widgets/elements/no_access_view.h"
#include "widgets/elements/plain_label.h"
#include "widgets/elements/ruk_logo_lottie.h"
#include "widgets/elements/text_fit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace qv {
namespace {

// A strip of known height: its hint of 96 added to the bar's own 56 gives the 152 expected below.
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
    // The button sits in a container inside the bar, two levels down. Having a parent there, it is
    // deleted with the bar, hence the plain new.
    EXPECT_EQ(back->parentWidget()->parentWidget(), &withStrip);
    EXPECT_EQ(withStrip.findChild<QLabel*>("appBarTitle")->text(), "Manage Clients");
    EXPECT_EQ(withStrip.findChild<QLabel*>("appBarSubtitle")->text(), "Client List");
    EXPECT_EQ(withStrip.findChild<QLabel*>("appBarSubtitle")->textFormat(), Qt::PlainText);
}

TEST(DisplayField, ChildWinsOverValueAndNothingShowsAnEmptyLine) {
    DisplayField empty("Employee ID");
    EXPECT_EQ(empty.label(), "Employee ID");
    EXPECT_EQ(empty.valueText(), "");
    // The value label exists even without a value, so an empty field still keeps its line.
    ASSERT_NE(empty.findChild<QLabel*>("displayFieldValue"), nullptr);

    auto* button = new QPushButton("Open");
    DisplayField both("Site", {.value = "ignored", .child = button});
    EXPECT_EQ(both.content(), button);
    // With a child the value label is not built at all, rather than built and hidden.
    EXPECT_EQ(both.findChild<QLabel*>("displayFieldValue"), nullptr);

    DisplayField limited("Name", {.value = "Ana", .width = 300});
    EXPECT_EQ(limited.maximumWidth(), 300);
    // Without a width the maximum stays at Qt's own default, meaning no limit.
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
        // Fractional sizes are rounded the way qRound() does it, for the actual height and the
        // hint alike.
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

// A label keeps its padding through each event on which a frame sets its contents margins afresh,
// also while it is narrower than them (not laid out yet, or laid out in a list without width).
TEST(PlainLabel, KeepsItsPaddingThroughStyleChangesPolishAndANewParent) {
    // Four different sides, so a swapped pair would show. Left and right add up to 16, top and
    // bottom to 8, the amounts used in the checks below.
    const QMargins padding(12, 2, 4, 6);
    struct Case {
        const char* name;
        std::function<void(QLabel&, QWidget& otherParent)> change;
    };
    const QList<Case> cases{
        {"style change", [](QLabel& label, QWidget&) { label.setStyleSheet(QStringLiteral("color: red;")); }},
        {"polish", [](QLabel& label, QWidget&) { label.ensurePolished(); }},
        {"new parent", [](QLabel& label, QWidget& otherParent) { label.setParent(&otherParent); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        // Declared before the labels so that it is destroyed after them. The "new parent" case
        // makes it their parent, and a parent destroyed first would delete labels that live on the
        // stack.
        QWidget otherParent;
        QLabel bare(QStringLiteral("Nov 11, 2025"), &host);
        PlainLabel padded(QStringLiteral("Nov 11, 2025"), &host);
        bare.setContentsMargins(padding);
        padded.setPadding(padding);
        for (QLabel* label : {static_cast<QLabel*>(&bare), static_cast<QLabel*>(&padded)}) {
            // At 0 by 0 the label is narrower than its 16 pixels of side padding while the change
            // happens; it gets a usable size only afterwards.
            label->resize(0, 0);
            c.change(*label, otherParent);
            label->resize(200, 40);
        }
        // What a margin set on a frame comes to; the padded label does not lose its own.
        ASSERT_EQ(bare.contentsMargins(), QMargins()) << "the case no longer wipes a frame's margins";
        EXPECT_EQ(padded.contentsMargins(), padding);
        // In a label of 200 by 40 this leaves 184 by 32 for the text, starting at (12, 2).
        EXPECT_EQ(padded.contentsRect(), QRect(12, 2, 200 - 16, 40 - 8));
        // Both labels have the same text, so the hints may differ by nothing but the padding of 12
        // + 4.
        EXPECT_EQ(padded.sizeHint().width(), bare.sizeHint().width() + 16);
    }
}

// An elided label asks for its text's exact width rounded up; given that, the text is whole, one
// pixel less and it ends in "…".
TEST(ElidedLabel, AsksForItsWholeTextAndElidesOnlyBelowIt) {
    for (const QString& text : {QStringLiteral("Pick-up: Nov 11, 2025"), QStringLiteral("12 items"),
                                QStringLiteral("Rita Vance-Okonkwo")}) {
        SCOPED_TRACE(text.toStdString());
        QWidget host;
        auto* line = new QHBoxLayout(&host);
        line->setContentsMargins(0, 0, 0, 0);
        auto* label = new ElidedLabel(text);
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        line->addWidget(label);
        // The stretch takes what is left of the 400 pixels, so the label stays at its hint instead
        // of growing.
        line->addStretch(1);
        const int wanted = fittedTextWidth(label->font(), text, label);
        EXPECT_EQ(label->sizeHint().width(), wanted);
        host.resize(400, 30);
        // Lays out at once; the host is never shown, so nothing else would trigger it here.
        line->activate();
        EXPECT_EQ(label->width(), wanted);
        EXPECT_EQ(label->shownText(), text);
        // Resized directly, past the layout, to get one pixel below the wanted width.
        label->resize(wanted - 1, label->height());
        EXPECT_TRUE(label->shownText().endsWith(QChar(0x2026))) << label->shownText().toStdString();
    }
}

} // namespace
} // namespace qv
