#include "features/holiday/holiday_pages_fixture.h"
#include "features/home/widgets/authenticated_app_drawer.h"
#include "features/home/widgets/drawer_list_tile.h"
#include "features/manage_clients/data/manage_clients_service.h"
#include "features/manage_clients/presentation/client_add_edit.h"
#include "features/manage_clients/presentation/client_pages.h"
#include "features/manage_clients/presentation/clients_list.h"
#include "features/manage_clients/providers/client_form.h"
#include "features/manage_clients/providers/client_list.h"
#include "support/grab_colors.h"
#include "support/press_times.h"
#include "support/whole_rows.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/lists/list_error_view.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/theme/apply_theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

const QString kClientList = ManageClientsService::kListProcedure;
const QString kClientSave = ManageClientsService::kSaveProcedure;
const QString kClientDelete = ManageClientsService::kDeleteProcedure;

// The shell over the stand-in's demo clients, with the client pages registered.
class ClientPagesTest : public HolidayPagesTest {
protected:
    // The form's state outlives a page because it sits in the shared container; dropping it here
    // gives each test an untouched form.
    void SetUp() override {
        HolidayPagesTest::SetUp();
        registerClientPages();
        ProviderContainer::instance().invalidate(clientFormProvider);
    }
    // The order matters: page moves finish first, then the list's reads, then the base fixture
    // takes the shell and back end down, and the form's state is dropped last, when no page uses
    // it.
    void TearDown() override {
        waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; });
        // Nothing may still wait for the stand-in when it goes.
        waitUntil([] {
            auto& container = ProviderContainer::instance();
            // A list that is not alive has nothing to wait for, and asking first keeps this wait
            // from reading a provider nobody holds.
            if (!container.isAlive(clientListProvider)) {
                return true;
            }
            const ClientPaginatedState& state = container.read(clientListProvider).list();
            return !state.isLoading && !state.isLoadingMore;
        });
        HolidayPagesTest::TearDown();
        ProviderContainer::instance().invalidate(clientFormProvider);
    }

    // Needs a signed-in user. It uses EXPECT because gtest's ASSERT macros work only in functions
    // returning void, so a list that never fills is reported here while the caller goes on.
    ClientsList* openList() {
        openShell();
        ClientsList* page = moveTo<ClientsList>(ClientsList::descriptor());
        EXPECT_TRUE(waitUntil([&] { return !page->isLoadingShown() && !page->tiles().isEmpty(); }));
        return page;
    }
    // A hidden action counts as missing, so null means the user cannot pick the entry, whether it
    // is absent or merely not shown.
    static QAction* menuEntry(ClientTile* tile, const QString& text) {
        for (QAction* action : tile->menu()->actions()) {
            if (action->text() == text && action->isVisible()) {
                return action;
            }
        }
        return nullptr;
    }
    // Looks through the tiles the page has now; null when none carries the name, which the tests
    // also use to prove that a row is gone.
    static ClientTile* tileNamed(ClientsList* page, const QString& name) {
        for (ClientTile* tile : page->tiles()) {
            if (tile->title() == name) {
                return tile;
            }
        }
        return nullptr;
    }
    // Scrolls the list to its end; true once every page is in and the end is reached.
    static bool scrolledToTheEnd(RecycleListView* view) {
        // Pending layout work is done at once, so that maximum() below is that of the current
        // rows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Meant to be called again and again from waitUntil. Reaching the end can bring in a
        // further page, which moves the maximum, so each call scrolls to the new end until hasMore
        // is false.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        const ClientPaginatedState& state = ProviderContainer::instance().read(clientListProvider).list();
        return !state.isLoading && !state.isLoadingMore && !state.hasMore &&
               view->verticalScrollBar()->value() == view->verticalScrollBar()->maximum();
    }
    // The demo's answers to `procedure` are kept back until released.
    void holdRepliesTo(const QString& procedure) {
        // The demo handles the request first and just the reply is kept back, so the demo's data
        // may have changed while the page still waits. Other procedures are answered at once, and
        // requests the demo does not know pass through as no reply.
        backend->setHandler([this, procedure](const standin::RecordedRequest& r) {
            std::optional<standin::StandinReply> reply = demo->answer(r);
            return reply && r.procedure == procedure ? std::optional(reply->held()) : reply;
        });
    }
    // Another page over the shell, as the Settings button opens one.
    QWidget* pushPage() {
        auto* page = new QWidget;
        root->navigator().push(page, QStringLiteral("/pushedForTest"), PageTransition::none());
        return page;
    }
    // Error text of the index-th editor with this name; names repeat, one for each address or
    // contact. The text belongs to the LabeledField around the editor, found by walking up the
    // parents. A missing editor or label gives a marker text, since an empty string would pass for
    // a field without an error.
    static QString errorOf(QWidget* page, const QString& editorName, int index = 0) {
        const QList<QLineEdit*> edits = page->findChildren<QLineEdit*>(editorName);
        if (index >= edits.size()) {
            return QStringLiteral("<no field>");
        }
        for (QWidget* w = edits[index]; w; w = w->parentWidget()) {
            if (auto* field = qobject_cast<LabeledField*>(w)) {
                return field->errorText();
            }
        }
        return QStringLiteral("<no label>");
    }
};

