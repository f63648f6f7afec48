#pragma once

#include "features/equipment_maintenance/presentation/em_location_form.h"
#include "features/home/pages/page_kinds.h"

namespace qv {

// The page that changes a location. It works on its own copy of the location handed in, so leaving
// without a save changes nothing another page shows; a save shows a new location list.
class EmLocationEdit : public EmLocationForm {
    Q_OBJECT
public:
    explicit EmLocationEdit(PageDescriptor returnPage = {}, EmLocationModel location = EmLocationModel::empty(),
                            QWidget* parent = nullptr);

    static PageDescriptor descriptor(PageDescriptor returnPage, EmLocationModel location);

    const EmLocationModel& location() const { return location_; }

protected:
    QCoro::Task<BaseResult> send() override;
    void beforeLeaving() override;
    PageDescriptor savedPage() const override { return PageDescriptor(PageKinds::EmLocationManage); }
    QString savedText() const override { return QStringLiteral("Location updated successfully."); }

private:
    EmLocationModel location_;
    EmDraftImages ownImages_;
};

} // namespace qv
