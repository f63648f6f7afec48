/*
 * Opens notices, dialogs, sheets, pickers and overlays over a real RootWindow and checks their
 * look, their place and what they answer. Calls go in through CCNotifiers, free functions such as
 * confirm, or the window's own services; the results are read back from the hosts, which expose
 * the bar or popup on show. Popups that give an answer return a task, so the tests first act on
 * the open popup and then run the task for its value. Tests of exact durations use a driven clock
 * and a window built after it, so no real seconds pass.
 */
#include "support/driven_clock.h"
#include "support/grab_colors.h"
#include "support/run_task.h"
#include "widgets/layout/foot_bar.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/bottom_sheet_popup.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/notices/date_picker_content.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/notices/draggable_sheet.h"
#include "widgets/notices/loader_layer.h"
#include "widgets/notices/loading_overlay.h"
#include "widgets/notices/snack_bar_host.h"
#include "widgets/notices/snack_bar_view.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/apply_theme.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qv {
namespace {

using namespace std::chrono_literals;

class NoticesTest : public testing::Test {
protected:
    void SetUp() override {
        root = std::make_unique<RootWindow>();
        root->resize(1000, 700);
        // The raw pointer is for use as a context and a click target; the page lives in the
        // window, so it must not be used after root.reset().
        page = new QPushButton(QStringLiteral("below"));
        root->navigator().push(page, QStringLiteral("/"), PageTransition::none());
        root->show();
    }
    void TearDown() override {
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    DialogHost& dialogs() { return root->dialogHost(); }
    // Does nothing unless QV_SCREENSHOT_DIR is set, so ordinary runs write no images. The widget
    // is grabbed as it looks at the moment of the call.
    static void saveScreenshot(QWidget& w, const char* name) {
        const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            w.grab().save(dir + QLatin1Char('/') + QLatin1String(name));
        }
    }

    std::unique_ptr<RootWindow> root;
    QPushButton* page = nullptr;
};

TEST_F(NoticesTest, TwoErrorNoticesShowOneAfterTheOtherForThreeSecondsEach) {
    // The fixture's window exists before this clock does, so the test makes a second window
    // afterwards and uses that one throughout.
    test::DrivenClock clock;
    RootWindow window; // its notices wait on the driven clock
    window.resize(1000, 700);
    auto* below = new QPushButton(QStringLiteral("below"));
    window.navigator().push(below, QStringLiteral("/"), PageTransition::none());
    window.show();
    CCNotifiers(below).showErrorMessage(QStringLiteral("First failure"));
    // The second notice does not replace the first: one is on show and one waits, hence a queue
    // size of 1.
    CCNotifiers(below).showErrorMessage(QStringLiteral("Second failure"));
    SnackBarHost& host = window.snackBarHost();
    ASSERT_NE(host.current(), nullptr);
    EXPECT_EQ(host.current()->text(), QStringLiteral("First failure"));
    EXPECT_EQ(host.queued().size(), 1u);

    // The look: red, 500 wide and centred, radius 20, white icon and text.
    const SnackBarOptions& spec = host.current()->spec();
    EXPECT_EQ(spec.background, QColor(0xFFC62828));
    EXPECT_EQ(spec.radius, 20);
    EXPECT_EQ(host.current()->width(), 500);
    EXPECT_EQ(host.current()->geometry().center().x(), window.rect().center().x());
    // Plain text format keeps markup inside an error message from being rendered as rich text.
    EXPECT_EQ(host.current()->findChild<QLabel*>("snackBarText")->textFormat(), Qt::PlainText);
    saveScreenshot(window, "error_notice.png");

    for (const QString& text : {QStringLiteral("First failure"), QStringLiteral("Second failure")}) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_NE(host.current(), nullptr);
        EXPECT_EQ(host.current()->text(), text);
        // 2999 ms plus the 1 ms below make up the full 3000, so a notice that leaves a millisecond
        // early or late fails the test.
        clock.advance(2999ms);
        // Pending events are handled before the check, so that anything already queued to hide the
        // bar gets its chance to do so.
        QCoreApplication::processEvents();
        ASSERT_NE(host.current(), nullptr);
        EXPECT_EQ(host.current()->text(), text);
        clock.advance(1ms);
        // After the first pass the host shows the second notice, and after the second pass it
        // shows nothing; the condition accepts both.
        EXPECT_TRUE(host.current() == nullptr || host.current()->text() != text);
    }
    EXPECT_EQ(host.current(), nullptr);
    EXPECT_TRUE(host.queued().empty());
    const auto& shown = host.history();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].spec.text, QStringLiteral("First failure"));
    EXPECT_EQ(shown[1].spec.text, QStringLiteral("Second failure"));
    for (const auto& s : shown) {
        EXPECT_EQ(s.hiddenAtMs - s.shownAtMs, 3000);
    }
    // The second notice appears at the very moment the first one hides, with no gap on the driven
    // clock.
    EXPECT_EQ(shown[1].shownAtMs, shown[0].hiddenAtMs);
}