TEST_F(ClientPagesTest, AFailedFirstPageShowsTheFailureAndF5ShowsTheRows) {
    signInWithPin("1001", "1234");
    // Queued before the page opens, so the very first list read meets it; reads after that get the
    // demo's answer.
    backend->queueReplyForProcedure(kClientList,
                                    standin::StandinReply::failure("SP-500", "Database offline"));
    openShell();
    ClientsList* page = moveTo<ClientsList>(ClientsList::descriptor());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->isErrorShown(); }));
    EXPECT_EQ(page->errorView()->sentence(), "Failed to load clients");
    EXPECT_EQ(page->errorView()->backEndMessage(), "Database offline");
    EXPECT_TRUE(page->errorView()->isVisible());
    EXPECT_FALSE(page->isEmptyStateShown());
    // findChild also finds hidden widgets, so the label must exist and its visibility is checked
    // on its own.
    const auto* empty = page->findChild<QWidget*>("clientsEmptyTitle");
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->isVisible());
    EXPECT_EQ(static_cast<const QLabel*>(empty)->text(), "No clients found");
    EXPECT_TRUE(page->tiles().isEmpty());

    QTest::keyClick(page, Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return !page->isLoadingShown() && !page->tiles().isEmpty(); }));
    EXPECT_FALSE(page->isEmptyStateShown());
    EXPECT_FALSE(empty->isVisible());
    // The failed read and the one F5 made.
    EXPECT_EQ(requestsFor(kClientList).size(), 2);

    // A search that finds nothing says so too.
    page->searchField()->setText("zzzz");
    QTest::keyClick(page->searchField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->isEmptyStateShown(); }));
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(requestsFor(kClientList).size(), 3);
}

// The drawer's rows of the list shown leave it as it is: no second list request, the same page.
TEST_F(ClientPagesTest, TheDrawerRowOfTheShownListAsksNothingMore) {
    signInWithPin("1001", "1234");
    // A QPointer turns null if the page is destroyed, so the comparison below also fails when an
    // equal page has taken its place.
    const QPointer<ClientsList> page = openList();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(requestsFor(kClientList).size(), 1);
    auto* drawer = root->findChild<AuthenticatedAppDrawer*>();
    ASSERT_NE(drawer, nullptr);
    for (const char* title : {"Client List", "Manage Clients"}) {
        SCOPED_TRACE(title);
        DrawerListTile* row = nullptr;
        for (DrawerListTile* candidate : drawer->rows()) {
            // Hidden rows are passed over: the click needs one the user could press.
            if (candidate->title() == title && candidate->isVisible()) {
                row = candidate;
            }
        }
        ASSERT_NE(row, nullptr);
        click(row);
        ASSERT_TRUE(waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; }));
        // Lets a request set off by the move go out before the requests are counted.
        QCoreApplication::processEvents();
        EXPECT_EQ(test::shownPage<ClientsList>(*root), page.data());
        EXPECT_EQ(requestsFor(kClientList).size(), 1);
    }
}

TEST(ClientSubtitle, CountsWhatTheClientHas) {
    const auto client = [](qint64 kind, int addresses, int contacts) {
        ClientModel c = ClientModel::empty().copyWith({.clientTypeId = kind});
        // Default-made entries are enough, as the subtitle depends on how many there are.
        c.addresses = QList<ClientAddressModel>(addresses);
        c.contacts = QList<ClientContactModel>(contacts);
        return c;
    };
    // One is singular, other counts are plural, and a part with a count of zero is left out. Kind
    // 0, neither company nor personal, reads as Personal.
    const QList<std::pair<ClientModel, QString>> cases{
        {client(2, 1, 2), "Personal · 1 address · 2 contacts"},
        {client(1, 3, 0), "Company · 3 addresses"},
        {client(1, 0, 1), "Company · 1 contact"},
        {client(0, 0, 0), "Personal"},
    };
    for (const auto& [c, expected] : cases) {
        EXPECT_EQ(clientSubtitle(c), expected);
    }
}

TEST_F(ClientPagesTest, RowsSearchAndKindFilter) {
    signInWithPin("1001", "1234");
    ClientsList* page = openList();
    EXPECT_TRUE(page->listView()->isLoaderVisible()); // 45 demo clients, pages of 20
    ClientTile* kite = tileNamed(page, "Kite Meats");
    ASSERT_NE(kite, nullptr);
    EXPECT_TRUE(kite->showsCompanyIcon());
    ClientTile* dana = tileNamed(page, "Dana Cruz");
    ASSERT_NE(dana, nullptr);
    EXPECT_FALSE(dana->showsCompanyIcon());

    // Typed, not submitted: the chip takes the text as it stands.
    page->searchField()->setText("mea");
    click(page->chips().at(1));
    ASSERT_TRUE(waitUntil([&] { return !page->isLoadingShown() && page->tiles().size() == 1; }));
    EXPECT_EQ(page->tiles().at(0)->title(), "Kite Meats");
    EXPECT_EQ(requestsFor(kClientList).last().jsonString,
              R"({"searchKey":"mea","clientTypeId":1,"paging_page":1,"paging_limit":20})");
    // One row is fewer than a page of 20, so no loader row may promise more.
    EXPECT_FALSE(page->listView()->isLoaderVisible());
}

