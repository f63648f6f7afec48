/*
 * Shares a log too long for a command line and checks that it arrives as an attached file. The
 * fixture puts a fake xdg-email first on PATH, and the test runs the share task and then reads
 * what the script left beside itself. The two sides work in separate processes, so they meet only
 * through files, and the test has to poll for them.
 */
#include "core/platform/share_service.h"
#include "support/run_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv {
namespace {

// An xdg-email on PATH that records its arguments and a copy of what it was asked to attach.
class RecordingXdgEmail : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bin.isValid());
        QFile script(bin.filePath("xdg-email"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The rename to args.txt comes last, so once that name exists both the argument list and
        // the copied attachment are complete. Each argument takes one line.
        script.write("#!/bin/sh\n"
                     "out=\"$(dirname \"$0\")\"\n"
                     "attach=''\n"
                     "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out/args.part\"; done\n"
                     "while [ $# -gt 0 ]; do [ \"$1\" = --attach ] && attach=\"$2\"; shift; done\n"
                     "[ -n \"$attach\" ] && cp \"$attach\" \"$out/attached.txt\"\n"
                     "mv \"$out/args.part\" \"$out/args.txt\"\n");
        // Closing flushes the text, and Linux refuses to run a file that is still open for
        // writing.
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        oldPath = qgetenv("PATH");
        // The old PATH stays behind the new entry because the script itself needs dirname, cp and
        // mv.
        qputenv("PATH", QFile::encodeName(bin.path()) + ":" + oldPath);
        // Qt takes its temporary folder from TMPDIR, which lets the test check where the
        // attachment was written.
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    }
    void TearDown() override {
        qputenv("PATH", oldPath);
        qunsetenv("TMPDIR");
    }
    QStringList recordedArgs() const {
        QFile args(bin.filePath("args.txt"));
        // Until the script has finished there is no args.txt, and the empty list tells the caller
        // to keep polling.
        if (!args.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir bin;
    QTemporaryDir tmp;
    QByteArray oldPath;
};

TEST_F(RecordingXdgEmail, AFullLogReachesTheMailProgramAsAnAttachedFile) {
    QString text;
    for (int i = 0; i < 500; ++i) {
        // Every entry is over 400 bytes, so 500 of them exceed 200,000, well above the 131,072
        // asserted below.
        text += QStringLiteral("[2026-11-06T08:00:00.000] [ERROR  ] [API] entry %1 ").arg(i) +
                QString(400, QLatin1Char('x')) + QLatin1Char('\n');
    }
    ASSERT_GT(text.toUtf8().size(), 128 * 1024); // more than one program argument may hold
    SystemShareService service;
    test::runTask(service.share(text, QStringLiteral("Quarvel App Log")));
    ASSERT_TRUE(test::waitUntil([&] { return !recordedArgs().isEmpty(); }, std::chrono::seconds(30)));

    const QStringList args = recordedArgs();
    ASSERT_EQ(args.size(), 6) << args.join(" | ").toStdString();
    EXPECT_EQ(args[0], "--subject");
    EXPECT_EQ(args[1], "Quarvel App Log");
    EXPECT_EQ(args[2], "--body");
    EXPECT_LT(args[3].size(), 200);
    EXPECT_EQ(args[4], "--attach");
    EXPECT_TRUE(args[5].startsWith(tmp.path())) << args[5].toStdString();
    QFile attached(bin.filePath("attached.txt"));
    ASSERT_TRUE(attached.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(attached.readAll()), text);
}

} // namespace
} // namespace qv
