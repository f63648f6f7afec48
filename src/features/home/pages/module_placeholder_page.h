#pragma once

#include <QWidget>

namespace qv {

// The page of a module that is not built yet: its title in the sub-page bar over an empty body.
class ModulePlaceholderPage : public QWidget {
    Q_OBJECT
public:
    ModulePlaceholderPage(const QString& kind, const QString& title, QWidget* parent = nullptr);

    QString kind() const { return kind_; }
    QString title() const { return title_; }

private:
    QString kind_;
    QString title_;
};

} // namespace qv
