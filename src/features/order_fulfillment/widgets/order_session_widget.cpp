/*
 * Shows an order's activity log and adds comments to it. The log is read from the order view
 * provider through a Select, and render() puts the whole list or its first entries into the row
 * model. Adding a comment goes from askToSave(), which validates and asks, to save(), which sends
 * the text and reloads the order. The new entry is not inserted by hand: it appears when the
 * reloaded order reaches render(). The comment field enforces its own length limit, and a counter
 * below it follows the text.
 */
#include "features/order_fulfillment/widgets/order_session_widget.h"

#include "core/async/spawn.h"
#include "core/json/json.h"
#include "core/state/provider_container.h"
#include "features/orders/model/r_u_k_order_enum.h"
#include "features/orders/providers/ruk_order_view.h"
#include "widgets/elements/plain_label.h"
#include "widgets/elements/time_ago_widget.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"
#include "widgets/theme/theme_kind.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

// Sent as the sessionTypeID of a comment saved here.
constexpr qint64 kCommentSessionType = 3;
// The right column's three lines (date, time ago, author) set the height of every row.
constexpr int kRowHeight = 60;
// Set on the view and also counted in logHeight(), so both must use this one value.
constexpr int kRowSpacing = 6;
// Past this the log scrolls inside its card, so a long history does not push the form away.
constexpr int kMaxLogHeight = 480;
// Used in the field's style sheet and again in its fixed height; with different values the two
// lines of text would no longer fit exactly.
constexpr int kEditPaddingV = 6;
// Room the date and author column and the indent take from a row's remarks.
constexpr int kRightColumnWidth = 170;
constexpr int kMinRemarksWidth = 120;
constexpr int kEditPaddingH = 10;

const QString kArrow = QStringLiteral(" \u2192 ");

QColor muted() {
    return AppTheme::current().colors.onSurfaceVariant;
}

// One log entry: the title and its remarks at the left, when and by whom at the right.
class LogEntryRow : public QWidget {
public:
    explicit LogEntryRow(QWidget* parent)
        : QWidget(parent)
        , title_(new PlainLabel(this))
        , remarks_(new PlainLabel(this))
        , when_(new TimeAgoWidget(QString(), this))
        , author_(new PlainLabel(this)) {
        setObjectName(QStringLiteral("activityEntry"));
        title_->setObjectName(QStringLiteral("activityEntryTitle"));
        remarks_->setObjectName(QStringLiteral("activityEntryRemarks"));
        author_->setObjectName(QStringLiteral("activityEntryAuthor"));
        // Ignored keeps the remark's text length out of the row's width, so the label takes what
        // the layout leaves it.
        remarks_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 4, 0, 4);
        row->setSpacing(12);
        auto* left = new QVBoxLayout;
        left->setSpacing(2);
        left->addWidget(title_);
        auto* indent = new QHBoxLayout;
        indent->setContentsMargins(8, 0, 0, 0);
        indent->addWidget(remarks_);
        left->addLayout(indent);
        left->addStretch(1);
        row->addLayout(left, 1);
        auto* right = new QVBoxLayout;
        right->setSpacing(0);
        right->addWidget(when_, 0, Qt::AlignRight);
        right->addWidget(author_, 0, Qt::AlignRight);
        right->addStretch(1);
        row->addLayout(right);
        followTheme(this, [this] { applyLook(); });
    }

    // A row can be bound again to another entry, so each part is set anew, including the tooltip
    // and the visibility an earlier entry left. remarksText_ must be set before elideRemarks(),
    // which reads it.
    void bind(const RUKOrderSessionModel& entry) {
        title_->setText(OrderSessionWidget::titleOf(entry));
        remarksText_ = entry.remarks;
        // The tooltip carries the full remark, as the label may show it cut.
        remarks_->setToolTip(entry.remarks);
        remarks_->setVisible(!entry.remarks.isEmpty());
        elideRemarks();
        when_->setDate(entry.createdDate.toIso8601());
        author_->setText(QStringLiteral("\u2014 ") + entry.createdByName);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        elideRemarks();
    }

