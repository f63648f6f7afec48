#pragma once

#include "core/state/select.h"
#include "features/orders/model/r_u_k_order_session_model.h"
#include "features/orders/model/ruk_order_model.h"
#include "widgets/forms/form.h"
#include "widgets/lists/record_list_model.h"

#include <QCoroTask>
#include <QList>
#include <QPlainTextEdit>
#include <QWidget>

class QLabel;
class QPushButton;

namespace qv {

class LabeledField;
class RecycleListView;

// The comment editor: refuses text beyond its limit, as typed or pasted, and is as high as two lines.
class CommentEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 500;

    explicit CommentEdit(QWidget* parent = nullptr);

private:
    void enforceLimit();
};

// The activity log of the order the order view holds (created, status changes, comments), newest
// entries as the back end orders them, and the form to add a comment. It redraws only when the held
// order's log changes; the two-or-all choice lasts as long as the widget.
class OrderSessionWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCollapsedCount = 2;

    explicit OrderSessionWidget(QWidget* parent = nullptr);

    // "Order Created", "Status Change → Cancelled", "Comment".
    static QString titleOf(const RUKOrderSessionModel& entry);
    // The insert's parameters; nulls for what is missing because no order is held.
    static QString commentParameters(const RukOrderModel& order, const QString& remarks);

    bool isShowingAll() const { return showAll_; }
    RecycleListView* logView() const { return view_; }

private:
    void render(const QList<RUKOrderSessionModel>& log);
    void toggleShowAll();
    void askToSave();
    QCoro::Task<> save();
    static int logHeight(qsizetype shown);

    bool showAll_ = false;
    QLabel* empty_;
    RecycleListView* view_; // made before the model, so it lets go of it first
    RecordListModel<RUKOrderSessionModel>* model_;
    QPushButton* toggle_;
    CommentEdit* comment_;
    LabeledField* commentField_;
    QLabel* counter_;
    QPushButton* add_;
    Form form_{Validation::onSubmit};
    Select<QList<RUKOrderSessionModel>> log_;
};

} // namespace qv
