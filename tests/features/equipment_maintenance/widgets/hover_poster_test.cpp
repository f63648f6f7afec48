/*
 * Drives the hover posters, the detail card they open and the row that scrolls them, using
 * synthetic enter and leave events in place of a real pointer. Placement is tested first as plain
 * arithmetic, and the poster tests then expect the same numbers from live widgets. Poster timing
 * runs on a driven clock, so waits of 1500 ms and 120 ms are stepped exactly, while the row's
 * arrow scrolling is polled until it arrives. Closed cards linger until their deferred delete is
 * delivered, which matters wherever cards are counted.
 */
#include "features/equipment_maintenance/widgets/hover_poster.h"
#include "support/driven_clock.h"
#include "support/run_task.h"
#include "widgets/images/network_picture.h"
#include "widgets/lists/recycle_list_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qv {
namespace {

using namespace std::chrono_literals;

// Placement ------------------------------------------------------------------------------------

TEST(HoverCardPlacementTest, CentredOnThePosterWithinTheWindow) {
    struct Case {
        QRect poster;
        QSize window;
        HoverCardPlacement expected;
    };
    // The card is three times the poster, its height held to 70 % of the window, and it stays 12
    // px from the edges. In the first case the poster's centre is (876, 200): 876 - 228 = 648 is
    // pulled back to 1000 - 12 - 456 = 532, the height is 600 * 0.7 = 420, and 200 - 210 = -10
    // becomes 12. In the second, three times 180 is 540, under the 560 that 70 % would allow.
    const Case cases[] = {
        {{800, 100, 152, 200}, {1000, 600}, {{532, 12, 456, 420}, 210}}, // pushed in from the right and the top
        {{40, 500, 152, 180}, {1400, 800}, {{12, 248, 456, 540}, 270}},  // from the left and the bottom
        {{100, 300, 152, 200}, {1280, 720}, {{12, 148, 456, 504}, 252}}, // 70 % of the height
        {{400, 300, 152, 200}, {1920, 1080}, {{248, 100, 456, 600}, 300}}, // room all round: centred
        {{10, 10, 20, 20}, {60, 60}, {{12, 12, 42, 42}, 60}},              // a window under 80 px: at 12
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.poster.x() << "," << c.poster.y() << " in " << c.window.width());
        const HoverCardPlacement got = hoverCardPlacement(c.poster, c.window);
        EXPECT_EQ(got.card, c.expected.card);
        EXPECT_EQ(got.pictureHeight, c.expected.pictureHeight);
    }
}

// The picture gets the smaller of half the card and the card less 100 px, but at least 60. So 300
// gives 150, 180 gives 80 rather than 90, and 140 gives 60 because 40 is under the floor; 200 is
// where both limits meet at 100.
TEST(HoverCardPlacementTest, PictureTakesHalfTheCardLeavingTheTextRoomNeverUnderSixty) {
    const std::pair<int, int> cases[] = {{504, 252}, {300, 150}, {180, 80}, {140, 60}, {60, 60}, {200, 100}};
    for (const auto& [card, picture] : cases) {
        EXPECT_EQ(hoverCardPictureHeight(card), picture) << card;
    }
}

// The match is case-sensitive: "brand" gets the info glyph, as do an unknown label and an empty
// one.
TEST(HoverCardPlacementTest, DetailLabelsGetTheirIconsByExactText) {
    const std::pair<const char*, EmGlyph> cases[] = {
        {"Brand", EmGlyph::label},       {"Model", EmGlyph::category}, {"Serial", EmGlyph::qrCode},
        {"Location", EmGlyph::location}, {"Room", EmGlyph::room},      {"Equipment", EmGlyph::wrench},
        {"Colour", EmGlyph::info},       {"brand", EmGlyph::info},     {"", EmGlyph::info},
    };
    for (const auto& [label, glyph] : cases) {
        EXPECT_EQ(iconForDetailLabel(QString::fromUtf8(label)), glyph) << label;
    }
}

