#pragma once

#include <QObject>

namespace qv {

// The signal half of every notifier. Templates cannot declare signals, so Notifier<State> and
// AsyncNotifier<T> sit on this base and watchers connect to its changed().
class NotifierBase : public QObject {
    Q_OBJECT
public:
    ~NotifierBase() override = default;

signals:
    void changed();

protected:
    explicit NotifierBase(QObject* parent = nullptr)
        : QObject(parent) {}
};

} // namespace qv
