#pragma once

#include "features/orders/model/r_u_k_store_product_model.h"

#include <QAbstractListModel>
#include <QList>
#include <QWidget>
#include <vector>

namespace qv {

class RecycleListView;

// One row of the result grid: the dark band of an inventory type, the grey band of a category
// inside it, or the card of a product line. `line` indexes the lines shown: the product, or for a
// band the first line of its group (whose names the band shows).
struct ProductGridEntry {
    enum class Kind : quint8 { product, typeBand, categoryBand };
    Kind kind = Kind::product;
    int line = 0;

    friend bool operator==(const ProductGridEntry&, const ProductGridEntry&) = default;
};

// The lines grouped by inventory type name, then by category name inside each type, groups and
// lines in the order they first occur; each group starts with its band.
std::vector<ProductGridEntry> productGridEntries(const QList<RUKStoreProductModel>& lines);

// The grid's rows over the lines shown. A new list that only adds lines at the end of the last
// category is inserted; anything else resets the rows.
class ProductGridModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ProductGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void setLines(const QList<RUKStoreProductModel>& lines);
    const QList<RUKStoreProductModel>& lines() const { return lines_; }
    const ProductGridEntry& entry(int row) const { return entries_.at(std::size_t(row)); }
    const RUKStoreProductModel& lineOf(int row) const { return lines_.at(entry(row).line); }

private:
    QList<RUKStoreProductModel> lines_;
    std::vector<ProductGridEntry> entries_;
    const RUKStoreProductModel* shownFrom_ = nullptr;
};

// A product card: the thumbnail from the picture cache on white over the upper part, the name
// (centred) and the category (bold) below. Painted, so scrolling binds it cheaply.
class ProductCard : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kWidthToHeight = 0.8;

    explicit ProductCard(QWidget* parent = nullptr);
    void show(const RUKStoreProductModel& line);

    const QString& name() const { return name_; }
    const QString& category() const { return category_; }
    const QString& imageUrl() const { return url_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    QString category_;
    QString url_;
};

// The full-width band of an inventory type (dark, upper case, large white) or of a category (light
// grey, dark bold).
class ProductGroupBand : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTypeHeight = 46;
    static constexpr int kCategoryHeight = 34;

    ProductGroupBand(bool typeBand, QWidget* parent = nullptr);
    void show(const QString& name);
    QString text() const { return text_; }
    bool isTypeBand() const { return typeBand_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool typeBand_;
    QString text_;
};

// Sets the view up for the model: grid mode with emCrossAxisCount columns of the view's own width,
// cards 0.8 as wide as high, bands on lines of their own, 10 apart.
void setUpProductGrid(RecycleListView& view, ProductGridModel& model);

} // namespace qv
