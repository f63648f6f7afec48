/*
 * Runs boxes through their life on disk: keys, typed reads, records, compaction, closing and
 * deletion. Most tests write through one store and then read the same temporary folder through a
 * second one, so that what they compare has really passed through the file. Others damage the
 * file, leave out an adapter or give a bad name, and expect an error that leaves the stored data
 * as it was. Records need an adapter registered with the store before a box holding them is
 * opened.
 */
#include "core/storage/box_store.h"
#include "test_row.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using namespace qv;
using qv::test::TestRow;
using qv::test::TestRowAdapter;

namespace {

class BoxTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = makeStore();
    }

    std::unique_ptr<BoxStore> makeStore() const {
        auto store = std::make_unique<BoxStore>();
        store->init(dir_.path());
        store->registerAdapter<TestRowAdapter>();
        return store;
    }

    // Closes every box and opens this one in a new store, as the next run of the client would.
    Box& reopen(const QString& name) {
        // The old store has to end before the new one opens the same files, as its open boxes hold
        // their locks. Callers must not use a Box reference from before this call.
        store_.reset();
        store_ = makeStore();
        return store_->openBox(name);
    }

    // Expects the name already in lower case, as the store writes it; it does not convert.
    QString boxFile(const QString& lowerName) const { return dir_.path() + "/" + lowerName + ".box"; }

    QTemporaryDir dir_;
    std::unique_ptr<BoxStore> store_;
};

// The parameter type turns a mixed list of numbers and texts into keys, which a plain braced list
// inside an EXPECT macro could not do.
std::vector<BoxKey> keysOf(std::initializer_list<BoxKey> keys) {
    return keys;
}

// Puts each kind inside a list, with a record and another list inside a map. A later test finds
// the map at index 6, so new elements belong after it. The byte array states its length because of
// the zero byte in its middle.
BoxValue nestedValue() {
    const TestRow row{"EQM_EM_LOCATION_MANAGE", 1, 42};
    return BoxList{BoxValue(),
                   true,
                   qint64(-7),
                   2.0,
                   "Zürich ✓",
                   QByteArray("a\0b", 3),
                   BoxMap{{3, "three"}, {"row", BoxValue::record(row)}, {"list", BoxList{1, "x"}}}};
}

} // namespace

TEST_F(BoxTest, PutGetAddKeepKeyOrderAndContinueAfterLargestIntKey) {
    Box& box = store_->openBox("Cache");
    EXPECT_EQ(box.add("a"), 0);
    EXPECT_EQ(box.add("b"), 1);
    box.put("x", 1);
    box.put("B", 2);
    box.put(10, "ten");
    // Numbering goes on from the largest number key, here 10, and text keys have no part in it.
    EXPECT_EQ(box.add("c"), 11);
    // Number keys come first in rising order, then the texts, whatever the order of the puts: "x"
    // was put before "B".
    EXPECT_EQ(box.keys(), keysOf({0, 1, 10, 11, "B", "x"}));
    EXPECT_EQ(box.values(), (std::vector<BoxValue>{"a", "b", "ten", "c", 2, 1}));
    EXPECT_EQ(box.length(), 6);

    box.remove(11);
    box.remove("missing");
    EXPECT_FALSE(box.containsKey(11));
    // With 11 removed the largest number key is 10 again, so 11 is given out a second time.
    EXPECT_EQ(box.add("d"), 11);
    box.put(0, "a2");
    EXPECT_EQ(box.get(0), BoxValue("a2"));
    EXPECT_EQ(box.get("absent", "fallback"), BoxValue("fallback"));

    box.clear();
    EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(box.add("first"), 0);
    // The other spelling of the name leads to the same file.
    EXPECT_EQ(reopen("cache").keys(), keysOf({0}));
}

