#pragma once

#include "features/equipment_maintenance/model/em_location_model.h"
#include "features/home/pages/page_descriptor.h"

#include <QWidget>
#include <optional>

namespace qv {

class EmLocationDetailPanel;

// The full page of one location: the module's app bar over the location's detail panel. Without a
// location (as the module's page list holds it) the page is empty.
class EmLocationView : public QWidget {
    Q_OBJECT
public:
    explicit EmLocationView(PageDescriptor returnPage = {}, std::optional<EmLocationModel> location = std::nullopt,
                            QWidget* parent = nullptr);

    static PageDescriptor descriptor(PageDescriptor returnPage, EmLocationModel location);

    // nullptr without a location.
    EmLocationDetailPanel* panel() const { return panel_; }
    QString subtitle() const { return subtitle_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    EmLocationDetailPanel* panel_ = nullptr;
    QString subtitle_;
};

} // namespace qv
