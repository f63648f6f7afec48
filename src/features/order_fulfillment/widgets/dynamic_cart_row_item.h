#pragma once

#include "core/state/select.h"
#include "features/order_fulfillment/providers/widget_p_cart_build_list.h"
#include "features/orders/model/r_u_k_store_product_model.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace qv {

class LabeledField;
class TrackingField;

// The editor of one build row of the build-list dialog: a card when the dialog is narrow, a table row
// under the dialog's column headers when it is wide. Every change is written into the row record and
// handed to the build list, which recomputes the weights and republishes.
//
// The two typed texts are written only when the editor is made and, for the weight, after a quantity
// change, so a republished row never overwrites what is being typed; the read-only texts follow the row.
class DynamicCartRowItem : public QWidget {
    Q_OBJECT
public:
    DynamicCartRowItem(QString rowUuid, RUKStoreProductModel productLine, int rowIndex, bool isWide,
                       QWidget* parent = nullptr);

    const QString& rowUuid() const { return rowUuid_; }
    int rowIndex() const { return rowIndex_; }
    bool isWide() const { return isWide_; }
    // The row's number, shading and delete control follow its place.
    void setRowIndex(int rowIndex);
    // Lays the same inputs out as a card or a table row; what was typed stays.
    void setWide(bool wide);

    // The capture's form field for the dialog's form; null for a line without tracking.
    LabeledField* trackingField() const;
    // Starts Remove as the delete control does.
    void requestRemove();

private:
    void buildInputs();
    void buildCapture();
    void arrange();
    QWidget* cardBody();
    QWidget* tableBody();
    QWidget* quantityCell(QWidget* parent);
    void showRow();
    void fillPicker(QComboBox* picker, qint64 value);
    void publish();
    void onQuantityEdited(const QString& text);
    void onWeightEdited(const QString& text);
    void onPicked(QComboBox* picker, qint64 RUKBuildProductOrder::*field);
    static WidgetPCartBuildList& list();

    QString rowUuid_;
    RUKStoreProductModel line_;
    int rowIndex_;
    bool isWide_;
    BuildRow row_;
    Select<BuildRow> watch_;

    QPointer<QWidget> body_;
    QLineEdit* _caseQtyController = nullptr;
    QLineEdit* _weightLbsController = nullptr;
    QLabel* unit_ = nullptr;
    QLabel* units_ = nullptr;
    QLabel* computedLbs_ = nullptr;
    QLabel* kgs_ = nullptr;
    QComboBox* box_ = nullptr;
    QComboBox* pallet_ = nullptr;
    TrackingField* capture_ = nullptr;
    QToolButton* remove_ = nullptr;
    QLabel* title_ = nullptr;
};

} // namespace qv
