/*
 * Computes the MD5 digest of a byte stream. Update copies input into a 64-byte block and runs
 * Transform each time the block fills, and m_Bits counts all input so far. Finish pads the data,
 * appends the bit count and writes the digest bytes from the state. HexDigest then turns the
 * digest into 32 lowercase hex characters. The calls go in the order Reset, any number of Update
 * calls, Finish, then HexDigest, which gives an empty string before Finish.
 */
#include "engine/files/Md5.h"

#include <cstring>

namespace
{
const std::uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

const int kShifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                         5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                         4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                         6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

std::uint32_t rotl(std::uint32_t x, int c)
{
    // Left rotation; every shift in kShifts is between 4 and 23.
    return (x << c) | (x >> (32 - c));
}
} // namespace

void Md5::Reset()
{
    m_Finished = false;
    m_Bits = 0;
    m_State[0] = 0x67452301;
    m_State[1] = 0xefcdab89;
    m_State[2] = 0x98badcfe;
    m_State[3] = 0x10325476;
    std::memset(m_Block, 0, sizeof m_Block);
    std::memset(m_Digest, 0, sizeof m_Digest);
}

void Md5::Transform(const std::uint8_t* block)
{
    std::uint32_t m[16];
    // Each 4-byte group is read little-endian into one message word.
    for (int i = 0; i < 16; ++i)
        m[i] = std::uint32_t(block[i * 4]) | std::uint32_t(block[i * 4 + 1]) << 8 |
               std::uint32_t(block[i * 4 + 2]) << 16 | std::uint32_t(block[i * 4 + 3]) << 24;
    std::uint32_t a = m_State[0], b = m_State[1], c = m_State[2], d = m_State[3];
    for (int i = 0; i < 64; ++i)
    {
        std::uint32_t f;
        int g;
        // Rounds of 16 steps each: steps 0–15 read words in order, while the later rounds pick
        // words by (5i+1), (3i+5) and 7i modulo 16.
        if (i < 16)
            f = (b & c) | (~b & d), g = i;
        else if (i < 32)
            f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
        else if (i < 48)
            f = b ^ c ^ d, g = (3 * i + 5) % 16;
        else
            f = c ^ (b | ~d), g = (7 * i) % 16;
        std::uint32_t t = d;
        d = c;
        c = b;
        b = b + rotl(a + f + kSines[i] + m[g], kShifts[i]);
        a = t;
    }
    // The block's result is added to the running state, so blocks are chained in input order.
    m_State[0] += a;
    m_State[1] += b;
    m_State[2] += c;
    m_State[3] += d;
}

void Md5::Update(const void* data, std::size_t size)
{
    const std::uint8_t* p = static_cast<const std::uint8_t*>(data);
    // The fill level of the block comes from the bit count before this input is added. 100 bytes
    // already hashed gives 100 % 64 = 36 bytes waiting.
    std::size_t used = std::size_t(m_Bits / 8 % 64);
    m_Bits += std::uint64_t(size) * 8;
    while (size)
    {
        std::size_t take = 64 - used < size ? 64 - used : size;
        std::memcpy(m_Block + used, p, take);
        used += take;
        p += take;
        size -= take;
        if (used == 64)
        {
            Transform(m_Block);
            used = 0;
        }
    }
}

void Md5::Finish()
{
    // The count is captured before padding, because Update adds the padding to m_Bits as well.
    std::uint64_t bits = m_Bits;
    std::uint8_t pad[72] = {0x80};
    std::size_t used = std::size_t(bits / 8 % 64);
    // Padding always brings the length to 56 mod 64. With 10 bytes waiting, 46 pad bytes are
    // added; with 60 bytes waiting, 60 are added to reach 120. The 8-byte count then completes the
    // last block.
    std::size_t padLen = used < 56 ? 56 - used : 120 - used;
    Update(pad, padLen);
    std::uint8_t len[8];
    // The original bit count is stored little-endian in the final 8 bytes.
    for (int i = 0; i < 8; ++i)
        len[i] = std::uint8_t(bits >> (8 * i));
    Update(len, 8);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            m_Digest[i * 4 + k] = std::uint8_t(m_State[i] >> (8 * k));
    m_Finished = true;
}

std::string Md5::HexDigest() const
{
    if (!m_Finished)
        return std::string();
    static const char kHex[] = "0123456789abcdef";
    std::string s;
    for (std::uint8_t b : m_Digest)
    {
        s.push_back(kHex[b >> 4]);
        s.push_back(kHex[b & 15]);
    }
    return s;
}

std::string md5(const char* text)
{
    Md5 m;
    // A null text is hashed as zero bytes of input.
    m.Update(text, text ? std::strlen(text) : 0);
    m.Finish();
    return m.HexDigest();
}
