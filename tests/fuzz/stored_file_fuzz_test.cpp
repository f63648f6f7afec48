// The files the client reads at start-up, damaged: box files and their locks, preferences.json and
// the device settings held in it. Nothing crashes, what cannot be read is named, and a later write
// keeps everything that could be read.
#include "core/logging/app_log_notifier.h"
#include "core/logging/app_logger.h"
#include "core/session/hive_user_menu_access.h"
#include "core/settings/box_names.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences_store.h"
#include "core/utils/ccommon.h"
#include "data/app_boxes.h"
#include "fuzz_seed.h"
#include "json_mutations.h"
#include "startup.h"
#include "support/run_task.h"
#include "support/temp_app_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace qv::fuzz {
namespace {

// A file that does not open gives the same empty array as a file of 0 bytes, so only a comparison
// with non-empty bytes shows that the file is there.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because the ASSERT macros leave the function with a plain return. The QFile is
// closed as the function ends, so the bytes are in the file before the caller opens a store on it.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Takes one draw for each byte and keeps its low eight bits, so the same seed and the same sizes
// give the same bytes again. The uninitialised array is overwritten in full.
QByteArray randomBytes(std::mt19937_64& random, qsizetype size) {
    QByteArray out(size, Qt::Uninitialized);
    for (char& c : out) {
        c = static_cast<char>(random() & 0xFFu);
    }
    return out;
}

bool mentions(const std::exception& e, const QString& path) {
    return std::string_view(e.what()).find(path.toStdString()) != std::string_view::npos;
}

// Looks through the log entries kept since the last clearAll, so a test that clears the log before
// its action sees that action's warnings alone. Either the message or the optional details may
// hold the text; other levels do not count.
bool warned(const QString& about) {
    const auto& entries = AppLogNotifier::instance().entries();
    return std::any_of(entries.begin(), entries.end(), [&about](const AppLogEntry& e) {
        return e.level == AppLogLevel::warning &&
               (e.message.contains(about) || e.details.value_or("").contains(about));
    });
}

// A file the process cannot read. Root reads every file, so as root the reading itself runs under
// another user's identity (see Unprivileged).
void makeUnreadable(const QString& path) {
    // An empty permission set is mode 000, which stops the owner as well.
    ASSERT_TRUE(QFile::setPermissions(path, {}));
}
void makeReadable(const QString& path) {
    // Gives the owner access again, so that the test can compare the bytes and a later case can
    // overwrite the file.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
}

// Runs as the unprivileged "nobody" for its lifetime when the tests run as root. The folders from the
// temporary folder down to `folder` are opened to everyone meanwhile, so only the file itself refuses.
class Unprivileged {
public:
    explicit Unprivileged(const QString& folder) {
        // For an ordinary user the file's own permissions are enough, so nothing is changed and
        // nothing has to be undone.
        if (::geteuid() != 0) {
            return;
        }
        // Both paths are made canonical, otherwise a temporary folder reached through a symbolic
        // link would not match as a prefix. The loop climbs from the folder and stops below the
        // top: with /tmp and /tmp/a/b it opens /tmp/a/b and /tmp/a but leaves /tmp alone.
        const QString top = QDir(QDir::tempPath()).canonicalPath();
        for (QString dir = QDir(folder).canonicalPath(); dir.startsWith(top + u'/');
             dir = QFileInfo(dir).path()) {
            // The old permissions must be noted before the next line replaces them; the destructor
            // puts them back.
            opened_.emplace_back(dir, QFile::permissions(dir));
            QFile::setPermissions(dir, QFile::Permissions::fromInt(0x7777)); // rwx for everyone
        }
        // The group goes first: once the user is no longer root, the process may not change its
        // group to this one.
        EXPECT_EQ(::setegid(kNobody), 0);
        EXPECT_EQ(::seteuid(kNobody), 0);
        dropped_ = true;
    }
    ~Unprivileged() {
        if (dropped_) {
            // The reverse order for the same reason: root's user identity has to be back before
            // the group can be set to 0.
            EXPECT_EQ(::seteuid(0), 0);
            EXPECT_EQ(::setegid(0), 0);
        }
        // Runs after root is back, because "nobody" does not own these folders and could not
        // change their permissions.
        for (const auto& [dir, permissions] : opened_) {
            QFile::setPermissions(dir, permissions);
        }
    }
    // A copy would restore the identity and the permissions a second time, possibly while the
    // first guard still needs them.
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    std::vector<std::pair<QString, QFile::Permissions>> opened_;
    bool dropped_ = false;
};

// ---- box files -------------------------------------------------------------------------------

using Content = std::vector<std::pair<BoxKey, BoxValue>>;

// Lists the pairs in the order of box.keys(), so comparing two contents compares keys, values and
// order. openAndWriteOnce sorts its expectation by key, and therefore relies on the box giving its
// keys in ascending order.
Content contentOf(const Box& box) {
    Content out;
    for (const BoxKey& key : box.keys()) {
        out.emplace_back(key, box.get(key));
    }
    return out;
}

// The rights are deliberately of mixed types: bool, the integers 1 and 0, an empty value and the
// double 1.0. A row that comes back equal has kept the type of each.
HiveUserMenuAccess rightsRow(const QString& menu) {
    return {"ADMIN", menu, "OPS", true, qint64(1), false, BoxValue(), qint64(0), true, 1.0};
}

// The fixture records a box's history in SetUp: how long the file was and what the box held after
// each change. The tests then damage the finished file and use that history to work out what must
// still be readable. They write the damaged bytes over the same path, so valid_ stays the whole
// original.
class BoxFileFuzz : public testing::Test {
protected:
    void SetUp() override {
        AppLogNotifier::instance().clearAll();
        // Must be set before buildHistory, since path() and newStore() are built on it.
        folder_ = test::TempAppFolder::appDataPath();
        buildHistory();
    }

