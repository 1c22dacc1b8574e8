#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// RFC 1321 message digest over a whole text in one call.
class Md5
{
public:
    Md5() { Reset(); }
    void Reset();
    void Update(const void* data, std::size_t size);
    void Finish();
    // 32 lower-case hexadecimal digits; empty until finished.
    std::string HexDigest() const;

private:
    void Transform(const std::uint8_t* block);

    bool m_Finished = false;
    std::uint8_t m_Block[64];
    std::uint64_t m_Bits = 0;
    std::uint32_t m_State[4];
    std::uint8_t m_Digest[16];
};

std::string md5(const char* text);
