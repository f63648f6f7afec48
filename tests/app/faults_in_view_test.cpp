/*
 * Checks that a refused save or search puts the focus in the first faulty field and scrolls it
 * wholly into view, and that a walk with Tab does the same for each widget it reaches. The window
 * is made small, the forms are scrolled to their end, and the press is made from there, so the
 * page has to move back by itself. One helper does the judging: it compares rectangles in window
 * coordinates and answers a text saying where a widget is hidden, empty when it is not. The
 * fixtures differ in how they open a page, through the app drawer's menu or by a route pushed on
 * the navigator.
 */
#include "app/shell_pages_fixture.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_add.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/layout/foot_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace std::chrono_literals;

// The size of the window for every test here; the tests wait until the root window really has it,
// because the layouts depend on it.
constexpr int kNarrow = 420;
constexpr int kShort = 720;

// Where the widget is not seen whole: outside the view of a scroll area that holds it, under a foot
// bar of the window, or outside the window. Empty when it is seen whole.
QString whereHidden(QWidget* widget) {
    QWidget* window = widget->window();
    // Everything is brought to window coordinates, so that widgets at different depths and in
    // different scroll areas can be compared.
    const QRect place(widget->mapTo(window, QPoint()), widget->size());
    // A button at 10,700 of 400x60 in a window of 420x720 ends at 760 and gives "window 10,700
    // 400x60 not in 0,0 420x720".
    const auto describe = [&](const char* what, const QRect& r) {
        return QStringLiteral("%1 %2,%3 %4x%5 not in %6,%7 %8x%9")
            .arg(QString::fromLatin1(what))
            .arg(place.x())
            .arg(place.y())
            .arg(place.width())
            .arg(place.height())
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    };
    // Comes first because it is the only check that reaches a widget outside every scroll area.
    if (!window->rect().contains(place)) {
        return describe("window", window->rect());
    }
    // Climbs through all the parents, so with nested scroll areas the widget must lie within the
    // viewport of each; the innermost that cuts it is the one reported.
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        // A scroll area also holds parts that do not scroll, such as its scroll bars. Only widgets
        // below its content widget are clipped by the viewport.
        if (!area || !area->widget() || !area->widget()->isAncestorOf(widget)) {
            continue;
        }
        const QRect view(area->viewport()->mapTo(window, QPoint()), area->viewport()->size());
        if (!view.contains(place)) {
            return describe("view", view);
        }
        for (QWidget* bar : window->findChildren<QWidget*>()) {
            const QRect barPlace(bar->mapTo(window, QPoint()), bar->size());
            // A bar inside the scrolled content moves along with the widget and is laid out beside
            // it, so only bars outside that content can cover it.
            if (isFootBar(bar) && bar->isVisible() && !area->widget()->isAncestorOf(bar) &&
                barPlace.intersects(place)) {
                return describe("clear of a foot bar", barPlace);
            }
        }
    }
    return {};
}

// The field whose editor is the widget or holds it.
LabeledField* fieldOf(QWidget* widget) {
    // Starts at the widget itself, so a field passed in is its own answer. Null means that no
    // field holds the widget.
    for (QWidget* up = widget; up; up = up->parentWidget()) {
        if (auto* field = qobject_cast<LabeledField*>(up)) {
            return field;
        }
    }
    return nullptr;
}

class FaultsInView : public ShellPagesTest {
protected:
    void SetUp() override {
        ShellPagesTest::SetUp();
        signInWithPin("1001", "1234");
        root->resize(kNarrow, kShort);
        ASSERT_TRUE(waitUntil([&] { return root->width() == kNarrow && root->height() == kShort; }, 30s));
    }

    QWidget* showPage(const QString& kind) {
        root->navigator().pushNamedAndRemoveAll(routes::home, PageTransition::none());
        settle();
        spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(kind)));
        // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns
        // a value. The callers check the page for null themselves.
        EXPECT_TRUE(waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; }, 30s));
        settle();
        return shellPage();
    }
    // Answers the first visible match. A miss is recorded as a failure here and null is returned,
    // so callers still need to stop before they use the result.
    template <typename T = QWidget> T* shown(QWidget* page, const QString& name) {
        for (T* candidate : page->findChildren<T*>(name)) {
            if (candidate->isVisible()) {
                return candidate;
            }
        }
        ADD_FAILURE() << "no visible " << name.toStdString();
        return nullptr;
    }
    static void scrollToBottom(QWidget* page, const QString& scrollName) {
        auto* scroll = page->findChild<QScrollArea*>(scrollName);
        ASSERT_NE(scroll, nullptr);
        // Lets pending layout work run first; until then the scroll bar's maximum may be that of
        // an earlier layout, and the end of the form would be missed.
        QCoreApplication::processEvents();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    }
    // The press was refused: the field of the editor named has the focus and is seen whole, its
    // message too.
    void expectFirstFaultRevealed(const QString& editorName) {
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() != nullptr; }, 30s));
        QWidget* focused = QApplication::focusWidget();
        EXPECT_EQ(focused->objectName(), editorName);
        LabeledField* field = fieldOf(focused);
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(field->errorText().isEmpty());
        // Compared with an empty string instead of tested for emptiness, so that a failure prints
        // where the field lies and what hides it.
        EXPECT_EQ(whereHidden(field), QString()) << editorName.toStdString();
    }
};