private:
    // One line: a long remark is cut at the row's end rather than changing the row's height.
    void elideRemarks() {
        // A row 500 wide leaves 330 for the remark. At 250 it would be 80, so the minimum of 120
        // applies; this also covers a row that has not been laid out yet.
        const int room = std::max(width() - kRightColumnWidth, kMinRemarksWidth);
        // Cut from the kept full text and not from the label's own, so a row that grows wider gets
        // the lost words back.
        remarks_->setText(remarks_->fontMetrics().elidedText(remarksText_, Qt::ElideRight, room));
    }

    void applyLook() {
        const AppTheme& theme = AppTheme::current();
        QFont bold = theme.text.bodyMedium.font;
        bold.setWeight(QFont::Bold);
        title_->setFont(bold);
        remarks_->setFont(theme.text.bodySmall.font);
        remarks_->setStyleSheet(QStringLiteral("color: %1;").arg(muted().name()));
        author_->setFont(theme.text.bodySmall.font);
        author_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors.primary.name()));
        // The new font has other metrics, so the place of the cut must be found again.
        elideRemarks();
    }

    PlainLabel* title_;
    PlainLabel* remarks_;
    TimeAgoWidget* when_;
    PlainLabel* author_;
    QString remarksText_;
};

QPushButton* textButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    followThemeStyleSheet(button, [](const AppTheme& t) {
        // The hover colour is the primary colour at alpha 20 of 255. It needs the HexArgb form,
        // because the plain name() drops the alpha and would paint it solid.
        return QStringLiteral("QPushButton { background: transparent; color: %1; padding: 0 8px; min-height: 32px; }"
                              "QPushButton:hover { background: %2; }")
            .arg(t.colors.primary.name(), QColor(t.colors.primary.red(), t.colors.primary.green(),
                                                 t.colors.primary.blue(), 20)
                                              .name(QColor::HexArgb));
    });
    return button;
}

// An id of 0 stands for no order and is sent as JSON null, as in commentParameters().
QString idParameters(const RukOrderModel& order) {
    ordered_json params;
    params["ID"] = order.id != 0 ? ordered_json(order.id) : ordered_json(nullptr);
    return json::writeCompactText(params);
}

} // namespace

CommentEdit::CommentEdit(QWidget* parent)
    : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("commentField"));
    setPlaceholderText(QStringLiteral("Add a comment\u2026"));
    // Tab moves on to the next widget instead of putting a tab character into the comment.
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Dense: less padding than the standard inputs, in every state.
    setStyleSheet(QStringLiteral("QPlainTextEdit, QPlainTextEdit:focus { padding: %1px %2px; }")
                      .arg(kEditPaddingV)
                      .arg(kEditPaddingH));
    // The height is fixed at two lines of the theme's font, so it is worked out together with the
    // font.
    followTheme(this, [this] {
        setFont(AppTheme::current().text.bodyMedium.font);
        const int lines = 2 * fontMetrics().lineSpacing();
        // With Qt's default document margin of 4 this is 8 + 12 + 4 = 24. At a line spacing of 20
        // the field becomes 64 high.
        const int chrome = 2 * static_cast<int>(document()->documentMargin()) + 2 * kEditPaddingV + 2 * 2;
        setFixedHeight(lines + chrome);
    });
    connect(this, &QPlainTextEdit::textChanged, this, &CommentEdit::enforceLimit);
}

