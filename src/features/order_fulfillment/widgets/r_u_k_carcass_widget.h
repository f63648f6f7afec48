#pragma once

#include "core/models/ruk_carcass_model.h"
#include "features/order_fulfillment/model/b_r_cooler_model.h"
#include "features/order_fulfillment/widgets/tracking_field.h"

#include <QCoroTask>
#include <QPointer>
#include <functional>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace qv {

class CarcassLookupPages;

// The carcass a build line was cut from: looked up in the cooler (search, barcode, tag photo) or
// typed by hand. Beef and bison carry a serial, custom number, scale reading and, for whole
// carcasses and sides, the part used; the other animals a carcass number.
class RUKCarcassWidget : public TrackingField {
    Q_OBJECT
public:
    using OnChanged = std::function<void(const RUKCarcassModel&)>;
    // The dialog's input state: the method buttons, a hand entry, or a cooler record's values.
    enum class _DialogMode { none, manual, filled };

    RUKCarcassWidget(RUKCarcassModel value, QString animalCategory, OnChanged onChanged,
                     QWidget* parent = nullptr);

    RUKCarcassModel current() const { return current_; }
    _DialogMode dialogMode() const { return mode_; }
    // "Beef", "Bison", "Pork", "Goat", "Lamb", "Llama".
    static const QStringList& animalTypes();
    // The parts a line may take of a cooler record with that part code.
    static QStringList _partOptions(const QString& sourcePartCode);

protected:
    bool isComplete() const override { return current_.hasValidData(); }
    QString displayText() const override { return current_.displayText(); }
    void buildInputs(TrackingDialogFrame* frame, QVBoxLayout* inputs) override;
    QStringList validateInputs() override;
    void commit() override;

private:
    using LookupCall =
        std::function<QCoro::Task<std::optional<BRCoolerModel>>(CarcassLookupPages&, QWidget*)>;

    bool isBeefBison() const;
    QWidget* buildModeButtons(QWidget* parent);
    QWidget* buildFields(QWidget* parent);
    QLineEdit* textInput(const QString& name, const QString& hint, QWidget* parent);
    QLineEdit* decimalInput(const QString& name, const QString& hint, QWidget* parent);
    // Shows the parts of the input state and of the working carcass type.
    void render();
    void placeModeButtons();
    void fillPartChoices();
    // The inputs, date, cooler id and part codes of the current record.
    void takeCurrent();
    void populateFromModel(const BRCoolerModel& record);
    QCoro::Task<> lookup(LookupCall open);
    QCoro::Task<> pickSlaughterDate();

    RUKCarcassModel current_;
    QString animalCategory_;
    OnChanged onChanged_;

    // Working copies of the open dialog.
    QString type_;
    QString date_;
    qint64 coolerId_ = 0;
    QString sourcePart_;
    QString selectedPart_;
    _DialogMode mode_ = _DialogMode::none;

    QPointer<QScrollArea> scroll_;
    QPointer<QWidget> modes_;
    QGridLayout* modeGrid_ = nullptr;
    QPointer<QPushButton> search_, barcode_, ocr_, manual_;
    QPointer<QWidget> fields_;
    QPointer<QPushButton> back_;
    QPointer<QLabel> numberLabel_;
    QPointer<QLineEdit> serial_, weight_, custom_, captured_, carcassNumber_;
    QPointer<QPushButton> _slaughterDateButton;
    QPointer<QPushButton> _disabledDateDisplay;
    QPointer<QWidget> beefBlock_;
    QPointer<QWidget> partBlock_;
    QPointer<QComboBox> part_;
};

} // namespace qv