TEST_F(NoticesTest, SuccessNoticeSpansTheWindowAHundredAboveTheBottom) {
    CCNotifiers(page).showSuccessMessage(QStringLiteral("Saved"));
    SnackBarView* bar = root->snackBarHost().current();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->spec().background, QColor(0xFF2E7D32));
    EXPECT_EQ(bar->spec().durationMs, 3000);
    EXPECT_EQ(bar->geometry().left(), 0);
    EXPECT_EQ(bar->width(), root->width());
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1: in a window 700
    // high the bar ends at row 599, and 700 - 599 - 1 = 100.
    EXPECT_EQ(root->height() - bar->geometry().bottom() - 1, 100);
    root->snackBars().clearSnackBars();
    EXPECT_EQ(root->snackBarHost().current(), nullptr);
}

// With a drawer beside the content and a bar at its bottom, both notices keep to the content area
// and stay above the bar.
TEST_F(NoticesTest, NoticesKeepToTheContentAreaAboveItsBottomBar) {
    // The drawer's 300 and the content's 700 fill the window's 1000, so a bar that took the whole
    // window as its area would start at 0 instead of 300.
    auto* shell = new QWidget;
    auto* drawer = new QWidget(shell);
    drawer->setGeometry(0, 0, 300, 700);
    auto* content = new QWidget(shell);
    content->setGeometry(300, 0, 700, 700);
    // The mark names the widget whose bounds the notices use in place of the window's.
    SnackBarView::markToastArea(content);
    auto* bar = new QWidget(content);
    bar->setGeometry(0, 640, 700, 60);
    SnackBarView::markBottomBar(bar);
    root->navigator().push(shell, QStringLiteral("/shell"), PageTransition::none());
    // The navigator sizes the pushed shell to the window, so positions are not compared until that
    // has happened.
    ASSERT_TRUE(test::waitUntil([&] { return content->isVisible() && shell->width() == 1000; }));
    content->setGeometry(300, 0, 700, 700);

    CCNotifiers(shell).showSuccessMessage(QStringLiteral("Saved"));
    SnackBarView* success = root->snackBarHost().current();
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->geometry().left(), 300);
    EXPECT_EQ(success->width(), 700);
    // The distance is now measured from the bar's top at 640 and no longer from the window's
    // bottom: the notice's last row is 539, and 640 - 539 - 1 = 100.
    EXPECT_EQ(640 - success->geometry().bottom() - 1, 100);
    root->snackBars().clearSnackBars();

    CCNotifiers(shell).showErrorMessage(QStringLiteral("Failed"));
    SnackBarView* error = root->snackBarHost().current();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->width(), 500);
    // The content spans columns 300 to 999, whose middle rounds down to 649. A 500 wide notice
    // centred there runs from 400 to 899 and has the same centre.
    EXPECT_EQ(error->geometry().center().x(), 300 + 350 - 1);
    EXPECT_LT(error->geometry().bottom(), 640);
    root->snackBars().clearSnackBars();
}

