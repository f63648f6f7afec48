// Locks and crash safety across processes: the child is this test binary run again with
// --gtest_filter=BoxChildProcess.Run and the environment below, and is killed with SIGKILL.
#include "core/storage/box_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>

using namespace qv;

namespace {

const char* const kModeVariable = "QV_BOX_CHILD_MODE";
const char* const kFolderVariable = "QV_BOX_CHILD_FOLDER";
// Few keys make the burst overwrite each one again and again: counters 5, 25 and 45 all go to key
// 5.
constexpr int kBurstKeys = 20;

// The whole text follows from the counter, so a reader can rebuild it and compare. Counter 27
// gives "27:" and 20000 times "b", as 27 % 26 is 1.
QString burstValue(qint64 counter) {
    return QString::number(counter) + u':' + QString(20000, QChar(char16_t(u'a' + counter % 26)));
}

void say(const QByteArray& line) {
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    // Output to a pipe is buffered in blocks; without the flush the parent could wait for a line
    // still sitting in the child.
    std::fflush(stdout);
}

// Speaks one line per event on stdout ("ready", "ack <n>") among GoogleTest's own lines.
class Child {
public:
    Child(const char* mode, const QString& folder) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kModeVariable, mode);
        env.insert(kFolderVariable, folder);
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=BoxChildProcess.Run"});
    }
    // A failed ASSERT leaves the test early, and both child modes loop forever, so the child has
    // to end here.
    ~Child() { kill(); }

    // Reads lines until `done` holds for one; false when the child ends or 30 s pass first.
    template <typename Pred> bool readUntil(Pred done) {
        while (true) {
            // Whole lines already buffered are used up before waiting, because the wait below
            // reports new data only. A half-received line stays in the buffer until its end
            // arrives.
            while (process_.canReadLine()) {
                if (done(process_.readLine().trimmed())) {
                    return true;
                }
            }
            if (!process_.waitForReadyRead(30000)) {
                return false;
            }
        }
    }

    void kill() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill(); // SIGKILL: no destructor, no unlock, no flush
            // The caller looks at locks and files next, so the child must really be gone by then.
            process_.waitForFinished();
        }
    }

private:
    QProcess process_;
};

class BoxProcessTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_.init(dir_.path());
    }
    // Files carry the box name in lower case: "Shared" becomes shared.lock and shared.box.
    QString lockFile() const { return dir_.path() + "/shared.lock"; }

    QTemporaryDir dir_;
    BoxStore store_;
};

} // namespace

TEST(BoxChildProcess, Run) {
    const QByteArray mode = qgetenv(kModeVariable);
    // In an ordinary run of the whole binary the variable is not set, and the endless loops below
    // must not start.
    if (mode.isEmpty()) {
        GTEST_SKIP() << "runs only as the child of the box process tests";
    }
    BoxStore store;
    store.init(qEnvironmentVariable(kFolderVariable));
    Box& box = store.openBox("Shared");
    if (mode == "hold") {
        box.put("owner", "child");
        say("ready");
        // Staying alive with the box open is what keeps the lock held.
        while (true) {
            QThread::sleep(1);
        }
    }
    for (qint64 counter = 0;; ++counter) {
        box.put(counter % kBurstKeys, burstValue(counter));
        say("ack " + QByteArray::number(counter)); // put() returned: the frame is in the kernel
    }
}

TEST_F(BoxProcessTest, StaleLockOfKilledProcessIsTakenOver) {
    Child child("hold", dir_.path());
    ASSERT_TRUE(child.readUntil([](const QByteArray& line) { return line == "ready"; }));
    child.kill();

    // The killed child could not remove its lock file. The file's presence therefore does not mean
    // the box is held; that has to be asked of the lock.
    ASSERT_TRUE(QFile::exists(lockFile()));
    EXPECT_FALSE(BoxLock::isHeld(lockFile()));
    EXPECT_EQ(store_.openBox("Shared").getText("owner"), "child");
    EXPECT_TRUE(BoxLock::isHeld(lockFile()));
}

TEST_F(BoxProcessTest, LockOfLiveProcessIsKeptAndReported) {
    Child child("hold", dir_.path());
    ASSERT_TRUE(child.readUntil([](const QByteArray& line) { return line == "ready"; }));

    try {
        store_.openBox("Shared");
        ADD_FAILURE() << "opened a box another process holds";
    } catch (const BoxLockedError& error) {
        EXPECT_NE(std::string(error.what()).find("Quarvel is already running"), std::string::npos)
            << error.what();
    }
    // The other ways to the box must refuse as well, and the checks below show that they neither
    // opened nor removed anything.
    EXPECT_THROW(store_.openBoxSafe("Shared"), BoxLockedError);
    EXPECT_THROW(store_.deleteBoxFromDisk("Shared"), BoxLockedError);
    EXPECT_FALSE(store_.isBoxOpen("Shared"));
    EXPECT_TRUE(QFile::exists(lockFile()));
    EXPECT_TRUE(QFile::exists(dir_.path() + "/shared.box"));
    EXPECT_TRUE(BoxLock::isHeld(lockFile()));

    child.kill();
    // The refused attempts left nothing behind in the store: once the holder is dead, the same
    // store opens the box and finds its data.
    EXPECT_EQ(store_.openBoxSafe("Shared").getText("owner"), "child");
}

TEST_F(BoxProcessTest, KillDuringBurstKeepsEveryAcknowledgedPut) {
    std::map<qint64, qint64> lastAcked; // key -> counter
    qint64 acked = -1;
    {
        Child child("burst", dir_.path());
        ASSERT_TRUE(child.readUntil([&](const QByteArray& line) {
            if (line.startsWith("ack ")) {
                acked = line.mid(4).toLongLong();
                // A later acknowledgement replaces the earlier one for its key: after 285 and then
                // 305, key 5 expects at least 305.
                lastAcked[acked % kBurstKeys] = acked;
            }
            return acked >= 300; // many compactions have run by now
        }));
        child.kill();
    }

    Box& box = store_.openBox("Shared");
    // Counters 0 to 19 have filled all the keys long before 300 is acknowledged.
    ASSERT_EQ(box.length(), kBurstKeys);
    for (const auto& [key, counter] : lastAcked) {
        const QString value = box.getText(key);
        const qint64 stored = value.section(u':', 0, 0).toLongLong();
        // Not equality: the child keeps writing between the last line read here and the kill, so
        // key 0 may already hold 320 where 300 was acknowledged.
        EXPECT_GE(stored, counter) << "key " << key;
        EXPECT_EQ(stored % kBurstKeys, key);
        // Rebuilding the text from the stored counter shows that the value is whole and not pieced
        // together from two puts.
        EXPECT_EQ(value, burstValue(stored)) << "key " << key;
    }
    // Whatever the kill cut off was dropped: the next write lands after the last intact frame.
    box.put("after", true);
    store_.closeAll();
    // Closing first makes this read come from the file and not from memory.
    EXPECT_TRUE(store_.openBox("Shared").getBool("after"));
}
