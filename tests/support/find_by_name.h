#pragma once

#include <QObject>
#include <QString>

namespace qv::test {

// The widget (or other object) of type T named `name` below `root`; null when `root` is null or
// holds none.
template <typename T> T* findByName(const QObject* root, const QString& name) {
    return root ? root->findChild<T*>(name) : nullptr;
}

} // namespace qv::test
