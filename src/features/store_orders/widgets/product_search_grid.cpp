/*
 * Shows a flat list of product lines as a grid of cards under type and category bands.
 * productGridEntries works out the rows, ProductGridModel keeps them beside its own copy of the
 * lines, and setUpProductGrid tells the view which widget each row needs and how to fill it. New
 * lines enter through setLines, which does nothing, inserts rows at the end or resets. Rows refer
 * to lines by index, so both have to change together.
 */
#include "features/store_orders/widgets/product_search_grid.h"

#include "widgets/images/picture_cache.h"
#include "widgets/images/picture_painting.h"
#include "widgets/layout/em_list_layout.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/theme/app_fonts.h"

#include <QHash>
#include <algorithm>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <cmath>

namespace qv {

namespace {

constexpr int kSpacing = 10;
// The kinds under which setUpProductGrid registers its row widgets; the function given to
// setKindOf has to return these same numbers.
constexpr int kCardKind = 0;
constexpr int kTypeBandKind = 1;
constexpr int kCategoryBandKind = 2;

const QColor kTypeBandColor(0x26, 0x32, 0x38);
const QColor kCategoryBandColor(0xE0, 0xE3, 0xE6);
const QColor kGridText(0x21, 0x21, 0x21);
const QColor kCardBorder(0xE0, 0xE0, 0xE0);

// What of a line the grid shows: lines that agree on it need no new binding.
bool sameShown(const RUKStoreProductModel& a, const RUKStoreProductModel& b) {
    // A field that a card or band newly shows has to be added here too, or a change in it would
    // raise no model signal.
    return a.id == b.id && a.name == b.name && a.categoryName == b.categoryName &&
           a.inventoryTypeName == b.inventoryTypeName && a.prodImageThumbURL == b.prodImageThumbURL;
}

} // namespace

std::vector<ProductGridEntry> productGridEntries(const QList<RUKStoreProductModel>& lines) {
    struct Category {
        std::vector<int> lines;
    };
    struct Type {
        std::vector<Category> categories;
        QHash<QString, int> categoryAt;
    };
    std::vector<Type> types;
    QHash<QString, int> typeAt;
    for (int i = 0; i < lines.size(); ++i) {
        const RUKStoreProductModel& line = lines.at(i);
        auto typeIt = typeAt.find(line.inventoryTypeName);
        if (typeIt == typeAt.end()) {
            typeIt = typeAt.insert(line.inventoryTypeName, int(types.size()));
            types.emplace_back();
        }
        // Taken only after a possible emplace_back, which would leave an earlier reference
        // dangling.
        Type& type = types[std::size_t(*typeIt)];
        auto categoryIt = type.categoryAt.find(line.categoryName);
        if (categoryIt == type.categoryAt.end()) {
            categoryIt = type.categoryAt.insert(line.categoryName, int(type.categories.size()));
            type.categories.emplace_back();
        }
        type.categories[std::size_t(*categoryIt)].lines.push_back(i);
    }
    std::vector<ProductGridEntry> entries;
    // Exact while each type has one category; further categories just make the vector grow.
    entries.reserve(std::size_t(lines.size()) + types.size() * 2);
    for (const Type& type : types) {
        // A type and a category are only created for a line that is then added to them, so front()
        // finds one in both.
        entries.push_back({ProductGridEntry::Kind::typeBand, type.categories.front().lines.front()});
        for (const Category& category : type.categories) {
            entries.push_back({ProductGridEntry::Kind::categoryBand, category.lines.front()});
            for (int line : category.lines) {
                entries.push_back({ProductGridEntry::Kind::product, line});
            }
        }
    }
    return entries;
}

ProductGridModel::ProductGridModel(QObject* parent)
    : QAbstractListModel(parent) {}

int ProductGridModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent has no rows below it.
    return parent.isValid() ? 0 : int(entries_.size());
}

QVariant ProductGridModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        role != Qt::DisplayRole) {
        return {};
    }
    const ProductGridEntry& e = entry(index.row());
    const RUKStoreProductModel& line = lines_.at(e.line);
    switch (e.kind) {
    case ProductGridEntry::Kind::typeBand:
        return line.inventoryTypeName;
    case ProductGridEntry::Kind::categoryBand:
        return line.categoryName;
    case ProductGridEntry::Kind::product:
        break;
    }
    return line.name;
}

