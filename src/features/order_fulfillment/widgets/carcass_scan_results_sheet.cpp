/*
 * Shows the recent carcass lookups as a list of cards and animates it as the lookup state changes.
 * The watch on the scanner notifier calls render for the header, progress and error, then
 * processChange, which compares record ids with the cards on show and chooses between a rebuild,
 * an insertion at the top and a move to the top. The two animated paths set busy_ and run on the
 * step timer; changes arriving meanwhile are left alone until finishSequence compares the newest
 * state again. Cards are recycled, so binding one must renew whatever depends on its record.
 */
#include "features/order_fulfillment/widgets/carcass_scan_results_sheet.h"

#include "core/state/provider_container.h"
#include "features/order_fulfillment/widgets/carcass_constants.h"
#include "widgets/elements/plain_label.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"
#include "widgets/theme/theme_kind.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace qv {

namespace {

using Card = CarcassScanResultsSheet::Card;

constexpr int kCardHeight = 84;
const QString kDot = QStringLiteral("  \u00b7  ");

// A square tile with a plate, fork and knife, the sign of a meat record.
class MealTile : public QWidget {
public:
    explicit MealTile(QWidget* parent)
        : QWidget(parent) {
        setFixedSize(44, 44);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Colours are read on each paint, so a repaint is enough to bring the tile into a new
        // theme.
        const AppColorScheme& c = AppTheme::current().colors;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c.secondaryContainer);
        p.drawRoundedRect(rect(), 10, 10);
        p.setPen(QPen(c.onSecondaryContainer, 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(22, 22), 8, 8);
        p.drawLine(QPointF(10, 12), QPointF(10, 32));
        p.drawLine(QPointF(34, 12), QPointF(34, 32));
        p.drawLine(QPointF(8, 12), QPointF(8, 18));
        p.drawLine(QPointF(12, 12), QPointF(12, 18));
    }
};

// One record: what it is, its serial and weights, its status and day, and Select.
class ResultCard : public QFrame {
public:
    // Builds the parts once with no record in them; bind fills them, possibly many times over the
    // life of the card.
    explicit ResultCard(QWidget* parent)
        : QFrame(parent)
        , title_(new PlainLabel(this))
        , latest_(new PlainLabel(QStringLiteral("Latest"), this))
        , serial_(new PlainLabel(this))
        , status_(new PlainLabel(this))
        , select_(new QPushButton(QStringLiteral("Select"), this))
        , fade_(new QGraphicsOpacityEffect(this)) {
        setObjectName(QStringLiteral("carcassResultCard"));
        title_->setObjectName(QStringLiteral("carcassCardTitle"));
        latest_->setObjectName(QStringLiteral("carcassCardLatest"));
        serial_->setObjectName(QStringLiteral("carcassCardSerial"));
        status_->setObjectName(QStringLiteral("carcassCardStatus"));
        select_->setObjectName(QStringLiteral("carcassCardSelect"));
        // With the Ignored policy a long text does not ask for more width, so the badge and the
        // button keep their room. It also stops the elided title from feeding its own length back
        // into the layout.
        title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        serial_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 8, 12, 8);
        row->setSpacing(12);
        row->addWidget(new MealTile(this));
        auto* text = new QVBoxLayout;
        text->setSpacing(2);
        auto* head = new QHBoxLayout;
        head->setSpacing(6);
        head->addWidget(title_, 1);
        head->addWidget(latest_);
        text->addLayout(head);
        text->addWidget(serial_);
        text->addWidget(status_);
        row->addLayout(text, 1);
        row->addWidget(select_);
        fade_->setOpacity(1.0);
        setGraphicsEffect(fade_);
        entrance_.setDuration(CarcassScanResultsSheet::kEntranceMs);
        entrance_.setStartValue(0.0);
        entrance_.setEndValue(1.0);
        // One animation from 0 to 1 drives both the fade and the slide, so the two cannot drift
        // apart.
        connect(&entrance_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { step(v.toDouble()); });
        followTheme(this, [this] { applyLook(); });
    }