// The colour a person sees in the middle of a widget's left padding.
QColor fillOf(QWidget* w) {
    // Reads the pixels as drawn, so colours from the style sheet count. Column 3 has to stay clear
    // of icon and text for this to be the fill.
    return w->grab().toImage().pixelColor(3, w->height() / 2);
}

TEST_F(ClientPagesTest, ChipsShowTheChosenFilterWhole) {
    signInWithPin("1001", "1234");
    ClientsList* page = openList();
    const QList<QPushButton*> chips = page->chips();
    ASSERT_EQ(chips.size(), 3);
    // Chip 0 comes last, so clicking it is a real change back from chip 2.
    for (int chosen : {1, 2, 0}) {
        SCOPED_TRACE(chosen);
        click(chips.at(chosen));
        ASSERT_TRUE(waitUntil([&] { return !page->isLoadingShown(); }));
        for (int i = 0; i < chips.size(); ++i) {
            EXPECT_EQ(chips.at(i)->isChecked(), i == chosen);
            if (i != chosen) {
                EXPECT_NE(fillOf(chips.at(i)), fillOf(chips.at(chosen)))
                    << "the chosen chip looks like the others";
            }
            // Nothing of the chip is cut off by the strip it sits in.
            QWidget* strip = chips.at(i)->parentWidget();
            // Both rectangles are in the strip's own coordinates.
            const QRect inStrip(chips.at(i)->mapTo(strip, QPoint(0, 0)), chips.at(i)->size());
            EXPECT_TRUE(strip->rect().contains(inStrip)) << inStrip.bottom() << " below " << strip->height();
            // Lying inside the strip is not enough: a chip squeezed to fit would pass that too, so
            // it must also keep its preferred height.
            EXPECT_GE(chips.at(i)->height(), chips.at(i)->sizeHint().height());
        }
    }
}

TEST(ClientTileText, TitlesAndSubtitlesShowMarkupAsItStands) {
    ClientTile tile;
    const ClientModel client = ClientModel::empty().copyWith(
        {.clientTypeId = ClientType::company, .companyName = "<b>Acme</b> Foods"});
    tile.bind(client, true, true);
    EXPECT_EQ(tile.title(), "<b>Acme</b> Foods");
    for (const char* name : {"clientTitle", "clientSubtitle"}) {
        SCOPED_TRACE(name);
        auto* label = tile.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr);
        // A QLabel left to detect the format itself would draw "<b>Acme</b>" in bold and hide the
        // tags. title() alone would not show that, so the format of each label is checked.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
}

TEST_F(ClientPagesTest, TheRowMenuOpensInsideTheWindow) {
    signInWithPin("1001", "1234");
    ClientsList* page = openList();
    // The lowest visible row has the least room below it, so its menu is the likeliest to run out
    // of the window.
    ClientTile* last = nullptr;
    for (ClientTile* tile : page->tiles()) {
        if (tile->isVisible() && (!last || tile->y() > last->y())) {
            last = tile;
        }
    }
    ASSERT_NE(last, nullptr);
    click(last->menuButton());
    QMenu* menu = last->menu();
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
    // A menu is a window of its own with its geometry in screen coordinates, so the shell's area
    // is mapped to the screen as well.
    const QRect window(root->mapToGlobal(QPoint(0, 0)), root->size());
    EXPECT_TRUE(window.contains(menu->geometry()))
        << "menu at " << menu->geometry().x() << "," << menu->geometry().y() << " " << menu->width() << "x"
        << menu->height();
    // An open popup takes the mouse and keyboard, so it is not left for the teardown.
    menu->close();
}

// Scrolled to its end, the list leaves the last row's menu clear of the floating "Add Client" button;
// the filter chips stand whole in the bar above the list.
TEST_F(ClientPagesTest, TheAddButtonLeavesTheLastRowsMenuFreeAndTheChipsShowWhole) {
    signInWithPin("1001", "1234");
    ClientsList* page = openList();
    ASSERT_NE(page->addButton(), nullptr);
    auto* view = page->findChild<RecycleListView*>("clientsListView");
    ASSERT_NE(view, nullptr);
    for (const int width : {1400, 800, 420}) {
        SCOPED_TRACE(width);
        root->resize(width, 720);
        // Looked up again after each resize, so that the page and view measured are the ones now
        // shown.
        page = shown<ClientsList>();
        ASSERT_NE(page, nullptr);
        view = page->findChild<RecycleListView*>("clientsListView");
        // The waiting matters as much as the scrolling: with a page still to come, the row at the
        // bottom would not be the last one.
        ASSERT_TRUE(waitUntil([&] { return scrolledToTheEnd(view); }));
        QCoreApplication::processEvents();
        ClientTile* last = nullptr;
        for (ClientTile* tile : page->tiles()) {
            // The lowest tile is found by its place on the page, so nothing depends on the order
            // of tiles().
            if (tile->isVisible() &&
                (!last || tile->mapTo(page, QPoint()).y() > last->mapTo(page, QPoint()).y())) {
                last = tile;
            }
        }
        ASSERT_NE(last, nullptr);
        // In page coordinates. The add button's geometry() is relative to its parent, so the
        // comparison holds as long as the button sits directly on the page.
        const QRect menu(last->menuButton()->mapTo(page, QPoint()), last->menuButton()->size());
        EXPECT_FALSE(menu.intersects(page->addButton()->geometry()))
            << "menu " << menu.y() << "+" << menu.height() << ", button " << page->addButton()->y();
        auto* bar = page->findChild<QWidget*>("appBarSubPage");
        ASSERT_NE(bar, nullptr);
        const QRect barArea(bar->mapTo(page, QPoint()), bar->size());
        // Finds the chips by the start of their object names, so a renamed chip would slip out of
        // this check unnoticed.
        for (QPushButton* chip : page->findChildren<QPushButton*>(QRegularExpression("^clientChip"))) {
            const QRect area(chip->mapTo(page, QPoint()), chip->size());
            EXPECT_TRUE(barArea.contains(area)) << chip->objectName().toStdString() << " ends at "
                                                << area.bottom() << ", the bar at " << barArea.bottom();
        }
        test::saveGrabIfAsked(root.get(), QStringLiteral("clients_list_end_%1.png").arg(width));
    }
}

