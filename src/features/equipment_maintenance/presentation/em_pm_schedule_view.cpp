/*
 * Shows one maintenance schedule read-only under an app bar and lets the user leave, edit or
 * delete it. The constructor fixes the layout and works out once, from the user's menu rights and
 * the schedule's creator, which action buttons exist. Going back and finishing a delete share one
 * choice of destination page, while Edit hands the stored return page on to the editor. The delete
 * runs as a coroutine that covers the window with a loading notice while the provider works.
 */
#include "features/equipment_maintenance/presentation/em_pm_schedule_view.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_detail_body.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_edit.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_manage.h"
#include "features/equipment_maintenance/providers/pm_schedule_delete.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

EmPMScheduleView::EmPMScheduleView(EmPMScheduleModel schedule, PageDescriptor returnPage, QWidget* parent)
    : QWidget(parent)
    , schedule_(std::move(schedule))
    , returnPage_(std::move(returnPage))
    , back_(emBarButton(QStringLiteral("pmViewBack"), EmGlyph::arrowBack, QStringLiteral("Back"))) {
    setObjectName(QStringLiteral("emPMScheduleView"));
    // A plain child widget does not paint its palette's Window colour by itself, so the themed
    // colour set next needs this flag to show.
    setAutoFillBackground(true);
    followThemeColor(this, QPalette::Window, [](const AppTheme& t) { return t.colors.surfaceContainerHighest; });
    const UserProfileAccessModel rights =
        CCommon::getUserProfileMenuAccessByMenuCode(kMenuCode, QStringLiteral("EQM"));
    // With nobody signed in the id falls back to 0, and the ownership checks below compare the
    // creator with that.
    const qint64 userId = CCommon::currentUser ? CCommon::currentUser->ID : 0;
    AppBarSubPage::Parts parts{back_, {}, nullptr};
    connect(back_, &QToolButton::clicked, this, &EmPMScheduleView::goBack);
    // Without the right no button is created and edit_ stays null, so callers of editButton() must
    // allow for that. The same holds for delete_.
    if (rights.canEditOwnedById(schedule_.createdById, userId)) {
        edit_ = emBarButton(QStringLiteral("pmViewEdit"), EmGlyph::edit, QStringLiteral("Edit"));
        connect(edit_, &QToolButton::clicked, this, [this] {
            spawn(selectedAppDrawerMenu().moveToWidget(EmPMScheduleEdit::descriptor(schedule_, returnPage_)));
        });
        parts.actions << edit_;
    }
    if (rights.canDeleteOwnedById(schedule_.createdById, userId)) {
        delete_ = emBarButton(QStringLiteral("pmViewDelete"), EmGlyph::bin, QStringLiteral("Delete"));
        connect(delete_, &QToolButton::clicked, this, &EmPMScheduleView::confirmDelete);
        parts.actions << delete_;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The bar is built only now because parts.actions must already hold the permitted buttons,
    // Edit before Delete.
    column->addWidget(
        new AppBarSubPage(QStringLiteral("Preventive Maintenance"), QStringLiteral("Schedule Details"), parts, this));
    body_ = new EmPMScheduleDetailBody(schedule_, this);
    column->addWidget(body_, 1);
}

PageDescriptor EmPMScheduleView::descriptor(EmPMScheduleModel schedule, PageDescriptor returnPage) {
    // The lambda keeps its own schedule and return page and copies them into each page it builds,
    // so the descriptor can be used more than once.
    return PageDescriptor(PageKinds::EmPMScheduleView, {}, [schedule = std::move(schedule), returnPage = std::move(returnPage)](
                                         const PageDescriptor&) {
        return std::make_unique<EmPMScheduleView>(schedule, returnPage);
    });
}

void EmPMScheduleView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the page reappears; exchange returns the old flag, so only
    // the first one gets through.
    if (!std::exchange(shownOnce_, true)) {
        autoHideLoadingModal(this);
    }
}

PageDescriptor EmPMScheduleView::pageAfter() const {
    return returnPage_.isNull() ? EmPMScheduleManage::descriptor() : returnPage_;
}

void EmPMScheduleView::goBack() {
    spawn(selectedAppDrawerMenu().moveToWidget(pageAfter()));
}

void EmPMScheduleView::confirmDelete() {
    // An empty title gives: Are you sure you want to delete "this schedule"?
    const QString name = schedule_.title.isEmpty() ? QStringLiteral("this schedule") : schedule_.title;
    const QString question =
        QStringLiteral("Are you sure you want to delete \"") + name + QStringLiteral("\"? This cannot be undone.");
    spawn(emConfirmThenRemove(deleting_, this,
                              {QStringLiteral("Delete PM Schedule"), question, [this] { return deleteSchedule(); },
                               QStringLiteral("PM Schedule deleted."), [this] { return pageAfter(); }}));
}

QCoro::Task<BaseResult> EmPMScheduleView::deleteSchedule() {
    // The window may be destroyed while the delete is awaited. QPointer then turns null, which is
    // why root is tested again before the notice is dismissed.
    QPointer<RootWindow> root = RootWindow::of(this);
    if (root) {
        root->loading().show(QStringLiteral("Deleting..."));
    }
    const BaseResult result =
        co_await ProviderContainer::instance().read(pmScheduleDeleteProvider).deleteSchedule(schedule_.id);
    if (root) {
        root->loading().dismiss();
    }
    co_return result;
}

} // namespace qv
