#pragma once

#include "core/state/watch.h"
#include "features/equipment_maintenance/model/em_equipment_model.h"
#include "features/equipment_maintenance/presentation/em_list_screen.h"
#include "features/equipment_maintenance/providers/equipment_main.h"
#include "features/equipment_maintenance/widgets/em_equipment_detail_panel.h"
#include "features/home/pages/page_descriptor.h"

#include <QCoroTask>
#include <QWidget>
#include <optional>

class QComboBox;
class QPushButton;

namespace qv {

class EmFilterField;
class EquipmentLocationDrpDwnList;
class EquipmentRoomDrpDwnList;

// The maintenance module's equipment page: a toolbar with search, location and room filters and the
// add button over the equipment in a grid, a list or a table. From 700 wide the list is a
// master-detail layout with the chosen equipment's panel beside it; elsewhere a tap opens the
// equipment's full page. The view mode is kept in the preferences; filters, search and selection
// start over with every new page.
class EMEquipments : public EmRecordListScreen<EmEquipmentModel, EquipmentMain> {
    Q_OBJECT
public:
    static constexpr int kListWidth = 300;
    static constexpr int kWideListWidth = 360;
    static constexpr int kPageIndex = 2; // in the module's page list
    static inline const QString kViewModeKey = QStringLiteral("em_equipment_view_mode");
    static inline const QString kMenuCode = QStringLiteral("EQM_EM_EQUIPMENT_MANAGE");

    explicit EMEquipments(QWidget* parent = nullptr);

    // A new equipment page.
    static PageDescriptor descriptor();
    // The six records drawn as skeletons while the list loads, made at `now`.
    static QList<EmEquipmentModel> placeholderRecords();

    const QString& locationFilter() const { return location_; }
    const QString& roomFilter() const { return room_; }
    const std::optional<EmEquipmentModel>& selectedEquipment() const { return selected(); }

    QPushButton* addButton() const { return createButton(); }
    EmFilterField* locationField() const { return locationField_; }
    EmFilterField* roomField() const { return roomField_; }
    EmEquipmentDetailPanel* detailPanel() const;

protected:
    void reload() override;
    void openCreate() override;
    void open(const EmEquipmentModel& row, bool inPanel) override;
    QWidget* makePanel(std::function<void()> close) override;
    QList<std::pair<QWidget*, int>> moreToolbarParts() override;

private:
    void buildFilters();
    void renderFilters();
    void fillFilters();
    void chooseLocation(const QString& value);
    void chooseRoom(const QString& value);
    QCoro::Task<> openEquipment(EmEquipmentModel row, bool inPanel);

    QString location_ = QStringLiteral("0");
    QString room_ = QStringLiteral("0");
    bool canAddLocation_ = false;
    bool canAddRoom_ = false;

    EmFilterField* locationField_ = nullptr;
    EmFilterField* roomField_ = nullptr;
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