// A page with a save strip over its bottom bar, as the form pages have: neither notice meets either
// bar, at 420 and at 1280, and the error notice keeps clear of the window's sides when narrow.
TEST_F(NoticesTest, NoticesStayAboveEveryFootBarAndOffTheWindowEdges) {
    auto* shell = new QWidget;
    auto* strip = new QWidget(shell);
    auto* navbar = new QWidget(shell);
    // The strip and the navigation bar are marked through different functions, and the notices
    // have to respect both kinds of mark.
    markFootBar(strip);
    SnackBarView::markBottomBar(navbar);
    root->navigator().push(shell, QStringLiteral("/form"), PageTransition::none());
    for (const int width : {420, 1280}) {
        SCOPED_TRACE(width);
        root->resize(width, 720);
        ASSERT_TRUE(test::waitUntil([&] { return shell->width() == width && shell->isVisible(); }));
        // The strip sits directly on the navigation bar: it covers rows 600 to 663, and the bar
        // starts at 720 - 56 = 664.
        strip->setGeometry(0, 720 - 64 - 56, width, 64);
        navbar->setGeometry(0, 720 - 56, width, 56);
        for (const bool error : {true, false}) {
            SCOPED_TRACE(error ? "error" : "success");
            error ? CCNotifiers(shell).showErrorMessage(QStringLiteral("Failed"))
                  : CCNotifiers(shell).showSuccessMessage(QStringLiteral("Saved"));
            SnackBarView* bar = root->snackBarHost().current();
            ASSERT_NE(bar, nullptr);
            EXPECT_FALSE(bar->geometry().intersects(strip->geometry()));
            EXPECT_FALSE(bar->geometry().intersects(navbar->geometry()));
            // Comparing with the strip's top is stricter than the intersection checks, as it also
            // rules out a notice placed below the bars.
            EXPECT_LT(bar->geometry().bottom(), strip->geometry().top());
            if (error) {
                // At a width of 420 the notice may cover columns 8 to 411, at most 404 pixels, so
                // the usual 500 has to shrink. At 1280 the full 500 fits well within the margins.
                EXPECT_GE(bar->geometry().left(), 8);
                EXPECT_LE(bar->geometry().right(), width - 1 - 8);
            }
            // Clearing here keeps the next notice from waiting in the queue behind this one, so
            // current() is the one just asked for.
            root->snackBars().clearSnackBars();
        }
    }
}

TEST_F(NoticesTest, SnackBarsTakeTheThemesLookUnlessTheyBringTheirOwn) {
    const AppTheme::SnackBarLook& look = AppTheme::current().snackBar;
    // Apart from the text the options keep their defaults, so the colours, font and radius checked
    // below have to come from the theme.
    SnackBarOptions plain;
    plain.text = QStringLiteral("Copied");
    root->snackBars().showSnackBar(plain);
    SnackBarView* bar = root->snackBarHost().current();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->background(), look.background);
    EXPECT_EQ(bar->radius(), 10);
    auto* text = bar->findChild<QLabel*>(QStringLiteral("snackBarText"));
    EXPECT_EQ(text->font().family(), look.textFont.family());
    EXPECT_EQ(text->font().pixelSize(), 14);
    EXPECT_EQ(text->palette().color(QPalette::WindowText), look.text);
    root->snackBars().clearSnackBars();

    CCNotifiers(page).showErrorMessage(QStringLiteral("Failed"));
    // The earlier view was cleared, so the pointer is fetched again before it is used.
    bar = root->snackBarHost().current();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->background(), QColor(0xFFC62828));
    EXPECT_EQ(bar->radius(), 20);
    root->snackBars().clearSnackBars();
}