// Removing text emits textChanged and so calls this again from within. The second call finds the
// text within the limit and returns, which ends the recursion.
void CommentEdit::enforceLimit() {
    const QString text = toPlainText();
    if (text.size() <= kMaxLength) {
        return;
    }
    // What went beyond the limit is dropped where it was typed or pasted; the cursor stays there.
    QTextCursor cursor = textCursor();
    const int end = cursor.position();
    const int excess = static_cast<int>(text.size()) - kMaxLength;
    // Were the limit 10, then 12 characters with the cursor at 5 give an excess of 2: positions 3
    // to 5 are removed and the cursor ends at 3. With the cursor nearer the start than the excess,
    // the cut begins at 0 and reaches past the cursor.
    const int from = std::max(end - excess, 0);
    cursor.setPosition(from);
    cursor.setPosition(std::min(from + excess, static_cast<int>(text.size())), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    setTextCursor(cursor);
}

OrderSessionWidget::OrderSessionWidget(QWidget* parent)
    : QWidget(parent)
    , empty_(new PlainLabel(QStringLiteral("No activity yet."), this))
    , view_(new RecycleListView(this))
    , model_(new RecordListModel<RUKOrderSessionModel>({}, this))
    , toggle_(textButton(QString(), QStringLiteral("activityToggle"), this))
    , comment_(new CommentEdit(this))
    , commentField_(new LabeledField(QString(), comment_, this))
    , counter_(new PlainLabel(this))
    , add_(new QPushButton(QStringLiteral("Add Comment"), this)) {
    setObjectName(QStringLiteral("orderSessionWidget"));
    empty_->setObjectName(QStringLiteral("activityEmptyLine"));
    view_->setObjectName(QStringLiteral("activityLogList"));
    counter_->setObjectName(QStringLiteral("commentCounter"));
    add_->setObjectName(QStringLiteral("addCommentButton"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 0, 12, 0);
    column->setSpacing(0);
    column->addWidget(empty_);

    view_->setSpacing(kRowSpacing);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RowKind entry = rowKindFor<LogEntryRow>(
        *model_, kRowHeight, [](LogEntryRow& row, const RUKOrderSessionModel& e, bool) { row.bind(e); });
    // Entries are there to be read, so a click does not select a row.
    entry.selectable = false;
    // The kind is handed over by move, so entry must be complete before this call.
    view_->setRowKind(0, std::move(entry));
    view_->setModel(model_);
    column->addWidget(view_);
    column->addWidget(toggle_, 0, Qt::AlignLeft);
    connect(toggle_, &QPushButton::clicked, this, &OrderSessionWidget::toggleShowAll);

    column->addSpacing(8);
    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("activityRule"));
    rule->setFixedHeight(1);
    setThemeKind(rule, ThemeKind::divider);
    column->addWidget(rule);
    column->addSpacing(8);

    // The rule returns the message to show, and an empty string means the text is accepted.
    commentField_->setTextRule([](const QString& text) {
        return text.isEmpty() ? QStringLiteral("Comment is required") : QString();
    });
    // askToSave() validates through form_, so a field left out of it would not be checked.
    form_.add(commentField_);
    column->addWidget(commentField_);
    counter_->setAlignment(Qt::AlignRight);
    column->addWidget(counter_);
    const auto count = [this] {
        counter_->setText(QStringLiteral("%1/%2").arg(comment_->toPlainText().size()).arg(CommentEdit::kMaxLength));
    };
    // CommentEdit connected its limit check in its own constructor, and Qt calls slots in the
    // order of connection. Text that is too long is therefore cut before this counts it.
    connect(comment_, &QPlainTextEdit::textChanged, this, count);
    // The signal fires on changes alone, so the first "0" has to be written here.
    count();
    column->addSpacing(6);
    column->addWidget(add_, 0, Qt::AlignRight);
    connect(add_, &QPushButton::clicked, this, &OrderSessionWidget::askToSave);

    followTheme(this, [this] {
        const AppTheme& theme = AppTheme::current();
        QFont italic = theme.text.bodyMedium.font;
        italic.setItalic(true);
        empty_->setFont(italic);
        empty_->setStyleSheet(QStringLiteral("color: %1;").arg(muted().name()));
        counter_->setFont(theme.text.bodySmall.font);
        counter_->setStyleSheet(QStringLiteral("color: %1;").arg(muted().name()));
    });

    log_ = Select<QList<RUKOrderSessionModel>>(
        ProviderContainer::instance(), rukOrderViewProvider, this,
        [](const RukOrderView& view) {
            // Until the provider holds a value the log counts as empty, and order() is not asked
            // for one.
            return view.state().hasValue() ? view.order().orderSessionList : QList<RUKOrderSessionModel>{};
        },
        [this](const QList<RUKOrderSessionModel>& log) { render(log); });
    render(log_.value());
}

QString OrderSessionWidget::titleOf(const RUKOrderSessionModel& entry) {
    const QString type = RukOrderFullFillmentSessionType::fromID(entry.sessionTypeID).label();
    // Entries of this type also name the order status they carry, after the arrow; the others show
    // their type's label alone.
    if (entry.sessionTypeID != 2) {
        return type;
    }
    return type + kArrow + RukOrderStatusType::fromId(entry.orderStatus).label();
}

QString OrderSessionWidget::commentParameters(const RukOrderModel& order, const QString& remarks) {
    // An order without an id is the empty order the view holds before any load.
    const bool held = order.id != 0;
    ordered_json params;
    // toStdString() gives UTF-8, the encoding the JSON library expects in its strings.
    params["ReferenceNumber"] = held ? ordered_json(order.referenceNumber.toStdString()) : ordered_json(nullptr);
    params["orderID"] = held ? ordered_json(order.id) : ordered_json(nullptr);
    params["Remarks"] = remarks.toStdString();
    params["sessionTypeID"] = kCommentSessionType;
    return json::writeCompactText(params);
}

// Each row takes 66 with its gap, less one gap at the end: 5 rows give 5 * 66 - 6 = 324, and 8
// give 522, cut to 480. No rows would give -6, raised to 0. Counting at most 9 rows keeps the
// product small however long the log is, and 9 already exceed the maximum.
int OrderSessionWidget::logHeight(qsizetype shown) {
    const qsizetype rows = std::min<qsizetype>(shown, kMaxLogHeight / kRowHeight + 1);
    return std::min(static_cast<int>(std::max<qsizetype>(rows * (kRowHeight + kRowSpacing) - kRowSpacing, 0)),
                    kMaxLogHeight);
}

// Runs for a changed log and for the toggle alike. showAll_ is left alone here, so a log opened in
// full stays open after a reload.
void OrderSessionWidget::render(const QList<RUKOrderSessionModel>& log) {
    const qsizetype count = log.size();
    empty_->setVisible(count == 0);
    view_->setVisible(count > 0);
    toggle_->setVisible(count > kCollapsedCount);
    // The count of hidden entries can be negative for a short log, but the toggle is hidden then.
    toggle_->setText(showAll_ ? QStringLiteral("View less")
                              : QStringLiteral("View more (%1 more)").arg(count - kCollapsedCount));
    // mid() returns the whole list when it holds fewer entries than asked for.
    QList<RUKOrderSessionModel> shown = showAll_ ? log : log.mid(0, kCollapsedCount);
    view_->setFixedHeight(logHeight(shown.size()));
    model_->setRecords(std::move(shown));
}

// The log itself has not changed, so the Select does not report anything and the redraw is called
// for directly.
void OrderSessionWidget::toggleShowAll() {
    showAll_ = !showAll_;
    render(log_.value());
}

// Validation comes before the question, so an empty comment shows its error and the dialog does
// not open.
void OrderSessionWidget::askToSave() {
    if (!form_.validateAndReveal()) {
        return;
    }
    confirm(this, QStringLiteral("Confirm Save"), QStringLiteral("Click confirm to save the comment"),
            [self = QPointer<OrderSessionWidget>(this)] {
                if (self) {
                    spawn(self->save());
                }
            });
}

QCoro::Task<> OrderSessionWidget::save() {
    QPointer<OrderSessionWidget> self(this);
    // Kept apart from self, so the overlay can be dismissed even if this widget goes during a
    // wait.
    QPointer<RootWindow> root = RootWindow::of(this);
    if (root) {
        root->loading().show(QStringLiteral("Saving\u2026"));
    }
    // The notifier lives as long as the app, so the reload is done even if the log has gone meanwhile.
    RukOrderView& orders = ProviderContainer::instance().read(rukOrderViewProvider);
    // A copy, because the held order can change during the waits. The comment and the reload then
    // both concern the order that was open when saving began.
    const RukOrderModel order = orders.order();
    const RukOrderModel answered =
        co_await orders.orderSessionLogInsert(commentParameters(order, comment_->toPlainText()));
    const qint64 status = answered.bresp.status;
    if (self && status == 1) {
        CCNotifiers(self).showSuccessMessage(QStringLiteral("Comment added"));
    } else if (self && status == 0) {
        CCNotifiers(self).showErrorMessage(answered.bresp.message);
    }
    // Runs whether or not the comment was accepted, and uses the notifier and the copied order,
    // neither of which needs this widget.
    co_await orders.loadOrder(idParameters(order));
    // A comment that was not saved stays in the field, so it can be sent again.
    if (self && status == 1) {
        // self is tested again above because the reload was another wait. Clearing the text also
        // brings the counter back to 0 through textChanged.
        self->comment_->clear();
        self->commentField_->reset();
    }
    if (root) {
        root->loading().dismiss();
    }
}

} // namespace qv