TEST_F(BoxTest, TypedReadsGiveFallbackWhenAbsentAndTypeErrorOnOtherKind) {
    Box& box = store_->openBox("PrefGeneralSettings");
    box.put("timeoutInSeconds", "900");
    box.put("isDarkModeEnabled", 1);
    box.put("ratio", 2);
    box.put("count", 2.0);
    box.put("nothing", nullptr);

    EXPECT_EQ(box.getInt("absent", 900), 900);
    EXPECT_EQ(box.getText("absent", "/MobileApi/api"), "/MobileApi/api");
    EXPECT_EQ(box.getText("timeoutInSeconds"), "900");
    // A stored null counts as present, so the fallback is not used. Reading it as text below is a
    // type error for the same reason.
    EXPECT_TRUE(box.get("nothing", "x").isNull());

    // Nothing is converted, not even between numbers: 1 is no bool, 2 is no double and 2.0 is no
    // int.
    const std::vector<std::function<void()>> wrongKind = {
        [&] { box.getInt("timeoutInSeconds"); }, [&] { box.getBool("isDarkModeEnabled"); },
        [&] { box.getDouble("ratio"); },         [&] { box.getInt("count"); },
        [&] { box.getText("nothing", "x"); },    [&] { box.getRecord<TestRow>("ratio"); },
        [&] { box.get("ratio").toList(); },
    };
    for (size_t i = 0; i < wrongKind.size(); ++i) {
        EXPECT_THROW(wrongKind[i](), BoxTypeError) << "case " << i;
    }
    try {
        box.getInt("timeoutInSeconds");
    } catch (const BoxTypeError& error) {
        EXPECT_STREQ(error.what(),
                     "Box \"PrefGeneralSettings\", key \"timeoutInSeconds\": Box value is text, not int");
    }
}

