#include "features/system_settings/widgets/settings_page_frame.h"

#include "widgets/navigation/navigator.h"
#include "widgets/theme/follow_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

QToolButton* listRow(const QString& objectName, const QString& title, const QIcon& icon, QWidget* parent) {
    auto* row = new QToolButton(parent);
    row->setObjectName(objectName);
    row->setText(title);
    row->setIcon(icon);
    row->setIconSize(QSize(36, 36));
    row->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->setMinimumHeight(52);
    row->setAutoRaise(true);
    row->setCheckable(true);
    row->setCursor(Qt::PointingHandCursor);
    return row;
}

QToolButton* barButton(const QString& objectName, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(parent->style()->standardIcon(QStyle::SP_ArrowBack));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setToolTip(QStringLiteral("Back"));
    return button;
}

} // namespace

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
        if (Navigator* nav = Navigator::of(this)) {
            nav->maybePop();
        }
    });
    connect(panelBack_, &QToolButton::clicked, this, &SettingsPageFrame::showList);

    list_ = buildCategoryList(links);
    auto* divider = static_cast<QFrame*>(divider_);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedWidth(1);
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

    rebuildPanel();
    updateLayout();
}

QWidget* SettingsPageFrame::buildCategoryList(const QList<SettingsLink>& links) {
    auto* list = new QWidget(this);
    list->setObjectName(QStringLiteral("settingsCategoryList"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(2);
    for (int i = 0; i < categories_.size(); ++i) {
        QToolButton* row =
            listRow(QStringLiteral("category%1").arg(i), categories_[i].title, categories_[i].icon, list);
        connect(row, &QToolButton::clicked, this, [this, i] { selectCategory(i); });
        column->addWidget(row);
        rows_.append(row);
    }
    if (!links.isEmpty()) {
        auto* line = new QFrame(list);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        column->addWidget(line);
    }
    for (const SettingsLink& link : links) {
        QToolButton* row = listRow(link.objectName, link.title, link.icon, list);
        row->setCheckable(false);
        connect(row, &QToolButton::clicked, this, link.open);
        column->addWidget(row);
    }
    column->addStretch(1);
    return list;
}

void SettingsPageFrame::selectCategory(int index) {
    const bool changed = index != selected_;
    selected_ = index;
    if (narrow_) {
        panelShown_ = true;
    }
    if (changed) {
        rebuildPanel();
    }
    updateLayout();
}

void SettingsPageFrame::showList() {
    panelShown_ = false;
    updateLayout();
}

void SettingsPageFrame::rebuildPanel() {
    delete panel_;
    panel_ = panelFor_ ? panelFor_(selected_) : nullptr;
    if (!panel_) {
        panel_ = new QWidget; // any other category shows an empty panel
    }
    panelArea_->layout()->addWidget(panel_);
    updateRows();
}

void SettingsPageFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool narrow = event->size().width() < kNarrowBelow;
    if (narrow != narrow_) {
        narrow_ = narrow;
        updateLayout();
    }
}

void SettingsPageFrame::updateLayout() {
    const bool panelOnly = narrow_ && panelShown_;
    list_->setVisible(!narrow_ || !panelShown_);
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

void SettingsPageFrame::updateRows() {
    const bool known = selected_ >= 0 && selected_ < categories_.size();
    subtitle_->setText(known ? categories_[selected_].title : QString());
    for (int i = 0; i < rows_.size(); ++i) {
        rows_[i]->setChecked(i == selected_);
        QFont font = rows_[i]->font();
        font.setBold(i == selected_);
        rows_[i]->setFont(font);
    }
}

} // namespace qv
