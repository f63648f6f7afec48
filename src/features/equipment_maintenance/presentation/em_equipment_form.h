#pragma once

#include "core/state/watch.h"
#include "features/equipment_maintenance/model/em_equipment_model.h"
#include "features/equipment_maintenance/providers/equipment_location_drp_dwn_list.h"
#include "features/equipment_maintenance/providers/equipment_room_drp_dwn_list.h"
#include "features/equipment_maintenance/widgets/em_press_guard.h"
#include "features/equipment_maintenance/widgets/specs_edit.h"
#include "features/home/pages/page_descriptor.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace qv {

class EmDropdown;
class EmImageRows;
class Form;
class LabeledField;

// The equipment form that the add and edit screens share: location, room, the five texts, up to three
// pictures and the two specs editors in four sections (two columns from 900 px, moved, not
// rebuilt, when the width crosses it), and the foot with the picture count and the save button. The
// screens say where pictures live and what Save does.
class EmEquipmentForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTwoColumnsFrom = 900;
    static constexpr int kRightColumnWidth = 380;
    static constexpr int kMaxImages = 3;
    QToolButton* backButton() const { return back_; }
    QPushButton* saveButton() const { return save_; }
    EmImageRows* imageRows() const { return images_; }
    ElectricalSpecsEdit* electricalEdit() const { return electrical_; }
    MechanicalSpecsEdit* mechanicalEdit() const { return mechanical_; }
    bool twoColumns() const { return twoColumns_; }
    bool isSaving() const { return saving_.isBusy(); }

protected:
    struct Texts {
        QString subtitle;
        QString firstEntry; // of both drop-downs; empty: "Select a Location" and "Select a Room"
        QString saveLabel;
    };
    // A null returnPage: a successful save shows a new equipment list.
    EmEquipmentForm(Texts texts, const EmEquipmentModel& start, PageDescriptor returnPage, QWidget* parent);

    // The pictures as shown, and what the screen does with the image rows' actions.
    virtual QList<EMImageModel> pictures() const = 0;
    virtual void pictureAdded(const EMImageModel& image) = 0;
    virtual void pictureReplaced(int index, const EMImageModel& image) = 0;
    virtual void pictureRemoved(int index) = 0;
    virtual void pictureMoved(int from, int to) = 0;
    // Sends the record; runs only after the form validated and under the overlay.
    virtual QCoro::Task<BaseResult> send(EmEquipmentModel record) = 0;
    // After a success, before the move to the return page.
    virtual QCoro::Task<> afterSuccess(const EmEquipmentModel&) { co_return; }
    // The record the form's values are written into.
    virtual EmEquipmentModel baseRecord() const = 0;

    // Shows the screen's pictures again (count, heading, rows).
    void picturesChanged();
    QCoro::Task<> saveEquipment();

    QString selectedLocationId_;
    QString selectedRoomId_;
    QList<EmElectricalSpecsModel> electricalRows_;
    QList<EmMechanicalSpecsModel> mechanicalRows_;

    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* section(const QString& name, EmFormGlyph icon, const QString& title, QWidget* content,
                     QLabel** titleLabel = nullptr);
    QWidget* buildDetails(const EmEquipmentModel& start, const QString& firstEntry);
    QWidget* buildFoot(const QString& saveLabel);
    void placeSections();
    void refreshLocations();
    void refreshRooms();
    static void showEntries(EmDropdown* dropdown, const AsyncValue<QList<DropdownItemModel>>& entries,
                            QString& selected);
    EmEquipmentModel record() const;

    PageDescriptor returnPage_;
    Watch<EquipmentLocationDrpDwnList> locations_;
    Watch<EquipmentRoomDrpDwnList> rooms_;
    Form* form_;
    QToolButton* back_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QBoxLayout* columns_ = nullptr;
    QVBoxLayout* left_ = nullptr;
    QVBoxLayout* right_ = nullptr;
    QWidget* detailsSection_ = nullptr;
    QWidget* imagesSection_ = nullptr;
    QWidget* electricalSection_ = nullptr;
    QWidget* mechanicalSection_ = nullptr;
    QLabel* imagesTitle_ = nullptr;
    QLabel* countLabel_ = nullptr;
    EmDropdown* location_ = nullptr;
    EmDropdown* room_ = nullptr;
    LabeledField* locationField_ = nullptr;
    LabeledField* roomField_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QLineEdit* brand_ = nullptr;
    QLineEdit* serial_ = nullptr;
    QLineEdit* model_ = nullptr;
    EmImageRows* images_ = nullptr;
    ElectricalSpecsEdit* electrical_ = nullptr;
    MechanicalSpecsEdit* mechanical_ = nullptr;
    QPushButton* save_ = nullptr;
    bool twoColumns_ = false;
    EmPressGuard saving_{this};
};

} // namespace qv
