#pragma once

#include "widgets/notices/dialog_service.h"

#include <QObject>
#include <QPointer>

namespace qv {

class DialogPopup;
class ModalPopup;
class Navigator;

// The root window's dialogs and sheets: each a layer over the window, newest on top. Tests find
// the open ones here and answer them as a person would (DialogPopup::press, dismissByScrim).
class DialogHost : public QObject, public DialogService {
    Q_OBJECT
public:
    DialogHost(QWidget* root, Navigator* navigator);
    // Closes what is still open, so every awaiting coroutine hears "nothing" while the host lives.
    ~DialogHost() override;

    QCoro::Task<std::optional<QVariant>> showDialog(DialogOptions spec) override;
    QCoro::Task<std::optional<QVariant>> showModalBottomSheet(BottomSheetOptions spec) override;
    QCoro::Task<std::optional<QVariant>> showDraggableSheet(DraggableSheetOptions spec) override;
    QCoro::Task<std::optional<QDate>> showDatePicker(DatePickerOptions spec) override;

    QList<ModalPopup*> openPopups() const;
    ModalPopup* topPopup() const;
    // The newest open dialog (alert, confirm, date picker), or null.
    DialogPopup* topDialog() const;

signals:
    // After a popup is on screen; the root window keeps its overlays above it.
    void popupOpened(qv::ModalPopup* popup);

private:
    QCoro::Task<std::optional<QVariant>> await(ModalPopup* popup);

    QWidget* root_;
    QPointer<Navigator> navigator_;
    QList<QPointer<ModalPopup>> popups_;
};

} // namespace qv
