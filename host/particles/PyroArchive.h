#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host
{

// Little-endian reading of a particle-library file held in memory. Every read that would
// pass the end throws PyroArchiveException with the archive text.
class PyroArchiveReader
{
public:
    PyroArchiveReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint32_t U32();
    int32_t I32() { return int32_t(U32()); }
    float F32();
    uint8_t U8();
    uint16_t U16();
    bool Bool() { return U32() != 0; }
    std::string String();
    void Bytes(uint8_t* out, size_t n);

    // A count of records of at least minBytes each: checked against what remains, so that
    // no allocation is made for data the file cannot hold.
    size_t Count(size_t minBytes);

    // Throws the archive text unless n more bytes are there.
    void Require(uint64_t n);

    size_t Position() const { return pos_; }
    size_t Remaining() const { return size_ - pos_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};


} // namespace host
