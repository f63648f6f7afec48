/*
 * Checks AppLogger from the form of a single line to the log file, its rotation, the export text
 * and the errors of spawned tasks. The fixture gives every test a reset logger and a fixed clock,
 * which lets the expected texts contain exact time stamps. Entries are looked at in two places:
 * the list held by AppLogNotifier, newest first, and the file at logFilePath(), oldest first.
 * Tests that look at the file call init() beforehand.
 */
#include "support/qt_warning_check.h"
#include "core/logging/app_log_notifier.h"
#include "core/logging/app_logger.h"

#include "core/async/spawn.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QCoroTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

using namespace qv;

namespace {

class AppLoggerTest : public testing::Test {
protected:
    void SetUp() override {
        clock_ = std::make_shared<FixedClock>(DateTime::fromParts(2025, 3, 7, 14, 5, 9, 123, 456));
        setClock(clock_);
        AppLogger::resetInstanceForTesting();
    }
    // The clock, the logger and the error handler are shared by the whole process, so each is put
    // back here. A handler left by one test would otherwise still receive the errors of the next.
    void TearDown() override {
        AppLogger::resetInstanceForTesting();
        setUncaughtErrorHandler({});
        setClock(nullptr);
    }
    // A file that can't be opened reads as an empty text, so this can't tell a missing file from
    // an empty one.
    static QString fileText() {
        QFile f(AppLogger::logFilePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Kept so that a test can move the time with set() while the logger goes on using the same
    // clock.
    std::shared_ptr<FixedClock> clock_;
};

} // namespace

TEST_F(AppLoggerTest, LineFormPadsTheLevelAndAddsTheDetailsLine) {
    // Levels are padded to seven characters, the width of WARNING. Details that are present but
    // empty still add a line of two spaces, while nullopt adds none, and only the first line of
    // longer details is indented. Microseconds show up only when they aren't zero: .123 against
    // .123456.
    const DateTime t = DateTime::fromParts(2025, 3, 7, 14, 5, 9, 123);
    struct Case {
        AppLogEntry entry;
        QString line;
    } cases[] = {
        {{t, AppLogLevel::info, "API", "m", std::nullopt}, "[2025-03-07T14:05:09.123] [INFO   ] [API] m"},
        {{t, AppLogLevel::error, "Zone", "m", QString()}, "[2025-03-07T14:05:09.123] [ERROR  ] [Zone] m\n  "},
        {{t, AppLogLevel::warning, "X", "m", "a\nb"}, "[2025-03-07T14:05:09.123] [WARNING] [X] m\n  a\nb"},
        {{t.addMicroseconds(456), AppLogLevel::debug, "X", "m", std::nullopt},
         "[2025-03-07T14:05:09.123456] [DEBUG  ] [X] m"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.entry.toLogLine(), c.line);
    }
}

TEST_F(AppLoggerTest, KeepsNewest500InMemoryAndEveryLineInTheFile) {
    AppLogger::init();
    for (int i = 0; i < 501; ++i) {
        AppLogger::info("T", QString::number(i));
    }
    const auto& entries = AppLogNotifier::instance().entries();
    ASSERT_EQ(entries.size(), 500);
    // Entries 0 to 500 make 501, one over the limit, so the oldest, "0", has left the list. The
    // file still has it as its first entry.
    EXPECT_EQ(entries.first().message, "500");
    EXPECT_EQ(entries.last().message, "1");

    const QStringList lines = fileText().split('\n');
    // empty line, start line, 501 entries, and the empty text after the last line feed
    ASSERT_EQ(lines.size(), 504);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "--- App started 2025-03-07T14:05:09.123456 (v1.0.3.0) ---");
    EXPECT_EQ(lines[2], "[2025-03-07T14:05:09.123456] [INFO   ] [T] 0");
}

TEST_F(AppLoggerTest, EachRunAppendsAfterAnEmptyLineAndItsStartLine) {
    AppLogger::init();
    AppLogger::warning("T", "first run");
    // Moving the clock and calling init() again plays a second start of the program; the text of
    // the first run has to remain.
    clock_->set(DateTime::fromParts(2025, 3, 8, 9, 0, 0));
    AppLogger::init();
    AppLogger::error("T", "second run", "why");
    // The whole file is compared, so the test also relies on it holding nothing from an earlier
    // test.
    EXPECT_EQ(fileText(), "\n--- App started 2025-03-07T14:05:09.123456 (v1.0.3.0) ---\n"
                          "[2025-03-07T14:05:09.123456] [WARNING] [T] first run\n"
                          "\n--- App started 2025-03-08T09:00:00.000 (v1.0.3.0) ---\n"
                          "[2025-03-08T09:00:00.000] [ERROR  ] [T] second run\n  why\n");
}

TEST_F(AppLoggerTest, ExportHoldsTheHeaderAndTheEntriesNewestFirst) {
    AppLogger::info("A", "one");
    AppLogger::error("B", "two", "d");
    const QString header = "QUARVEL APP LOG\nExported : 2025-03-07 14:05:09.123456\nVersion  : 1.0.3.0\n" +
                           QString(60, '=') + "\n\n";
    EXPECT_EQ(AppLogger::buildExportText(), header +
                                                "[2025-03-07T14:05:09.123456] [ERROR  ] [B] two\n  d\n\n"
                                                "[2025-03-07T14:05:09.123456] [INFO   ] [A] one\n\n");
    // With the list cleared only the header remains, which shows that the export is built from
    // memory and not from the file.
    AppLogNotifier::instance().clearAll();
    EXPECT_EQ(AppLogger::buildExportText(), header);
}

TEST_F(AppLoggerTest, UnwritableFolderKeepsTheLogInMemory) {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The file has to go first: a read-only folder stops new files from being created, but not
    // writing to one that exists.
    QFile::remove(AppLogger::logFilePath());
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    AppLogger::init();
    AppLogger::info("T", "still here");
    // Write access returns before the checks, because later tests need to create files in this
    // folder again.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(AppLogNotifier::instance().entries().size(), 1);
    if (getuid() != 0) { // root writes anyway
        EXPECT_FALSE(QFile::exists(AppLogger::logFilePath()));
    }
}

TEST_F(AppLoggerTest, RotatesAtTheSizeLimitKeepingOneBackup) {
    AppLogger::init();
    const QString big(1024 * 1024, 'x');
    for (int i = 0; i < 11; ++i) {
        AppLogger::info("T", big);
    }
    const qint64 current = QFileInfo(AppLogger::logFilePath()).size();
    const qint64 backup = QFileInfo(AppLogger::logFilePath() + ".1").size();
    // Eleven entries of a little over 1 MiB each pass the limit once. QFileInfo gives size 0 for a
    // missing file, so this also proves that the backup exists.
    EXPECT_GT(backup, 9 * 1024 * 1024);
    EXPECT_LE(backup, AppLogger::kRotateAtBytes);
    EXPECT_GT(current, 0);
    EXPECT_LE(current, AppLogger::kRotateAtBytes);
}

TEST_F(AppLoggerTest, UncaughtErrorsOfSpawnedTasksAreLoggedUnderZone) {
    AppLogger::installZoneHandler();
    // The handler also hands the error to the console, as a warning.
    const test::ExpectQtWarning printed(QStringLiteral("Uncaught error: lost it"));
    // The lambda captures nothing: it is a temporary that is gone by the time the coroutine
    // resumes, and captures would go with it. The short sleep makes the throw happen after spawn()
    // has returned, when no caller is left to catch it.
    spawn([]() -> QCoro::Task<> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        throw std::runtime_error("lost it");
    }());
    // An ASSERT, because first() below must not be called on an empty list.
    ASSERT_TRUE(test::waitUntil([] { return !AppLogNotifier::instance().entries().isEmpty(); }));
    const AppLogEntry& e = AppLogNotifier::instance().entries().first();
    EXPECT_EQ(e.level, AppLogLevel::error);
    EXPECT_EQ(e.tag, "Zone");
    EXPECT_EQ(e.message, "lost it");
    EXPECT_TRUE(e.details.has_value());
}
