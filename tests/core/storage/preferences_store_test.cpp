/*
 * Checks the preferences kept as one JSON object in a file. Values are set through one store and
 * read through a second one loaded from the same path, or read from a file the test wrote itself.
 * Reads are strict about the kind of value, and a file that holds anything but an object fails to
 * load. The last test uses the shared instance, which is obtained through a task.
 */
#include "core/storage/preferences_store.h"
#include "support/run_task.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

class PreferencesStoreTest : public testing::Test {
protected:
    QString path() const { return dir_.path() + "/preferences.json"; }
    void writeFile(const QByteArray& text) const {
        // Opening for writing empties the file, so each call replaces the earlier text.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray readFile() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(PreferencesStoreTest, RoundTripWithLiteralKeys) {
    auto prefs = PreferencesStore::load(path());
    EXPECT_FALSE(prefs->contains("PrefDeviceSettings"));
    EXPECT_EQ(prefs->getText("PrefDeviceSettings"), std::nullopt);

    EXPECT_TRUE(prefs->setText("PrefDeviceSettings", R"({"defaultLocationID":7})"));
    EXPECT_TRUE(prefs->setBool("isDark", true));
    EXPECT_TRUE(prefs->setInt("palette", -3));
    EXPECT_TRUE(prefs->setText("gone", "x"));
    EXPECT_TRUE(prefs->remove("gone"));
    // The first store is still open here, so each setter must have written the file before
    // returning. A text that is itself JSON stays a string with its quotes escaped, and the
    // removed key is gone.
    EXPECT_EQ(readFile(), R"({"PrefDeviceSettings":"{\"defaultLocationID\":7}","isDark":true,"palette":-3})");

    auto again = PreferencesStore::load(path());
    EXPECT_EQ(again->getText("PrefDeviceSettings"), R"({"defaultLocationID":7})");
    EXPECT_EQ(again->getBool("isDark"), true);
    EXPECT_EQ(again->getInt("palette"), -3);
    EXPECT_EQ(again->keys(), QStringList({"PrefDeviceSettings", "isDark", "palette"}));
}

TEST_F(PreferencesStoreTest, ProvisionedFileIsReadAndOtherKindsAreTypeErrors) {
    // Two numbers are here for their form: 12.0 has to stay apart from 12, and the last one is
    // above 9223372036854775807, the largest value a qint64 holds.
    writeFile(
        R"({"PrefDeviceScanInSettings":"","n":12,"r":12.0,"b":false,"list":[1],"big":18446744073709551615})");
    auto prefs = PreferencesStore::load(path());
    EXPECT_EQ(prefs->getText("PrefDeviceScanInSettings"), "");
    EXPECT_EQ(prefs->getInt("n"), 12);
    EXPECT_EQ(prefs->getBool("b"), false);

    const std::vector<std::function<void()>> wrongKind = {
        [&] { prefs->getInt("r"); },
        [&] { prefs->getText("n"); },
        [&] { prefs->getBool("n"); },
        [&] { prefs->getInt("b"); },
        [&] { prefs->getText("list"); },
        [&] { prefs->getInt("big"); },
        [&] { prefs->getInt("PrefDeviceScanInSettings"); },
    };
    // The index in the message tells which case failed, as the lambdas themselves cannot be
    // printed.
    for (size_t i = 0; i < wrongKind.size(); ++i) {
        EXPECT_THROW(wrongKind[i](), PreferencesTypeError) << "case " << i;
    }

    // A change keeps the values it does not know how to read.
    prefs->setInt("n", 13);
    auto again = PreferencesStore::load(path());
    EXPECT_EQ(again->getInt("n"), 13);
    EXPECT_TRUE(again->contains("list"));
    // Still an error after the rewrite, so saving did not shorten 12.0 to 12.
    EXPECT_THROW(again->getInt("r"), PreferencesTypeError);
}

TEST_F(PreferencesStoreTest, FileThatIsNoJsonObjectFailsLoading) {
    // Broken JSON, two valid values that are no objects, and an empty file.
    for (const char* text : {"{", "[]", "\"text\"", ""}) {
        writeFile(text);
        EXPECT_THROW(PreferencesStore::load(path()), PreferencesError) << text;
    }
}

TEST(PreferencesStoreInstance, LivesInTheApplicationSupportFolder) {
    PreferencesStore* prefs = test::runTask(PreferencesStore::getInstance());
    // The same pointer twice: both calls must lead to one store, or two copies would overwrite
    // each other's file.
    EXPECT_EQ(prefs, test::runTask(PreferencesStore::getInstance()));
    const QString expected =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/preferences.json";
    EXPECT_EQ(prefs->filePath(), expected);
    EXPECT_TRUE(prefs->setBool("k", true));
    EXPECT_TRUE(QFile::exists(expected));
}
