/*
 * Lays out a settings page as a top bar over a category list and one panel, side by side when wide
 * and one at a time when narrow. A click on a category goes to selectCategory(), which makes a new
 * panel through the factory if needed and then has updateLayout() set what is visible. The state
 * behind this is selected_, narrow_ and panelShown_; checked rows, subtitle and back buttons are
 * derived from it, so code that changes one of the three must call updateLayout() afterwards.
 */
#include "features/system_settings/widgets/settings_page_frame.h"

#include "features/system_settings/widgets/settings_glyphs.h"
#include "widgets/elements/tinted_svg.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/follow_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

QToolButton* barButton(const QString& objectName, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIconSize(QSize(24, 24));
    // The arrow is a pixmap in the foreground colour of the bar, so it has to be made again for
    // another theme.
    followTheme(button, [button] {
        button->setIcon(QIcon(strokedGlyph(settings_glyph::back, 24, AppTheme::current().appBar.foreground,
                                           button->devicePixelRatioF())));
    });
    button->setAutoRaise(true);
    button->setToolTip(QStringLiteral("Back"));
    return button;
}

} // namespace

SettingsCategoryRow::SettingsCategoryRow(const QString& objectName, const QString& title, QByteArray glyph,
                                         QWidget* parent)
    : QAbstractButton(parent)
    , glyph_(std::move(glyph)) {
    setObjectName(objectName);
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Makes Qt repaint the row when the pointer enters or leaves, which the underMouse() test in
    // paintEvent() relies on.
    setAttribute(Qt::WA_Hover);
}

QSize SettingsCategoryRow::sizeHint() const {
    // The width is only a wish, as the horizontal policy is Expanding; the height of 52 is binding
    // through the Fixed policy.
    return {200, 52};
}

void SettingsCategoryRow::paintEvent(QPaintEvent*) {
    const AppTheme& theme = AppTheme::current();
    const bool on = isChecked();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The checked state decides the shade first, so hover or focus changes nothing on a checked
    // row.
    if (on || underMouse() || hasFocus()) {
        QColor shade = on ? theme.colors.primary : theme.colors.onSurface;
        shade.setAlpha(on ? 30 : 14);
        painter.setBrush(shade);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
    // Centred in height: in a row 52 high the square starts at y = (52 - 36) / 2 = 8, the same as
    // its left margin.
    const QRectF square(8, (height() - 36) / 2.0, 36, 36);
    QColor squareColor = on ? theme.colors.primary : theme.colors.surfaceContainerHighest;
    if (on) {
        squareColor.setAlpha(40);
    }
    painter.setBrush(squareColor);
    painter.drawRoundedRect(square, 8, 8);
    const QColor ink = on ? theme.colors.primary : theme.colors.onSurfaceVariant;
    const QPixmap icon = strokedGlyph(glyph_, 20, ink, devicePixelRatioF());
    // Half of the icon's 20 units is taken from the centre: with the centre at (26, 26) the icon
    // starts at (16, 16).
    painter.drawPixmap(QPointF(square.center().x() - 10, square.center().y() - 10), icon);
    QFont font = this->font();
    font.setPixelSize(14);
    font.setBold(on);
    painter.setFont(font);
    painter.setPen(on ? theme.colors.primary : theme.colors.onSurface);
    // The right side of a QRectF is x plus width, here 8 + 36 = 44, so the text starts at 56 and
    // stops 8 before the row's end.
    const QRect textRect = rect().adjusted(int(square.right()) + 12, 0, -8, 0);
    // Without the mnemonic flag drawText() shows an "&" in the title as it stands.
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(text(), Qt::ElideRight, textRect.width()));
}

SettingsPageFrame::SettingsPageFrame(const QString& title, QList<SettingsCategory> categories,
                                     QList<SettingsLink> links, PanelFactory panelFor, QWidget* parent)
    : QWidget(parent)
    , categories_(std::move(categories))
    , panelFor_(std::move(panelFor))
    , pageBack_(barButton(QStringLiteral("pageBackButton"), this))
    , panelBack_(barButton(QStringLiteral("panelBackButton"), this))
    , title_(new QLabel(title, this))
    , subtitle_(new QLabel(this))
    , list_(nullptr)
    , divider_(new QFrame(this))
    , panelArea_(new QWidget(this)) {
    setObjectName(QStringLiteral("settingsPageFrame"));
    title_->setObjectName(QStringLiteral("settingsTitle"));
    subtitle_->setObjectName(QStringLiteral("settingsSubtitle"));
    QFont small = title_->font();
    small.setPixelSize(15);
    title_->setFont(small);
    QFont large = subtitle_->font();
    large.setPixelSize(19);
    large.setBold(true);
    subtitle_->setFont(large);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("settingsTopBar"));
    bar->setFixedHeight(64);
    bar->setAutoFillBackground(true);
    followThemeColor(bar, QPalette::Window, [](const AppTheme& theme) { return theme.appBar.background; });
    // Labels paint their text with WindowText and tool buttons with ButtonText, so setting both
    // roles lets one loop serve the two kinds.
    for (QWidget* w : {static_cast<QWidget*>(title_), static_cast<QWidget*>(subtitle_),
                       static_cast<QWidget*>(pageBack_), static_cast<QWidget*>(panelBack_)}) {
        followThemeColor(w, QPalette::WindowText,
                         [](const AppTheme& theme) { return theme.appBar.foreground; });
        followThemeColor(w, QPalette::ButtonText,
                         [](const AppTheme& theme) { return theme.appBar.foreground; });
    }
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(title_);
    titles->addWidget(subtitle_);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 4, 12, 4);
    barRow->addWidget(pageBack_);
    barRow->addWidget(panelBack_);
    barRow->addLayout(titles, 1);
    connect(pageBack_, &QToolButton::clicked, this, [this] {
        // The navigator is looked up at the click, not at construction, when the frame may not be
        // in its final parent yet. Without one the click does nothing.
        if (Navigator* nav = Navigator::of(this)) {
            nav->maybePop();
        }
    });
    connect(panelBack_, &QToolButton::clicked, this, &SettingsPageFrame::showList);

    // Reads categories_ and fills rows_, so it must come before the first rebuildPanel(), whose
    // updateRows() goes through rows_.
    list_ = buildCategoryList(links);
    auto* divider = static_cast<QFrame*>(divider_);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedWidth(1);
    followThemeColor(divider, QPalette::WindowText, [](const AppTheme& theme) { return theme.divider.color; });
    panelArea_->setObjectName(QStringLiteral("settingsPanelArea"));
    auto* panelLayout = new QVBoxLayout(panelArea_);
    panelLayout->setContentsMargins(0, 0, 0, 0);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(list_);
    body->addWidget(divider_);
    body->addWidget(panelArea_, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addLayout(body, 1);

    // The first panel is made here, before any click. updateLayout() comes second and sets the
    // visibility of list, panel and back buttons.
    rebuildPanel();
    updateLayout();
}