// In the client's look, at its top the list shows at least four clients whole at 1280×720 and two at
// 420×720; scrolled to its end, the floating "Add Client" button covers no row, so no row's menu.
TEST_F(ClientPagesTest, TheListShowsFourWholeRowsAndTheAddButtonCoversNoMenu) {
    // applyTheme changes the whole application, so the font is kept here and put back at the end
    // with an empty style sheet and a default palette. Otherwise later tests in the process would
    // be measured in this look.
    const QFont appFont = qApp->font();
    applyTheme(*qApp, ThemeState{}); // the client's fonts and paddings
    signInWithPin("1001", "1234");
    ClientsList* page = openList();
    ASSERT_NE(page->addButton(), nullptr);
    struct Size {
        int width;
        int height;
        int rows;
    };
    // The last number is the fewest rows that must be wholly visible: four in the wide windows,
    // two in the narrow one.
    for (const Size& size : {Size{1600, 900, 4}, Size{1280, 720, 4}, Size{420, 720, 2}}) {
        SCOPED_TRACE(QStringLiteral("%1×%2").arg(size.width).arg(size.height).toStdString());
        root->resize(size.width, size.height);
        page = shown<ClientsList>();
        ASSERT_NE(page, nullptr);
        auto* view = page->findChild<RecycleListView*>("clientsListView");
        ASSERT_NE(view, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The round before left the list at its end, so it goes back to the top before rows are
        // counted.
        view->verticalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
        test::saveGrabIfAsked(root.get(), QStringLiteral("clients_list_top_%1.png").arg(size.width));
        EXPECT_GE(wholeRowsIn(view->viewport(), page->tiles()), size.rows);

        ASSERT_TRUE(waitUntil([&] { return scrolledToTheEnd(view); }));
        QCoreApplication::processEvents();
        test::saveGrabIfAsked(root.get(),
                              QStringLiteral("clients_list_end_%1x%2.png").arg(size.width).arg(size.height));
        for (ClientTile* tile : page->tiles()) {
            const QRect area(tile->mapTo(page, QPoint()), tile->size());
            // Stricter than testing the menu button alone: no part of a visible row may lie under
            // the add button. Hidden tiles keep a geometry too, so they are left out.
            EXPECT_FALSE(tile->isVisible() && area.intersects(page->addButton()->geometry()))
                << tile->title().toStdString() << ": row " << area.y() << "+" << area.height() << ", button "
                << page->addButton()->y();
        }
    }
    qApp->setStyleSheet(QString());
    qApp->setPalette(QPalette());
    qApp->setFont(appFont);
}

TEST_F(ClientPagesTest, DeleteAsksThenDropsTheRowAndRightsHideIt) {
    signInWithPin("1001", "1234");
    ClientsList* page = openList();
    ClientTile* dana = tileNamed(page, "Dana Cruz");
    ASSERT_NE(dana, nullptr);
    QAction* remove = menuEntry(dana, "Delete");
    ASSERT_NE(remove, nullptr);
    remove->trigger();
    DialogPopup* question = root->dialogHost().topDialog();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->title(), "Delete Client");
    EXPECT_EQ(question->message(), R"(Delete "Dana Cruz"? This cannot be undone.)");
    // Counted before the delete; the same number afterwards shows that the row went without the
    // list being read again.
    const qsizetype lists = requestsFor(kClientList).size();
    question->press("Delete");
    ASSERT_TRUE(waitUntil([&] { return snackTexts() == QStringList{"Client deleted."}; }));
    EXPECT_EQ(tileNamed(page, "Dana Cruz"), nullptr);
    // The rows behind the deleted one have moved up and kept their order.
    EXPECT_EQ(page->tiles().at(0)->title(), "Kite Meats");
    EXPECT_EQ(page->tiles().at(1)->title(), "Harbor Dock Foods");
    EXPECT_EQ(requestsFor(kClientList).size(), lists);

    signOut();
    signInWithName("mlee", "demo-pass", "PLANT"); // may add and edit, not delete
    moveTo<HomePage>(HomePage::descriptor());
    page = moveTo<ClientsList>(ClientsList::descriptor());
    ASSERT_TRUE(waitUntil([&] { return !page->tiles().isEmpty(); }));
    // menuEntry skips hidden actions, so this holds whether the entry is hidden or never made.
    // Edit must still be there, which shows that the menu itself was filled.
    EXPECT_EQ(menuEntry(page->tiles().at(0), "Delete"), nullptr);
    EXPECT_NE(menuEntry(page->tiles().at(0), "Edit"), nullptr);
    EXPECT_NE(page->addButton(), nullptr);
}

