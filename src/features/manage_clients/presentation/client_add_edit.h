#pragma once

#include "core/state/watch.h"
#include "features/home/pages/page_descriptor.h"
#include "features/manage_clients/providers/client_form.h"
#include "widgets/forms/press_guard.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QKeyEvent;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace qv {

class Form;
class Spinner;

// Adds a client or edits the one given: kind, names, up to 3 addresses and 2 contacts, and a save
// that checks the lists, then the fields, before the back end is asked.
class ClientAddEdit : public QWidget {
    Q_OBJECT
public:
    static inline const QString kExisting = QStringLiteral("existing");

    explicit ClientAddEdit(std::optional<ClientModel> existing = std::nullopt, QWidget* parent = nullptr);

    static PageDescriptor descriptor(std::optional<ClientModel> existing = std::nullopt);

    QToolButton* backButton() const { return back_; }
    // Null without the right for this case (create for a new client, edit for an existing one).
    QPushButton* saveButton() const { return save_; }
    QPushButton* addAddressButton() const;
    QPushButton* addContactButton() const;
    bool isSaving() const { return saving_.isBusy(); }

protected:
    // Escape leaves as the back arrow does; the fields leave the key unhandled.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What decides which widgets there are; text changes alone keep the widgets (and the focus).
    struct Shape {
        qint64 clientTypeId = 0;
        QList<std::pair<qint64, bool>> addresses;
        QList<bool> contacts;
        bool saveAttempted = false;
        bool operator==(const Shape&) const = default;
    };
    Shape shapeOf(const ClientModel& client) const;
    void render();
    void rebuild();
    void putFieldsInReadingOrder();
    QWidget* buildTypeSection();
    QWidget* buildNamesSection();
    QWidget* buildAddressCard(qsizetype position);
    QWidget* buildContactCard(qsizetype position);
    QCoro::Task<> save();

    std::optional<ClientModel> existing_;
    Watch<ClientForm> form_;
    QToolButton* back_;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* sections_ = nullptr;
    QPushButton* save_ = nullptr;
    Spinner* spinner_ = nullptr;
    QPointer<Form> fields_;
    std::optional<Shape> shown_;
    PressGuard saving_{this};
    bool saveAttempted_ = false;
};

} // namespace qv