TEST_F(BoxTest, ReopenInNewStoreReadsEveryKindBack) {
    Box& box = store_->openBox("PrefUserAccessCache");
    const TestRow row{"ADMIN", true, std::numeric_limits<qint64>::min()};
    box.put("nested", nestedValue());
    box.put("row", BoxValue::record(row));
    box.put("max", std::numeric_limits<qint64>::max());
    // Longer than 65535, so a length kept in 16 bits would show up here.
    box.put("bytes", QByteArray(70000, '\xff'));
    box.put("empty", "");
    box.put(5, BoxMap{});

    EXPECT_TRUE(QFile::exists(boxFile("prefuseraccesscache")));
    EXPECT_TRUE(QFile::exists(dir_.path() + "/prefuseraccesscache.lock"));

    Box& again = reopen("PREFUSERACCESSCACHE");
    EXPECT_EQ(again.length(), 6);
    EXPECT_EQ(again.get("nested"), nestedValue());
    EXPECT_EQ(again.getRecord<TestRow>("row"), row);
    EXPECT_EQ(again.getInt("max"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(again.get("bytes").toBytes(), QByteArray(70000, '\xff'));
    EXPECT_EQ(again.getText("empty", "x"), "");
    EXPECT_TRUE(again.get(5).toMap().empty());
    EXPECT_EQ(again.get("nested").toList()[6].toMap().at("row").toRecord<TestRow>().code,
              "EQM_EM_LOCATION_MANAGE");
}

TEST_F(BoxTest, RecordsNeedTheirAdapter) {
    store_->openBox("Rows").put(0, BoxValue::record(TestRow{"P", false, 1}));
    store_.reset();

    BoxStore bare;
    bare.init(dir_.path());
    // The box holds a record this store cannot read, and the whole opening fails instead of
    // leaving the row out.
    EXPECT_THROW(bare.openBox("Rows"), BoxError);
    struct Unregistered {
        bool operator==(const Unregistered&) const = default;
    };
    EXPECT_THROW(bare.openBox("Other").put(0, BoxValue::record(Unregistered{})), BoxError);
    // The refused put must not leave an entry behind.
    EXPECT_TRUE(bare.openBox("Other").isEmpty());
    EXPECT_THROW(bare.registerAdapter<TestRowAdapter>(); bare.registerAdapter<TestRowAdapter>(), BoxError);

    // The failed opening left the file alone.
    EXPECT_EQ(reopen("Rows").getRecord<TestRow>(0)->code, "P");
}

TEST(BoxReaderTest, EveryTruncationFailsWithNotEnoughBytes) {
    BoxAdapterRegistry registry;
    registry.add(std::make_unique<TestRowAdapter>());
    BoxWriter writer(&registry);
    TestRowAdapter().write(writer, TestRow{"ORM_ORDER_PENDING_PAGE", 1.5, 123456789});
    const QByteArray full = writer.bytes();

    BoxReader whole(full, &registry);
    EXPECT_EQ(TestRowAdapter().read(whole), (TestRow{"ORM_ORDER_PENDING_PAGE", 1.5, 123456789}));
    // Stops one short of the full size. Each shorter piece, down to no bytes at all, has to end in
    // the same error and never in a half-filled row.
    for (qsizetype size = 0; size < full.size(); ++size) {
        BoxReader reader(full.left(size), &registry);
        try {
            TestRowAdapter().read(reader);
            ADD_FAILURE() << "read " << size << " of " << full.size() << " bytes";
        } catch (const BoxReadError& error) {
            EXPECT_STREQ(error.what(), "Not enough bytes available.") << size;
        }
    }
}

TEST_F(BoxTest, TornTailIsDroppedAndLaterWritesFollowTheLastIntactFrame) {
    // Three ways a last write can break off. The lengths are given because the bytes contain
    // zeros, where a plain literal would end.
    const std::vector<QByteArray> tails = {
        QByteArray("\x05\x00", 2),                                  // frame header cut short
        QByteArray("\xff\x00\x00\x00\x00\x00\x00\x00xy", 10),       // length beyond the end
        QByteArray("\x02\x00\x00\x00\x01\x02\x03\x04\x82\x00", 10), // checksum mismatch
    };
    for (const QByteArray& tail : tails) {
        // Each round starts from an empty box; from the second round on this also removes the one
        // left open by the round before.
        store_->deleteBoxFromDisk("Log");
        Box& box = store_->openBox("Log");
        box.put("a", 1);
        box.put("b", 2);
        // The bytes are appended behind the store's back, so the box must not be open meanwhile.
        store_->closeBox("Log");
        QFile file(boxFile("log"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(tail);
        file.close();

        Box& repaired = store_->openBox("Log");
        EXPECT_EQ(repaired.keys(), keysOf({"a", "b"}));
        repaired.put("c", 3);
        // If "c" had been written behind the broken tail, this second reading would stop at the
        // tail and lose it.
        EXPECT_EQ(reopen("Log").keys(), keysOf({"a", "b", "c"}));
    }
}

TEST_F(BoxTest, ManyOverwritesStayCompactAndReadBack) {
    Box& box = store_->openBox("Orders");
    const QString big(1000, u'o');
    for (int i = 0; i < 3000; ++i) {
        box.put(i % 10, big + QString::number(i));
        if (i % 7 == 0) {
            box.remove((i + 3) % 10);
        }
    }
    // The puts alone amount to about 3 MB, while ten live values need some 10 KB. Staying near 1
    // MiB is possible only if old frames are cleared out on the way.
    EXPECT_LT(QFile(boxFile("orders")).size(), 1024 * 1024 + 20 * 1000);
    const auto keys = box.keys();
    const auto values = box.values();
    Box& again = reopen("Orders");
    EXPECT_EQ(again.keys(), keys);
    EXPECT_EQ(again.values(), values);
    // Round 2996 removes key 9, as (2996 + 3) % 10 is 9, and round 2999, the last, puts it back.
    EXPECT_EQ(again.getText(9), big + "2999");
}

TEST_F(BoxTest, CloseAndDeleteFromDisk) {
    Box& box = store_->openBox("prefStoreOrderCache");
    box.put("user_order_0", "{}");
    EXPECT_EQ(&store_->box("PREFSTOREORDERCACHE"), &box);
    box.close();
    EXPECT_FALSE(store_->isBoxOpen("prefStoreOrderCache"));
    // The Box object outlives its closing, so it can still be asked whether it is open, but
    // reading from it throws.
    EXPECT_FALSE(box.isOpen());
    EXPECT_THROW(box.get("user_order_0"), BoxError);
    EXPECT_THROW(store_->box("prefStoreOrderCache"), BoxError);

    Box& reopened = store_->openBox("prefStoreOrderCache");
    EXPECT_EQ(reopened.getText("user_order_0"), "{}");
    reopened.deleteFromDisk();
    EXPECT_FALSE(QFile::exists(boxFile("prefstoreordercache")));
    EXPECT_TRUE(store_->openBox("prefStoreOrderCache").isEmpty());
}

TEST_F(BoxTest, RejectsNamesThatLeaveTheFolderAndUseBeforeInit) {
    // A name becomes part of a path inside the store's folder, so separators, a leading dot and an
    // empty name are refused.
    for (const char* name : {"", "../x", "a/b", ".hidden"}) {
        EXPECT_THROW(store_->openBox(name), BoxError) << name;
    }
    BoxStore uninitialised;
    EXPECT_THROW(uninitialised.openBox("Box"), BoxError);
}

TEST_F(BoxTest, NotABoxFileIsAnErrorAndStaysUntouched) {
    QFile file(boxFile("foreign"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a box file at all");
    file.close();
    EXPECT_THROW(store_->openBox("Foreign"), BoxError);
    // The text written above is 21 bytes long. The same size afterwards shows that the file was
    // not taken for a box with a broken tail and cut back.
    EXPECT_EQ(QFile(boxFile("foreign")).size(), 21);
}
