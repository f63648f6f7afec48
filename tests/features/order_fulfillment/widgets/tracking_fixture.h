#pragma once

#include "features/order_fulfillment/widgets/activity_widgets_fixture.h"
#include "features/order_fulfillment/widgets/tracking_field.h"
#include "widgets/forms/form.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/notices/modal_popup.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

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
    bool closed() const { return waitUntil([&] { return popup() == nullptr; }); }
    QString chipText() const { return findByName<QLabel>(tracked, name + "ChipText")->text(); }
    // The heading and the lines of the message panel, or "" while it is hidden.
    QString messages() const {
        auto* panel = inDialog(name + "Messages");
        if (!panel || !panel->isVisible()) {
            return {};
        }
        return inDialog<QLabel>(name + "MessagesHeading")->text() + "|" + inDialog<QLabel>(name + "MessagesLines")->text();
    }

    Form form{Validation::onSubmit};
    TrackingField* tracked = nullptr;
    QString name;
};

} // namespace qv::test
