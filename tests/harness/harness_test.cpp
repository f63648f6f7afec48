// The test support itself: readable values in failure messages, and the check that fails a test on
// a Qt warning it does not expect.
#include "support/qt_warning_check.h"

#include "core/json/json.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qv {
namespace {

using test::ExpectQtWarning;

// Each printed value is compared with its exact text, so quotes, escapes and braces count. The
// byte array is given its length, 4, and its two unprintable bytes must come out as \x01 and \xff,
// while the JSON object must keep "b" before "a" and 2.0 its decimal.
TEST(ValuePrinters, ShowTextBytesAndJsonReadably) {
    struct Case {
        std::string printed, expected;
    };
    const Case cases[] = {
        {testing::PrintToString(QString()), R"("")"},
        {testing::PrintToString(QStringLiteral("Grüße \"a\"\n")), "\"Grüße \\\"a\\\"\\n\""},
        {testing::PrintToString(QByteArray("ab\x01\xff", 4)), R"("ab\x01\xff")"},
        {testing::PrintToString(QStringList{"a", "b"}), R"({ "a", "b" })"},
        {testing::PrintToString(ordered_json::parse(R"({"b":1,"a":[2.0,"x"]})")), R"({"b":1,"a":[2.0,"x"]})"},
        {testing::PrintToString(ordered_json("é")), R"("é")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.printed, c.expected);
    }
}

TEST(QtWarningCheck, AnUnexpectedWarningFailsTheTest) {
    // The macro catches the failure, so this test passes only if the statement raises exactly one
    // non-fatal failure containing the given text.
    EXPECT_NONFATAL_FAILURE(qWarning("a stray warning"), "unexpected Qt warning: a stray warning");
    EXPECT_NONFATAL_FAILURE(qCritical("a stray critical"), "unexpected Qt warning: a stray critical");
}

TEST(QtWarningCheck, AnExpectedWarningPassesAndIsCounted) {
    // Matches by substring: both setPointSizeF warnings below contain this text, hence the count
    // of 2, while "something else" still fails with the expectation in force.
    ExpectQtWarning expected(QStringLiteral("setPointSizeF"));
    qWarning("QFont::setPointSizeF: Point size <= 0 (-1.500000), must be greater than 0");
    qWarning("QFont::setPointSizeF: again");
    EXPECT_EQ(expected.count(), 2);
    EXPECT_NONFATAL_FAILURE(qWarning("something else"), "unexpected Qt warning: something else");
}

TEST(QtWarningCheck, AnExpectedWarningThatNeverComesFails) {
    // The inner braces end the expectation's life inside the macro, where the failure for the
    // missing warning can be caught.
    EXPECT_NONFATAL_FAILURE({ ExpectQtWarning expected(QStringLiteral("never said")); },
                            "expected a Qt warning containing \"never said\"");
    // With Times::maybe, reaching the end of the scope without the warning is no failure.
    ExpectQtWarning optional(QStringLiteral("may come"), ExpectQtWarning::Times::maybe);
}

TEST(QtWarningCheck, DebugAndInfoPass) {
    qDebug("a debug line");
    qInfo("an info line");
}

} // namespace
} // namespace qv
