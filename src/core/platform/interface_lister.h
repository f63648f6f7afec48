#pragma once

#include "core/deviceinfo/device_info.h"

#include <QList>
#include <memory>

namespace qv {

// The machine's network interfaces with their addresses, in the system's order.
class InterfaceLister {
public:
    virtual ~InterfaceLister() = default;
    virtual QList<deviceinfo::InterfaceAddresses> interfaces() = 0;

    static InterfaceLister& instance();
    // Tests replace it; nullptr restores the real one.
    static void setInstanceForTesting(std::shared_ptr<InterfaceLister> lister);
};

class SystemInterfaceLister : public InterfaceLister {
public:
    QList<deviceinfo::InterfaceAddresses> interfaces() override;
};

class FakeInterfaceLister : public InterfaceLister {
public:
    QList<deviceinfo::InterfaceAddresses> listed;
    QList<deviceinfo::InterfaceAddresses> interfaces() override { return listed; }
};

} // namespace qv
