/*
 * Helpers shared by the data tests. Bytes builds little-endian binary data by chained calls, and
 * Narrow, Strings and Wide turn pool strings and arrays into std types that gtest can compare and
 * print.
 */
#pragma once

#include "core/ThrowsZero.h"

#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "core/PoolWString.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Little-endian byte builder for hand-made binary data files.
class Bytes
{
public:
    Bytes& Raw(const std::string& s)
    {
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& U8(uint32_t v)
    {
        data.push_back(uint8_t(v));
        return *this;
    }
    // Low byte first: U16(0x1234) appends 34 12, and U32 appends its low half before its high
    // half.
    Bytes& U16(uint32_t v) { return U8(v).U8(v >> 8); }
    Bytes& U32(uint32_t v) { return U16(v).U16(v >> 16); }
    Bytes& F32(float f)
    {
        uint32_t bits;
        // memcpy takes the float's bit pattern without a type-punning cast; the bits are then
        // stored like any U32.
        std::memcpy(&bits, &f, 4);
        return U32(bits);
    }
    // UTF-16LE units and the terminating 0 unit.
    Bytes& Wide(const std::u16string& s)
    {
        for (char16_t u : s)
            U16(u);
        return U16(0);
    }
    std::string Str() const { return std::string(data.begin(), data.end()); }

    std::vector<uint8_t> data;
};

inline std::string Narrow(const PoolString& s)
{
    // Bounded by Length, so the copy does not depend on a terminating NUL.
    return std::string(s.CStr(), size_t(s.Length()));
}

// The strings of a pool array, in order.
inline std::vector<std::string> Strings(const PoolArray<PoolString>& a)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < a.Count(); ++i)
        out.push_back(Narrow(a.At(i)));
    return out;
}

inline std::u16string Wide(const PoolWString& s)
{
    return std::u16string(s.CStr(), size_t(s.Length()));
}