    // A store of its own instead of the shared instance makes every opening read the file anew,
    // like another run of the client. The adapter is registered before a box is opened, because
    // the file holds records of that type.
    std::unique_ptr<BoxStore> newStore() const {
        auto store = std::make_unique<BoxStore>();
        store->init(folder_);
        store->registerAdapter<HiveUserMenuAccessAdapter>();
        return store;
    }

    // Writes a box change by change and notes, after each, the file's length and the box's content.
    void buildHistory() {
        auto store = newStore();
        Box& box = store->openBox(kBoxUserAccessCache);
        const auto note = [&] {
            lengths_.push_back(QFileInfo(path()).size());
            contents_.push_back(contentOf(box));
        };
        // The first entry is the box before any change: its length is the part in front of the
        // first frame, and its content is empty. The damage tests use this length as the start of
        // the frames.
        note();
        box.add(BoxValue::record(rightsRow("ORD_LIST")));
        note();
        box.put("endpoint", "10.1.2.3:8443");
        note();
        box.add(BoxValue::record(rightsRow("CLM_CLIENT_PAGE")));
        note();
        box.put("timeout", qint64(900));
        note();
        // Replaces an earlier value of the same key, so a cut before this change must bring back
        // the old address. The text also goes beyond ASCII, where bytes and characters differ in
        // number.
        box.put("endpoint", "Zürich ✓");
        note();
        box.remove(0);
        note();
        // Covers a nested list and map. The byte array is given its length of 3, since without it
        // the array would end at the zero byte.
        box.put("list", BoxList{1, 2.5, "x", QByteArray("a\0b", 3), BoxMap{{3, "three"}}});
        note();
        // The store is closed before the bytes are taken, and the check below makes sure that
        // closing added nothing after the last noted length.
        store.reset();
        valid_ = readAll(path());
        ASSERT_EQ(valid_.size(), lengths_.back());
    }

