/*
 * Drives the log page inside a real window and checks what a user would see, click, hold, copy and
 * share. The fixture fills the shared log before it opens the page; later entries reach the page
 * through the same notifier or through AppLogger. Sharing goes to a fake service that records its
 * calls, and hold times come from a clock the test advances. Rows are addressed by position,
 * newest first, so an added entry moves the others down by one.
 */
#include "core/logging/app_log_notifier.h"
#include "core/logging/app_logger.h"
#include "core/platform/share_service.h"
#include "features/app_log/presentation/app_log_page.h"
#include "features/app_log/widgets/log_entry_tile.h"
#include "support/driven_clock.h"
#include "support/qt_warning_check.h"
#include "support/run_task.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/snack_bar_host.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv {
namespace {

using test::waitUntil;

// The default time is fixed so that tests can compare the time a tile shows. Details may be
// absent, empty or filled, and the page has to cope with the three cases.
AppLogEntry entry(AppLogLevel level, const QString& message, std::optional<QString> details = std::nullopt,
                  DateTime time = DateTime::fromParts(2026, 11, 5, 21, 4, 9)) {
    return AppLogEntry{time, level, QStringLiteral("Test"), message, std::move(details)};
}

// A window with the log page over a log that holds, newest first, W2, I1, W1 (details "x"), E1
// (details ""), its waits on the clock the test drives.
class AppLogPageTest : public testing::Test {
protected:
    void SetUp() override {
        // The logger is reset first, so the entries below are the whole log.
        AppLogger::resetInstanceForTesting();
        share = std::make_shared<FakeShareService>();
        ShareService::setInstanceForTesting(share);
        // Added oldest first: E1 ends up in row 3 and W2 in row 0.
        for (const AppLogEntry& e :
             {entry(AppLogLevel::error, "E1", QString()), entry(AppLogLevel::warning, "W1", "x"),
              entry(AppLogLevel::info, "I1"), entry(AppLogLevel::warning, "W2")}) {
            AppLogNotifier::instance().addEntry(e);
        }
        root = std::make_unique<RootWindow>();
        root->resize(600, 800);
        root->show();
        page = new AppLogPage;
        root->navigator().push(page, AppLogPage::kRouteName, PageTransition::none());
        // The list binds its rows once the page has its size.
        ASSERT_TRUE(waitUntil([&] { return tile(3) != nullptr; }));
    }
    void TearDown() override {
        // The window goes first, and then the widgets waiting for deferred deletion, while the
        // share service and the log they may use are still in place. No event loop is running here
        // to carry out those deletions, so they are sent by hand.
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShareService::setInstanceForTesting(nullptr);
        AppLogger::resetInstanceForTesting();
    }

    template <typename T> T* find(const QString& name) const { return page->findChild<T*>(name); }
    void click(const QString& chip) {
        QTest::mouseClick(find<QPushButton>("logFilter" + chip), Qt::LeftButton);
    }
    QString count() const { return find<QLabel>("logCount")->text(); }
    // Null while a row has no widget bound to it, which is why the setup waits for row 3.
    QWidget* tile(int row) const { return page->list()->rowWidget(row); }
    // Needs a bound row that contains the named label; neither is checked.
    QString label(int row, const QString& name) const { return tile(row)->findChild<QLabel*>(name)->text(); }
    // Rows without a widget are skipped, so for a long log this lists just the rows the view has
    // bound.
    QStringList messages() const {
        QStringList shown;
        for (int row = 0; row < page->list()->model()->rowCount(); ++row) {
            if (tile(row)) {
                shown << label(row, "logMessage");
            }
        }
        return shown;
    }
    QTextEdit* details(int row) const { return tile(row)->findChild<QTextEdit*>("logDetails"); }
    bool detailsShown(int row) const { return details(row)->isVisible(); }

