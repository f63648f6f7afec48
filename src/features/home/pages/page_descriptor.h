#pragma once

#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

namespace qv {

// What the home shell keeps of a page: its kind (the identity the shell compares: at most one page
// of a kind in its list), the arguments the page is made with and, optionally, its own factory. The
// shell builds a widget from it only when the page is shown.
class PageDescriptor {
public:
    using Factory = std::function<std::unique_ptr<QWidget>(const PageDescriptor&)>;

    PageDescriptor() = default;
    explicit PageDescriptor(QString kind, QVariantMap arguments = {}, Factory factory = {});

    const QString& kind() const { return kind_; }
    const QVariantMap& arguments() const { return arguments_; }
    QVariant argument(const QString& key) const { return arguments_.value(key); }
    bool isNull() const { return kind_.isEmpty(); }
    bool isSameKind(const PageDescriptor& other) const { return kind_ == other.kind_; }
    // The same kind with the same arguments, neither with a factory of its own (which may hold a record).
    bool isSameAs(const PageDescriptor& other) const {
        return isSameKind(other) && arguments_ == other.arguments_ && !factory_ && !other.factory_;
    }

    // A new widget without a parent: the descriptor's own factory, else the one registered for its
    // kind, else an empty page with the kind's title.
    std::unique_ptr<QWidget> build() const;

private:
    QString kind_;
    QVariantMap arguments_;
    Factory factory_;
};

} // namespace qv