    QString path() const { return folder_ + "/" + kBoxUserAccessCache.toLower() + ".box"; }
    QString lockPath() const { return folder_ + "/" + kBoxUserAccessCache.toLower() + ".lock"; }

    // The content after the last change whose frame ends within the first `length` bytes.
    const Content& readableWithin(qsizetype length) const {
        // Moves on while the next change still ends within the length. With lengths 8, 50 and 70,
        // a length of 60 gives entry 1 and one of 70 gives entry 2. Anything shorter than the
        // first length gives entry 0, the empty box. This needs lengths that rise with every
        // change.
        std::size_t whole = 0;
        while (whole + 1 < lengths_.size() && lengths_[whole + 1] <= length) {
            ++whole;
        }
        return contents_[whole];
    }

    // Opens the box as the next run would; on success writes one more value and checks, in a run
    // after that, that the value joined what was read.
    std::optional<Content> openAndWriteOnce() {
        std::optional<Content> read;
        {
            // The inner block ends the first store before the second one opens the same box, so
            // the check below reads the file and not the first store's memory.
            auto store = newStore();
            Box& box = store->openBox(kBoxUserAccessCache);
            // Taken before the put, so the returned content is what the damaged file alone
            // yielded. A box that does not open throws out of this function, and the callers that
            // expect this catch it.
            read = contentOf(box);
            box.put("later", true);
        }
        auto store = newStore();
        Content expected = *read;
        // Should the file already hold "later", the put replaced its value, so the old pair must
        // go before the new one is added. Otherwise the expectation would hold the key twice.
        std::erase_if(expected, [](const auto& entry) { return entry.first == BoxKey("later"); });
        expected.emplace_back("later", true);
        // The new pair was appended at the end, but the box lists it at its key's place. Keys are
        // unique within a box, so comparing them alone settles the order.
        std::sort(expected.begin(), expected.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        EXPECT_EQ(contentOf(store->openBox(kBoxUserAccessCache)), expected);
        return read;
    }

    QString folder_;
    std::vector<qint64> lengths_;
    std::vector<Content> contents_;
    QByteArray valid_;
};

TEST_F(BoxFileFuzz, ACutAtEveryByteKeepsEachWholeChangeAndNamesTheRest) {
    // The limit is included, so the last round writes the undamaged file.
    for (qsizetype cut = 0; cut <= valid_.size(); ++cut) {
        SCOPED_TRACE("cut after byte " + std::to_string(cut));
        AppLogNotifier::instance().clearAll();
        writeAll(path(), valid_.left(cut));
        const auto read = openAndWriteOnce();
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, readableWithin(cut));
        // A cut exactly at a noted length leaves only whole changes, and nothing in the file tells
        // that more followed, so no warning is expected. A cut within the part before the first
        // frame reads as an empty box, also without a warning. Just the cuts inside a frame must
        // be named.
        const bool torn = std::find(lengths_.begin(), lengths_.end(), cut) == lengths_.end();
        EXPECT_EQ(warned(path()), torn && cut > lengths_.front());
    }
}

// A crc-32 of our own, for frames whose damage the checksum does not catch.
quint32 crc32(const QByteArray& bytes) {
    // The usual CRC-32 done bit by bit, lowest bit first: it starts with all bits set, shifts to
    // the right and is inverted at the end.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // The cast matters where char is signed: the byte 0xFF would otherwise widen to 0xFFFFFFFF
        // and disturb the upper 24 bits.
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    return ~crc;
}

// Lays a frame out as the payload's length, its checksum and the payload itself, both numbers as
// four bytes with the lowest first. A payload of 5 bytes thus begins with 05 00 00 00.
QByteArray frameOf(const QByteArray& payload) {
    QByteArray out;
    for (const quint32 word : {quint32(payload.size()), crc32(payload)}) {
        for (int i = 0; i < 4; ++i) {
            out.append(static_cast<char>((word >> (8 * i)) & 0xFFu));
        }
    }
    return out + payload;
}

// When one array is the beginning of the other, the result is the shorter length. Junk appended to
// the valid file therefore gives valid_.size(), and readableWithin then expects the complete
// content.
qsizetype firstDifference(const QByteArray& a, const QByteArray& b) {
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) {
        ++i;
    }
    return i;
}