TEST_F(FaultsInView, SearchProductsWithoutShipViaFocusesShipViaInView) {
    QWidget* page = showPage(PageKinds::StoreOrderAddNew);
    ASSERT_NE(page, nullptr);
    scrollToBottom(page, QStringLiteral("storeOrderAddNewScroll"));
    auto* search = shown<QAbstractButton>(page, QStringLiteral("searchProductsButton"));
    ASSERT_NE(search, nullptr);
    // A test click is delivered to the widget even where it is scrolled away or covered, so this
    // makes sure that a user could press the button where it stands.
    ASSERT_EQ(whereHidden(search), QString());
    QTest::mouseClick(search, Qt::LeftButton, {}, search->rect().center());
    expectFirstFaultRevealed(QStringLiteral("shipViaField"));
    EXPECT_EQ(fieldOf(QApplication::focusWidget())->errorText(), "Select a Ship Via option");
}

TEST_F(FaultsInView, QuickFormSaveWithErrorsFocusesItsFirstFaultyFieldInView) {
    QWidget* page = showPage(PageKinds::EMMaintenanceSchedule);
    ASSERT_NE(page, nullptr);
    scrollToBottom(page, QStringLiteral("emMaintenanceScheduleScroll"));
    auto* save = shown<QAbstractButton>(page, QStringLiteral("quickSaveButton"));
    ASSERT_NE(save, nullptr);
    ASSERT_EQ(whereHidden(save), QString());
    QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
    expectFirstFaultRevealed(QStringLiteral("quickWoNumberField"));
    // Counted after the first refused press, so that the comparison at the end concerns the second
    // press alone.
    const int requests = int(backend->requests().size());
    // A second refused press, with the focus in a later field, goes back to the first.
    QWidget* issue = shown(page, QStringLiteral("quickIssueField"));
    ASSERT_NE(issue, nullptr);
    issue->setFocus();
    scrollToBottom(page, QStringLiteral("emMaintenanceScheduleScroll"));
    // The key goes straight to the button and leaves the focus in the later field, which a mouse
    // click might have taken away.
    QTest::keyClick(save, Qt::Key_Space);
    expectFirstFaultRevealed(QStringLiteral("quickWoNumberField"));
    EXPECT_EQ(int(backend->requests().size()), requests) << "a refused save sent something";
}

class ScheduleAddInView : public FaultsInView {
protected:
    // The form is reached by its route here, so it is the navigator's current page and not a page
    // within the shell.
    QWidget* showAddPage() {
        root->navigator().pushNamedAndRemoveAll(routes::home, PageTransition::none());
        settle();
        root->navigator().pushNamed(EmPMScheduleAdd::kRouteName, PageTransition::none());
        settle();
        QWidget* page = root->navigator().currentPage();
        EXPECT_EQ(page ? page->objectName() : QString(), "emPMScheduleAdd");
        return page;
    }
};

TEST_F(ScheduleAddInView, ATabWalkKeepsEveryFocusedWidgetWholeInView) {
    QWidget* page = showAddPage();
    ASSERT_NE(page, nullptr);
    QWidget* first = shown(page, QStringLiteral("pmFormBack"));
    ASSERT_NE(first, nullptr);
    first->setFocus(Qt::OtherFocusReason);
    QStringList walked;
    bool summarySeen = false;
    // The bound keeps a walk that never comes back to its first widget from running forever;
    // normally the loop ends when the focus returns there.
    for (int step = 0; step < 80; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        if (focused == first) {
            break;
        }
        SCOPED_TRACE(step);
        SCOPED_TRACE(focused->objectName().toStdString() + " " + focused->metaObject()->className());
        walked << focused->objectName();
        // Fields without a label are passed over. The summary field serves as a mark that the walk
        // has gone through the form's fields.
        if (LabeledField* field = fieldOf(focused); field && field->label()) {
            summarySeen =
                summarySeen || field->label()->text().contains(QStringLiteral("Maintenance Summary"));
        }
        // The move is followed once the event loop has turned.
        EXPECT_TRUE(waitUntil([&] { return whereHidden(focused).isEmpty(); }, 5s))
            << whereHidden(focused).toStdString();
    }
    // Without this, a walk that skipped the form's fields would pass after checking next to
    // nothing. The names walked are printed to show where it went.
    EXPECT_TRUE(summarySeen) << walked.join(QLatin1Char(' ')).toStdString();
}

TEST_F(ScheduleAddInView, ARefusedSaveFocusesTheFirstFaultyFieldInView) {
    QWidget* page = showAddPage();
    ASSERT_NE(page, nullptr);
    auto* save = shown<QAbstractButton>(page, QStringLiteral("pmSaveButton"));
    ASSERT_NE(save, nullptr);
    scrollToBottom(page, QStringLiteral("pmFormScroll"));
    QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() != nullptr; }, 30s));
    LabeledField* field = fieldOf(QApplication::focusWidget());
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->errorText().isEmpty());
    EXPECT_EQ(whereHidden(field), QString());
    // It is the highest field showing a message.
    for (LabeledField* other : page->findChildren<LabeledField*>()) {
        if (other->isVisible() && !other->errorText().isEmpty()) {
            // Positions are taken relative to the page, since fields may sit in different boxes.
            // Equal heights pass, which covers the field compared with itself and neighbours in
            // one row: with the focus at 120, others at 120 and 300 pass and one at 80 fails.
            EXPECT_LE(field->mapTo(page, QPoint()).y(), other->mapTo(page, QPoint()).y());
        }
    }
}

} // namespace
} // namespace qv::test
