#pragma once

#include <QFrame>
#include <functional>

namespace qv {

// One active filter under the toolbar: its label and a close icon that removes it.
class ActiveFilterChip : public QFrame {
    Q_OBJECT
public:
    ActiveFilterChip(const QString& label, std::function<void()> onDeleted, QWidget* parent = nullptr);
};

} // namespace qv