// How many keys differ between two contents (present in one only, or with another value).
std::size_t keysDiffering(const Content& a, const Content& b) {
    // The map points into the two contents, which outlive it. A key occurs once in a content, so
    // two pointers mean that both have it.
    std::map<BoxKey, std::vector<const BoxValue*>> byKey;
    for (const Content* content : {&a, &b}) {
        for (const auto& [key, value] : *content) {
            byKey[key].push_back(&value);
        }
    }
    return static_cast<std::size_t>(std::count_if(byKey.begin(), byKey.end(), [](const auto& entry) {
        // The count is tested first, because a key with a single pointer has no second one to
        // compare.
        return entry.second.size() != 2 || !(*entry.second[0] == *entry.second[1]);
    }));
}

TEST_F(BoxFileFuzz, DamagedBytesNeverCrashAndKeepTheChangesBeforeThem) {
    const std::uint64_t seed = fuzzSeed();
    std::cout << "[ fuzz     ] box file, seed " << seed << std::endl;
    std::mt19937_64 random(seed ^ nameHash("box file"));
    const auto below = [&random](qsizetype n) {
        // Gives 0 to n - 1. The divisor is raised to at least 1, so an empty range yields 0
        // instead of a division by zero.
        return static_cast<qsizetype>(random() % quint64(std::max<qsizetype>(n, 1)));
    };
    // Overwriting and inserting start here and leave the header whole, because a wrong header
    // makes the box refuse to open, which is a test of its own below.
    const qsizetype framesStart = lengths_.front();
    constexpr int kRounds = 300;
    for (int round = 0; round < kRounds; ++round) {
        QByteArray bytes = valid_;
        std::string what;
        const int kind = static_cast<int>(below(4));
        switch (kind) {
        case 0: { // bytes overwritten inside the frames
            const qsizetype at = framesStart + below(bytes.size() - framesStart);
            const QByteArray junk = randomBytes(random, 1 + below(16));
            // Both lengths are clipped to what is left, so the file keeps its size: 2 bytes before
            // the end, 16 junk bytes shrink to 2.
            bytes.replace(at, std::min(junk.size(), bytes.size() - at), junk.left(bytes.size() - at));
            what = "overwritten at " + std::to_string(at);
            break;
        }
        case 1: { // bytes inserted between or inside frames
            const qsizetype at = framesStart + below(bytes.size() - framesStart);
            bytes.insert(at, randomBytes(random, 1 + below(16)));
            what = "inserted at " + std::to_string(at);
            break;
        }
        case 2:
            bytes += randomBytes(random, 1 + below(64));
            what = "junk appended";
            break;
        default: // a frame of random payload that the checksum lets through
            bytes += frameOf(randomBytes(random, 1 + below(48)));
            what = "a checked frame of random payload appended";
        }
        SCOPED_TRACE("round " + std::to_string(round) + ", " + what + ", seed " + std::to_string(seed));
        AppLogNotifier::instance().clearAll();
        writeAll(path(), bytes);
        if (kind < 3) {
            // The checksum stops the reading at the damage: every change before it is kept, the rest named.
            const auto read = openAndWriteOnce();
            ASSERT_TRUE(read.has_value());
            // The first byte that differs decides how many changes are still whole. Random junk
            // can happen to repeat the bytes it replaces, so the test compares with the valid file
            // instead of assuming damage; the same goes for the warning below.
            EXPECT_EQ(*read, readableWithin(firstDifference(bytes, valid_)));
            EXPECT_EQ(warned(path()), bytes != valid_);
            continue;
        }
        // Two outcomes are allowed when the checksum fits. If the payload happens to read as a
        // change, it can alter one key at most; if not, the box must refuse to open and leave the
        // file alone.
        try {
            const auto read = openAndWriteOnce();
            ASSERT_TRUE(read.has_value());
            EXPECT_LE(keysDiffering(*read, contents_.back()), 1u);
        } catch (const BoxError& e) {
            EXPECT_TRUE(mentions(e, path())) << e.what();
            EXPECT_EQ(readAll(path()), bytes) << "a box that does not open is left as it was";
        }
    }
}

