/*
 * Bounds-checked little-endian reads from memory. Every read calls Require first; on a shortfall,
 * Require moves to the end and throws with the wanted and remaining counts.
 */
#include "host/particles/PyroArchive.h"

#include "host/particles/PyroErrors.h"

#include <bit>
#include <cstring>

namespace host
{

void PyroArchiveReader::Require(uint64_t n)
{
    if (n > Remaining())
    {
        size_t got = Remaining();
        // Moving to the end makes every later read fail too.
        pos_ = size_;
        throw PyroArchiveException("Archive serialization error: Cannot read " + std::to_string(n) +
                                   " bytes, " + std::to_string(got) + " readed");
    }
}

uint32_t PyroArchiveReader::U32()
{
    Require(4);
    const uint8_t* p = data_ + pos_;
    pos_ += 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

float PyroArchiveReader::F32()
{
    return std::bit_cast<float>(U32());
}

uint8_t PyroArchiveReader::U8()
{
    Require(1);
    return data_[pos_++];
}

uint16_t PyroArchiveReader::U16()
{
    Require(2);
    const uint8_t* p = data_ + pos_;
    pos_ += 2;
    return uint16_t(p[0] | p[1] << 8);
}

std::string PyroArchiveReader::String()
{
    // One length byte; 255 escapes to a 16-bit length, and 0xFFFE or more escapes again to 32
    // bits. For example, FF 10 00 gives 16.
    size_t len = U8();
    if (len == 255)
    {
        len = U16();
        if (len >= 0xFFFE)
            len = U32();
    }
    Require(len);
    std::string s(reinterpret_cast<const char*>(data_ + pos_), len);
    pos_ += len;
    return s;
}

void PyroArchiveReader::Bytes(uint8_t* out, size_t n)
{
    Require(n);
    if (n)
        std::memcpy(out, data_ + pos_, n);
    pos_ += n;
}

size_t PyroArchiveReader::Count(size_t minBytes)
{
    uint32_t n = U32();
    // Report the shortfall as the read it would have become.
    Require(uint64_t(n) * minBytes);
    return n;
}


} // namespace host
