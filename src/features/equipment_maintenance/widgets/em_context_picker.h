#pragma once

#include "core/models/dropdown_item_model.h"
#include "core/state/generation.h"
#include "core/state/watch.h"
#include "features/equipment_maintenance/providers/equipment_drp_dwn_list.h"
#include "features/equipment_maintenance/providers/equipment_location_drp_dwn_list.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"
#include "features/equipment_maintenance/providers/equipment_room_drp_dwn_list.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QVBoxLayout;

namespace qv {

class LabeledField;


// The three cascading asset fields of the maintenance forms: location, then the rooms of that
// location, then the equipment of that room. Choosing a location clears room and equipment and
// loads the location's rooms; choosing a room clears the equipment and loads the room's equipment.
// Every fetch is tagged with the choice it was made for: an answer for an earlier choice is dropped.
//
// Mode `add`: the preset parts are shown locked and stay chosen whatever else is chosen (a locked
// field's value is what is saved); the others are drop-downs or placeholders ("Select a location
// first", "Select a room first", "Loading…"). Mode `edit`: three drop-downs seeded with the record's
// choice, a thin progress bar while each list loads, "Error loading locations: " and the error when
// the locations fail.
class EmContextPicker : public QWidget {
    Q_OBJECT
public:
    enum class Mode { add, edit };
    // The first fetches. `presets`: only the list under the innermost preset (the preset room's
    // equipment, else the preset location's rooms, else the locations). `cascade`: the locations,
    // then the chosen location's rooms, then the chosen room's equipment.
    enum class Seed { presets, cascade };

    static inline const QString kLocationRequired = QStringLiteral("Location is required");

    // Without a seed: `presets` in mode add, `cascade` in mode edit.
    EmContextPicker(Mode mode, EmAssetValues start, QWidget* parent = nullptr, std::optional<Seed> seed = {});

    // The label of the edit mode's location drop-down ("Location *" unless set); set before start().
    void setEditLocationLabel(QString label) { editLocationLabel_ = std::move(label); }

    // The first fetches, one request per list. The locations are read only from here on, so their
    // first read is the reload itself. Runs once; later calls do nothing.
    void start();

    const EmAssetValues& context() const { return chosen_; }
    bool hasLocation() const { return chosen_.locationId != 0 || preset_.locationId != 0; }
    // The location drop-down's field (add mode, once the items are loaded); null otherwise.
    LabeledField* locationField() const;
    // Shows "Location is required" under the location drop-down when no location is chosen, or in an
    // error toast while there is no drop-down to show it under (the locations load or have failed);
    // true when one is chosen or preset.
    bool validateLocation();

    const QList<DropdownItemModel>& roomItems() const { return roomItems_; }
    const QList<DropdownItemModel>& equipmentItems() const { return equipmentItems_; }
    bool isLoadingRooms() const { return roomsLoading_; }
    bool isLoadingEquipment() const { return equipmentLoading_; }

    // What the user does with the drop-downs, by the item's ID text.
    void selectLocation(const QString& id);
    void selectRoom(const QString& id);
    void selectEquipment(const QString& id);

signals:
    void contextChanged();

private:
    struct Slot {
        QVBoxLayout* layout = nullptr;
        QWidget* widget = nullptr;
        QString key;
    };

    // What a field shows: a key naming it and the maker of its widget.
    struct Choice {
        QString key;
        std::function<QWidget*()> make;
    };

    void render();
    void place(Slot& slot, const Choice& choice);
    QWidget* dropdown(const QString& name, const QString& label, EmGlyph icon, const QList<DropdownItemModel>& items,
                      qint64 chosen, std::function<void(const QString&)> onChosen, bool required);
    QWidget* progressBar(const QString& name);
    Choice locationWidget();
    Choice roomWidget();
    Choice equipmentWidget();
    QCoro::Task<> loadRooms(QString locationId, bool keepChoice);
    QCoro::Task<> loadEquipment(QString roomId, bool keepChoice);
    QCoro::Task<> loadLocations();
    QCoro::Task<> seedCascade();
    // Clear what the user chose; a locked preset stays.
    void clearRoom();
    void clearEquipment();

    Mode mode_;
    Seed seed_;
    QString editLocationLabel_ = QStringLiteral("Location *");
    EmAssetValues preset_; // add: the parts given to the page; edit: none
    EmAssetValues chosen_;
    Watch<EquipmentLocationDrpDwnList> locations_;
    QList<DropdownItemModel> roomItems_;
    QList<DropdownItemModel> equipmentItems_;
    bool roomsLoading_ = false;
    bool equipmentLoading_ = false;
    Generation roomFetches_;
    Generation equipmentFetches_;
    bool started_ = false;
    bool locationEdited_ = false;
    Slot location_;
    Slot room_;
    Slot equipmentSlot_;
};

} // namespace qv