// The model keeps lines of its own (an appended page is copied, not shared), so the list that
// delivered them can append its next page without copying every line it holds.
void ProductGridModel::setLines(const QList<RUKStoreProductModel>& lines) {
    const qsizetype old = lines_.size();
    if (lines.size() == old && lines.constData() == shownFrom_) {
        return; // the very rows shown: only the list's flags changed
    }
    shownFrom_ = lines.constData();
    // True when the old lines still lead the new list, as far as the grid shows them. The size is
    // compared first, so lines.at(i) stays in range.
    const bool grown = lines.size() >= old && [&] {
        for (qsizetype i = 0; i < old; ++i) {
            if (!sameShown(lines_.at(i), lines.at(i))) {
                return false;
            }
        }
        return true;
    }();
    std::vector<ProductGridEntry> entries = productGridEntries(lines);
    // Unchanged old lines are not enough, as a new line may belong to an earlier group. With rows
    // for (A, x) and (B, y), another (A, x) line lands at row 3, where the band of B stood, so the
    // rows differ and the model resets. The size check keeps std::equal within the new rows.
    const bool appended = grown && entries.size() >= entries_.size() &&
                          std::equal(entries_.cbegin(), entries_.cend(), entries.cbegin());
    if (!appended) {
        beginResetModel();
        // Building from a range copies the elements into a buffer of the model's own, where a
        // plain assignment would share the caller's.
        lines_ = QList<RUKStoreProductModel>(lines.cbegin(), lines.cend());
        entries_ = std::move(entries);
        endResetModel();
        return;
    }
    if (lines.size() == old) {
        lines_ = QList<RUKStoreProductModel>(lines.cbegin(), lines.cend()); // what the grid does not show changed
    } else {
        lines_.append(lines.mid(old)); // a further page leaves the lines before it as they were
    }
    // No row came in, and beginInsertRows must not be called with a last row before the first.
    if (entries.size() == entries_.size()) {
        return;
    }
    // rowCount follows entries_, so entries_ may only change between these two calls. Growing from
    // 6 rows to 8 announces rows 6 to 7. The lines were added before, so the new rows find theirs
    // as soon as the view asks.
    beginInsertRows({}, int(entries_.size()), int(entries.size()) - 1);
    entries_ = std::move(entries);
    endInsertRows();
}

ProductCard::ProductCard(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("productCard"));
    setCursor(Qt::PointingHandCursor);
    // A card hears of each settled picture and repaints only for the URL it shows now, so one
    // rebound to another product ignores the picture of its former one.
    connect(&PictureCache::instance(), &PictureCache::settled, this, [this](const QString& url) {
        if (url == url_) {
            update();
        }
    });
}

// Hides QWidget::show() for calls through a ProductCard; it fills the card and does not make it
// visible.
void ProductCard::show(const RUKStoreProductModel& line) {
    name_ = line.name;
    category_ = line.categoryName;
    url_ = line.prodImageThumbURL;
    setToolTip(name_);
    update();
}

void ProductCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(box, 10, 10);
    p.fillPath(outline, Qt::white);
    p.setPen(QPen(kCardBorder, 1));
    p.drawPath(outline);

    const QFont nameFont = AppFonts::font(Typeface::nunitoSans, 13, 600);
    const QFont categoryFont = AppFonts::font(Typeface::nunitoSans, 12, 800);
    // Two lines of name, one of category and 18 for the gaps. With fonts 18 and 17 high that is
    // 71, so a card of 200 by 250 has a picture 171 high, from 8 to 179. The name then starts at
    // 185 and the category at 222. On a very low card the picture keeps a height of 10.
    const int textHeight = QFontMetrics(nameFont).height() * 2 + QFontMetrics(categoryFont).height() + 18;
    const QRectF picture(8, 8, width() - 16, std::max(height() - textHeight - 8, 10));
    p.save();
    // Keeps the picture inside the round corners; the restore below lifts the clip again before
    // the text is drawn.
    p.setClipPath(outline);
    paintCachedPicture(p, picture, url_, PictureFit::Contain);
    p.restore();

    const QRect nameBox(10, int(picture.bottom()) + 6, width() - 20, QFontMetrics(nameFont).height() * 2);
    p.setPen(kGridText);
    p.setFont(nameFont);
    // The name is cut as one run to the length of two lines less 8, and only then wrapped: a card
    // 200 wide has a box of 180, so the limit is 352.
    const QString name = QFontMetrics(nameFont).elidedText(name_, Qt::ElideRight, nameBox.width() * 2 - 8);
    p.drawText(nameBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, name);
    p.setFont(categoryFont);
    p.setPen(QColor(0x45, 0x5A, 0x64));
    const QRect categoryBox(10, nameBox.bottom() + 2, width() - 20, QFontMetrics(categoryFont).height());
    p.drawText(categoryBox, Qt::AlignHCenter | Qt::AlignVCenter,
               QFontMetrics(categoryFont).elidedText(category_, Qt::ElideRight, categoryBox.width()));
}

