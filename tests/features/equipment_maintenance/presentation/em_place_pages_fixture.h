#pragma once

#include "../em_equipment_fixture.h"
#include "core/async/spawn.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/presentation/em_location_add.h"
#include "features/equipment_maintenance/presentation/em_location_edit.h"
#include "features/equipment_maintenance/presentation/em_room_addnew.h"
#include "features/equipment_maintenance/presentation/em_room_edit.h"
#include "features/equipment_maintenance/presentation/equipment_maintenance_pages.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/home/pages/pages_utility.h"
#include "features/home/presentation/bar_code_scan_page.h"
#include "features/home/presentation/home_page.h"
#include "features/home/presentation/home_routes.h"
#include "support/shown_page.h"
#include "support/snack_texts.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"
#include "widgets/window/window_close_guard.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace qv::test {

// The home shell over the stand-in's maintenance demo (locations 1 to 3), signed in, with the
// location and room pages registered.
class EmPlacePagesTest : public EquipmentStandinTest {
protected:
    static inline const QString kLocationInsert = QStringLiteral("dbo.sp_em_Location_Insert");
    static inline const QString kLocationUpdate = QStringLiteral("dbo.sp_em_Location_Update");
    static inline const QString kRoomInsert = QStringLiteral("dbo.sp_em_Room_Insert");
    static inline const QString kRoomUpdate = QStringLiteral("dbo.sp_em_Room_Update");
    static inline const QString kLocationDropdown = QStringLiteral("dbo.sp_mb_em_location_dropdown_select");

    // The user, the menu list and the page registrations are in place before the window exists,
    // and the routes are added before home is pushed by name, since the push looks the name up.
    void SetUp() override {
        EquipmentStandinTest::SetUp();
        UserInfoModel user;
        user.ID = 17;
        user.FirstName = QStringLiteral("Ann");
        user.LastName = QStringLiteral("Lee");
        CCommon::currentUser = user;
        pageListMainMenu() = {HomePage::descriptor(), BarCodeScanPage::descriptor(),
                              PageDescriptor(PageKinds::TagScannerPage)};
        selectedAppDrawerMenu().update();
        registerEquipmentMaintenancePages();
        root = std::make_unique<RootWindow>();
        WindowCloseGuard::attach(root.get());
        root->routes().add(routes::login, RouteRegistry::placeholder(routes::login));
        registerHomeRoutes(root->routes());
        root->resize(1280, 800);
        root->show();
        // Pushed without a transition, so no opening animation is running when a test starts.
        root->navigator().pushNamed(routes::home, PageTransition::none());
    }
    void TearDown() override {
        // Held replies are let go first, because a page move may be waiting for one; only then can
        // the count of moves reach zero and the window be destroyed.
        backend->releaseHeld();
        waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; });
        root.reset();
        WindowCloseGuard::unregister();
        // Destroys widgets that were left to deleteLater while the user and the backend still
        // exist; the null receiver means the deferred deletes of any object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CCommon::currentUser.reset();
        EquipmentStandinTest::TearDown();
    }

    template <typename T> T* shown() const { return test::shownPage<T>(*root); }
    // The move is started and not awaited here; the page is then looked up by type, which may be a
    // base class such as EmPlaceForm. Callers check the result for null.
    template <typename T> T* open(const PageDescriptor& page) {
        spawn(selectedAppDrawerMenu().moveToWidget(page));
        return shown<T>();
    }
    // The menu's state is an index into the main menu list, so the kind is read from the entry it
    // points at.
    static QString currentKind() { return pageListMainMenu().at(selectedAppDrawerMenu().state()).kind(); }
    QStringList snacks() const { return shownSnackTexts(*root); }

    // A failed ASSERT leaves only this helper; the calling test runs on to its next check.
    static void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    // Types as a person does: the field is emptied first, then each key counts as an edit.
    static void type(QLineEdit* field, const QString& text) {
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->selectAll();
        // Real key events make the line edit emit textEdited, which setText does not.
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    // Looks only at the editor's direct parent. The marker text keeps a test that expects an empty
    // error from passing when there is no labelled field.
    static QString errorOf(const QWidget* editor) {
        const auto* field = qobject_cast<const LabeledField*>(editor->parentWidget());
        return field ? field->errorText() : QStringLiteral("<no field>");
    }
    // The parameter texts the procedure received, in order.
    QStringList sent(const QString& procedure) const {
        // One text for each request, so the size is the number of calls; calling first() on the
        // result needs at least one.
        QStringList texts;
        for (const auto& r : requestsFor(procedure)) {
            texts << r.jsonString;
        }
        return texts;
    }
    static ordered_json parsed(const QString& text) { return json::parse(text); }
    // With QV_SCREENSHOT_DIR set, the window as it is now, for a person to look at.
    void snapshot(const QString& name) const {
        // Does nothing when the variable is unset or empty. Pending events run before the grab so
        // that the picture shows the finished layout.
        if (const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QCoreApplication::processEvents();
            root->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
    }

    // Reset in TearDown rather than left to the destructor, so the window goes before the user and
    // the base fixture are cleared.
    std::unique_ptr<RootWindow> root;
};

} // namespace qv::test
