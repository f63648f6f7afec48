#pragma once

#include "core/state/watch.h"
#include "features/equipment_maintenance/model/em_room_model.h"
#include "features/equipment_maintenance/presentation/em_place_form.h"
#include "features/equipment_maintenance/providers/equipment_location_drp_dwn_list.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace qv {

class Spinner;

// The room add and edit pages: the location drop-down, name and description. The room's location
// is the id of the entry the user chose (two locations may share a name), or the edited room's own
// until another is chosen; without one the save sends nothing.
class EmRoomForm : public EmPlaceForm {
    Q_OBJECT
public:
    static constexpr int kMinLength = 3;
    static inline const QString kListFailed =
        QStringLiteral("An error has occured while processing the request. Please try again later.");

    QComboBox* locationField() const { return location_; }
    QLabel* locationProblem() const { return locationProblem_; }
    Spinner* locationSpinner() const { return locationSpinner_; }
    QLineEdit* nameField() const { return name_; }
    QLineEdit* descriptionField() const { return description_; }
    std::optional<qint64> locationId() const { return locationId_; }
    const QString& locationText() const { return locationText_; }

protected:
    EmRoomForm(EmPlaceFormLook look, PageDescriptor returnPage, QWidget* parent);

    QList<QWidget*> fields() const { return fields_; }
    void fill(const EmRoomModel& room);
    // `base` with the chosen location, the typed texts and the images in their order; its other
    // fields as they are, the location's name too unless another location was chosen.
    EmRoomModel typed(const EmRoomModel& base) const;
    QString nameText() const override;

private:
    void showLocations();
    void choose(int index);

    Watch<EquipmentLocationDrpDwnList> locations_;
    QString locationText_;
    std::optional<qint64> locationId_;
    QWidget* locationBox_ = nullptr;
    QComboBox* location_ = nullptr;
    QLabel* locationProblem_ = nullptr;
    Spinner* locationSpinner_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* description_ = nullptr;
    QList<QWidget*> fields_;
};

} // namespace qv
