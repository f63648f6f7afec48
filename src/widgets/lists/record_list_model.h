#pragma once

#include "core/paging/paginated_list_notifier.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace qv {

// A list model of record values (copyable, ==), shown by RecycleListView or, for plain text rows,
// by a QListView. A screen keeps one and hands it every state it renders:
//
//     auto* model = new qv::RecordListModel<RukOrderModel>(
//         [](const RukOrderModel& o) { return o.Code; }, this); // the text for a QListView; may be empty
//     ...
//     void render() { model->setRecords(orders_->state().items); }
//
// setRecords compares with what is shown and reports the least change it can (the same list: none;
// the old list plus rows at the end: an insertion, as when a page is appended; the same length:
// the rows that differ), so a next page keeps the selection and the scroll position. Any other
// difference resets the model. The rows of a paged list come with their revision instead, which says
// what changed without comparing rows:
//
//     void render() { model->setRecords(list->list().items, list->rowsRevision()); }
//
// Rows the model lets go of (replaced, or with the model) are freed on a worker when they are many
// (freeRows), as the list that holds the same records frees its own. UI thread only.
template <typename Record> class RecordListModel : public QAbstractListModel {
public:
    using TextOf = std::function<QString(const Record&)>;

    explicit RecordListModel(TextOf displayText = {}, QObject* parent = nullptr)
        : QAbstractListModel(parent)
        , displayText_(std::move(displayText)) {}
    ~RecordListModel() override { freeRows(std::exchange(records_, {})); }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(records_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
            role != Qt::DisplayRole || !displayText_) {
            return {};
        }
        return displayText_(records_.at(index.row()));
    }

    const QList<Record>& records() const { return records_; }
    const Record& at(int row) const { return records_.at(row); }
    int size() const { return static_cast<int>(records_.size()); }

    template <typename Pred> std::optional<int> indexWhere(Pred pred) const {
        for (int row = 0; row < size(); ++row) {
            if (pred(records_.at(row))) {
                return row;
            }
        }
        return std::nullopt;
    }

    void setRecords(QList<Record> records) {
        shownRevision_ = 0;
        const int old = size();
        const int now = static_cast<int>(records.size());
        // Rows in the very same place are the same rows.
        if (now >= old && (records.constData() == records_.constData() ||
                           std::equal(records_.cbegin(), records_.cend(), records.cbegin()))) {
            if (now > old) {
                beginInsertRows({}, old, now - 1);
                records_ = std::move(records);
                endInsertRows();
            }
            return;
        }
        if (now == old) {
            // One notice for the span that differs: a view lays out once, not once per row.
            int first = 0;
            while (records_.at(first) == records.at(first)) {
                ++first;
            }
            int last = now - 1;
            while (records_.at(last) == records.at(last)) {
                --last;
            }
            QList<Record> left = std::exchange(records_, std::move(records));
            emit dataChanged(index(first), index(last));
            freeRows(std::move(left));
            return;
        }
        beginResetModel();
        QList<Record> left = std::exchange(records_, std::move(records));
        endResetModel();
        freeRows(std::move(left));
    }

    // The rows of a paged list at `revision` (see RowsRevision). When this model shows the revision just
    // before and all of its rows were kept, only the rows added are copied and told, as one insertion at
    // the end (a page appended), and the rows already shown change nothing; any other change as
    // setRecords. The model keeps rows of its own, so the list appends its next page without copying the
    // rows it holds.
    void setRecords(const QList<Record>& records, const RowsRevision& revision) {
        if (revision.id != 0 && revision.id == shownRevision_ && records.size() == size()) {
            return;
        }
        if (shownRevision_ != 0 && revision.previous == shownRevision_ && revision.kept == size() &&
            records.size() >= size()) {
            insertAtEnd(records.mid(size()));
        } else {
            setRecords(QList<Record>(records.cbegin(), records.cend()));
        }
        shownRevision_ = revision.id;
    }

    void append(QList<Record> more) {
        shownRevision_ = 0;
        insertAtEnd(std::move(more));
    }

    void insert(int row, Record record) {
        shownRevision_ = 0;
        row = std::clamp(row, 0, size());
        beginInsertRows({}, row, row);
        records_.insert(row, std::move(record));
        endInsertRows();
    }

    // Tells the views only when the record differs.
    void replace(int row, Record record) {
        if (records_.at(row) == record) {
            return;
        }
        shownRevision_ = 0;
        records_[row] = std::move(record);
        emit dataChanged(index(row), index(row));
    }

    void removeAt(int row) {
        shownRevision_ = 0;
        beginRemoveRows({}, row, row);
        records_.removeAt(row);
        endRemoveRows();
    }

    // Moves the row so that it ends up at `to`.
    void move(int from, int to) {
        if (from == to) {
            return;
        }
        shownRevision_ = 0;
        // beginMoveRows names the destination before the row is taken out.
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
        records_.move(from, to);
        endMoveRows();
    }

    void moveToTop(int row) { move(row, 0); }

private:
    void insertAtEnd(QList<Record> more) {
        if (more.isEmpty()) {
            return;
        }
        beginInsertRows({}, size(), size() + static_cast<int>(more.size()) - 1);
        records_.append(std::move(more));
        endInsertRows();
    }

    QList<Record> records_;
    TextOf displayText_;
    quint64 shownRevision_ = 0; // the paged rows records_ holds as they are, or 0
};

} // namespace qv