TEST_F(BoxFileFuzz, WhatIsNoBoxFileIsNamedAndLeftAsItWas) {
    std::mt19937_64 random(fuzzSeed() ^ nameHash("no box file"));
    QByteArray notABox = "{\"settings\":1}";
    // The last case differs from damaged frames: its checksum fits, so the reading does not end
    // there with a warning, but the payload is no change and the whole file is refused. The
    // version case replaces the eighth byte and keeps everything else valid.
    const std::vector<std::pair<std::string, QByteArray>> cases{
        {"random bytes", randomBytes(random, 300)},
        {"a short run of random bytes", randomBytes(random, 5).prepend('x')},
        {"another file", notABox},
        {"a header of another version", valid_.left(7) + '\2' + valid_.mid(8)},
        {"a checked frame that is no change", valid_ + frameOf("\xff")},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        writeAll(path(), bytes);
        try {
            newStore()->openBox(kBoxUserAccessCache);
            ADD_FAILURE() << "opened";
        } catch (const BoxError& e) {
            EXPECT_TRUE(mentions(e, path())) << e.what();
        }
        // Refusing to open must not rewrite or shorten the file, whose bytes may be of use to
        // someone.
        EXPECT_EQ(readAll(path()), bytes);
    }
}

// A file of 0 bytes, unlike other content without a header, is no error, and the helper shows that
// a value written to it is there on the next opening.
TEST_F(BoxFileFuzz, AnEmptyFileIsAnEmptyBox) {
    writeAll(path(), {});
    const auto read = openAndWriteOnce();
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->empty());
}

TEST_F(BoxFileFuzz, ADirectoryOrAnUnreadableFileInPlaceOfTheBoxOrItsLockIsNamed) {
    struct Case {
        std::string name;
        QString path;
        bool directory;
    };
    for (const Case& c :
         {Case{"box file as a directory", path(), true}, Case{"unreadable box file", path(), false},
          Case{"lock as a directory", lockPath(), true}, Case{"unreadable lock", lockPath(), false}}) {
        SCOPED_TRACE(c.name);
        // Every case starts from a whole box and no lock, so that only the one path it spoils can
        // cause the refusal.
        writeAll(path(), valid_);
        QFile::remove(lockPath());
        if (c.directory) {
            // mkdir does not replace a file, so the path has to be free first.
            QFile::remove(c.path);
            ASSERT_TRUE(QDir().mkdir(c.path));
        } else {
            writeAll(c.path, c.path == path() ? valid_ : QByteArray());
            makeUnreadable(c.path);
        }
        {
            // The guard covers the opening alone. Preparing the case and clearing it away need the
            // original identity.
            const Unprivileged guard(folder_);
            try {
                newStore()->openBoxSafe(kBoxUserAccessCache);
                ADD_FAILURE() << "opened";
            } catch (const BoxError& e) {
                EXPECT_TRUE(mentions(e, c.path)) << e.what();
            }
        }
        // The refusal must not have replaced the directory. It is removed here, since the next
        // case writes a file to the same path.
        if (c.directory) {
            EXPECT_TRUE(QFileInfo(c.path).isDir());
            ASSERT_TRUE(QDir(c.path).removeRecursively());
        } else {
            makeReadable(c.path);
        }
        if (c.path != path()) {
            EXPECT_EQ(readAll(path()), valid_) << "the box's own bytes are untouched";
        }
    }
}

