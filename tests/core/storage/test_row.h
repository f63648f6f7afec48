#pragma once

#include "core/storage/box_type_adapter.h"

#include <QString>

namespace qv::test {

// A record laid out like the cached rows: a count byte, then field number and tagged value pairs.
struct TestRow {
    QString code;
    BoxValue flag; // a bool or a number, as received
    qint64 count = 0;
    friend bool operator==(const TestRow&, const TestRow&) = default;
};

class TestRowAdapter : public BoxAdapter<TestRow> {
public:
    static constexpr int kTypeId = 7;
    int typeId() const override { return kTypeId; }

    void write(BoxWriter& writer, const TestRow& row) const override {
        writer.writeByte(3);
        writer.writeByte(0);
        writer.writeValue(row.code);
        writer.writeByte(1);
        writer.writeValue(row.flag);
        writer.writeByte(2);
        writer.writeValue(row.count);
    }

    TestRow read(BoxReader& reader) const override {
        TestRow row;
        const int fields = reader.readByte();
        for (int i = 0; i < fields; ++i) {
            const int field = reader.readByte();
            const BoxValue value = reader.readValue();
            switch (field) {
            case 0:
                row.code = value.toText();
                break;
            case 1:
                row.flag = value;
                break;
            case 2:
                row.count = value.toInt();
                break;
            default:
                break;
            }
        }
        return row;
    }
};

} // namespace qv::test
