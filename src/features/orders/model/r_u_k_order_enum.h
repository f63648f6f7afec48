#pragma once

// The codes the back end stores on orders, order lines and session-log rows, with the labels the screens
// show. Records keep the codes as integers; these turn them into names and labels.

#include <QList>
#include <QString>

#include <cstddef>
#include <span>

namespace qv {

namespace order_enum {

struct Entry {
    qint64 id;
    const char* name;  // the value's name, for the text form
    const char* label; // nullptr where the enumeration has no labels
};

// What every order enumeration shares. A value is its position in Self::entries(); a lookup scans the
// entries in position order and gives the first whose id matches.
template <typename Self> class Base {
public:
    qint64 id() const { return entry().id; }
    // "RukOrderStatusType.draft"; for diagnostics only.
    QString toString() const {
        return QLatin1String(Self::kTypeName) + QLatin1Char('.') + QLatin1String(entry().name);
    }
    static QList<Self> values() {
        QList<Self> out;
        for (std::size_t i = 0; i < Self::entries().size(); ++i) {
            out.append(Self(static_cast<typename Self::Value>(i)));
        }
        return out;
    }

protected:
    constexpr explicit Base(int position)
        : position_(position) {}
    const Entry& entry() const { return Self::entries()[static_cast<std::size_t>(position_)]; }
    QString labelText() const { return QString::fromUtf8(entry().label); }
    static Self find(qint64 id, Self fallback) {
        const auto all = Self::entries();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].id == id) {
                return Self(static_cast<typename Self::Value>(i));
            }
        }
        return fallback;
    }

    int position_;
};

} // namespace order_enum

// Declares the value/conversion boilerplate of one order enumeration; the values are listed in position order.
#define QV_ORDER_ENUM_BODY(Type)                                                                            \
public:                                                                                                     \
    static constexpr const char* kTypeName = #Type;                                                         \
    constexpr Type(Value value)                                                                             \
        : Base(value) {}                                                                                    \
    constexpr operator Value() const { return static_cast<Value>(position_); }                             \
    static std::span<const order_enum::Entry> entries();

// The order's `orderStatus`.
class RukOrderStatusType : public order_enum::Base<RukOrderStatusType> {
public:
    enum Value : int { draft, submitted, assigned, reassigned, processing, shipped, completed, returned, cancelled };
    QV_ORDER_ENUM_BODY(RukOrderStatusType)
    QString label() const { return labelText(); }
    static RukOrderStatusType fromId(qint64 id) { return find(id, draft); }
};

// The order's `fulfillmentStatus`.
class RukOrderFullFillmentStatusType : public order_enum::Base<RukOrderFullFillmentStatusType> {
public:
    enum Value : int { initial, assigned, started, ordercompleted, forshipping, completed, cancelled };
    QV_ORDER_ENUM_BODY(RukOrderFullFillmentStatusType)
    QString label() const { return labelText(); }
    static RukOrderFullFillmentStatusType fromID(qint64 id) { return find(id, initial); }
};

// The `sessionTypeID` of a session-log row; ids start at 1.
class RukOrderFullFillmentSessionType : public order_enum::Base<RukOrderFullFillmentSessionType> {
public:
    enum Value : int { orderCreated, statusChange, comments };
    QV_ORDER_ENUM_BODY(RukOrderFullFillmentSessionType)
    QString label() const { return labelText(); }
    static RukOrderFullFillmentSessionType fromID(qint64 id) { return find(id, statusChange); }
};

// The order's `shipMethodId`; a store's truck has the store's id.
class RukOrderShipMethodType : public order_enum::Base<RukOrderShipMethodType> {
public:
    enum Value : int { notassigned, stellmarkNVTruck, stellmarkKLOTruck, veltran, oskin, pickup };
    QV_ORDER_ENUM_BODY(RukOrderShipMethodType)
    QString label() const { return labelText(); }
    static RukOrderShipMethodType fromID(qint64 id) { return find(id, notassigned); }
};

// The order's `priority`.
class RukOrderPriorityType : public order_enum::Base<RukOrderPriorityType> {
public:
    enum Value : int { none, normal, rush, urgent };
    QV_ORDER_ENUM_BODY(RukOrderPriorityType)
    QString label() const { return labelText(); }
    static RukOrderPriorityType fromId(qint64 id) { return find(id, none); }
};

// The order's `customerTypeId`: store 1, customer 2. No labels and no lookup: the screens that offer the
// choice give their own texts and fallback.
class RukCustomerType : public order_enum::Base<RukCustomerType> {
public:
    enum Value : int { store, customer };
    QV_ORDER_ENUM_BODY(RukCustomerType)
};

#undef QV_ORDER_ENUM_BODY

} // namespace qv
