#pragma once

#include "widgets/notices/dialog_options.h"
#include "widgets/notices/modal_popup.h"

#include <QPointer>

class QPushButton;

namespace qv {

// A dialog card centred over the scrim.
class DialogPopup : public ModalPopup {
    Q_OBJECT
public:
    DialogPopup(DialogOptions spec, QWidget* root, Navigator* navigator);

    QString title() const { return title_; }
    QString message() const { return message_; }
    QStringList actionLabels() const;
    QPushButton* actionButton(const QString& label) const;
    QWidget* content() const { return content_; }
    // Presses the button with that label, as a person would; false when there is none.
    bool press(const QString& label);

protected:
    // Enter presses the focused button, else the confirming one (DialogAction::confirms).
    void keyPressEvent(QKeyEvent* event) override;
    QRect panelGeometry() const override;
    QWidget* panel() const override { return card_; }

private:
    static QCoro::Task<> finishAfter(QPointer<DialogPopup> self,
                                     std::function<QCoro::Task<std::optional<QVariant>>()> work);

    QString title_;
    QString message_;
    QWidget* card_ = nullptr;
    QWidget* content_ = nullptr;
    QList<QPushButton*> buttons_;
    QPushButton* confirming_ = nullptr;
};

} // namespace qv
