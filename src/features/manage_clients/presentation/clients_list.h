#pragma once

#include "core/session/user_profile_access_model.h"
#include "core/state/watch.h"
#include "features/home/pages/page_descriptor.h"
#include "features/manage_clients/providers/client_list.h"
#include "widgets/forms/press_guard.h"
#include "widgets/lists/record_list_model.h"

#include <QCoroTask>
#include <QFrame>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QMenu;
class QToolButton;

namespace qv {

class ListErrorView;
class RecycleListView;

// "Personal · 1 address · 2 contacts": the kind, then the counts of what the client has.
QString clientSubtitle(const ClientModel& client);

// One client row: avatar by kind, display name, subtitle and a menu with the entries allowed.
class ClientTile : public QFrame {
    Q_OBJECT
public:
    explicit ClientTile(QWidget* parent = nullptr);
    void bind(const ClientModel& client, bool canEdit, bool canDelete);

    QLabel* avatar() const { return avatar_; }
    bool showsCompanyIcon() const { return company_; }
    QString title() const;
    QString subtitle() const;
    // Hidden when neither entry is allowed.
    QToolButton* menuButton() const { return menu_; }
    QMenu* menu() const { return menuPopup_; }

signals:
    void editRequested();
    void deleteRequested();

private:
    QLabel* avatar_;
    QLabel* title_;
    QLabel* subtitle_;
    QToolButton* menu_;
    QMenu* menuPopup_ = nullptr;
    QAction* edit_;
    QAction* delete_;
    bool company_ = false;
};

// The searchable, paged client register with add, edit and delete as the user's rights allow.
class ClientsList : public QWidget {
    Q_OBJECT
public:
    explicit ClientsList(QWidget* parent = nullptr);

    static PageDescriptor descriptor();
    static UserProfileAccessModel rights();

    QLineEdit* searchField() const { return search_; }
    QList<QPushButton*> chips() const { return chips_; }
    // Null without the create right.
    QPushButton* addButton() const { return add_; }
    RecycleListView* listView() const { return view_; }
    bool isEmptyStateShown() const;
    bool isLoadingShown() const;
    // A failed first page: its reason and "Try again", in place of the list.
    bool isErrorShown() const;
    ListErrorView* errorView() const { return error_; }
    // Tiles in sight.
    QList<ClientTile*> tiles() const;

    // Loads page 1 of the trimmed search text and the selected kind.
    void reload();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void openAddEdit(std::optional<ClientModel> client);
    void confirmDelete(const ClientModel& client);
    QCoro::Task<> deleteClient(ClientModel client);
    void placeAddButton();

    Watch<ClientList> list_;
    UserProfileAccessModel rights_;
    QLineEdit* search_;
    QAction* clear_;
    QList<QPushButton*> chips_;
    qint64 filter_ = 0;
    QStackedWidget* body_;
    QWidget* loading_;
    ListErrorView* error_;
    RecycleListView* view_;
    RecordListModel<ClientModel>* model_;
    QPushButton* add_ = nullptr;
    int roomForAdd_ = 0; // the list's padding below its last row, kept clear of add_
    bool firstShown_ = false;
    std::optional<int> pullFrom_;
    PressGuard deleting_{this}; // one delete at a time: a press while one runs is dropped
    bool pulled_ = false;
};

} // namespace qv
