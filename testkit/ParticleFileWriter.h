#pragma once
// Writes particle-library files from their in-memory form, for tests, benchmarks and the
// sample data: the mirror of the kit's reader.

#include "host/particles/PyroData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace host
{

class PyroArchiveWriter
{
public:
    void U32(uint32_t v);
    void I32(int32_t v) { U32(uint32_t(v)); }
    void F32(float v);
    void U8(uint8_t v) { out_.push_back(v); }
    void U16(uint16_t v);
    void Bool(bool v) { U32(v ? 1 : 0); }
    void String(const std::string& s);
    void Bytes(const uint8_t* p, size_t n) { out_.insert(out_.end(), p, p + n); }

    std::vector<uint8_t>& Data() { return out_; }

private:
    std::vector<uint8_t> out_;
};

// Writes a file in the layout of file.version (0x24000 to 0x28000): fields that version has
// not are left out.
std::vector<uint8_t> PyroWriteFile(const PyroFileData& file);

} // namespace host
