/*
 * Opens each dialog or sheet as a new popup over the root window and suspends the caller until
 * that popup's shared result answers. The show functions differ only in the popup they build;
 * await() then records it in popups_, announces it and waits. The list keeps opening order and
 * holds guarded pointers, so the lookups walk it for the newest and must skip entries that are
 * gone or finished.
 */
#include "widgets/notices/dialog_host.h"

#include "widgets/navigation/navigator.h"
#include "widgets/notices/date_picker_content.h"
#include "widgets/notices/dialog_popup.h"

#include <QPushButton>

namespace qv {

DialogHost::DialogHost(QWidget* root, Navigator* navigator)
    : QObject(root)
    , root_(root)
    , navigator_(navigator) {}

DialogHost::~DialogHost() {
    // Iterates over a copy because deleting a popup can resume its await(), which prunes popups_
    // in the middle of the loop.
    const QList<QPointer<ModalPopup>> open = popups_;
    for (const QPointer<ModalPopup>& p : open) {
        delete p.data();
    }
}

QCoro::Task<std::optional<QVariant>> DialogHost::await(ModalPopup* popup) {
    popups_.append(popup);
    emit popupOpened(popup);
    // The popup may go before it answers; the shared result outlives it and answers nothing then.
    const std::shared_ptr<ModalPopup::Result> result = popup->result();
    auto answer = co_await result->wait();
    // Drops only entries whose popup is already deleted. One that has finished but still exists
    // stays listed, and openPopups() filters it out.
    popups_.removeAll(nullptr);
    co_return answer;
}

QCoro::Task<std::optional<QVariant>> DialogHost::showDialog(DialogOptions spec) {
    return await(new DialogPopup(std::move(spec), root_, navigator_));
}

QCoro::Task<std::optional<QVariant>> DialogHost::showModalBottomSheet(BottomSheetOptions spec) {
    return await(new BottomSheetPopup(std::move(spec), root_, navigator_));
}

QCoro::Task<std::optional<QVariant>> DialogHost::showDraggableSheet(DraggableSheetOptions spec) {
    return await(new DraggableSheetPopup(std::move(spec), root_, navigator_));
}

QCoro::Task<std::optional<QDate>> DialogHost::showDatePicker(DatePickerOptions spec) {
    auto* content = new DatePickerContent(spec);
    // Guarded because the confirm closure is kept by the dialog's button and must not read a
    // calendar that has gone.
    QPointer<DatePickerContent> picker = content;
    DialogOptions dialog{QString(),
                      QString(),
                      content,
                      {{spec.cancelText, {}}, {spec.confirmText, [picker]() -> std::optional<QVariant> {
                                                   if (!picker) {
                                                       return std::nullopt;
                                                   }
                                                   const auto day = picker->chosenDate();
                                                   return day ? std::optional<QVariant>(*day) : std::nullopt;
                                               }}}};
    dialog.routeName = QStringLiteral("datePicker");
    dialog.barrierDismissible = spec.closeOnTapOutside;
    auto* popup = new DialogPopup(std::move(dialog), root_, navigator_);
    // Set apart from barrierDismissible, so Escape still closes the picker when closeOnTapOutside
    // is false.
    popup->setEscapeDismissible(true);
    QPushButton* ok = popup->actionButton(spec.confirmText);
    // The signal reports only later changes, so the starting state is set by hand: with no day
    // chosen at first, the confirm button begins disabled.
    ok->setEnabled(content->chosenDate().has_value());
    connect(content, &DatePickerContent::chosenChanged, ok, &QPushButton::setEnabled);
    auto answer = co_await await(popup);
    if (!answer) {
        co_return std::nullopt;
    }
    co_return answer->toDate();
}

QList<ModalPopup*> DialogHost::openPopups() const {
    QList<ModalPopup*> open;
    for (const QPointer<ModalPopup>& p : popups_) {
        if (p && !p->isFinished()) {
            open << p.data();
        }
    }
    return open;
}

ModalPopup* DialogHost::topPopup() const {
    const auto open = openPopups();
    return open.isEmpty() ? nullptr : open.back();
}

DialogPopup* DialogHost::topDialog() const {
    const auto open = openPopups();
    // Searched from the back, passing over sheets: with a dialog opened first and a sheet above
    // it, topPopup() gives the sheet and this gives the dialog.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (auto* d = qobject_cast<DialogPopup*>(*it)) {
            return d;
        }
    }
    return nullptr;
}

} // namespace qv
