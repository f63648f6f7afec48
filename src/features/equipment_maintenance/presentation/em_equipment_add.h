#pragma once

#include "features/equipment_maintenance/presentation/em_equipment_form.h"
#include "features/equipment_maintenance/providers/equipment_add.h"

namespace qv {

// Registers a new equipment. Its pictures live in the draft of equipmentAddProvider, which ends with
// the screen; a successful save moves to the return page (a new equipment list when none was given).
class EmEquipmentAdd : public EmEquipmentForm {
    Q_OBJECT
public:
    explicit EmEquipmentAdd(PageDescriptor returnPage = {}, QWidget* parent = nullptr);

    // The page with its return page held by the descriptor's own factory.
    static PageDescriptor descriptor(PageDescriptor returnPage = {});

protected:
    QList<EMImageModel> pictures() const override;
    void pictureAdded(const EMImageModel& image) override;
    void pictureReplaced(int index, const EMImageModel& image) override;
    void pictureRemoved(int index) override;
    void pictureMoved(int from, int to) override;
    QCoro::Task<BaseResult> send(EmEquipmentModel record) override;
    EmEquipmentModel baseRecord() const override;

private:
    void setPictures(QList<EMImageModel> images);

    Watch<EquipmentAdd> draft_;
};

} // namespace qv