TEST_F(ClientPagesTest, TheClientTypeSelectorShowsItsChoiceWithVisibleIcons) {
    signInWithPin("1001", "1234");
    ClientsList* list = openList();
    click(list->addButton());
    ClientAddEdit* page = shown<ClientAddEdit>();
    ASSERT_NE(page, nullptr);
    for (const QString chosen : {"Company", "Personal"}) {
        SCOPED_TRACE(chosen.toStdString());
        click(page->findChild<QPushButton*>("clientType" + chosen));
        // The segment is looked up anew on each try, and may be missing for a moment, in case the
        // choice rebuilds the form.
        ASSERT_TRUE(waitUntil([&] {
            auto* segment = page->findChild<QPushButton*>("clientType" + chosen);
            return segment && segment->isChecked();
        }));
        // Fetched after the wait, so neither pointer dates from before the choice.
        auto* on = page->findChild<QPushButton*>("clientType" + chosen);
        auto* off =
            page->findChild<QPushButton*>(chosen == "Company" ? "clientTypePersonal" : "clientTypeCompany");
        EXPECT_FALSE(off->isChecked());
        EXPECT_NE(fillOf(on), fillOf(off));
        // Each icon stands out from its own segment.
        for (QPushButton* segment : {on, off}) {
            const QImage shot = segment->grab().toImage();
            const QColor fill = fillOf(segment);
            int inked = 0;
            for (int x = 0; x < shot.width(); ++x) {
                for (int y = 0; y < shot.height(); ++y) {
                    const QColor c = shot.pixelColor(x, y);
                    // Lightness runs from 0 to 255. A pixel counts when it is more than 80 away
                    // from the segment's fill, and the comparison adds 1 or 0.
                    inked += std::abs(c.lightness() - fill.lightness()) > 80;
                }
            }
            EXPECT_GT(inked, 40) << segment->objectName().toStdString();
        }
        // The style sheet draws a button's icon in its off state: that picture is the chosen one's.
        const QImage icon = on->icon().pixmap(QSize(18, 18), QIcon::Normal, QIcon::Off).toImage();
        int light = 0;
        for (int x = 0; x < icon.width(); ++x) {
            for (int y = 0; y < icon.height(); ++y) {
                // Only pixels that are mostly opaque and light count. Transparent ones say nothing
                // about the colour the icon is drawn in.
                light += icon.pixelColor(x, y).alpha() > 128 && icon.pixelColor(x, y).lightness() > 200;
            }
        }
        EXPECT_GT(light, 10) << "the chosen segment's icon is drawn in its text colour";
        test::saveGrabIfAsked(page, "client_form_" + chosen + ".png");
    }
}

// Tab, pressed from the first field, meets the fields of each two-column row left to right and the
// rows top to bottom, then Save: also after the form was rebuilt for a new address and contact.
// Escape leaves the form for the list, as the back arrow does, from a field as from the page.
TEST_F(ClientPagesTest, EscapeLeavesTheFormForTheList) {
    signInWithPin("1001", "1234");
    for (const bool fromField : {true, false}) {
        SCOPED_TRACE(fromField ? "from a field" : "from the page");
        // The second round starts from the shell again, so the two ways of leaving do not depend
        // on each other.
        ClientsList* list = openList();
        // Keyboard focus needs an active window; without it the field below would never report
        // that it has focus.
        root->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
        click(list->addButton());
        ClientAddEdit* page = shown<ClientAddEdit>();
        ASSERT_NE(page, nullptr);
        // The key is sent to this widget. In the first round the line edit gets Escape first and
        // must not keep it to itself.
        QWidget* target = page;
        if (fromField) {
            auto* first = page->findChild<QLineEdit*>("clientFirstName");
            ASSERT_NE(first, nullptr);
            first->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(waitUntil([&] { return first->hasFocus(); }));
            target = first;
        }
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_NE(shown<ClientsList>(), nullptr);
    }
}

