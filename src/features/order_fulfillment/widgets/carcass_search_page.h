#pragma once

#include "core/json/json.h"
#include "core/state/watch.h"
#include "features/order_fulfillment/model/b_r_cooler_model.h"
#include "features/order_fulfillment/widgets/carcass_scanner_notifier.h"

#include <QCoroTask>
#include <QIcon>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qv {

class CarcassScanResultsSheet;
class DraggableSheet;

// The page on which a carcass is searched by hand: serial (beef and bison) or carcass number, slaughter
// date and weight, any of them. Pushed for a result: it closes with the record whose Select was
// pressed, or with nothing by the back action. The results come up in the sheet at its foot.
class CarcassSearchPage : public QWidget {
    Q_OBJECT
public:
    static constexpr double kSheetMin = 0.12;
    static constexpr double kSheetMax = 0.92;
    static constexpr double kSheetResults = 0.45;
    static constexpr int kRaiseMs = 300;
    static constexpr int kLowerMs = 250;

    CarcassSearchPage(QString animalCategory, bool isBeefBison, QWidget* parent = nullptr);

    // Pushes the page on the navigator of `context`'s window and waits for it to close.
    static QCoro::Task<std::optional<BRCoolerModel>> open(QWidget* context, QString animalCategory, bool isBeefBison);

    // The search's parameters ("Serial" or "CarcassNumber", "Weight", "SlaughterDate", then
    // "AnimalCategory"), or none when no field holds a usable value.
    static std::optional<ordered_json> searchParameters(const QString& number, const QString& weight,
                                                        const QString& slaughterDate, bool isBeefBison,
                                                        const QString& animalCategory);
    // What the weight field keeps of a text: its start that reads as digits with at most one point.
    static QString filterWeight(const QString& text);

    DraggableSheet* sheet() const { return sheet_; }
    QString slaughterDate() const { return date_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool hasAnyInput() const;
    void render();
    void search();
    void setDate(const QString& date);
    QCoro::Task<> pickDate();

    QString animalCategory_;
    bool isBeefBison_;
    QString date_; // yyyy-MM-dd, "" for none
    QIcon searchIcon_;
    QWidget* body_;
    QLineEdit* number_;
    QPushButton* dateButton_;
    QToolButton* clearDate_;
    QLineEdit* weight_;
    QPushButton* search_;
    QLabel* note_;
    CarcassScanResultsSheet* results_;
    DraggableSheet* sheet_;
    Watch<CarcassScannerNotifier> lookups_;
};

} // namespace qv