ProductGroupBand::ProductGroupBand(bool typeBand, QWidget* parent)
    : QWidget(parent)
    , typeBand_(typeBand) {
    setObjectName(typeBand ? QStringLiteral("productTypeBand") : QStringLiteral("productCategoryBand"));
}

void ProductGroupBand::show(const QString& name) {
    // The upper-case form is what gets stored, so text() returns it that way too.
    text_ = typeBand_ ? name.toUpper() : name;
    update();
}

void ProductGroupBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath band;
    band.addRoundedRect(QRectF(rect()), 6, 6);
    p.fillPath(band, typeBand_ ? kTypeBandColor : kCategoryBandColor);
    p.setPen(typeBand_ ? Qt::white : kGridText);
    p.setFont(typeBand_ ? AppFonts::font(Typeface::barlowCondensed, 22, 700)
                        : AppFonts::font(Typeface::nunitoSans, 14, 800));
    const QRect textBox = rect().adjusted(14, 0, -14, 0);
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(text_, Qt::ElideRight, textBox.width()));
}

// The callbacks hold the model by reference, so it has to live as long as the view may call them.
void setUpProductGrid(RecycleListView& view, ProductGridModel& model) {
    view.setMode(RecycleListView::Mode::grid);
    view.setSpacing(kSpacing);
    QPointer<RecycleListView> self(&view);
    // Counts by the view's own width and not the one passed in, which serves only when the view is
    // already gone.
    view.setColumnCount([self](int width) { return emCrossAxisCount(self ? self->width() : width); });

    RowKind card;
    card.create = [](QWidget* parent) -> QWidget* { return new ProductCard(parent); };
    card.bind = [&model](QWidget* row, const QModelIndex& index, bool) {
        static_cast<ProductCard*>(row)->show(model.lineOf(index.row()));
    };
    card.heightFor = [](const QModelIndex&, int width) {
        // The height follows from the column width: 200 wide gives 200 / 0.8 = 250.
        return int(std::lround(width / ProductCard::kWidthToHeight));
    };
    view.setRowKind(kCardKind, card);

    // Both bands share this builder. The cast in bind relies on the view handing it a widget made
    // by the create of the same kind.
    const auto band = [&model](bool typeBand) {
        RowKind kind;
        kind.create = [typeBand](QWidget* parent) -> QWidget* { return new ProductGroupBand(typeBand, parent); };
        kind.bind = [&model, typeBand](QWidget* row, const QModelIndex& index, bool) {
            const RUKStoreProductModel& line = model.lineOf(index.row());
            static_cast<ProductGroupBand*>(row)->show(typeBand ? line.inventoryTypeName : line.categoryName);
        };
        kind.height = typeBand ? ProductGroupBand::kTypeHeight : ProductGroupBand::kCategoryHeight;
        kind.fullWidth = true;
        kind.selectable = false;
        return kind;
    };
    view.setRowKind(kTypeBandKind, band(true));
    view.setRowKind(kCategoryBandKind, band(false));
    view.setKindOf([&model](const QModelIndex& index) {
        switch (model.entry(index.row()).kind) {
        case ProductGridEntry::Kind::typeBand:
            return kTypeBandKind;
        case ProductGridEntry::Kind::categoryBand:
            return kCategoryBandKind;
        case ProductGridEntry::Kind::product:
            break;
        }
        return kCardKind;
    });
    // Comes last, so the row kinds and the function choosing among them are in place when the view
    // first meets the rows.
    view.setModel(&model);
}

} // namespace qv
