#pragma once

#include "features/auth/model/mobile_user_model.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QListWidget;
class QPushButton;

namespace qv {

// The dialog's content: "Clear All" while something is chosen, then one check row per candidate.
// It keeps the chosen names (first appearance first, no duplicates), also names without a row, and
// follows the window: 400 wide (less where the window is narrower) and 60 % of its height.
class EmTechnicianChecklist : public QWidget {
    Q_OBJECT
public:
    EmTechnicianChecklist(QWidget* window, QList<MobileUserModel> candidates, const QString& myName,
                          const QStringList& chosen, QWidget* parent = nullptr);

    const QStringList& chosen() const { return chosen_; }
    QListWidget* list() const { return list_; }
    QPushButton* clearAllButton() const { return clearAll_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitWindow();
    void showChosen();
    void toggle(const QString& name, bool on);

    QPointer<QWidget> window_;
    QStringList names_; // of the rows, in their order
    QStringList chosen_;
    QPushButton* clearAll_;
    QListWidget* list_;
    bool showing_ = false;
    // The press under way ticked the box itself (its click must not tick the row again).
    bool boxTicked_ = false;
};

// The technician picker of the work-order pages: an outlined button naming who is assigned
// ("Select Technicians", the one name, or "3 Technicians"). A press offers the users of the
// work-order user list (fetched only for a user who may assign anyone) and the signed-in user (when
// they may assign themselves); "Done" hands the chosen names to `onChanged`.
class EMAssignWorkOrderButton : public QWidget {
    Q_OBJECT
public:
    using OnChanged = std::function<void(const QStringList& names)>;

    static inline const QString kUsersMenuCode = QStringLiteral("EQM_WORK_ORDER_USERS");
    static inline const QString kErrorMessage =
        QStringLiteral("An error has occured while processing the request. Please try again later.");

    EMAssignWorkOrderButton(QStringList assignedNames, OnChanged onChanged, bool canAssignAny, bool canAssignSelf,
                            QWidget* parent = nullptr);

    static QString labelFor(const QStringList& names);

    QPushButton* button() const { return button_; }
    const QStringList& assignedNames() const { return assignedNames_; }
    // The names shown, after the page took the ones handed back.
    void setAssignedNames(QStringList names);

private:
    QCoro::Task<> _onTap();
    QCoro::Task<> _showDialog(QList<MobileUserModel> users);

    QStringList assignedNames_;
    OnChanged onChanged_;
    bool canAssignAny_;
    bool canAssignSelf_;
    QPushButton* button_;
    bool busy_ = false;
};

} // namespace qv