// Makes one checkable row per category, in order, so that the index in rows_ equals the index in
// categories_. Link rows follow below a line; they are neither checkable nor kept in rows_, so
// they never look selected.
QWidget* SettingsPageFrame::buildCategoryList(const QList<SettingsLink>& links) {
    auto* list = new QWidget(this);
    list->setObjectName(QStringLiteral("settingsCategoryList"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(2);
    for (int i = 0; i < categories_.size(); ++i) {
        auto* row = new SettingsCategoryRow(QStringLiteral("category%1").arg(i), categories_[i].title,
                                            categories_[i].glyph, list);
        row->setCheckable(true);
        // A click on a checkable button toggles it first, so clicking the selected row unchecks
        // it. selectCategory() ends in updateRows(), which checks it again.
        connect(row, &QAbstractButton::clicked, this, [this, i] { selectCategory(i); });
        column->addWidget(row);
        rows_.append(row);
    }
    if (!links.isEmpty()) {
        auto* line = new QFrame(list);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        followThemeColor(line, QPalette::WindowText, [](const AppTheme& theme) { return theme.divider.color; });
        column->addWidget(line);
    }
    for (const SettingsLink& link : links) {
        auto* row = new SettingsCategoryRow(link.objectName, link.title, link.glyph, list);
        connect(row, &QAbstractButton::clicked, this, link.open);
        column->addWidget(row);
    }
    column->addStretch(1);
    return list;
}

// A panel shown again after the list is made afresh: it keeps nothing while out of sight.
void SettingsPageFrame::selectCategory(int index) {
    // In the wide layout a click on the selected category keeps its panel and what was entered
    // there. In the narrow one, coming from the list, the same click makes a new panel.
    const bool again = index != selected_ || (narrow_ && !panelShown_);
    selected_ = index;
    if (narrow_) {
        // Set only when narrow. A category chosen in the wide layout leaves the flag alone, so if
        // it is false, narrowing the window later shows the list and not the panel.
        panelShown_ = true;
    }
    if (again) {
        rebuildPanel();
    }
    updateLayout();
}

// Hides the panel without deleting it and keeps selected_, so widening the window now brings the
// same panel back. It is replaced at the next choice in the narrow list.
void SettingsPageFrame::showList() {
    panelShown_ = false;
    updateLayout();
}

void SettingsPageFrame::rebuildPanel() {
    // The old panel goes before the factory runs, so the two are not alive together here. Its
    // destruction also takes it out of the layout, and deleting a null pointer on the first call
    // does nothing.
    delete panel_;
    panel_ = panelFor_ ? panelFor_(selected_) : nullptr;
    if (!panel_) {
        panel_ = new QWidget; // any other category shows an empty panel
    }
    // Adding to the layout makes panelArea_ the parent, which then owns the widget the factory
    // returned.
    panelArea_->layout()->addWidget(panel_);
    updateRows();
}

void SettingsPageFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A width of exactly kNarrowBelow still counts as wide. The layout is redone only when this
    // answer changes, not at each step of a resize.
    const bool narrow = event->size().width() < kNarrowBelow;
    if (narrow != narrow_) {
        narrow_ = narrow;
        updateLayout();
    }
}

// Gives one of three pictures: wide shows list, divider and panel; narrow shows the list alone, or
// the panel alone with panelShown_. The panel's back button takes the place of the page's only in
// the last case, so exactly one of them is offered.
void SettingsPageFrame::updateLayout() {
    const bool panelOnly = narrow_ && panelShown_;
    list_->setVisible(!narrow_ || !panelShown_);
    // setFixedWidth() sets both minimum and maximum, so both are released here; otherwise the list
    // would stay kListWidth wide in a narrow window.
    if (narrow_) {
        list_->setMinimumWidth(0);
        list_->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        list_->setFixedWidth(kListWidth);
    }
    divider_->setVisible(!narrow_);
    panelArea_->setVisible(!narrow_ || panelShown_);
    panelBack_->setVisible(panelOnly);
    pageBack_->setVisible(!panelOnly);
    updateRows();
}

// Brings subtitle and check marks in line with selected_. setChecked() does not emit clicked(), so
// this cannot lead back into selectCategory(). An index outside the categories, as with an empty
// list, gives an empty subtitle.
void SettingsPageFrame::updateRows() {
    const bool known = selected_ >= 0 && selected_ < categories_.size();
    subtitle_->setText(known ? categories_[selected_].title : QString());
    for (int i = 0; i < rows_.size(); ++i) {
        rows_[i]->setChecked(i == selected_);
    }
}

} // namespace qv