TEST_F(BoxFileFuzz, ALockFileHoldsNothingTheBoxNeeds) {
    std::mt19937_64 random(fuzzSeed() ^ nameHash("lock"));
    // An empty lock, random bytes and a number cut short: the box must open with its complete
    // content whatever the lock holds.
    for (const QByteArray& lock : {QByteArray(), randomBytes(random, 64), QByteArray("12345\n").left(3)}) {
        writeAll(lockPath(), lock);
        auto store = newStore();
        EXPECT_EQ(contentOf(store->openBox(kBoxUserAccessCache)), contents_.back());
    }
}

// ---- preferences.json ------------------------------------------------------------------------

class PreferencesFileFuzz : public testing::Test {
protected:
    void SetUp() override {
        // The shared store would otherwise keep what an earlier test had read, and the file
        // written by this test would not be loaded.
        PreferencesStore::resetInstanceForTesting();
        AppLogNotifier::instance().clearAll();
        path_ = PreferencesStore::defaultFilePath();
    }
    void TearDown() override {
        PreferencesStore::resetInstanceForTesting();
        // The two caches are static and outlive the fixture, so settings read here would show up
        // in later tests.
        CCommon::deviceSettingsCache = CCommon::deviceSettingsDefaults;
        CCommon::deviceScainInSettingsCache = CCommon::deviceScanInSettingsDefaults;
    }

    // Loads the file: a store, or nullptr after a PreferencesError that names the file.
    std::unique_ptr<PreferencesStore> load() const {
        try {
            return PreferencesStore::load(path_);
        } catch (const PreferencesError& e) {
            EXPECT_TRUE(mentions(e, path_)) << e.what();
            return nullptr;
        }
    }

    // A later write through the store keeps every other key as it was read.
    void expectAWriteKeepsTheRest(PreferencesStore& store) const {
        // Both sides are compared as parsed values, so spacing and the style of escapes do not
        // count. The new key is taken out of both, in case the file had it before the write.
        const ordered_json before = json::parse(readAll(path_));
        ASSERT_TRUE(store.setBool("laterWrite", true));
        ordered_json after = json::parse(readAll(path_));
        after.erase("laterWrite");
        ordered_json expected = before;
        expected.erase("laterWrite");
        EXPECT_EQ(after, expected);
    }

    QString path_;
};

// The first setting is JSON text inside the JSON, the second an empty text. The unknown key with
// its nested list shows that a write keeps values no reader asks for.
const QByteArray kPreferences =
    R"({"PrefDeviceSettings":"{\"defaultLocationID\":7,\"fixedScanOutSource\":false,)"
    R"(\"fixedScanInDestination\":true}","PrefDeviceScanInSettings":"","themeName":"Zürich ✓",)"
    R"("openCount":12,"askOnClose":true,"unknown":{"kept":[1,2.0]}})";

TEST_F(PreferencesFileFuzz, ACutAtEveryByteStopsTheLoadWithTheFileNamedAndChangesNothing) {
    // Stops one short of the full length. Without its closing brace no prefix of an object is
    // valid JSON, so each of these loads must fail, the file of 0 bytes included.
    for (qsizetype cut = 0; cut < kPreferences.size(); ++cut) {
        SCOPED_TRACE("cut after byte " + std::to_string(cut));
        writeAll(path_, kPreferences.left(cut));
        EXPECT_EQ(load(), nullptr);
        EXPECT_EQ(readAll(path_), kPreferences.left(cut));
    }
    writeAll(path_, kPreferences);
    const auto store = load();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("openCount"), 12);
    expectAWriteKeepsTheRest(*store);
}

