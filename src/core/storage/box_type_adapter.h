#pragma once

#include "core/storage/box_reader.h"
#include "core/storage/box_value.h"
#include "core/storage/box_writer.h"

#include <any>
#include <concepts>
#include <typeindex>

namespace qv {

// Turns records of one type into bytes and back. Register one per record type with the store
// before opening a box that holds such records. Derive from BoxAdapter<T> rather than from this.
class BoxTypeAdapter {
public:
    virtual ~BoxTypeAdapter() = default;
    // Stored with each record; never reuse an id for another type, or old boxes read wrong.
    virtual int typeId() const = 0;
    virtual std::type_index recordType() const = 0;
    virtual void writeRecord(BoxWriter& writer, const std::any& record) const = 0;
    virtual BoxValue readRecord(BoxReader& reader) const = 0;
};

template <std::equality_comparable T> class BoxAdapter : public BoxTypeAdapter {
public:
    virtual void write(BoxWriter& writer, const T& record) const = 0;
    // Throws (BoxReadError, BoxTypeError) when the bytes do not hold a record.
    virtual T read(BoxReader& reader) const = 0;

    std::type_index recordType() const final { return typeid(T); }
    void writeRecord(BoxWriter& writer, const std::any& record) const final {
        write(writer, std::any_cast<const T&>(record));
    }
    BoxValue readRecord(BoxReader& reader) const final { return BoxValue::record<T>(read(reader)); }
};

} // namespace qv
