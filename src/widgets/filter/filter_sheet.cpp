/*
 * A sheet body is built from three callbacks, put into a draggable sheet, and awaited until that
 * sheet closes. The body holds no filter values: the caller's builder makes the section widgets,
 * and each change goes through a SetState, which runs the change and then has all sections built
 * anew. "Clear All" goes the same way and leaves the sheet open, while "Apply" calls back and then
 * closes it.
 */
#include "widgets/filter/filter_sheet.h"

#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/draggable_sheet.h"
#include "widgets/notices/modal_popup.h"
#include "widgets/theme/font_scale.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

namespace {

// The sections' column: as high as its sections are at the width it has. Chip rows give their
// smallest height as if one chip stood on each line; the sheet must not scroll through that.
class SectionList : public QWidget {
public:
    using QWidget::QWidget;
    // With no minimum height of its own, the column leaves the scroll area to go by the height its
    // layout needs at the real width.
    QSize minimumSizeHint() const override { return {QWidget::minimumSizeHint().width(), 0}; }
};

// The sheet's body: title row, the sections in a scrolling list, and "Apply".
class FilterSheetBody : public QWidget {
public:
    FilterSheetBody(std::function<void()> onApply,
                    std::function<void(const FilterSheet::SetState&)> onClearAll,
                    std::function<QList<QWidget*>(const FilterSheet::SetState&)> buildSections)
        : onApply_(std::move(onApply))
        , onClearAll_(std::move(onClearAll))
        , buildSections_(std::move(buildSections)) {
        setObjectName(QStringLiteral("filterSheet"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 12);
        column->setSpacing(0);

        header_ = new QWidget(this);
        header_->setObjectName(QStringLiteral("filterSheetHeader"));
        // The cursor for resizing fits because show() lets the sheet handle this row's mouse
        // events.
        header_->setCursor(Qt::SizeVerCursor);
        auto* titleRow = new QHBoxLayout(header_);
        titleRow->setContentsMargins(20, 0, 12, 8);
        auto* title = new QLabel(QStringLiteral("Filters & Sort"), header_);
        title->setObjectName(QStringLiteral("filterSheetTitle"));
        title->setTextFormat(Qt::PlainText);
        QFont font = scaledFont(title->font(), 1.3);
        font.setWeight(QFont::Bold);
        title->setFont(font);
        titleRow->addWidget(title, 1);
        auto* clearAll = new QPushButton(QStringLiteral("Clear All"), header_);
        clearAll->setObjectName(QStringLiteral("filterSheetClearAll"));
        clearAll->setFlat(true);
        connect(clearAll, &QPushButton::clicked, this, [this] {
            if (onClearAll_) {
                // The caller gets a SetState, not a plain call, so that it can reset its values
                // and have the sections show them.
                onClearAll_(setState());
            }
        });
        titleRow->addWidget(clearAll);
        column->addWidget(header_);
        auto* divider = new QFrame(this);
        divider->setFrameShape(QFrame::HLine);
        divider->setFrameShadow(QFrame::Plain);
        column->addWidget(divider);

        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("filterSheetList"));
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* list = new SectionList(scroll);
        sections_ = new QVBoxLayout(list);
        // The layout puts no size limits on the column, so the zero height from minimumSizeHint()
        // stays in force.
        sections_->setSizeConstraint(QLayout::SetNoConstraint);
        sections_->setContentsMargins(20, 16, 20, 16);
        sections_->setSpacing(0);
        // Takes up the spare height below the sections and stays last, as rebuild() inserts in
        // front of it.
        sections_->addStretch(1);
        scroll->setWidget(list);
        // Only the list stretches, so the title row and "Apply" stay in view however many sections
        // there are.
        column->addWidget(scroll, 1);

        auto* apply = new QPushButton(QStringLiteral("Apply"), this);
        apply->setObjectName(QStringLiteral("filterSheetApply"));
        apply->setDefault(true);
        apply->setMinimumHeight(44);
        connect(apply, &QPushButton::clicked, this, [this] {
            // The callback runs before the popup is told to finish, so the caller's filters are
            // applied while the sheet is still open.
            if (onApply_) {
                onApply_();
            }
            if (ModalPopup* popup = ModalPopup::of(this)) {
                popup->finish(std::nullopt);
            }
        });
        auto* bottom = new QHBoxLayout;
        bottom->setContentsMargins(20, 8, 20, 0);
        bottom->addWidget(apply);
        column->addLayout(bottom);
        // Comes last, since it fills sections_ and needs that layout to exist.
        rebuild();
    }

    QWidget* header() const { return header_; }

    FilterSheet::SetState setState() {
        // Sections may keep a SetState in their handlers, and a change may itself end the sheet.
        // The QPointer turns null when the body is deleted; the change then still runs, but
        // nothing is rebuilt. An empty change just rebuilds.
        QPointer<FilterSheetBody> self(this);
        return [self](const std::function<void()>& change) {
            if (change) {
                change();
            }
            if (self) {
                self->rebuild();
            }
        };
    }

private:
    // Replaces every section, not only the changed one. The builder must return new widgets on
    // each call, because those from the call before are about to be deleted.
    void rebuild() {
        // Later, not now: a chip in an old section may be the one whose click asked for this.
        for (QWidget* old : std::exchange(current_, {})) {
            sections_->removeWidget(old);
            old->hide();
            old->deleteLater();
        }
        if (!buildSections_) {
            return;
        }
        current_ = buildSections_(setState());
        for (qsizetype i = 0; i < current_.size(); ++i) {
            // Three sections take places 0, 1 and 2, and the stretch moves to 3. Insertion also
            // makes the column their parent, so they are deleted with it.
            sections_->insertWidget(static_cast<int>(i), current_[i]);
        }
    }

    std::function<void()> onApply_;
    std::function<void(const FilterSheet::SetState&)> onClearAll_;
    std::function<QList<QWidget*>(const FilterSheet::SetState&)> buildSections_;
    QWidget* header_ = nullptr;
    QVBoxLayout* sections_ = nullptr;
    QList<QWidget*> current_;
};

} // namespace

QCoro::Task<> FilterSheet::show(QWidget* context, std::function<void()> onApply,
                                std::function<void(const SetState&)> onClearAll,
                                std::function<QList<QWidget*>(const SetState&)> buildSections) {
    return show(context, {kInitialFraction, kMinFraction, kMaxFraction}, std::move(onApply),
                std::move(onClearAll), std::move(buildSections));
}

QCoro::Task<> FilterSheet::show(QWidget* context, Sizes sizes, std::function<void()> onApply,
                                std::function<void(const SetState&)> onClearAll,
                                std::function<QList<QWidget*>(const SetState&)> buildSections) {
    RootWindow* root = RootWindow::of(context);
    if (!root) {
        // With no root window the task ends at once and none of the callbacks is called.
        co_return;
    }
    // Made without a parent, and only after the check above, so an early return leaves no body
    // behind.
    auto* body = new FilterSheetBody(std::move(onApply), std::move(onClearAll), std::move(buildSections));
    // The task is kept and awaited further down: the title row has to be connected to the sheet
    // while it is open, not after it has closed.
    auto closed = root->dialogs().showDraggableSheet(
        {body, sizes.initial, sizes.min, sizes.max, QStringLiteral("filterSheet")});
    // The sheet's own handle resizes it; the title row under it is part of the header and does too.
    if (auto* sheet = qobject_cast<DraggableSheet*>(body->parentWidget())) {
        body->header()->installEventFilter(sheet);
    }
    // The context is not used beyond this point, so it may be deleted while the sheet is open.
    co_await std::move(closed);
}

} // namespace qv