TEST_F(NoticesTest, ConfirmShowsItsButtonThenCancelAndClosesBeforeTheActionRuns) {
    int runs = 0;
    // Recorded inside the action itself, because after the click it would be too late to tell
    // whether the dialog closed before or after the action ran.
    bool dialogGoneWhenRun = false;
    confirm(
        page, QStringLiteral("Delete client"), QStringLiteral("Are you sure?"),
        [&] {
            ++runs;
            dialogGoneWhenRun = dialogs().topDialog() == nullptr;
        },
        QStringLiteral("Delete"));
    DialogPopup* dialog = dialogs().topDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Delete client"));
    EXPECT_EQ(dialog->message(), QStringLiteral("Are you sure?"));
    EXPECT_EQ(dialog->actionLabels(), QStringList({"Delete", "Cancel"}));
    // The labels give the order of the actions, while the x positions confirm that the buttons are
    // laid out in that same order.
    EXPECT_LT(dialog->actionButton("Delete")->x(), dialog->actionButton("Cancel")->x());
    QTest::mouseClick(dialog->actionButton("Delete"), Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(dialogGoneWhenRun);

    // "Cancel" and a tap beside the dialog run nothing.
    confirm(page, "T", "M", [&] { ++runs; });
    EXPECT_EQ(dialogs().topDialog()->actionLabels(), QStringList({"Confirm", "Cancel"}));
    dialogs().topDialog()->press(QStringLiteral("Cancel"));
    confirm(page, "T", "M", [&] { ++runs; });
    // The popup widget reaches beyond its card, so a click near its corner lands beside the card
    // and counts as a tap outside.
    QTest::mouseClick(dialogs().topDialog(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dialogs().topDialog(), nullptr);
    EXPECT_EQ(runs, 1);
}

// A coloured action shows its label in its colour on the dialog's card, not on a filled button,
// in both variants; Enter presses the confirming button unless another one has the focus.
TEST_F(NoticesTest, ColouredActionsShowTheirColourAndEnterConfirms) {
    // One colour serves both variants, so the label has to keep it whether the card behind it is
    // light or dark.
    const QColor green(0xFF2E7D32);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        applyTheme(*qApp, ThemeState{AppColorPalette::navy, dark});
        DialogOptions spec;
        spec.title = QStringLiteral("Remove Item?");
        spec.actions = {
            {QStringLiteral("Cancel"), [] { return std::optional<QVariant>(false); }, {}, Qt::gray},
            {QStringLiteral("Confirm"), [] { return std::optional<QVariant>(true); }, {}, green, true}};
        // The task is kept unfinished while the open dialog is inspected, and is run after a key
        // press has closed it.
        auto answer = root->dialogs().showDialog(spec);
        DialogPopup* dialog = dialogs().topDialog();
        ASSERT_NE(dialog, nullptr);
        QPushButton* confirm = dialog->actionButton("Confirm");
        // The green pixels show that the label is drawn in its own colour, and the absence of the
        // brand colour shows that no filled button lies behind it.
        EXPECT_GT(test::pixelsNear(confirm, green, 40), 10);
        EXPECT_EQ(test::pixelsNear(confirm, AppTheme::current().brand, 4), 0) << "no navy under the green";
        test::saveGrabIfAsked(root.get(), dark ? "remove_item_dark.png" : "remove_item_light.png");
        // The light pass gives Cancel the focus, so Return answers false. The dark pass sends
        // Return to the dialog itself, and the action flagged true at the end of its entry answers
        // true.
        if (!dark) {
            dialog->actionButton("Cancel")->setFocus(Qt::TabFocusReason);
            QTest::keyClick(dialog->actionButton("Cancel"), Qt::Key_Return);
            EXPECT_EQ(test::runTask(std::move(answer)), std::optional<QVariant>(false));
        } else {
            QTest::keyClick(dialog, Qt::Key_Return);
            EXPECT_EQ(test::runTask(std::move(answer)), std::optional<QVariant>(true));
        }
    }
    // The style sheet belongs to the application and not to the window, so it would otherwise
    // carry over into the tests that follow.
    qApp->setStyleSheet(QString());
}

TEST_F(NoticesTest, AlertHasOneOkButton) {
    CCNotifiers(page).alert(QStringLiteral("Heads up"), QStringLiteral("<b>not bold</b>"));
    DialogPopup* dialog = dialogs().topDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->actionLabels(), QStringList({"Ok"}));
    // With plain text the tags in the message are shown as typed instead of making it bold.
    EXPECT_EQ(dialog->findChild<QLabel*>("dialogMessage")->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog->findChild<QLabel*>("dialogTitle")->font().pixelSize(), 24);
    EXPECT_TRUE(dialog->press(QStringLiteral("Ok")));
    EXPECT_EQ(dialogs().topDialog(), nullptr);
}

TEST_F(NoticesTest, AnOpenDialogAnswersNothingWhenTheWindowGoes) {
    auto task = root->dialogs().confirm("T", "M");
    // The window is destroyed with the dialog still open, and the waiting task must still finish,
    // with false, instead of hanging. TearDown resets the pointer again, which does nothing once
    // it is null.
    root.reset();
    EXPECT_FALSE(test::runTask(std::move(task)));
}

