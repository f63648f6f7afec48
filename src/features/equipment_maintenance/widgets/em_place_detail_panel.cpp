/*
 * Assembles the panel in two steps: the constructor stores what it is given, then build() creates
 * the action bar and the scrolling body. The buttons act later, through lambdas that use the
 * panel's members or copies taken during build(). Back and the delete flow both find their target
 * page through returnOrList(), while the delete request itself is left to the subclass's
 * sendDelete().
 */
#include "features/equipment_maintenance/widgets/em_place_detail_panel.h"

#include "core/async/spawn.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "features/equipment_maintenance/widgets/em_place_panel_parts.h"
#include "features/equipment_maintenance/widgets/em_place_posters.h"
#include "features/equipment_maintenance/widgets/em_work_order_parts.h"
#include "features/equipment_maintenance/widgets/section_widgets.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/theme/app_theme.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

EmPlaceDetailPanel::EmPlaceDetailPanel(Kind kind, PageDescriptor returnPage, std::function<void()> onClose,
                                       QWidget* parent)
    : QWidget(parent)
    , kind_(std::move(kind))
    , returnPage_(std::move(returnPage))
    , onClose_(std::move(onClose))
    , opener_(new EmRecordOpener(this)) {}

void EmPlaceDetailPanel::build(bool embedded, const QString& name, const EmAssetValues& asset,
                               std::function<PageDescriptor()> editPage, const QList<EMImageModel>& images,
                               const QList<EmDetailLine>& lines, const std::function<void(QVBoxLayout*)>& sections) {
    name_ = name;
    // This installs the panel's own layout, and a QWidget accepts only one, so build() must run
    // once per panel.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The rights are read once here, so a later change to them does not add or remove buttons on
    // an open panel.
    const UserProfileAccessModel rights =
        CCommon::getUserProfileMenuAccessByMenuCode(kind_.rightsCode, QStringLiteral("EQM"));
    actions_ << emPlaceLeaveButton(embedded, onClose_,
                                   [this] { spawn(selectedAppDrawerMenu().moveToWidget(returnOrList())); });
    if (rights.canEdit()) {
        // The page maker is moved into the button and called on each press, so the edit page is
        // not created until it is wanted.
        actions_ << new ActionBtn(EmGlyph::edit, QStringLiteral("Edit"), [editPage = std::move(editPage)] {
            spawn(selectedAppDrawerMenu().moveToWidget(editPage()));
        });
    }
    // Each create page asks its own create right; the buttons show only with it.
    if (emCanCreate(kWorkOrderManageCode)) {
        // asset is a reference parameter, so it is captured by copy to outlive build().
        actions_ << new ActionBtn(EmGlyph::wrench, QStringLiteral("Work Order"),
                                  [this, asset] { openEmWorkOrderCreate(this, asset); });
    }
    if (emCanCreate(kPmScheduleManageCode)) {
        actions_ << new ActionBtn(EmGlyph::eventRepeat, QStringLiteral("PM Schedule"),
                                  [this, asset] { openEmPMScheduleAdd(this, asset); });
    }
    if (rights.canDelete()) {
        const AppColorScheme& c = AppTheme::current().colors;
        actions_ << new ActionBtn(EmGlyph::bin, QStringLiteral("Delete"), [this] { requestDelete(); }, c.error,
                                  c.onError);
    }
    // The order of the appends above is the order of the buttons, so the list must be complete
    // before the bar is made.
    actionBar_ = emPlaceActionBar(actions_);
    column->addWidget(actionBar_);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("emPlaceDetailContent"));
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(0);
    gallery_ = emPlaceGallery(body, images);
    body->addWidget(new SectionHeader(kind_.detailsTitle, EmGlyph::info));
    body->addSpacing(10);
    detailsCard_ = emPlaceDetailsCard(lines);
    body->addWidget(detailsCard_);
    // Runs at once, so the subclass's sections land between the details card and the closing
    // space.
    sections(body);
    body->addSpacing(40);
    // Takes up spare height, which keeps short content at the top instead of spread over the
    // viewport.
    body->addStretch(1);
    column->addWidget(emPlaceBodyScroll(content), 1);
}

QStringList EmPlaceDetailPanel::actionLabels() const { return emActionLabels(actions_); }

ActionBtn* EmPlaceDetailPanel::actionButton(const QString& label) const { return emActionButton(actions_, label); }

QList<EmDetailLine> EmPlaceDetailPanel::detailLines() const { return emPlaceCardLines(detailsCard_); }

QStringList EmPlaceDetailPanel::sectionTitles() const { return emSectionTitles(this); }

PageDescriptor EmPlaceDetailPanel::returnOrList() const {
    return returnPage_.isNull() ? PageDescriptor(kind_.listKind) : returnPage_;
}

void EmPlaceDetailPanel::requestDelete() {
    // The lambdas delay both the virtual sendDelete() call and the choice of the next page until
    // the flow asks for them.
    spawn(emConfirmThenRemove(deleting_, this,
                              {kind_.deleteTitle, emPlaceDeleteQuestion(name_), [this] { return sendDelete(); },
                               kind_.deletedText, [this] { return returnOrList(); }}));
}

} // namespace qv