    // Puts a record into a new or recycled card. `entering` starts the entrance; otherwise the
    // card is set to its resting look, unless an entrance is still running.
    void bind(const Card& card, std::function<void()> select, bool entering) {
        card_ = card;
        // The whole title is kept apart from the label's text, which may be cut, so that a wider
        // card can show more of it again and the tooltip has it in full.
        fullTitle_ = card.record.animalType + QStringLiteral(" \u00b7 ") + card.record.partName;
        title_->setToolTip(fullTitle_);
        elideTitle();
        latest_->setVisible(card.latest);
        serial_->setText(CarcassScanResultsSheet::serialLine(card.record));
        status_->setText(card.record.brStatus + kDot + card.record.slaughterDate());
        // Without this a recycled card would keep its earlier connections, and one click would
        // also select the records it showed before.
        select_->disconnect();
        connect(select_, &QPushButton::clicked, this, std::move(select));
        // The colours depend on whether the record is the latest, so they are renewed with the
        // record and not just on a theme change.
        applyLook();
        if (entering) {
            // Stopped first so that a card reused in the middle of an entrance begins again from
            // 0.
            entrance_.stop();
            entrance_.start();
        } else if (entrance_.state() != QAbstractAnimation::Running) {
            // Clears what an interrupted entrance may have left, such as a half-faded card. A
            // running one is spared, since a rebind would otherwise make it jump to its end.
            step(1.0);
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        // The cut depends on the label's width, so it is worked out again from the full title
        // after a resize.
        elideTitle();
    }

private:
    void elideTitle() { title_->setText(title_->fontMetrics().elidedText(fullTitle_, Qt::ElideRight, title_->width())); }

    // Slides down from a quarter of its height above (ease-out cubic) and fades in (ease-in).
    void step(double t) {
        // Halfway, at t = 0.5, the opacity is 0.25 and the slide 0.875; a card 84 high then has
        // its top margin reduced by 0.125 * 84 / 4 = 2.625, truncated to 2, which gives 6. At t =
        // 1 the margin is back at 8 and the card is opaque.
        fade_->setOpacity(QEasingCurve(QEasingCurve::InQuad).valueForProgress(t));
        const double slide = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
        layout()->setContentsMargins(12, 8 - static_cast<int>((1.0 - slide) * height() / 4), 12, 8);
    }

    void applyLook() {
        const AppTheme& t = AppTheme::current();
        const AppColorScheme& c = t.colors;
        QFont semi = t.text.titleSmall.font;
        semi.setWeight(QFont::DemiBold);
        title_->setFont(semi);
        serial_->setFont(t.text.bodySmall.font);
        status_->setFont(t.text.bodySmall.font);
        latest_->setFont(AppFonts::font(Typeface::nunitoSans, 10, 700));
        latest_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 6px; padding: 1px 6px; }")
                                   .arg(c.onPrimary.name(), c.primary.name()));
        // The latest card takes the primary container colours, and its text must change with the
        // background to stay readable.
        const QColor ink = card_.latest ? c.onPrimaryContainer : c.onSurface;
        setStyleSheet(QStringLiteral("#carcassResultCard { background: %1; border: 1px solid %2; border-radius: 12px; }"
                                     "#carcassResultCard QLabel { color: %3; background: transparent; }")
                          .arg((card_.latest ? c.primaryContainer : c.surfaceContainerHighest).name(),
                               (card_.latest ? c.primary : c.outlineVariant).name(), ink.name()));
        select_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; min-height: 32px; padding: 0 14px; }")
                                   .arg(c.secondaryContainer.name(), c.onSecondaryContainer.name()));
    }

    Card card_;
    QString fullTitle_;
    QLabel* title_;
    QLabel* latest_;
    QLabel* serial_;
    QLabel* status_;
    QPushButton* select_;
    QGraphicsOpacityEffect* fade_;
    QVariantAnimation entrance_;
};

} // namespace