// Poster and card ------------------------------------------------------------------------------

void enter(QWidget* widget) {
    // The event carries the same point in widget, window and screen coordinates. It is sent, not
    // posted, so the widget has handled it when this helper returns, wherever the real pointer is.
    QEnterEvent event(QPointF(1, 1), widget->mapTo(widget->window(), QPointF(1, 1)), widget->mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

// The counter is captured by pointer, so it must outlive each poster holding this data; with null
// a tap counts nothing.
HoverPosterData roomPoster(int* taps = nullptr) {
    HoverPosterData data;
    data.imageUrl = QString();
    data.title = QStringLiteral("Cold Store B");
    data.subtitle = QStringLiteral("2 equipment");
    data.description = QStringLiteral("Chilled storage next to the loading dock.");
    data.details = {{QStringLiteral("Location"), QStringLiteral("North Plant")},
                    {QStringLiteral("Colour"), QStringLiteral("Blue")}};
    data.kindLabel = QStringLiteral("Room");
    data.kindIcon = EmGlyph::room;
    data.onTap = [taps] {
        if (taps) {
            ++*taps;
        }
    };
    return data;
}

// A 1000 × 600 window with one 152 × 200 poster at (800, 100), on the clock the test drives.
class HoverPosterTest : public testing::Test {
protected:
    // Expectations here are EXPECT, since the ASSERT macros return from the function and cannot be
    // used in a constructor.
    HoverPosterTest() {
        window = std::make_unique<QWidget>();
        window->resize(1000, 600);
        poster = new HoverPosterFrame(window.get());
        poster->setGeometry(800, 100, 152, 200);
        poster->setData(roomPoster(&taps));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The window goes first, while `taps` is still alive. Left to member order, the counter that
    // the poster's action points to would end before the poster.
    ~HoverPosterTest() override { window.reset(); }
    // Cards closed are deleted on the next turn of the event loop.
    static void deliverDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // A closed card still counts until its deferred delete has run, so call deliverDeletes()
    // before expecting 0.
    int cardsOnWindow() const {
        return static_cast<int>(window->findChildren<HoverDetailCard*>(Qt::FindDirectChildrenOnly).size());
    }
    // Null when no card is open, so tests check isCardOpen() before using it.
    HoverDetailCard* card() const { return qobject_cast<HoverDetailCard*>(poster->openCard()); }
    // Leaves the pointer on the card, not on the poster. A failed ASSERT returns from this helper
    // alone; the calling test carries on.
    void openCard() {
        enter(poster);
        timers.advance(1500ms);
        ASSERT_TRUE(poster->isCardOpen());
        // The card opens over the poster: the pointer leaves the poster for it.
        leave(poster);
        enter(card());
    }

    test::DrivenClock timers; // before the window: its posters wait on it
    std::unique_ptr<QWidget> window;
    // The window owns the poster. QPointer turns null when it is deleted, which lets a test
    // destroy and replace it.
    QPointer<HoverPosterFrame> poster;
    int taps = 0;
};

// Steps to either side of the limit, 1499 ms and then 1 ms more. The fixture's poster and window
// are those of the first placement case, hence the same rectangle and picture height.
TEST_F(HoverPosterTest, Resting1500MillisecondsOpensThePlacedCardOnTheWindowLayer) {
    enter(poster);
    timers.advance(1499ms);
    EXPECT_FALSE(poster->isCardOpen());
    timers.advance(1ms);
    ASSERT_TRUE(poster->isCardOpen());
    HoverDetailCard* open = card();
    // The card is a child of the window rather than of the poster, so the poster's bounds do not
    // clip it.
    EXPECT_EQ(open->parentWidget(), window.get());
    EXPECT_EQ(open->geometry(), QRect(532, 12, 456, 420));
    EXPECT_EQ(open->pictureHeight(), 210);
    EXPECT_TRUE(open->isVisible());
    auto* picture = open->findChild<QvImageFromUrl*>(QStringLiteral("hoverCardPicture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->height(), 210);
}

// If leaving merely paused the wait, 1000 + 1499 ms would have opened the card. It must still be
// closed then and open 1 ms later.
TEST_F(HoverPosterTest, LeavingBeforeTheTimeAndComingBackStartsTheFullWaitAgain) {
    enter(poster);
    timers.advance(1000ms);
    leave(poster);
    timers.advance(200ms);
    enter(poster);
    timers.advance(1499ms);
    EXPECT_FALSE(poster->isCardOpen());
    timers.advance(1ms);
    EXPECT_TRUE(poster->isCardOpen());
}

TEST_F(HoverPosterTest, TheCardStaysWhileThePointerMovesBetweenItAndThePosterAndCloses120MsAfterLeaving) {
    openCard();
    timers.advance(5000ms);
    ASSERT_TRUE(poster->isCardOpen()); // the card's own enter cancelled the poster's leave

    leave(card());
    timers.advance(119ms);
    ASSERT_TRUE(poster->isCardOpen());
    enter(poster); // back onto the poster within the 120 ms
    // Long enough to outlast both the 120 ms close and a fresh 1500 ms wait, so the count below
    // also shows that re-entering the poster opens no second card.
    timers.advance(2000ms);
    ASSERT_TRUE(poster->isCardOpen());
    EXPECT_EQ(cardsOnWindow(), 1);

    leave(poster);
    timers.advance(120ms);
    EXPECT_FALSE(poster->isCardOpen());
    deliverDeletes();
    EXPECT_EQ(cardsOnWindow(), 0);
    // The shadow is a widget of its own and must go along with the card.
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("hoverCardShadow")).size(), 0);
}

// A card placed for one window size is not left standing cut off when the window changes: it closes.
TEST_F(HoverPosterTest, ResizingTheWindowWithTheCardOpenClosesIt) {
    for (const QSize size : {QSize(1280, 720), QSize(800, 600), QSize(420, 720)}) {
        SCOPED_TRACE(size.width());
        // Each round starts again from the same window and poster position, as the round before
        // left the window at another size.
        window->resize(1280, 720);
        poster->setGeometry(900, 100, 152, 200);
        openCard();
        ASSERT_EQ(cardsOnWindow(), 1);
        // The extra pixel makes the first round a real change, 720 to 721; resizing to the present
        // size would send no resize event.
        window->resize(size.width(), size.height() + 1);
        // The close is polled because it need not happen within the resize call itself.
        EXPECT_TRUE(test::waitUntil([&] { return !poster->isCardOpen(); }));
        deliverDeletes();
        EXPECT_EQ(cardsOnWindow(), 0);
        // Takes the pointer off the poster and lets 200 ms pass, longer than the 120 ms close
        // delay, so no wait carries over into the next round.
        leave(poster);
        timers.advance(200ms);
    }
}

TEST_F(HoverPosterTest, ATapOnTheCardClosesItAndRunsTheActionOnce) {
    openCard();
    HoverDetailCard* open = card();
    // The point lies below the 210 px picture, in the text part of the 420 px card. The action
    // must run once even though the click also closes the card.
    QTest::mouseClick(open, Qt::LeftButton, {}, QPoint(200, 300));
    EXPECT_FALSE(poster->isCardOpen());
    EXPECT_EQ(taps, 1);
    deliverDeletes();
    EXPECT_EQ(cardsOnWindow(), 0);
    // The poster itself takes a tap too, raising the count from 1 to 2, without opening a card.
    QTest::mouseClick(poster, Qt::LeftButton);
    EXPECT_EQ(taps, 2);
    EXPECT_FALSE(poster->isCardOpen());
}

TEST_F(HoverPosterTest, APosterDestroyedWhileItsTimersRunDoesNothingMore) {
    struct Moment {
        const char* name;
        std::function<void()> reach;
    };
    // One moment for each state a poster can be destroyed in: waiting to open, 60 ms into the 120
    // ms before closing, and with its card up.
    const Moment moments[] = {
        {"show timer running", [this] { enter(poster); timers.advance(1000ms); }},
        {"hide timer running", [this] {
             openCard();
             leave(card());
             timers.advance(60ms);
         }},
        {"card open", [this] { openCard(); }},
    };
    // The fixture's own poster goes first, so the timer counts below concern just the poster made
    // in each round.
    delete poster.data();
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        poster = new HoverPosterFrame(window.get());
        poster->setGeometry(800, 100, 152, 200);
        poster->setData(roomPoster(&taps));
        // A child added to a window already on screen stays hidden until it is shown.
        poster->show();
        moment.reach();
        delete poster.data();
        // Checked before the clock moves, so a timer that merely ran out later would be caught.
        // The 5000 ms that follow would fire one left behind, and the last checks find no card,
        // timer or tap.
        EXPECT_EQ(timers.running(), 0);
        timers.advance(5000ms);
        deliverDeletes();
        EXPECT_EQ(cardsOnWindow(), 0);
        EXPECT_EQ(timers.alive(), 0);
        EXPECT_EQ(taps, 0);
    }
}

// A poster can be given another item while its card is up; the card would then describe the wrong
// one. New data therefore closes it at once and leaves no timer running.
TEST_F(HoverPosterTest, RebindingClosesTheCardOfTheItemShownBefore) {
    openCard();
    HoverPosterData other = roomPoster();
    other.title = QStringLiteral("Freezer 2");
    poster->setData(other);
    EXPECT_FALSE(poster->isCardOpen());
    EXPECT_EQ(timers.running(), 0);
    EXPECT_EQ(poster->data().title, "Freezer 2");
}

TEST_F(HoverPosterTest, APageHiddenOverThePosterTakesItsCardAndWaitsAway) {
    // The poster's page inside the window, as the navigator holds it.
    auto* page = new QWidget(window.get());
    page->setGeometry(window->rect());
    // setParent() hides a widget and moves it to the parent's origin, so the geometry and show()
    // have to follow it.
    poster->setParent(page);
    poster->setGeometry(800, 100, 152, 200);
    poster->show();
    page->show();
    openCard();
    // The card belongs to the window, so hiding the page would not hide it by itself; the poster
    // has to close it.
    page->hide();
    EXPECT_FALSE(poster->isCardOpen());
    EXPECT_EQ(timers.running(), 0);

    page->show();
    enter(poster);
    page->hide(); // before the card's time
    timers.advance(1500ms);
    EXPECT_FALSE(poster->isCardOpen());
}

TEST_F(HoverPosterTest, TheCardShowsTheBadgeSubtitleDescriptionAndDetailsThatAreGiven) {
    struct Case {
        const char* name;
        std::function<void(HoverPosterData&)> change;
        bool badge, subtitle, description, details;
    };
    // A subtitle that is empty and one that is absent must both leave the label out, hence the two
    // cases.
    const Case cases[] = {
        {"everything", [](HoverPosterData&) {}, true, true, true, true},
        {"no kind", [](HoverPosterData& d) { d.kindLabel.clear(); }, false, true, true, true},
        {"empty subtitle", [](HoverPosterData& d) { d.subtitle = QString(); }, true, false, true, true},
        {"no subtitle", [](HoverPosterData& d) { d.subtitle.reset(); }, true, false, true, true},
        {"no description", [](HoverPosterData& d) { d.description.clear(); }, true, true, false, true},
        {"no details", [](HoverPosterData& d) { d.details.clear(); }, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoverPosterData data = roomPoster();
        c.change(data);
        poster->setData(data);
        openCard();
        HoverDetailCard* open = card();
        // Finds a label by object name and gives null if the card did not create it, which is how
        // a left-out part is recognised.
        auto text = [open](const char* name) { return open->findChild<QLabel*>(QString::fromLatin1(name)); };
        ASSERT_NE(text("hoverCardTitle"), nullptr);
        EXPECT_EQ(text("hoverCardTitle")->text(), "Cold Store B");
        EXPECT_EQ(text("hoverCardKindText") != nullptr, c.badge);
        if (c.badge) {
            EXPECT_EQ(text("hoverCardKindText")->text(), "ROOM");
        }
        EXPECT_EQ(text("hoverCardSubtitle") != nullptr, c.subtitle);
        EXPECT_EQ(text("hoverCardDescription") != nullptr, c.description);
        EXPECT_EQ(text("hoverCardDetailsHeading") != nullptr, c.details);
        if (c.details) {
            EXPECT_EQ(text("hoverCardDetailsHeading")->text(), "DETAILS");
            const auto icons = open->findChildren<EmGlyphIcon*>(QStringLiteral("hoverCardDetailIcon"));
            // The icons follow the order of the details: "Location" has its own glyph, "Colour"
            // falls back to info.
            ASSERT_EQ(icons.size(), 2);
            EXPECT_EQ(icons[0]->glyph(), EmGlyph::location);
            EXPECT_EQ(icons[1]->glyph(), EmGlyph::info); // "Colour"
            const auto values = open->findChildren<QLabel*>(QStringLiteral("hoverCardDetailValue"));
            ASSERT_EQ(values.size(), 2);
            EXPECT_EQ(values[0]->text(), "North Plant");
        }
        poster->setData(roomPoster(&taps)); // closes it
        deliverDeletes();
    }
}

// The width stays 152, so posters with and without a subtitle keep the same step in a row.
TEST_F(HoverPosterTest, APosterWithoutSubtitleIsOneLineShorter) {
    HoverPosterData data = roomPoster();
    const int withSubtitle = poster->sizeHint().height();
    data.subtitle.reset();
    poster->setData(data);
    EXPECT_LT(poster->sizeHint().height(), withSubtitle);
    EXPECT_EQ(poster->sizeHint().width(), 152);
}

// Scroll row -----------------------------------------------------------------------------------

HoverPosterData numbered(int index) {
    HoverPosterData data;
    data.title = QStringLiteral("Poster %1").arg(index);
    return data;
}

// Ten posters of 152 with gaps of 16 are 1664 px: in a row 1164 wide, 500 px to scroll.
class HoverScrollRowTest : public testing::Test {
protected:
    static constexpr int kRowWidth = 1164;

    HoverScrollRowTest() {
        window.resize(kRowWidth, 400);
        row = new HoverScrollRow(10, numbered, &window);
        row->setGeometry(0, 50, kRowWidth, row->height());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget* arrow(const char* name) const { return row->findChild<QWidget*>(QString::fromLatin1(name)); }
    bool leftShown() const { return arrow("hoverRowLeftArrow")->isVisible(); }
    bool rightShown() const { return arrow("hoverRowRightArrow")->isVisible(); }
    void tap(const char* name) { QTest::mouseClick(arrow(name), Qt::LeftButton); }
    // This fixture has no driven clock, so scrolling takes real time; the offset is polled for up
    // to 10 seconds.
    bool scrollsTo(int offset) const {
        return test::waitUntil([this, offset] { return row->scrollOffset() == offset; }, 10s);
    }

    QWidget window;
    // Owned by `window`; deleting it earlier is allowed, as Qt then removes it from the window's
    // children.
    HoverScrollRow* row;
};

// The offsets run 0, 320, then 640 cut to the end at 500, then 500 - 320 = 180. An arrow is hidden
// at the end it points to, and both hide when the pointer leaves.
TEST_F(HoverScrollRowTest, ArrowsScrollBy320WithinTheEndsAndShowOnlyWhileHovered) {
    EXPECT_EQ(row->height(), 226);
    ASSERT_EQ(row->maxScrollOffset(), 500);
    EXPECT_FALSE(leftShown());
    EXPECT_FALSE(rightShown()); // not hovered yet
    enter(row);
    EXPECT_FALSE(leftShown());
    EXPECT_TRUE(rightShown());

    tap("hoverRowRightArrow");
    ASSERT_TRUE(scrollsTo(320));
    EXPECT_TRUE(leftShown());
    EXPECT_TRUE(rightShown());
    tap("hoverRowRightArrow");
    ASSERT_TRUE(scrollsTo(500));
    EXPECT_TRUE(leftShown());
    EXPECT_FALSE(rightShown());
    tap("hoverRowLeftArrow");
    ASSERT_TRUE(scrollsTo(180));

    leave(row);
    EXPECT_FALSE(leftShown());
    EXPECT_FALSE(rightShown());
}

TEST_F(HoverScrollRowTest, ARowWhosePostersAllFitShowsNoArrows) {
    // Three posters take 3 * 152 + 2 * 16 = 488 px of the 1164, so there is nothing to scroll.
    row->setItems(3, numbered);
    enter(row);
    EXPECT_EQ(row->maxScrollOffset(), 0);
    EXPECT_FALSE(leftShown());
    EXPECT_FALSE(rightShown());
    // No new enter event is sent: a hovered row must update its arrows when its items change.
    row->setItems(10, numbered); // more items: the right arrow comes
    EXPECT_TRUE(rightShown());
}

TEST_F(HoverScrollRowTest, PostersAreBoundOnlyInSightAndShowTheirOwnItems) {
    row->setItems(10000, numbered);
    QScrollBar* bar = row->list()->horizontalScrollBar();
    const int step = HoverPosterFrame::kWidth + 16;
    // 1164 / 168 is 6 whole steps, plus 2 for posters cut at the edges, plus the overscan on both
    // sides. The bound does not grow with the 10000 items.
    const int allowed = kRowWidth / step + 2 + 2 * row->list()->overscan();
    for (int offset : {0, 50000, 777777, bar->maximum()}) {
        SCOPED_TRACE(offset);
        bar->setValue(offset);
        const auto posters = row->findChildren<HoverPosterFrame*>();
        EXPECT_LE(posters.size(), allowed);
        // At offset 50000 this is poster 297, whose left edge lies at 297 * 168 - 50000 = -104.
        const int first = offset / step;
        auto* shown = qobject_cast<HoverPosterFrame*>(row->list()->rowWidget(first));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->data().title, QStringLiteral("Poster %1").arg(first));
        EXPECT_EQ(shown->geometry().left(), first * step - offset);
        EXPECT_EQ(shown->geometry().top(), 8);
        // The row's 226 px leave 8 above and 8 below a poster of 210.
        EXPECT_EQ(shown->height(), 226 - 16);
    }
}

TEST_F(HoverScrollRowTest, ScreenshotOfARowWithAnOpenCard) {
    const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "set QV_SCREENSHOT_DIR to save the pictures";
    }
    // The clock must exist before the posters that wait on it, so the fixture's row is deleted and
    // built anew after it.
    test::DrivenClock timers;
    delete row;
    row = new HoverScrollRow(10, [](int index) {
        HoverPosterData data = roomPoster();
        data.title = QStringLiteral("Cold Store %1 with a long name").arg(index);
        // Odd posters lose their subtitle, so the picture shows both kinds side by side; poster 2,
        // opened below, keeps its own.
        if (index % 2) {
            data.subtitle.reset();
        }
        return data;
    }, &window);
    window.resize(kRowWidth, 700);
    row->setGeometry(0, 300, kRowWidth, row->height());
    row->show();
    enter(row);
    QCoreApplication::processEvents();
    window.grab().save(QDir(folder).filePath(QStringLiteral("hover_row.png")));
    auto* poster = qobject_cast<HoverPosterFrame*>(row->list()->rowWidget(2));
    ASSERT_NE(poster, nullptr);
    enter(poster);
    timers.advance(1500ms);
    ASSERT_TRUE(poster->isCardOpen());
    QCoreApplication::processEvents();
    window.grab().save(QDir(folder).filePath(QStringLiteral("hover_card.png")));
    // The row would otherwise live on in the fixture's window after the local clock is gone.
    delete row;
}

} // namespace
} // namespace qv
