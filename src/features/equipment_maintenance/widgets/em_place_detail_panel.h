#pragma once

#include "core/models/base_result.h"
#include "core/models/em_image_model.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/widgets/em_press_guard.h"
#include "features/equipment_maintenance/widgets/em_equipment_detail_panel.h"
#include "features/home/pages/page_descriptor.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace qv {

class ActionBtn;
class EmRecordOpener;

// What the location and room panels have in common: the tinted action bar (Back or Close, Edit and
// Delete by the rights of one menu code, Work Order and PM Schedule with the place preset), the
// scrolling body that starts with the gallery and the details card, and the delete flow.
class EmPlaceDetailPanel : public QWidget {
    Q_OBJECT
public:
    QStringList actionLabels() const;
    ActionBtn* actionButton(const QString& label) const;
    QWidget* actionBar() const { return actionBar_; }
    // The gallery, nullptr without images.
    QWidget* gallery() const { return gallery_; }
    // The details card's lines that show, in order.
    QList<EmDetailLine> detailLines() const;
    QStringList sectionTitles() const;

protected:
    // How one kind of place is shown and deleted.
    struct Kind {
        QString rightsCode;   // "EQM_EM_LOCATION_MANAGE"
        QString detailsTitle; // "Location Details"
        QString deleteTitle;  // "Delete Location"
        QString deletedText;  // "Location deleted."
        QString listKind;     // the page a null returnPage stands for
    };

    EmPlaceDetailPanel(Kind kind, PageDescriptor returnPage, std::function<void()> onClose, QWidget* parent);

    // Lays the panel out; `sections` adds what follows the details card to the body's column.
    void build(bool embedded, const QString& name, const EmAssetValues& asset, std::function<PageDescriptor()> editPage,
               const QList<EMImageModel>& images, const QList<EmDetailLine>& lines,
               const std::function<void(QVBoxLayout*)>& sections);
    // Sends the delete; the back end's result.
    virtual QCoro::Task<BaseResult> sendDelete() = 0;

    const PageDescriptor& returnPage() const { return returnPage_; }
    // returnPage, or a new list of the place's kind.
    PageDescriptor returnOrList() const;
    EmRecordOpener* opener() const { return opener_; }

private:
    void requestDelete();

    Kind kind_;
    QString name_;
    PageDescriptor returnPage_;
    std::function<void()> onClose_;
    EmRecordOpener* opener_;
    QWidget* actionBar_ = nullptr;
    QList<ActionBtn*> actions_;
    QWidget* gallery_ = nullptr;
    QWidget* detailsCard_ = nullptr;
    EmPressGuard deleting_{this};
};

} // namespace qv