// Builds the header, progress bar, error line and list, then starts watching the lookups and shows
// what they already hold. Either callback may be empty; its button then does nothing.
CarcassScanResultsSheet::CarcassScanResultsSheet(std::function<void(const BRCoolerModel&)> onSelect,
                                                 std::function<void()> onContinue,
                                                 const QString& continueLabel, bool showLimitNote,
                                                 QWidget* parent)
    : QWidget(parent)
    , onSelect_(std::move(onSelect))
    , step_(makeTimer())
    , showLimitNote_(showLimitNote)
    , count_(new PlainLabel(this))
    , limitNote_(new PlainLabel(QStringLiteral("Showing latest 20"), this))
    , continue_(new QPushButton(continueLabel, this))
    , progress_(new QProgressBar(this))
    , errorLine_(new QWidget(this))
    , errorText_(new PlainLabel(errorLine_))
    , view_(new RecycleListView(this))
    , model_(new RecordListModel<Card>({}, this)) {
    setObjectName(QStringLiteral("carcassScanResultsSheet"));
    count_->setObjectName(QStringLiteral("recentLookupsCount"));
    limitNote_->setObjectName(QStringLiteral("recentLookupsLimitNote"));
    continue_->setObjectName(QStringLiteral("recentLookupsContinue"));
    progress_->setObjectName(QStringLiteral("recentLookupsProgress"));
    errorText_->setObjectName(QStringLiteral("recentLookupsError"));
    view_->setObjectName(QStringLiteral("recentLookupsList"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(6);
    auto* header = new QHBoxLayout;
    auto* history = new PlainLabel(QStringLiteral("\u21ba"), this);
    header->addWidget(history);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(count_);
    titles->addWidget(limitNote_);
    header->addLayout(titles, 1);
    header->addWidget(continue_);
    column->addLayout(header);
    auto* rule = new QFrame(this);
    rule->setFixedHeight(1);
    setThemeKind(rule, ThemeKind::divider);
    column->addWidget(rule);
    // An equal minimum and maximum make a QProgressBar show a busy indicator instead of a
    // percentage.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(4);
    column->addWidget(progress_);
    auto* errorRow = new QHBoxLayout(errorLine_);
    errorRow->setContentsMargins(0, 0, 0, 0);
    auto* errorIcon = new PlainLabel(QStringLiteral("\u26a0"), errorLine_);
    errorRow->addWidget(errorIcon);
    errorRow->addWidget(errorText_, 1);
    errorText_->setWordWrap(true);
    column->addWidget(errorLine_);

    view_->setSpacing(8);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setAnimationDuration(kEntranceMs);
    RowKind kind;
    kind.height = kCardHeight;
    // The rows themselves are not selectable; a record is chosen with the card's Select button.
    kind.selectable = false;
    kind.create = [](QWidget* parent) -> QWidget* { return new ResultCard(parent); };
    kind.bind = [this](QWidget* row, const QModelIndex& index, bool) {
        const Card& card = model_->at(index.row());
        // Copied because the click comes later, when the model may have moved or dropped the card
        // that the reference points to.
        const BRCoolerModel record = card.record;
        // The entrance plays only for the record that insertAtTop has just announced, and only in
        // the top row.
        const bool entering = entering_ == card.record.id && index.row() == 0;
        // Used up by the bind, so that binding the same record again, as after scrolling, does not
        // replay the entrance.
        entering_.reset();
        static_cast<ResultCard*>(row)->bind(card, [this, record] {
            if (onSelect_) {
                onSelect_(record);
            }
        }, entering);
    };
    view_->setRowKind(0, std::move(kind));
    view_->setModel(model_);
    column->addWidget(view_, 1);
    connect(continue_, &QPushButton::clicked, this, [onContinue = std::move(onContinue)] {
        if (onContinue) {
            onContinue();
        }
    });

    followTheme(this, [this, history, errorIcon] {
        const AppTheme& t = AppTheme::current();
        QFont bold = t.text.titleMedium.font;
        bold.setWeight(QFont::Bold);
        count_->setFont(bold);
        limitNote_->setFont(t.text.bodySmall.font);
        limitNote_->setStyleSheet(QStringLiteral("color: %1;").arg(t.colors.onSurfaceVariant.name()));
        history->setStyleSheet(QStringLiteral("color: %1; font-size: 18px;").arg(t.colors.primary.name()));
        errorIcon->setStyleSheet(QStringLiteral("color: %1;").arg(t.colors.error.name()));
        errorText_->setStyleSheet(QStringLiteral("color: %1;").arg(t.colors.error.name()));
        continue_->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; padding: 0 8px; }")
                                     .arg(t.colors.primary.name()));
    });

    // The header is rendered on each change, even during an animation, while processChange may put
    // the list's part off.
    lookups_ = Watch<CarcassScannerNotifier>(ProviderContainer::instance(), carcassScannerProvider, this, [this] {
        render(lookups_->state());
        processChange(lookups_->state().results);
    });
    // The first records go straight into the model, so opening the sheet with earlier lookups
    // animates nothing.
    setItems(lookups_->state().results);
    render(lookups_->state());
}

// Zero and negative weights count as unknown and show a dash; 84.26 shows as "84.3 lbs".
QString CarcassScanResultsSheet::weightText(double lbs) {
    return lbs > 0 ? QString::number(lbs, 'f', 1) + QStringLiteral(" lbs") : QStringLiteral("\u2014");
}

QString CarcassScanResultsSheet::serialLine(const BRCoolerModel& record) {
    return QStringLiteral("Serial ") + QString::number(record.serial) + kDot + QStringLiteral("Part: ") +
           weightText(record.effectiveWeight()) + kDot + QStringLiteral("Carcass: ") + weightText(record.originalWeight);
}

// Read from the cards, not from the notifier, so during an animation it can differ from the
// current results: a record moving to the top is missing between its removal and its insertion.
QList<BRCoolerModel> CarcassScanResultsSheet::items() const {
    QList<BRCoolerModel> shown;
    for (const Card& card : model_->records()) {
        shown << card.record;
    }
    return shown;
}

