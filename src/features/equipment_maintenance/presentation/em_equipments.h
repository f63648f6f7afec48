#pragma once

#include "core/state/watch.h"
#include "features/equipment_maintenance/model/em_equipment_model.h"
#include "features/equipment_maintenance/presentation/em_list_screen.h"
#include "features/equipment_maintenance/widgets/em_equipment_detail_panel.h"
#include "features/home/pages/page_descriptor.h"
#include "widgets/lists/record_list_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace qv {

class DetailPane;
class EMBottomNavbar;
class EmFilterField;
class EquipmentLocationDrpDwnList;
class EquipmentMain;
class EquipmentRoomDrpDwnList;
class RecycleListView;

// The maintenance module's equipment page: a toolbar with search, location and room filters and the
// add button over the equipment in a grid, a list or a table. From 700 wide the list is a
// master-detail layout with the chosen equipment's panel beside it; elsewhere a tap opens the
// equipment's full page. The view mode is kept in the preferences; filters, search and selection
// start over with every new page.
class EMEquipments : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNarrowBelow = 700;
    static constexpr int kWideListFrom = 900;
    static constexpr int kListWidth = 300;
    static constexpr int kWideListWidth = 360;
    static constexpr int kPageIndex = 2; // in the module's page list
    static inline const QString kViewModeKey = QStringLiteral("em_equipment_view_mode");

    explicit EMEquipments(QWidget* parent = nullptr);
    ~EMEquipments() override;

    // A new equipment page.
    static PageDescriptor descriptor();
    // The six records drawn as skeletons while the list loads, made at `now`.
    static QList<EmEquipmentModel> placeholderRecords();

    EmViewMode viewMode() const { return mode_; }
    void setViewMode(EmViewMode mode);
    bool isNarrow() const;
    const QString& locationFilter() const { return location_; }
    const QString& roomFilter() const { return room_; }
    const std::optional<EmEquipmentModel>& selectedEquipment() const { return selected_; }

    QLineEdit* searchField() const { return search_; }
    QToolButton* clearButton() const { return clear_; }
    QPushButton* addButton() const { return add_; }
    EmFilterField* locationField() const { return locationField_; }
    EmFilterField* roomField() const { return roomField_; }
    RecycleListView* listView() const { return list_; }
    RecycleListView* gridView() const { return grid_; }
    RecycleListView* tableView() const { return table_; }
    QWidget* listColumn() const { return leftColumn_; }
    EmEquipmentDetailPanel* detailPanel() const;
    EMBottomNavbar* bottomBar() const { return bar_; }
    // What the content area shows now.
    bool isEmptyShown() const;
    bool isMasterDetailShown() const;
    bool isGridShown() const;
    bool isTableShown() const;
    bool isEmptyPanelShown() const;
    bool isSkeletonShown() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildToolbar();
    QWidget* buildContent();
    void layoutToolbar();
    void applyLayout();
    void render();
    void renderFilters();
    void reload();
    void chooseLocation(const QString& value);
    void chooseRoom(const QString& value);
    void tapped(RecycleListView* view, int row);
    QCoro::Task<> openEquipment(EmEquipmentModel row, bool inPanel);
    QCoro::Task<> loadViewMode();
    void openAdd();
    void showPanel();
    void closePanel();
    void refreshSelection();
    bool rowSelected(const EmEquipmentModel& row) const;
    bool isLoading() const;

    QList<EmEquipmentModel> placeholders_;
    EmViewMode mode_ = EmViewMode::grid;
    QString location_ = QStringLiteral("0");
    QString room_ = QStringLiteral("0");
    std::optional<EmEquipmentModel> selected_;
    bool canAddLocation_ = false;
    bool canAddRoom_ = false;
    bool opening_ = false;

    RecordListModel<EmEquipmentModel>* model_;
    QToolButton* gridButton_ = nullptr;
    QToolButton* listButton_ = nullptr;
    QToolButton* tableButton_ = nullptr;
    QWidget* toolbar_ = nullptr;
    QPushButton* add_ = nullptr;
    QWidget* searchBox_ = nullptr;
    QLineEdit* search_ = nullptr;
    QToolButton* clear_ = nullptr;
    EmFilterField* locationField_ = nullptr;
    EmFilterField* roomField_ = nullptr;
    QStackedWidget* content_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* masterDetail_ = nullptr;
    QWidget* leftColumn_ = nullptr;
    QWidget* divider_ = nullptr;
    DetailPane* right_ = nullptr;
    RecycleListView* list_ = nullptr;
    RecycleListView* grid_ = nullptr;
    RecycleListView* table_ = nullptr;
    EMBottomNavbar* bar_ = nullptr;

    Watch<EquipmentMain> listWatch_;
    Watch<EquipmentLocationDrpDwnList> locationsWatch_;
    Watch<EquipmentRoomDrpDwnList> roomsWatch_;
};

// A filter of the toolbar: a progress bar while its entries load or failed, else a labelled
// drop-down whose first entry is "All <label>s" (value "0") and, with the create right, whose last
// is "Add New" (value "AddNew").
class EmFilterField : public QWidget {
    Q_OBJECT
public:
    static inline const QString kAddNew = QStringLiteral("AddNew");

    EmFilterField(const QString& label, int progressWidth, QWidget* parent = nullptr);

    void showProgress();
    // Entries as (label, value); the current value is shown as chosen.
    void showEntries(const QList<std::pair<QString, QString>>& entries, bool withAddNew, const QString& current);
    bool isProgressShown() const;
    QComboBox* comboBox() const { return combo_; }
    QWidget* progressBar() const { return progress_; }
    QStringList entryTexts() const;
    // Chooses the entry of the value as a person would.
    void choose(const QString& value);

signals:
    void chosen(const QString& value);

private:
    QString label_;
    QWidget* progress_;
    QWidget* dropdown_;
    QComboBox* combo_;
};

} // namespace qv
