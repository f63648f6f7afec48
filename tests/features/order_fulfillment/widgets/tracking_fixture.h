#pragma once

#include "features/order_fulfillment/widgets/activity_widgets_fixture.h"
#include "features/order_fulfillment/widgets/tracking_field.h"
#include "widgets/forms/form.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/notices/modal_popup.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <vector>

namespace qv::test {

// A tracking capture on a page inside a form that validates only when asked; `prefix` names its
// chip and dialog parts.
class TrackingFieldTest : public ActivityWidgetsTest {
protected:
    void place(TrackingField* capture, const QString& prefix) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        capture->setParent(page);
        layout->addWidget(capture);
        layout->addStretch();
        form.add(capture->formField());
        host(page);
        tracked = capture;
        name = prefix;
        ASSERT_TRUE(waitUntil([&] { return capture->isVisible() && capture->chip()->width() > 0; }));
    }
    // A click where the widget is now drawn: the dialog's pending relayout (a row shown, the
    // message panel) lands first, as it would before a person could click.
    static void click(QWidget* widget) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        ActivityWidgetsTest::click(widget);
    }
    ModalPopup* popup() const { return root->dialogHost().topPopup(); }
    template <typename T = QWidget> T* inDialog(const QString& part) const {
        return popup() ? findByName<T>(popup(), part) : nullptr;
    }
    void open() {
        click(tracked->chip());
        ASSERT_TRUE(waitUntil([&] { return inDialog(name + "Dialog") != nullptr; }));
    }
    QComboBox* box(const QString& part) const { return inDialog<QComboBox>(name + part); }
    void choose(const QString& part, const QString& text) {
        QComboBox* b = box(part);
        ASSERT_NE(b, nullptr) << part.toStdString();
        const int at = b->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        b->setCurrentIndex(at);
    }
    void apply() { click(inDialog<QPushButton>(name + "Apply")); }
    // A click on the dimmed screen beside the dialog.
    void clickOutside() {
        ModalPopup* layer = popup();
        ASSERT_NE(layer, nullptr);
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(4, 4));
    }
    // The ways out of a dialog without Apply: "Cancel", the × and a click beside it.
    std::vector<std::pair<const char*, std::function<void()>>> leavingWays() {
        return {{"cancel", [this] { click(inDialog<QPushButton>(name + "Cancel")); }},
                {"close", [this] { click(inDialog<QToolButton>(name + "Close")); }},
                {"outside", [this] { clickOutside(); }}};
    }
    // Picks the day on the date picker that `button` opens and presses its "OK"; checks the range.
    void pickDate(QPushButton* button, const QDate& day, const QDate& lastDate) {
        ASSERT_NE(button, nullptr);
        const QPointer<QPushButton> shown = button;
        click(button);
        DialogPopup* picker = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            picker = root->dialogHost().topDialog();
            return picker && picker->findChild<QCalendarWidget*>();
        }));
        auto* month = picker->findChild<QCalendarWidget*>();
        EXPECT_EQ(month->minimumDate(), QDate(2000, 1, 1));
        EXPECT_EQ(month->maximumDate(), lastDate);
        month->setSelectedDate(day);
        ASSERT_TRUE(picker->press("OK"));
        ASSERT_TRUE(waitUntil([&] { return shown && shown->text() == day.toString("yyyy-MM-dd"); }));
    }
    bool closed() const {
        return waitUntil([&] { return popup() == nullptr; });
    }
    QString chipText() const { return findByName<QLabel>(tracked, name + "ChipText")->text(); }
    // The heading and the lines of the message panel, or "" while it is hidden.
    QString messages() const {
        auto* panel = inDialog(name + "Messages");
        if (!panel || !panel->isVisible()) {
            return {};
        }
        return inDialog<QLabel>(name + "MessagesHeading")->text() + "|" +
               inDialog<QLabel>(name + "MessagesLines")->text();
    }

    Form form{Validation::onSubmit};
    TrackingField* tracked = nullptr;
    QString name;
};

} // namespace qv::test
