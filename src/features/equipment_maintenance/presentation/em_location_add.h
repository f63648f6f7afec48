#pragma once

#include "core/state/watch.h"
#include "features/equipment_maintenance/presentation/em_location_form.h"
#include "features/equipment_maintenance/providers/equipment_location_add.h"

namespace qv {

// The page that creates a location; its draft images live in the add-location holder and end with
// the page. A save goes back to the page it came from, or to a new location list.
class EmLocationAdd : public EmLocationForm {
    Q_OBJECT
public:
    explicit EmLocationAdd(PageDescriptor returnPage = {}, QWidget* parent = nullptr);

    static PageDescriptor descriptor(PageDescriptor returnPage = {});

protected:
    QCoro::Task<BaseResult> send() override;
    PageDescriptor savedPage() const override;
    QString savedText() const override { return QStringLiteral("Location created successfully."); }
    void goBack() override;
    void showEvent(QShowEvent* event) override;

private:
    Watch<EquipmentLocationAdd> draft_;
    bool shownOnce_ = false;
};

} // namespace qv