TEST_F(ClientPagesTest, TabFollowsTheReadingOrderOfTheFormRows) {
    signInWithPin("1001", "1234");
    ClientsList* list = openList();
    click(list->addButton());
    ClientAddEdit* page = shown<ClientAddEdit>();
    ASSERT_NE(page, nullptr);
    // Searches by name on each call, because adding an address or contact rebuilds the form and a
    // kept pointer could go stale.
    const auto showing = [page](const char* name) {
        auto* field = page->findChild<QLineEdit*>(name);
        return field && field->isVisible();
    };
    click(page->addAddressButton());
    ASSERT_TRUE(waitUntil([&] { return showing("clientCity"); }));
    click(page->addContactButton());
    ASSERT_TRUE(waitUntil([&] { return showing("clientContactFirstName") && showing("clientFirstName"); }));
    // Fetched after both additions, so it belongs to the form as it now stands.
    auto* first = page->findChild<QLineEdit*>("clientFirstName");
    root->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    first->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return first->hasFocus(); }));

    // The text fields Tab stops at inside the page, in order, until it reaches Save.
    QStringList fields{first->objectName()};
    QStringList walk;
    QStringList outside; // the shell's controls met on the way
    bool reachedSave = false;
    // The walk ends at Save, or after 60 steps if the focus goes in circles without meeting it, or
    // as soon as no widget has the focus.
    for (int i = 0; i < 60 && !reachedSave && QApplication::focusWidget(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        // Every stop is written down with its class and name, so a failure shows the whole path
        // and not just the wrong field.
        walk << QString::fromLatin1(now->metaObject()->className()) + ":" + now->objectName();
        reachedSave = now == page->saveButton();
        // A stop outside the page means Tab left the form before reaching Save, so it is kept
        // apart from the fields.
        if (!page->isAncestorOf(now)) {
            outside << walk.last();
        } else if (qobject_cast<QLineEdit*>(now)) {
            fields << now->objectName();
        }
    }
    EXPECT_TRUE(reachedSave) << walk.join(", ").toStdString();
    // Each two-column row is read left to right before the next: first and last name, then the
    // address fields, then the contact's.
    const QStringList reading{"clientFirstName",       "clientLastName", "clientAddress1",
                              "clientAddress2",        "clientCity",     "clientState",
                              "clientCountry",         "clientZipCode",  "clientContactFirstName",
                              "clientContactLastName", "clientMobile",   "clientEmail"};
    EXPECT_EQ(fields, reading) << walk.join(", ").toStdString();
    EXPECT_TRUE(outside.isEmpty()) << outside.join(", ").toStdString();
}

TEST_F(ClientPagesTest, FormKeepsItsLimitsAndChecksBeforeSaving) {
    signInWithPin("1001", "1234");
    ClientsList* list = openList();
    click(list->addButton());
    ClientAddEdit* page = shown<ClientAddEdit>();
    ASSERT_NE(page, nullptr);
    ClientForm& form = ProviderContainer::instance().read(clientFormProvider);
    // The button is asked for again before each click. Three clicks use up the three labels, and
    // then the button is gone, which shows as null.
    for (int i = 0; i < 3; ++i) {
        click(page->addAddressButton());
    }
    ASSERT_TRUE(waitUntil([&] { return page->addAddressButton() == nullptr; }));
    QList<qint64> labels;
    for (const auto& a : form.state().addresses) {
        labels << a.addressLabelTypeId;
    }
    EXPECT_EQ(labels, (QList<qint64>{1, 2, 3}));
    EXPECT_TRUE(form.state().addresses[0].isDefault);

    // act changes one thing on the form, and saving must then raise the given notice. The steps
    // build on each other and run in this order.
    struct Step {
        const char* name;
        std::function<void()> act;
        QString notice;
    };
    const auto save = [&] { click(page->saveButton()); };
    const QList<Step> steps{
        {"default off",
         [&] { page->findChildren<QCheckBox*>("clientAddressDefault").at(0)->setChecked(false); },
         "Please set a default address."},
        {"no contact",
         [&] { page->findChildren<QCheckBox*>("clientAddressDefault").at(0)->setChecked(true); },
         "At least one contact person is required."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // Taken before saving, so the wait sees a new notice and not the one left from the step
        // before.
        const qsizetype shown = snackTexts().size();
        save();
        ASSERT_TRUE(waitUntil([&] { return snackTexts().size() > shown; }));
        EXPECT_EQ(snackTexts().last(), step.notice);
    }
    // Two contacts are the limit, after which this button is gone as well.
    click(page->addContactButton());
    click(page->addContactButton());
    ASSERT_TRUE(waitUntil([&] { return page->addContactButton() == nullptr; }));

    // Goes to the first contact's field, as findChild returns the first match. The text has no @,
    // so it is not a valid address.
    page->findChild<QLineEdit*>("clientEmail")->setText("ana.example.com");
    const qsizetype notices = snackTexts().size();
    save();
    EXPECT_EQ(snackTexts().size(), notices); // the fields speak for themselves
    EXPECT_EQ(errorOf(page, "clientEmail"), "Enter a valid email");
    // The first contact has something in its email field, so its mobile number is not demanded.
    // The second, at index 1, has neither and is told so.
    EXPECT_EQ(errorOf(page, "clientMobile"), "");
    EXPECT_EQ(errorOf(page, "clientMobile", 1), "At least a mobile number or email is required");
    EXPECT_EQ(errorOf(page, "clientZipCode"), "Postal / ZIP Code is required");
    EXPECT_EQ(errorOf(page, "clientCity"), "City is required");
    // None of the refused saves in this test reached the back end.
    EXPECT_TRUE(requestsFor(kClientSave).isEmpty());
}

TEST_F(ClientPagesTest, OpenedClientSavesOrKeepsItsEntries) {
    signInWithPin("1001", "1234");
    ClientsList* list = openList();
    ClientTile* dana = tileNamed(list, "Dana Cruz");
    ASSERT_NE(dana, nullptr);
    menuEntry(dana, "Edit")->trigger();
    ClientAddEdit* page = shown<ClientAddEdit>();
    ASSERT_NE(page->saveButton(), nullptr);
    EXPECT_EQ(page->saveButton()->text(), "Save Changes");
    ClientForm& form = ProviderContainer::instance().read(clientFormProvider);
    EXPECT_EQ(form.state().displayName(), "Dana Cruz");

    // One queued refusal: the first save meets it and the second is answered by the demo.
    backend->queueReplyForProcedure(kClientSave,
                                    standin::StandinReply::failure("SP-409", "Duplicate client"));
    page->findChild<QLineEdit*>("clientFirstName")->setText("Dane");
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return snackTexts().contains("Duplicate client"); }));
    // After a refusal the form must allow another try with the entries as typed, both in the field
    // and in the state behind it.
    EXPECT_TRUE(page->saveButton()->isEnabled());
    EXPECT_EQ(page->findChild<QLineEdit*>("clientFirstName")->text(), "Dane");
    EXPECT_EQ(form.state().firstName, "Dane");

    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return snackTexts().contains("Client updated."); }));
    ClientsList* back = shown<ClientsList>();
    // The new name has to appear in the list as well, not just in the notice.
    ASSERT_TRUE(waitUntil([&] { return tileNamed(back, "Dane Cruz") != nullptr; }));
}