TEST_F(NoticesTest, LoadingOverlayBlocksInputAndShowsItsError) {
    configEasyLoading();
    int clicks = 0;
    QObject::connect(page, &QPushButton::clicked, [&] { ++clicks; });
    LoadingOverlay& overlay = root->loadingOverlay();
    overlay.show(QStringLiteral("Saving..."), LoadingOverlayService::Mask::black);
    EXPECT_EQ(overlay.mode(), LoadingOverlay::Mode::busy);
    EXPECT_EQ(overlay.text(), QStringLiteral("Saving..."));
    EXPECT_EQ(overlay.geometry(), root->rect());
    // QTest delivers the click to the widget it is given, so passing the page would bypass the
    // overlay. childAt picks the widget that is on top at that point, as a real click would.
    QTest::mouseClick(root->childAt(page->geometry().center()), Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    overlay.dismiss();
    // With the overlay dismissed the page is clicked directly, which also proves that the counter
    // is connected.
    QTest::mouseClick(page, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    overlay.showError(QStringLiteral("Failed"));
    EXPECT_EQ(overlay.mode(), LoadingOverlay::Mode::error);
}

TEST_F(NoticesTest, LoadingOverlaysErrorHidesAfterTwoSeconds) {
    // The clock has to exist before the window whose overlay waits on it, so the fixture's window
    // is not used here.
    test::DrivenClock clock;
    configEasyLoading();
    RootWindow window; // its overlay waits on the driven clock
    window.resize(1000, 700);
    LoadingOverlay& overlay = window.loadingOverlay();
    overlay.showError(QStringLiteral("Failed"));
    clock.advance(1999ms);
    EXPECT_EQ(overlay.mode(), LoadingOverlay::Mode::error);
    // The error stays for 2000 ms: it is still up at 1999 and gone with the last millisecond.
    clock.advance(1ms);
    EXPECT_EQ(overlay.mode(), LoadingOverlay::Mode::hidden);
}

TEST_F(NoticesTest, AutoHideLowersTheLoaderLayerAfterTheCurrentEvents) {
    LoaderLayer& layer = root->loaderLayer();
    layer.raiseLayer();
    EXPECT_EQ(layer.geometry(), root->rect());
    autoHideLoadingModal(page);
    // The layer is still up right after the call, because lowering it waits for a later turn of
    // the event loop.
    EXPECT_TRUE(layer.isRaised());
    EXPECT_TRUE(test::waitUntil([&] { return !layer.isRaised(); }));
}

TEST_F(NoticesTest, BottomSheetsFitOrFillAndAreDismissedByScrimOrDrag) {
    auto* content = new QLabel(QStringLiteral("sheet"));
    content->setFixedHeight(120);
    // The second member is left at its default, which gives a sheet as tall as its content needs
    // instead of one that fills the window.
    auto fitted = root->dialogs().showModalBottomSheet({content});
    auto* sheet = qobject_cast<BottomSheetPopup*>(dialogs().topPopup());
    ASSERT_NE(sheet, nullptr);
    QWidget* panel = sheet->findChild<QWidget*>("bottomSheet");
    EXPECT_EQ(panel->geometry().bottom(), root->rect().bottom());
    // For a window 700 high the limit is 393 in whole pixels, and the sheet with its 120 high
    // content stays under it.
    EXPECT_LT(panel->height(), root->height() * 9 / 16);
    sheet->dragBy(20); // a short drag springs back
    EXPECT_EQ(sheet->dragOffset(), 0);
    // A drag of half the panel's height is enough to dismiss the sheet, and a dismissed sheet
    // answers with no value.
    sheet->dragBy(panel->height() / 2);
    EXPECT_FALSE(test::runTask(std::move(fitted)).has_value());

    // The true asks for a sheet as high as the window, which leaves no scrim to tap.
    auto full = root->dialogs().showModalBottomSheet({new QLabel("full"), true});
    auto* fullSheet = qobject_cast<BottomSheetPopup*>(dialogs().topPopup());
    EXPECT_EQ(fullSheet->findChild<QWidget*>("bottomSheet")->height(), root->height());
    QTest::mouseClick(fullSheet, Qt::LeftButton, {}, QPoint(5, 5)); // inside the sheet: stays
    EXPECT_EQ(dialogs().topPopup(), fullSheet);
    // Content inside a popup can find that popup through ModalPopup::of and close it with a value,
    // which becomes the task's answer.
    ModalPopup::of(fullSheet->content())->finish(QStringLiteral("picked"));
    EXPECT_EQ(test::runTask(std::move(full)), std::optional<QVariant>(QStringLiteral("picked")));

    auto scrim = root->dialogs().showModalBottomSheet({new QLabel("again")});
    // The same point was inside the full sheet above; this sheet is short and sits at the bottom,
    // so the click now meets the scrim.
    QTest::mouseClick(dialogs().topPopup(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(test::runTask(std::move(scrim)).has_value());
}

TEST_F(NoticesTest, DraggableSheetStaysBetweenItsFractions) {
    // The three numbers are the starting, smallest and largest share of the window's height.
    auto task = root->dialogs().showDraggableSheet({new QLabel("list"), 0.5, 0.3, 0.9});
    auto* sheet = root->findChild<DraggableSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_DOUBLE_EQ(sheet->extent(), 0.5);
    EXPECT_EQ(sheet->height(), root->height() / 2);
    // A negative distance drags upwards. A whole window height is more than the range allows from
    // any starting point, so the extent has to stop at a limit.
    sheet->dragBy(-root->height()); // far up: stops at the maximum
    EXPECT_DOUBLE_EQ(sheet->extent(), 0.9);
    sheet->dragBy(root->height()); // far down: stops at the minimum
    EXPECT_DOUBLE_EQ(sheet->extent(), 0.3);
    // The sheet changes its height by moving its top edge and stays attached to the window's
    // bottom.
    EXPECT_EQ(sheet->geometry().bottom(), root->rect().bottom());
    dialogs().topPopup()->dismissByScrim();
    EXPECT_FALSE(test::runTask(std::move(task)).has_value());
}

TEST_F(NoticesTest, DatePickerChoosesOnlyAllowedDaysAndCancelGivesNothing) {
    // Qt numbers the days from Monday as 1 to Sunday as 7, so the test below 6 allows Monday to
    // Friday.
    const auto weekdays = [](const QDate& d) { return d.dayOfWeek() < 6; };
    const DatePickerOptions spec{QDate(2024, 3, 9), QDate(2024, 3, 1), QDate(2024, 3, 31), weekdays,
                                 QStringLiteral("Ship date")};
    // The initial day is a Saturday: the picker opens with nothing chosen.
    auto task = root->dialogs().showDatePicker(spec);
    DialogPopup* dialog = dialogs().topDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("datePickerHelp")->text(), QStringLiteral("Ship date"));
    // The initial day fails the filter, so nothing is chosen and OK stays disabled until an
    // allowed day is selected.
    EXPECT_FALSE(dialog->actionButton("OK")->isEnabled());
    auto* calendar = dialog->findChild<QCalendarWidget*>();
    calendar->setSelectedDate(QDate(2024, 3, 10)); // Sunday
    EXPECT_FALSE(dialog->actionButton("OK")->isEnabled());
    // A Tuesday within the range, so it passes the filter and OK can be pressed.
    calendar->setSelectedDate(QDate(2024, 3, 12));
    EXPECT_TRUE(dialog->press("OK"));
    EXPECT_EQ(test::runTask(std::move(task)), std::optional<QDate>(QDate(2024, 3, 12)));

    // Out of range it still opens, on the nearest month; Cancel gives nothing.
    auto outside = root->dialogs().showDatePicker({QDate(2025, 1, 1), QDate(2024, 3, 1), QDate(2024, 3, 31)});
    dialog = dialogs().topDialog();
    ASSERT_NE(dialog, nullptr);
    // January 2025 lies after the last allowed day, so the calendar shows March 2024, the nearest
    // month with allowed days.
    EXPECT_EQ(dialog->findChild<QCalendarWidget*>()->monthShown(), 3);
    EXPECT_FALSE(dialog->actionButton("OK")->isEnabled());
    dialog->press("Cancel");
    EXPECT_FALSE(test::runTask(std::move(outside)).has_value());
}

TEST_F(NoticesTest, DatePickerMayIgnoreATapOutsideYetCloseOnEscape) {
    for (const bool closeOnTapOutside : {true, false}) {
        SCOPED_TRACE(closeOnTapOutside);
        DatePickerOptions spec{QDate(2024, 3, 12), QDate(2024, 3, 1), QDate(2024, 3, 31)};
        spec.closeOnTapOutside = closeOnTapOutside;
        auto task = root->dialogs().showDatePicker(spec);
        DialogPopup* dialog = dialogs().topDialog();
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(2, 2));
        // One comparison serves both passes: the dialog is gone exactly when the option allows
        // closing by a tap outside.
        EXPECT_EQ(dialogs().topDialog() == nullptr, closeOnTapOutside);
        // When the tap closed the dialog the pointer is not used again. Otherwise the dialog is
        // still open, and Escape must close it even though the tap did not.
        if (dialogs().topDialog()) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            EXPECT_EQ(dialogs().topDialog(), nullptr);
        }
        // A tap outside and Escape both count as leaving without a date.
        EXPECT_FALSE(test::runTask(std::move(task)).has_value());
    }
}

} // namespace
} // namespace qv
