#pragma once

#include "core/storage/box_type_adapter.h"
#include "core/storage/box_value.h"

#include <QString>

namespace qv {

// One cached row of the signed-in profile's menu rights (box type id 1). The seven right flags
// are kept as they were received (a boolean or a number, null when missing); grants() decides.
// `delete` and `return` are C++ keywords, hence the trailing underscores.
struct HiveUserMenuAccess {
    QString profileCode;
    QString menuCode;
    QString menuCategCode;
    BoxValue view;
    BoxValue create;
    BoxValue edit;
    BoxValue delete_;
    BoxValue approve;
    BoxValue cancel;
    BoxValue return_;

    // A right is granted by the boolean true or the number 1; anything else denies it.
    static bool grants(const BoxValue& flag);

    bool operator==(const HiveUserMenuAccess&) const = default;
};

// Writes the field count (10), then for fields 0..9 the field number and the value. Reading takes
// the pairs in any order and skips unknown field numbers.
class HiveUserMenuAccessAdapter : public BoxAdapter<HiveUserMenuAccess> {
public:
    static constexpr int kTypeId = 1;
    int typeId() const override { return kTypeId; }
    void write(BoxWriter& writer, const HiveUserMenuAccess& record) const override;
    HiveUserMenuAccess read(BoxReader& reader) const override;
};

} // namespace qv
