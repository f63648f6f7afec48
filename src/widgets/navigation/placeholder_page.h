#pragma once

#include <QWidget>

namespace qv {

// An empty page that shows its own name, for routes whose screen is not built yet.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString& name, QWidget* parent = nullptr);
    QString name() const { return name_; }

private:
    QString name_;
};

} // namespace qv