// The save and delete buttons of the clients, each against a refusal that comes at once.
class ClientPressRuleTest : public ClientPagesTest {
protected:
    void SetUp() override {
        ClientPagesTest::SetUp();
        signInWithPin("1001", "1234");
        list = openList();
    }
    // Null when the page or the row does not come, so that a case can fail with a plain check in
    // the test.
    ClientsList* showList() {
        ClientsList* page = moveTo<ClientsList>(ClientsList::descriptor());
        return page && waitUntil([&] { return tileNamed(page, "Dana Cruz") != nullptr; }) ? page : nullptr;
    }
    // The question of deleting Dana Cruz, open; its "Delete" button.
    QPushButton* askToDeleteDana() {
        ClientTile* dana = tileNamed(list, "Dana Cruz");
        if (!dana) {
            return nullptr;
        }
        menuEntry(dana, "Delete")->trigger();
        DialogPopup* question = nullptr;
        // The assignment inside the condition keeps the dialog that ended the wait.
        waitUntil([&] { return (question = root->dialogHost().topDialog()) != nullptr; });
        return question ? question->actionButton("Delete") : nullptr;
    }
    // The widget's centre in window coordinates, taken by way of the screen because the widget may
    // sit at any depth.
    QPoint inWindow(QWidget* widget) const {
        return root->mapFromGlobal(widget->mapToGlobal(widget->rect().center()));
    }

    // The list page opened in SetUp; a test can compare against it to show that no other page took
    // its place.
    ClientsList* list = nullptr;
};

