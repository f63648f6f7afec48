#include "support/dialog_fit.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/theme/apply_theme.h"

#include <QCoreApplication>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace qv {
namespace {

// Messages as the screens word them, three lines and more at the narrowest width.
const QString kMessages[] = {
    QStringLiteral(
        "Are you sure you want to switch to customer?\n All products added to cart will be removed.\n "
        "Continue?"),
    QStringLiteral(
        "Mechanical Specifications will be permanently removed once this record is saved. Continue?"),
    QStringLiteral(
        "Are you sure you want to delete \"Weekly belt check of the grinder line\"? This cannot be undone."),
    QStringLiteral("Product will be removed from your cart.\n Continue?"),
};

class DialogFitTest : public testing::Test {
protected:
    void SetUp() override {
        applyTheme(*qApp, ThemeState{});
        root = std::make_unique<RootWindow>();
        root->resize(1280, 800);
        root->navigator().push(new QPushButton(QStringLiteral("below")), QStringLiteral("/"),
                               PageTransition::none());
        root->show();
    }
    void TearDown() override {
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qApp->setStyleSheet(QString());
    }
    std::unique_ptr<RootWindow> root;
};

// A message that fits shows whole without a scroll bar, opened at any width or resized to it; a
// window lower than the card lets the message scroll.
TEST_F(DialogFitTest, AMessageThatFitsShowsWholeWithoutAScrollBar) {
    for (const QString& message : kMessages) {
        for (const int width : {420, 800, 1280}) {
            SCOPED_TRACE(message.toStdString() + " at " + std::to_string(width));
            root->resize(width, 800);
            auto answer = root->dialogs().confirm(QStringLiteral("Delete Confirmation"), message);
            DialogPopup* dialog = root->dialogHost().topDialog();
            ASSERT_NE(dialog, nullptr);
            QCoreApplication::processEvents();
            test::expectDialogFits(dialog);
            for (const int other : {1280, 420, width}) {
                root->resize(other, 800);
                QCoreApplication::processEvents();
                test::expectDialogFits(dialog);
            }
            // Lower than the card: the message scrolls and the buttons stay inside the window.
            root->resize(width, 200);
            QCoreApplication::processEvents();
            test::expectDialogFits(dialog);
            const QPushButton* cancel = dialog->actionButton(QStringLiteral("Cancel"));
            EXPECT_TRUE(
                root->rect().contains(QRect(cancel->mapTo(root.get(), QPoint(0, 0)), cancel->size())));
            root->resize(width, 800);
            ASSERT_TRUE(dialog->press(QStringLiteral("Cancel")));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace
} // namespace qv
