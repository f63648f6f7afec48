#pragma once

#include "features/equipment_maintenance/presentation/em_equipment_form.h"

namespace qv {

// Changes a registered equipment: the form filled from its own copy of the record (leaving without a
// save changes nothing elsewhere), pictures by ascending "Sequence". A successful save makes the
// record's and its pictures' thumbnails load again where they are shown, then moves to the return page.
class EmEquipmentEdit : public EmEquipmentForm {
    Q_OBJECT
public:
    EmEquipmentEdit(PageDescriptor returnPage, EmEquipmentModel record, QWidget* parent = nullptr);

protected:
    QList<EMImageModel> pictures() const override { return pictures_; }
    void pictureAdded(const EMImageModel& image) override;
    void pictureReplaced(int index, const EMImageModel& image) override;
    void pictureRemoved(int index) override;
    void pictureMoved(int from, int to) override;
    QCoro::Task<BaseResult> send(EmEquipmentModel record) override;
    QCoro::Task<> afterSuccess(const EmEquipmentModel& record) override;
    EmEquipmentModel baseRecord() const override { return record_; }

private:
    EmEquipmentModel record_;
    QList<EMImageModel> pictures_;
};

} // namespace qv