// Three presses 30 ms apart, the later two handed over while the save runs or by a busy window only
// after the failure showed: one request a burst, and the next burst is a new try.
TEST_F(ClientPressRuleTest, ABurstMadeBeforeTheFailureShowedSavesOnce) {
    // open brings the form up and returns its save button. It runs when its case begins, because
    // the first case leaves the list for the form.
    const struct {
        const char* name;
        std::function<QWidget*()> open;
    } cases[] = {
        {"Save Client",
         [&]() -> QWidget* {
             ClientsList* page = showList();
             if (!page) {
                 return nullptr;
             }
             // Dana's entries typed in as a new client.
             const QList<ClientModel> rows =
                 ProviderContainer::instance().read(clientListProvider).list().items;
             const auto dana = std::find_if(rows.begin(), rows.end(), [](const ClientModel& c) {
                 return c.displayName() == "Dana Cruz";
             });
             if (dana == rows.end()) {
                 return nullptr;
             }
             ClientModel typed = *dana;
             // Without its id the entry is a new client rather than an edit of the existing one.
             typed.id = 0;
             // Loaded before the move, as the form page shows what the shared state holds.
             ProviderContainer::instance().read(clientFormProvider).load(typed);
             ClientAddEdit* add = moveTo<ClientAddEdit>(ClientAddEdit::descriptor(std::nullopt));
             // The button's text tells adding from editing, so a form opened in the wrong mode
             // fails the case.
             return add && add->saveButton()->text() == "Save Client" ? add->saveButton() : nullptr;
         }},
        {"Save Changes",
         [&]() -> QWidget* {
             ClientsList* page = showList();
             if (!page) {
                 return nullptr;
             }
             menuEntry(tileNamed(page, "Dana Cruz"), "Edit")->trigger();
             ClientAddEdit* edit = shown<ClientAddEdit>();
             return edit ? edit->saveButton() : nullptr;
         }},
    };
    // Set for good and not queued once: each burst needs its own refusal.
    backend->setReplyForProcedure(kClientSave, standin::StandinReply::failure("SP-409", "Duplicate client"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* button = c.open();
        ASSERT_NE(button, nullptr);
        // The helper makes the presses; the two counters let it compare the failures shown with
        // the requests sent.
        expectOneRequestPerBurst(
            {.button = button,
             .procedure = kClientSave,
             .failuresShown = [&] { return noticesShownOrWaiting(*root).count("Duplicate client"); },
             .requests = [&] { return requestsFor(kClientSave).size(); }});
        // Failures are counted by their notices, so those of this case must be gone before the
        // next one starts.
        root->snackBarHost().clearSnackBars();
    }
}

// "Delete" closes the Delete Client question: the burst's later presses, handed over by the window
// system after it closed, go to the row that lay under the button. They never reach it: no second
// question, no menu, no page, one delete request a burst. A press of its own there later does reach it.
TEST_F(ClientPressRuleTest, TheLaterPressesOfABurstOnDeleteReachNothingUnderTheQuestion) {
    // Taken before the bursts; the same number at the end shows that the presses never made the
    // list load again.
    const qsizetype pages = requestsFor(kClientList).size();
    backend->setReplyForProcedure(kClientDelete, standin::StandinReply::failure("SP-547", "In use"));
    // Where the "Delete" button lay. It has to be noted while the question is open, since the
    // button is gone once the question closes, yet the later presses still land here.
    QPoint at;
    expectOneRequestPerBurst(
        {.dialogButton = [&]() -> QWidget* {
             QPushButton* button = askToDeleteDana();
             if (button) {
                 at = inWindow(button);
             }
             return button;
         },
         .procedure = kClientDelete,
         .failuresShown = [&] { return noticesShownOrWaiting(*root).count("Failed to delete client."); },
         .requests = [&] { return requestsFor(kClientDelete).size(); },
         .afterFirstPress = [&] { ASSERT_EQ(root->dialogHost().topDialog(), nullptr); },
         .afterLatePresses =
             [&] {
                 EXPECT_EQ(root->dialogHost().topDialog(), nullptr);
                 EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                 // The same page object, so no press on the row opened the form or replaced the
                 // list.
                 EXPECT_EQ(shown<ClientsList>(), list);
             }});
    // Counted anew after the bursts, as the press below must not add to it.
    const qsizetype deletes = requestsFor(kClientDelete).size();
    const PressesReaching under(root.get(), at);
    // Stamped with the present time, so it counts as a press of its own and must get through. This
    // proves that the point really lies on a widget that would have received the burst's presses.
    pressInWindowMadeAt(root->windowHandle(), at, PressClock::now());
    EXPECT_GT(under.count(), 0);
    EXPECT_EQ(root->dialogHost().topDialog(), nullptr);
    EXPECT_EQ(requestsFor(kClientDelete).size(), deletes);
    EXPECT_EQ(requestsFor(kClientList).size(), pages);
    // Each delete was refused, so the row is still there.
    ASSERT_NE(tileNamed(list, "Dana Cruz"), nullptr);
}

// A pushed page hides the list and the form below it; a reply that comes meanwhile still ends its step.
TEST_F(ClientPagesTest, RepliesThatComeWhileAPageIsPushedStillEndTheirStep) {
    signInWithPin("1001", "1234");
    ClientsList* list = openList();
    holdRepliesTo(kClientSave);
    menuEntry(tileNamed(list, "Dana Cruz"), "Edit")->trigger();
    ClientAddEdit* form = shown<ClientAddEdit>();
    ASSERT_NE(form, nullptr);
    form->findChild<QLineEdit*>("clientFirstName")->setText("Dane");
    click(form->saveButton());
    // The save has reached the back end and its reply is held, so the form is now waiting for it.
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    pushPage();
    // The reply may be let go only once the form is hidden, or the case under test would not
    // arise.
    ASSERT_TRUE(waitUntil([&] { return !form->isVisible(); }));
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return snackTexts().contains("Client updated."); }));
    // Takes the pushed page away. The list shows next and not the form, so the form closed itself
    // while it was covered.
    ASSERT_TRUE(root->navigator().pop());
    ClientsList* back = shown<ClientsList>();
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(waitUntil([&] { return tileNamed(back, "Dane Cruz") != nullptr; }));
    EXPECT_EQ(requestsFor(kClientSave).size(), 1);

    // From here deletes are held and saves are answered at once again.
    holdRepliesTo(kClientDelete);
    menuEntry(tileNamed(back, "Kite Meats"), "Delete")->trigger();
    DialogPopup* question = root->dialogHost().topDialog();
    ASSERT_NE(question, nullptr);
    question->press("Delete");
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    // While it runs, pressing Delete again asks nothing and sends nothing.
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topDialog() == nullptr; }));
    // The first question has closed by now, so a dialog found after this could only come from the
    // second press.
    menuEntry(tileNamed(back, "Kite Meats"), "Delete")->trigger();
    EXPECT_EQ(root->dialogHost().topDialog(), nullptr);
    EXPECT_EQ(requestsFor(kClientDelete).size(), 1);
    pushPage();
    ASSERT_TRUE(waitUntil([&] { return !back->isVisible(); }));
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return snackTexts().contains("Client deleted."); }));
    ASSERT_TRUE(root->navigator().pop());
    // The same list page returns, without the row, although the reply came while it was covered.
    EXPECT_TRUE(waitUntil([&] { return back->isVisible() && tileNamed(back, "Kite Meats") == nullptr; }));
}

} // namespace
} // namespace qv::test
