#include "list_rows.h"
#include "support/run_task.h"

#include "widgets/lists/record_list_model.h"

#include <QListView>
#include <QSignalSpy>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(RecordListModel, SetRecordsReportsTheLeastChange) {
    struct Case {
        const char* name;
        QList<Item> next;
        int inserted, changed, resets;
        std::pair<int, int> changedSpan;
    };
    QList<Item> renamed = items(5);
    renamed[1].title = QStringLiteral("Renamed 1");
    renamed[3].title = QStringLiteral("Renamed 3");
    const Case cases[] = {
        {"the same rows", items(5), 0, 0, 0, {}},
        {"a page appended", items(8), 1, 0, 0, {}},
        {"two rows changed", renamed, 0, 1, 0, {1, 3}},
        {"a shorter list", items(3), 0, 0, 1, {}},
        {"a new search", items(7, 2), 0, 0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordListModel<Item> model;
        model.setRecords(items(5));
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setRecords(c.next);
        EXPECT_EQ(model.records(), c.next);
        EXPECT_EQ(inserted.count(), c.inserted);
        EXPECT_EQ(changed.count(), c.changed);
        EXPECT_EQ(resets.count(), c.resets);
        if (c.inserted) {
            EXPECT_EQ(inserted.at(0).at(1).toInt(), 5);
            EXPECT_EQ(inserted.at(0).at(2).toInt(), 7);
        }
        if (c.changed) {
            EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), c.changedSpan.first);
            EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), c.changedSpan.second);
        }
    }
}

// A paged list's rows come with their revision: an append is told as the new rows alone, the same rows
// as nothing, and a revision the model did not show before is compared as setRecords does.
TEST(RecordListModel, RowsWithTheirRevisionTellAnAppendAsAnAppend) {
    struct Case {
        const char* name;
        QList<Item> next;
        bool afterShown; // the revision follows the one shown
        qsizetype kept;
        bool sameRevision;
        bool editedBefore; // the model's rows were edited since
        int inserted, resets;
    };
    const Case cases[] = {
        {"the same revision", items(5), false, 0, true, false, 0, 0},
        {"a page appended", items(8), true, 5, false, false, 1, 0},
        {"flags only, a new revision of the same rows", items(5), true, 5, false, false, 0, 0},
        {"replaced by a new search", items(7, 2), true, 0, false, false, 0, 1},
        {"a revision missed in between, compared", items(7, 2), false, 5, false, false, 0, 1},
        {"edited since it was shown, compared", items(8), true, 5, false, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordListModel<Item> model;
        const RowsRevision shown{nextRowsRevisionId(), 0, 0};
        model.setRecords(items(5), shown);
        if (c.editedBefore) {
            model.replace(2, {2, QStringLiteral("Edited"), false});
        }
        const RowsRevision next = c.sameRevision ? shown
                                                 : RowsRevision{nextRowsRevisionId(),
                                                                c.afterShown ? shown.id : nextRowsRevisionId(), c.kept};
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setRecords(c.next, next);
        EXPECT_EQ(model.records(), c.next);
        EXPECT_EQ(inserted.count(), c.inserted);
        EXPECT_EQ(resets.count(), c.resets);
        if (c.inserted) {
            EXPECT_EQ(inserted.at(0).at(1).toInt(), 5);
            EXPECT_EQ(inserted.at(0).at(2).toInt(), 7);
        }
        // The model holds rows of its own: the list appending to its rows copies none of them.
        EXPECT_NE(model.records().constData(), c.next.constData());
    }
}

TEST(RecordListModel, EditsAndTheDisplayTextForPlainLists) {
    RecordListModel<Item> model([](const Item& item) { return item.title; });
    model.setRecords(items(4));
    model.moveToTop(2);
    model.move(0, 3);
    model.insert(99, {7, QStringLiteral("Last"), false});
    model.removeAt(0);
    QList<qint64> ids;
    for (const Item& item : model.records()) {
        ids.append(item.id);
    }
    EXPECT_EQ(ids, (QList<qint64>{1, 3, 2, 7}));
    EXPECT_EQ(model.indexWhere([](const Item& item) { return item.id == 2; }), 2);
    EXPECT_EQ(model.indexWhere([](const Item& item) { return item.id == 42; }), std::nullopt);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.replace(0, model.at(0));
    EXPECT_EQ(changed.count(), 0) << "an equal record tells nobody";

    // A plain text list needs no row widgets: a QListView with the default delegate shows it.
    QListView list;
    list.setModel(&model);
    EXPECT_EQ(list.model()->index(3, 0).data().toString(), "Last");
    EXPECT_FALSE(model.index(0, 0).data(Qt::DecorationRole).isValid());
}

// Rows that count how many of them are freed away from the UI thread.
struct FreedItem {
    static inline std::atomic<int> freedOffUiThread{0};
    qint64 id = 0;
    FreedItem() = default;
    explicit FreedItem(qint64 i)
        : id(i) {}
    FreedItem(const FreedItem&) = default;
    FreedItem& operator=(const FreedItem&) = default;
    ~FreedItem() {
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
            ++freedOffUiThread;
        }
    }
    bool operator==(const FreedItem&) const = default;
};

QList<FreedItem> freedItems(int count, int from = 0) {
    QList<FreedItem> list;
    for (int i = 0; i < count; ++i) {
        list.append(FreedItem(from + i));
    }
    return list;
}

// The rows the model holds of its own are freed on a worker when it lets go of thousands of them: shown
// rows replaced by others (a new search, a changed row) and the rows of a model that ends. A few are
// freed where they are.
TEST(RecordListModel, ManyRowsLetGoOfAreFreedOffTheUiThread) {
    for (const int count : {10, 2500}) {
        SCOPED_TRACE(count);
        FreedItem::freedOffUiThread = 0;
        const QList<FreedItem> shown = freedItems(count); // the list's own, kept while the model goes
        QList<FreedItem> changed = freedItems(count + 1, 1);
        changed.back().id = -1;
        {
            RecordListModel<FreedItem> model;
            model.setRecords(shown, RowsRevision{nextRowsRevisionId(), 0, 0}); // a copy of its own
            QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
            QSignalSpy rowsChanged(&model, &QAbstractItemModel::dataChanged);
            model.setRecords(freedItems(count + 1, 1)); // a new search
            model.setRecords(std::move(changed));       // one of its rows changed
            EXPECT_EQ(resets.count(), 1);
            EXPECT_EQ(rowsChanged.count(), 1);
        }
        const int expected = count >= kRowsFreedOffThreadFrom ? 3 * count + 2 : 0;
        EXPECT_TRUE(
            waitUntil([&] { return FreedItem::freedOffUiThread == expected; }, std::chrono::seconds(30)));
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        EXPECT_EQ(FreedItem::freedOffUiThread, expected);
    }
}

} // namespace
} // namespace qv::test