TEST_F(PreferencesFileFuzz, DamagedBytesLoadAsAnObjectOrStopWithTheFileNamed) {
    const std::uint64_t seed = fuzzSeed();
    std::cout << "[ fuzz     ] preferences, seed " << seed << std::endl;
    std::mt19937_64 random(seed ^ nameHash("preferences"));
    constexpr int kRounds = 400;
    for (int round = 0; round < kRounds; ++round) {
        QByteArray bytes = kPreferences;
        // Every fourth round writes 0 to 199 wholly random bytes. The other three change one to
        // three bytes of the valid file, where much of the text still parses and the damage gets
        // further in.
        if (round % 4 == 0) {
            bytes = randomBytes(random, static_cast<qsizetype>(random() % 200));
        } else {
            for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n) {
                bytes[static_cast<qsizetype>(random() % quint64(bytes.size()))] =
                    static_cast<char>(random() & 0xFFu);
            }
        }
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        writeAll(path_, bytes);
        // Either outcome is right, as a changed letter inside a text leaves valid JSON. What loads
        // must survive a write, and what does not load must stay byte for byte.
        if (const auto store = load()) {
            expectAWriteKeepsTheRest(*store);
        } else {
            EXPECT_EQ(readAll(path_), bytes);
        }
    }
}

TEST_F(PreferencesFileFuzz, ADirectoryOrAnUnreadableFileIsNamed) {
    // Makes a directory at the very path of the file, which has to be removed before the file can
    // be written.
    ASSERT_TRUE(QDir().mkpath(path_));
    EXPECT_EQ(load(), nullptr);
    ASSERT_TRUE(QDir(path_).removeRecursively());

    writeAll(path_, kPreferences);
    makeUnreadable(path_);
    {
        const Unprivileged guard(QFileInfo(path_).path());
        EXPECT_EQ(load(), nullptr);
    }
    makeReadable(path_);
    EXPECT_EQ(readAll(path_), kPreferences);
}

// The device settings are JSON text inside the file: damaged, they give the defaults and a warning,
// and stay in the file as they were.
TEST_F(PreferencesFileFuzz, DamagedDeviceSettingsGiveTheDefaultsAWarningAndAreKept) {
    int tries = 0;
    // Stores one damaged text under its key and reads it through the client's own call. The
    // arguments are that call, the defaults it should fall back to, and the record's reader, which
    // decides on its own whether the text is readable.
    const auto check = [this, &tries](const QString& key, const std::string& text, auto read,
                                      const auto& defaults, auto readBack) {
        PreferencesStore::resetInstanceForTesting();
        AppLogNotifier::instance().clearAll();
        writeAll(path_,
                 QByteArray::fromStdString(json::writeCompact({{key.toStdString(), text}, {"other", 1}})));
        // Stays empty when the text does not parse, is no object or does not fit the record; those
        // are the cases that must give the defaults.
        std::optional<std::decay_t<decltype(defaults)>> expected;
        try {
            expected = readBack(json::requireObject(json::parse(text)));
        } catch (const JsonReadError&) {
        }
        // An empty text and an empty list are left out, so neither the defaults nor a warning is
        // demanded for them. For a text that does read, the call just has to finish.
        const bool emptyRecord = text.empty() || text == "[]";
        const auto got = test::runTask(read());
        if (!emptyRecord && !expected) {
            EXPECT_EQ(got, defaults);
            EXPECT_TRUE(warned(key));
        }
        // A write is slow (it syncs): every eighth try checks that one keeps the text.
        if (++tries % 8 == 0) {
            PreferencesStore* prefs = test::runTask(PreferencesStore::getInstance());
            ASSERT_TRUE(prefs->setBool("laterWrite", true));
            // The text must come back exactly as it was, even though it could not be read as
            // settings. The count runs on across both samples.
            EXPECT_EQ(json::parse(readAll(path_)).at(key.toStdString()), text);
        }
    };
    const std::vector<std::pair<QString, std::string>> samples{
        {"PrefDeviceSettings",
         R"({"defaultLocationID":7,"fixedScanOutSource":false,"fixedScanInDestination":true})"},
        {"PrefDeviceScanInSettings",
         R"({"scaninFromlist":[{"inventoryID":2,"name":"Cooler","isEnabled":true,"isDefault":false}],)"
         R"("scaninFromDefaultID":2,"fixedScanInFrom":true,"scaninTolist":[],"scaninToDefaultID":0,)"
         R"("fixedScanInTo":false})"},
    };
    for (const auto& [key, sample] : samples) {
        const auto use = [&, key = key](const Mutant& mutant) {
            // A mutant given as text is used as it stands, which allows broken JSON; one given as
            // a value is written out first.
            const std::string text = mutant.text ? *mutant.text : json::writeCompact(*mutant.value);
            SCOPED_TRACE(key.toStdString() + ", " + mutant.description);
            if (key == "PrefDeviceSettings") {
                check(key, text, CCommon::getDeviceSettings, CCommon::deviceSettingsDefaults,
                      DeviceSettingsModel::fromJson);
            } else {
                check(key, text, CCommon::getDeviceScainInSettings, CCommon::deviceScanInSettingsDefaults,
                      DeviceSettingsScanInModel::fromJson);
            }
        };
        // Each try writes the file and reads it in a new store: the keys of the record, not the rows
        // of its lists (the record fuzz test has those).
        forEachSystematic(
            json::parse(sample),
            [&](const Mutant& m) {
                // Mutants with neither form have nothing to store, and the bulky ones are skipped
                // because every try writes and loads a file.
                if ((m.value || m.text) && !m.bulky) {
                    use(m);
                }
            },
            1);
    }
}