// The count comes from the state and can run ahead of the cards. An error is hidden while a lookup
// is loading and appears again only if the state still holds it afterwards.
void CarcassScanResultsSheet::render(const CarcassLookupState& state) {
    count_->setText(QStringLiteral("Recent Lookups (%1)").arg(state.results.size()));
    limitNote_->setVisible(showLimitNote_ && state.results.size() >= maxRecentLookups);
    progress_->setVisible(state.isLoading);
    errorLine_->setVisible(!state.isLoading && state.errorMessage.has_value());
    errorText_->setText(state.errorMessage.value_or(QString()));
}

// Replaces the cards outright; the results come newest first, so index 0 alone is marked as the
// latest.
void CarcassScanResultsSheet::setItems(const QList<BRCoolerModel>& records) {
    QList<Card> cards;
    for (qsizetype i = 0; i < records.size(); ++i) {
        cards << Card{records[i], i == 0};
    }
    model_->setRecords(std::move(cards));
}

// Brings the cards in line with the results. Two or more unknown ids rebuild the list, a single
// one is inserted at the top, and with none the first result is moved up if its card is lower
// down. An empty result list leaves the cards as they are.
void CarcassScanResultsSheet::processChange(const QList<BRCoolerModel>& results) {
    // A change during an animation is not queued; finishSequence reads the state again and so
    // catches up with it.
    if (busy_ || results.isEmpty()) {
        return;
    }
    QSet<qint64> shown;
    for (const Card& card : model_->records()) {
        shown.insert(card.record.id);
    }
    QList<BRCoolerModel> fresh;
    for (const BRCoolerModel& row : results) {
        if (!shown.contains(row.id)) {
            fresh << row;
        }
    }
    // With cards 1, 2, 3 the results 5, 4, 1, 2, 3 hold two unknown ids and rebuild, while 4, 1,
    // 2, 3 hold one and animate.
    if (fresh.size() >= 2) {
        // Rebuilt at once: a reset is never animated.
        model_->setRecords({});
        setItems(results);
        return;
    }
    if (fresh.size() == 1) {
        animateNewAtTop(fresh.front());
        return;
    }
    // No new id, so an earlier record may have been looked up again: with cards 1, 2, 3 and
    // results 3, 1, 2 the card at index 2 moves up. Index 0 needs no move.
    const std::optional<int> at =
        model_->indexWhere([id = results.front().id](const Card& card) { return card.record.id == id; });
    if (at && *at > 0) {
        animateMoveToTop(*at, results.front());
    }
}

void CarcassScanResultsSheet::insertAtTop(const BRCoolerModel& record) {
    view_->setAnimationDuration(kEntranceMs);
    // Set before the insertion, because binding the new top row reads it to decide whether to play
    // the entrance.
    entering_ = record.id;
    if (model_->size() > 0) {
        // The old top card gives up its mark before the new one arrives, so two cards are not
        // marked as the latest at once.
        model_->replace(0, Card{model_->at(0).record, false});
    }
    model_->insert(0, Card{record, true});
}

// Makes room if the list is full, inserts the record and stays busy until the entrance has had its
// time.
void CarcassScanResultsSheet::animateNewAtTop(const BRCoolerModel& fresh) {
    busy_ = true;
    // The last card goes first, so a full list of 20 drops to 19 and returns to 20 instead of
    // growing past the limit.
    if (model_->size() >= maxRecentLookups) {
        view_->setAnimationDuration(kLastExitMs);
        model_->removeAt(model_->size() - 1);
    }
    insertAtTop(fresh);
    step_->start(std::chrono::milliseconds(kEntranceMs), [this] { finishSequence(); });
}

// Runs in two timed steps: the card leaves its old place, and only after that exit time is it
// inserted at the top, so the record is not listed twice. The fresh record is captured by value
// because `moved` refers to the caller's data, which may be gone when the timer fires.
void CarcassScanResultsSheet::animateMoveToTop(int from, const BRCoolerModel& moved) {
    busy_ = true;
    view_->setAnimationDuration(kMoveExitMs);
    model_->removeAt(from);
    step_->start(std::chrono::milliseconds(kMoveExitMs), [this, moved] {
        insertAtTop(moved);
        // The same timer serves both steps, one after the other; busy_ stays set across them.
        step_->start(std::chrono::milliseconds(kEntranceMs), [this] { finishSequence(); });
    });
}

void CarcassScanResultsSheet::finishSequence() {
    // Cleared before the comparison, which would otherwise return at once. If the state changed
    // several times meanwhile, only its newest results are compared, and that may begin another
    // sequence.
    busy_ = false;
    processChange(lookups_->state().results);
}

} // namespace qv
