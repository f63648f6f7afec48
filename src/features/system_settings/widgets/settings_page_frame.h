#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QLabel;
class QStackedLayout;
class QToolButton;

namespace qv {

struct SettingsCategory {
    QString title;
    QByteArray glyph; // shapes for strokedGlyph()
};

// A row under the categories that opens something else instead of a panel ("App Log").
struct SettingsLink {
    QString objectName;
    QString title;
    QByteArray glyph;
    std::function<void()> open;
};

// The two-pane frame of the settings pages: a top bar with a two-line title (the page's name over
// the selected category's), the category list in a column 260 wide and the selected category's
// panel beside it. Below 700 px it shows one pane: the list, or the panel with a back button of
// its own that returns to the list. Panels are made by `panelFor` whenever the category changes or
// rebuildPanel() is called; the frame owns them.
// A row of the category list: the icon in a rounded square and the title, highlighted and bold
// while checked.
class SettingsCategoryRow : public QAbstractButton {
    Q_OBJECT
public:
    SettingsCategoryRow(const QString& objectName, const QString& title, QByteArray glyph,
                        QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QByteArray glyph_;
};

class SettingsPageFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNarrowBelow = 700;
    static constexpr int kListWidth = 260;

    using PanelFactory = std::function<QWidget*(int category)>;

    SettingsPageFrame(const QString& title, QList<SettingsCategory> categories, QList<SettingsLink> links,
                      PanelFactory panelFor, QWidget* parent = nullptr);

    int selectedCategory() const { return selected_; }
    // Selects the category and, in the narrow layout, shows its panel.
    void selectCategory(int index);
    bool isNarrow() const { return narrow_; }
    bool isPanelShown() const { return panelShown_; }
    // Back to the category list in the narrow layout.
    void showList();
    QWidget* panel() const { return panel_; }
    void rebuildPanel();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildCategoryList(const QList<SettingsLink>& links);
    void updateLayout();
    void updateRows();

    QList<SettingsCategory> categories_;
    PanelFactory panelFor_;
    int selected_ = 0;
    bool narrow_ = false;
    bool panelShown_ = false;

    QToolButton* pageBack_;
    QToolButton* panelBack_;
    QLabel* title_;
    QLabel* subtitle_;
    QWidget* list_;
    QWidget* divider_;
    QWidget* panelArea_;
    QPointer<QWidget> panel_;
    QList<SettingsCategoryRow*> rows_;
};

} // namespace qv