// ---- at start-up -----------------------------------------------------------------------------

class StartupWithDamagedFiles : public testing::Test {
protected:
    void TearDown() override {
        // Start-up works on process-wide instances, so they are closed and reset to let the next
        // start read its files afresh.
        BoxStore::instance().closeAll();
        PreferencesStore::resetInstanceForTesting();
        AppLogger::resetInstanceForTesting();
    }
};

TEST_F(StartupWithDamagedFiles, StopsWithTheFileNamedAndLeavesItAsItWas) {
    const QString folder = test::TempAppFolder::appDataPath();
    struct Case {
        std::string name;
        QString file;
        QByteArray bytes;
        QString step;
    };
    // Each case names the step that must fail. The cut after 40 bytes falls inside the text of the
    // first setting, so the JSON ends in the middle of a string.
    const Case cases[] = {
        {"preferences that are a list", PreferencesStore::defaultFilePath(), "[1,2]",
         "preferences and device configuration"},
        {"preferences of 0 bytes", PreferencesStore::defaultFilePath(), "",
         "preferences and device configuration"},
        {"preferences cut short", PreferencesStore::defaultFilePath(), kPreferences.left(40),
         "preferences and device configuration"},
        {"a settings box of other bytes", folder + "/" + kBoxGeneralSettings.toLower() + ".box",
         "not a box at all", "local storage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called by hand because all cases share one test: the instances of the previous start
        // must be gone before its files are deleted and new ones written.
        TearDown();
        // Removes what the previous case and its start left behind, so that the one file written
        // next is the sole cause of the failure.
        for (const QString& file : QDir(folder).entryList(QDir::Files)) {
            QFile::remove(folder + u'/' + file);
        }
        writeAll(c.file, c.bytes);
        const StartupOutcome outcome = test::runTask(appMain());
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.failedStep, c.step);
        EXPECT_TRUE(outcome.reason.contains(c.file)) << outcome.reason.toStdString();
        // A failed start must leave the damaged file alone, not replace it with fresh defaults.
        EXPECT_EQ(readAll(c.file), c.bytes);
    }
}

} // namespace
} // namespace qv::fuzz
