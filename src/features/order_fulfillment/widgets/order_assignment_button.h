#pragma once

#include "core/session/user_info_model.h"
#include "core/state/select.h"
#include "features/auth/model/mobile_user_model.h"
#include "features/orders/model/ruk_order_model.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QPushButton;
class QVBoxLayout;

namespace qv {

class RootWindow;

// The dialog's list: the signed-in user's card first, then one card per assignable user. It follows
// the window's size: 740 wide from 800, else 360, 60 % of the window high, and from 400 down each
// card's button stands under the name.
class AssignUserList : public QWidget {
    Q_OBJECT
public:
    using Choose = std::function<void(const MobileUserModel& user)>;

    AssignUserList(QWidget* window, const UserInfoModel& me, qint64 assigneeId, QList<MobileUserModel> users,
                   QWidget* parent = nullptr);

    // Runs when a card's button is pressed, with that card's user.
    void setOnChoose(Choose choose) { choose_ = std::move(choose); }

    // The signed-in user as a user to assign.
    static MobileUserModel userFrom(const UserInfoModel& me);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    QWidget* card(const MobileUserModel& user, bool isMe, bool narrow);

    QPointer<QWidget> window_;
    UserInfoModel me_;
    qint64 assigneeId_;
    QList<MobileUserModel> users_;
    Choose choose_;
    QWidget* cards_;
    QVBoxLayout* column_;
    int builtNarrow_ = -1;
};

// Beside the order's "Assigned To" line: "Assign User" for an unassigned order, "re-assign" for an
// assigned one not shipped yet, nothing otherwise. Either opens the users who may take fulfillment
// work, assigns the chosen one and reloads the order; `onAssigned` then hears who it was. It redraws
// only when the held order's assignee or status changes.
class OrderAssignmentButton : public QWidget {
    Q_OBJECT
public:
    static inline const QString kErrorMessage =
        QStringLiteral("An error has occured while processing the request. Please try again later.");

    OrderAssignmentButton(RukOrderModel order, std::function<void(const MobileUserModel&)> onAssigned,
                          QWidget* parent = nullptr);

    QPushButton* button() const { return button_; }

private:
    struct Assignment {
        QString assignedTo;
        QString assignedToName;
        qint64 orderStatus = 0;
        friend bool operator==(const Assignment&, const Assignment&) = default;
    };

    static qint64 assigneeIdOf(const Assignment& assignment);
    void render(const Assignment& assignment);
    QCoro::Task<> loadUsers();
    QCoro::Task<> openDialog(QList<MobileUserModel> users, qint64 assigneeId);
    static QCoro::Task<> assign(QPointer<OrderAssignmentButton> self, QPointer<QWidget> dialog,
                                QPointer<RootWindow> root, qint64 orderId, MobileUserModel user,
                                std::function<void(const MobileUserModel&)> onAssigned);

    RukOrderModel order_;
    std::function<void(const MobileUserModel&)> onAssigned_;
    QPushButton* button_;
    Select<Assignment> assignment_;
};

} // namespace qv