    test::DrivenClock clock; // before the window: its tiles and notices wait on it
    std::shared_ptr<FakeShareService> share;
    std::unique_ptr<RootWindow> root;
    AppLogPage* page = nullptr;
};

TEST_F(AppLogPageTest, ChipsFilterByLevelAndCount) {
    const struct {
        QString chip;
        QString count;
        QStringList shown;
    } cases[] = {
        {"All", "4 entries", {"W2", "I1", "W1", "E1"}},
        {"WARNING", "2 entries", {"W2", "W1"}},
        {"ERROR", "1 entry", {"E1"}},
        {"ERROR", "1 entry", {"E1"}}, // a second click keeps it
        {"DEBUG", "0 entries", {}},
    };
    // The clicks run on one page without a reset between them, so the second ERROR click meets a
    // chip that is already chosen.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chip.toStdString());
        click(c.chip);
        EXPECT_EQ(count(), c.count);
        EXPECT_EQ(messages(), c.shown);
        EXPECT_TRUE(find<QPushButton>("logFilter" + c.chip)->styleSheet().contains("bold"));
        // The clear button follows the filtered list, not the log: under DEBUG it is disabled
        // although four entries exist.
        EXPECT_EQ(find<QToolButton>("clearLogButton")->isEnabled(), !c.shown.isEmpty());
    }
    EXPECT_TRUE(find<QLabel>("noLogEntriesText")->isVisible());

    // A newly chosen chip turns bold at once and takes its border over the fade; the one left goes plain.
    click("INFO");
    auto* info = find<QPushButton>("logFilterINFO");
    auto* debug = find<QPushButton>("logFilterDEBUG");
    EXPECT_TRUE(info->styleSheet().contains("bold"));
    EXPECT_FALSE(info->styleSheet().contains("border:1.5px"));
    EXPECT_FALSE(debug->styleSheet().contains("bold"));
    // The thick border belongs to the end of the fade, so both chips are waited for.
    EXPECT_TRUE(waitUntil([&] {
        return info->styleSheet().contains("border:1.5px") && debug->styleSheet().contains("border:1px");
    }));
}

TEST_F(AppLogPageTest, TilesShowTimeAndExpandOnlyWithDetails) {
    // The date has no leading zeros, while the time keeps them: 5 November, 21:04:09.
    EXPECT_EQ(label(0, "logTime"), "11/5 21:04:09");
    EXPECT_EQ(label(0, "logLevelBadge"), "WARNING");
    EXPECT_FALSE(tile(3)->findChild<QLabel*>("logChevron")->isVisible()); // E1: details ""
    // Kept to show that a click on a tile with empty details does not make it grow.
    const int e1Height = tile(3)->height();
    QTest::mouseClick(tile(3), Qt::LeftButton);
    EXPECT_FALSE(detailsShown(3));
    EXPECT_EQ(tile(3)->height(), e1Height);

    EXPECT_TRUE(tile(2)->findChild<QLabel*>("logChevron")->isVisible());
    QTest::mouseClick(tile(2), Qt::LeftButton);
    ASSERT_TRUE(detailsShown(2));
    QTextEdit* shown = details(2);
    EXPECT_EQ(shown->toPlainText(), "x");
    // What the page chose, not a font flag: fonts such as Noto Sans Mono report themselves as not
    // fixed-pitch, yet draw every letter alike.
    EXPECT_EQ(shown->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    const QFontMetrics metrics(shown->font());
    // A narrow and a wide letter with the same advance show that the font is monospaced in
    // practice.
    EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char('i')), metrics.horizontalAdvance(QLatin1Char('W')));
    EXPECT_TRUE(shown->textInteractionFlags() & Qt::TextSelectableByMouse);
    // Row 1 has no details and stays closed, so it serves as the measure of a closed tile.
    EXPECT_GT(tile(2)->height(), tile(1)->height());
    QTest::mouseClick(tile(2), Qt::LeftButton);
    EXPECT_FALSE(detailsShown(2));
}

