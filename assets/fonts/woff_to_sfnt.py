#!/usr/bin/env python3
"""Unwraps WOFF 1.0 files into the plain font (SFNT) they contain: each table inflated where it was
compressed, the tables otherwise byte for byte as they were. Usage: woff_to_sfnt.py IN.woff OUT.ttf"""
import struct
import sys
import zlib


def unwrap(woff: bytes) -> bytes:
    signature, flavor, _length, num_tables = struct.unpack_from(">4sIIH", woff, 0)
    if signature != b"wOFF":
        raise ValueError("not a WOFF file")
    entries = []
    for i in range(num_tables):
        tag, offset, comp_length, orig_length, checksum = struct.unpack_from(">4sIIII", woff, 44 + 20 * i)
        data = woff[offset:offset + comp_length]
        if comp_length < orig_length:
            data = zlib.decompress(data)
        if len(data) != orig_length:
            raise ValueError(f"table {tag!r}: {len(data)} bytes, {orig_length} expected")
        entries.append((tag, checksum, data))
    entries.sort(key=lambda e: e[0])
    power = 1
    while power * 2 <= num_tables:
        power *= 2
    search_range = power * 16
    header = struct.pack(">IHHHH", flavor, num_tables, search_range, power.bit_length() - 1,
                         num_tables * 16 - search_range)
    offset = len(header) + 16 * num_tables
    records, tables = b"", b""
    for tag, checksum, data in entries:
        records += struct.pack(">4sIII", tag, checksum, offset + len(tables), len(data))
        tables += data + b"\0" * (-len(data) % 4)
    return header + records + tables


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as src:
        font = unwrap(src.read())
    with open(sys.argv[2], "wb") as out:
        out.write(font)