TEST_F(AppLogPageTest, DetailsWithoutBlanksWrapWithinTheirBox) {
    // The 600 letters offer no blank to break at, so wrapping between words alone would leave a
    // line far wider than the box.
    const QString body = QStringLiteral("{\"error\":\"") + QString(600, QLatin1Char('E')) + QStringLiteral("\"}");
    AppLogNotifier::instance().addEntry(entry(AppLogLevel::error, "HTTP 500", body));
    // The new entry takes row 0, which showed W2 until now, so the wait is for the new text and
    // not merely for a tile.
    ASSERT_TRUE(waitUntil([&] { return tile(0) && label(0, "logMessage") == "HTTP 500"; }));
    QTest::mouseClick(tile(0), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return detailsShown(0); }));
    QTextEdit* box = details(0);
    ASSERT_EQ(box->toPlainText(), body);
    const QTextLayout* layout = box->document()->firstBlock().layout();
    ASSERT_GT(layout->lineCount(), 3); // wrapped, not one clipped line
    for (int i = 0; i < layout->lineCount(); ++i) {
        // The natural width is what the text of the line really takes up, so a line that runs past
        // the visible area is caught.
        EXPECT_LE(layout->lineAt(i).naturalTextWidth(), box->viewport()->width());
    }
    // The box shows every line: it is as high as its text, and the tile holds the box.
    EXPECT_GE(box->height(), static_cast<int>(box->document()->size().height()));
    // The tile may take its new height later than the box does, hence the wait.
    EXPECT_TRUE(waitUntil([&] { return box->geometry().bottom() <= tile(0)->height(); }))
        << box->geometry().bottom() << " in a tile " << tile(0)->height() << " high";
}

// A press kept 500 ms copies the entry's line form and tells so, and its release opens nothing; one
// let go a millisecond sooner is a click.
TEST_F(AppLogPageTest, HoldCopiesTheLineFormAndTellsSo) {
    using std::chrono::milliseconds;
    // The history keeps earlier notices, so the checks compare with the count taken before each
    // press.
    const auto copiedNotices = [&] {
        return std::count_if(root->snackBarHost().history().begin(), root->snackBarHost().history().end(),
                             [](const auto& shown) { return shown.spec.text == "Copied to clipboard"; });
    };
    // Entries are stored newest first like the rows, so index 2 is W1, the tile in row 2.
    const AppLogEntry w1 = AppLogNotifier::instance().entries()[2];
    for (const bool longEnough : {false, true}) {
        SCOPED_TRACE(longEnough ? "held 500 ms" : "let go at 499 ms");
        // Cleared so that the empty text at 499 ms proves nothing was copied yet, also in the
        // second round.
        QApplication::clipboard()->clear();
        ASSERT_FALSE(detailsShown(2));
        const auto notices = copiedNotices();
        QTest::mousePress(tile(2), Qt::LeftButton);
        clock.advance(milliseconds(499));
        EXPECT_EQ(QApplication::clipboard()->text(), "");
        EXPECT_EQ(copiedNotices(), notices);
        if (longEnough) {
            // This millisecond completes the 500, and the copy must happen now, while the button
            // is still down.
            clock.advance(milliseconds(1));
            EXPECT_EQ(QApplication::clipboard()->text(), w1.toLogLine());
            EXPECT_EQ(copiedNotices(), notices + 1);
            EXPECT_EQ(root->snackBarHost().history().back().spec.durationMs, 2000);
        }
        QTest::mouseRelease(tile(2), Qt::LeftButton);
        // After 499 ms the release counts as a click and opens the details; after 500 ms the hold
        // has used up the press.
        EXPECT_EQ(detailsShown(2), !longEnough);
        // In the short round this runs well past the 500 ms mark, so a hold timer that survived
        // the release would copy here.
        clock.advance(milliseconds(1000)); // nothing more comes of a press that ended
        EXPECT_EQ(copiedNotices(), notices + (longEnough ? 1 : 0));
        // Closes what the short press opened, as the next round expects closed details at its
        // start.
        if (detailsShown(2)) {
            QTest::mouseClick(tile(2), Qt::LeftButton);
        }
    }
    // The line form of an entry whose details are empty.
    const AppLogEntry e1 = AppLogNotifier::instance().entries().last();
    QTest::mousePress(tile(3), Qt::LeftButton);
    clock.advance(milliseconds(500));
    QTest::mouseRelease(tile(3), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), e1.toLogLine());
    // Empty details still add their own line, made of the two blanks of its indent.
    EXPECT_TRUE(e1.toLogLine().endsWith("\n  "));
    EXPECT_FALSE(detailsShown(3));
}

TEST_F(AppLogPageTest, NewEntriesArriveOnTopAndClearEmptiesOnlyTheList) {
    AppLogger::init();
    AppLogger::info("Run", "N1");
    // The four entries of the fixture plus N1.
    EXPECT_EQ(count(), "5 entries");
    EXPECT_EQ(messages().value(0), "N1");

    QFile file(AppLogger::logFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read after N1 was logged, to be compared once the list has been cleared.
    const QByteArray lines = file.readAll();
    file.close();
    auto* clear = find<QToolButton>("clearLogButton");
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(count(), "0 entries");
    EXPECT_TRUE(find<QLabel>("noLogEntriesText")->isVisible());
    EXPECT_FALSE(clear->isEnabled());
    // What the disabled button draws: its glyph faded, not the light one the style would make.
    const auto strongestInk = [clear](QIcon::Mode mode) {
        const QImage glyph = clear->icon().pixmap(QSize(22, 22), mode).toImage();
        int strongest = 0;
        for (int y = 0; y < glyph.height(); ++y) {
            for (int x = 0; x < glyph.width(); ++x) {
                strongest = std::max(strongest, glyph.pixelColor(x, y).alpha());
            }
        }
        return strongest;
    };
    EXPECT_GT(strongestInk(QIcon::Normal), 200);
    EXPECT_LT(strongestInk(QIcon::Disabled), 120) << "the disabled button is faded";
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The same bytes as before: clearing the list leaves the log file alone.
    EXPECT_EQ(file.readAll(), lines);

    AppLogger::error("Run", "N2");
    // One entry and not six, so the cleared entries do not come back with the next one.
    EXPECT_EQ(count(), "1 entry");
    EXPECT_TRUE(find<QToolButton>("clearLogButton")->isEnabled());
}

TEST_F(AppLogPageTest, FullLogTakesOneNewEntryOnTop) {
    // As many entries as the log can hold, which pushes out the four of the fixture.
    for (int i = 0; i < AppLogNotifier::kMaxEntries; ++i) {
        AppLogNotifier::instance().addEntry(entry(AppLogLevel::debug, QString::number(i)));
    }
    // One more than fits: the row count stays at the limit, so the oldest entry, "0", has to go as
    // "newest" comes in.
    AppLogNotifier::instance().addEntry(entry(AppLogLevel::info, "newest"));
    const auto& records = page->list()->model()->rowCount();
    EXPECT_EQ(records, AppLogNotifier::kMaxEntries);
    EXPECT_EQ(count(), "500 entries");
    EXPECT_EQ(messages().value(0), "newest");
    // The loop counts from 0, so its last message is 499 and now stands in the second row.
    EXPECT_EQ(messages().value(1), QString::number(AppLogNotifier::kMaxEntries - 1));
}

TEST_F(AppLogPageTest, ExportSharesTheWholeLogAndAFailureReachesTheZone) {
    // Lets an error that nobody catches end up in the log under the tag Zone, which the second
    // half of the test waits for.
    AppLogger::installZoneHandler();
    // The export's time line must not move between building the expected text and the share.
    setClock(std::make_shared<FixedClock>(DateTime::fromParts(2026, 11, 6, 8, 0)));
    // Under this filter the page hides I1, so finding I1 in the shared text shows that the export
    // takes the whole log.
    click("WARNING");
    const QString expected = AppLogger::buildExportText();
    QTest::mouseClick(find<QToolButton>("shareLogButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return share->calls.size() == 1; }));
    EXPECT_EQ(share->calls[0].text, expected);
    EXPECT_EQ(share->calls[0].subject, "Quarvel App Log");
    EXPECT_TRUE(share->calls[0].text.contains("I1")); // the filter does not narrow the export

    // The fixed time was needed just for comparing the texts.
    setClock(nullptr);
    share->fail = true;
    // Set up before the click, so that it is in place when the failure raises its Qt warning.
    test::ExpectQtWarning uncaught("No program is available");
    QTest::mouseClick(find<QToolButton>("shareLogButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] {
        const auto& entries = AppLogNotifier::instance().entries();
        return !entries.isEmpty() && entries.first().tag == "Zone";
    }));
    EXPECT_EQ(AppLogNotifier::instance().entries().first().level, AppLogLevel::error);
    // The first part of the line, up to its first blank, is the time and is taken from the line
    // itself. What is really checked is the level, padded to the seven letters of WARNING, and the
    // tag after it.
    EXPECT_TRUE(AppLogNotifier::instance().entries().first().toLogLine().startsWith(
        AppLogNotifier::instance().entries().first().toLogLine().section(' ', 0, 0) + " [ERROR  ] [Zone]"));
    // A failed share must leave the user on the log page.
    EXPECT_EQ(root->navigator().currentPage(), page);
}

} // namespace
} // namespace qv
