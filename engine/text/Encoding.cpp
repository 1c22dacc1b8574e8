/*
 * Converts text between UTF-8, UTF-16 and code page 1251, and parses decimal numbers from narrow
 * text. Two workers, decodeUtf8 and encodeUtf8, build std::string results. copyOut then moves each
 * result into a terminated memAlloc buffer that the public str* converters hand to the caller, and
 * the converters always report success. The 1251 path goes through UTF-16 and then to UTF-8.
 * strToInt and strToFloat share numberStart for leading blanks and the sign.
 */
#include "engine/text/Encoding.h"

#include "engine/app/MemAlloc.h"

#include <cstring>
#include <string>

namespace
{
// Written once for each byte run the UTF-8 decoder cannot use, and for each lone surrogate the
// encoder meets.
const char16_t kReplacement = 0xFFFD;

// Code page 1251, bytes 0x80 to 0xFF. 0x98 has no character in the code page.
const char16_t kCp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// Copies the units plus a 0 terminator into a fresh memAlloc buffer of size + 1 units, so an empty
// string gives a buffer holding only the terminator. The caller owns the buffer and frees it with
// memFree.
template <class T> T* copyOut(const std::basic_string<T>& s)
{
    T* p = static_cast<T*>(memAlloc((s.size() + 1) * sizeof(T)));
    std::memcpy(p, s.data(), s.size() * sizeof(T));
    p[s.size()] = 0;
    return p;
}

void putCodePoint(std::u16string& out, char32_t cp)
{
    // Code points from 0x10000 become a surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving
    // high unit 0xD800 + 0x3D = 0xD83D and low unit 0xDC00 + 0x200 = 0xDE00.
    if (cp >= 0x10000)
    {
        cp -= 0x10000;
        out.push_back(char16_t(0xD800 + (cp >> 10)));
        out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    }
    else
        out.push_back(char16_t(cp));
}

// Strict decoding: overlong forms, surrogates and values above U+10FFFF give one U+FFFD per maximal
// invalid subpart, as the platform's converter does.
std::u16string decodeUtf8(const unsigned char* s, std::size_t n)
{
    std::u16string out;
    // Each input byte yields at most one unit, because a four-byte sequence produces only two
    // units.
    out.reserve(n);
    std::size_t i = 0;
    while (i < n)
    {
        unsigned char b = s[i];
        if (b < 0x80)
        {
            out.push_back(b);
            ++i;
            continue;
        }
        int need;
        char32_t cp;
        // lo and hi bound only the first continuation byte. Tightening them for E0, ED, F0 and F4
        // rejects overlong forms, surrogates and values above U+10FFFF at that byte.
        unsigned char lo = 0x80, hi = 0xBF;
        // C0 and C1 could only start overlong two-byte forms, so they fall to the else branch
        // along with F5 to FF and stray continuation bytes.
        if (b >= 0xC2 && b <= 0xDF)
            need = 1, cp = b & 0x1F;
        else if (b >= 0xE0 && b <= 0xEF)
        {
            need = 2, cp = b & 0x0F;
            if (b == 0xE0)
                lo = 0xA0;
            else if (b == 0xED)
                hi = 0x9F;
        }
        else if (b >= 0xF0 && b <= 0xF4)
        {
            need = 3, cp = b & 0x07;
            if (b == 0xF0)
                lo = 0x90;
            else if (b == 0xF4)
                hi = 0x8F;
        }
        else
        {
            // A byte that cannot start a sequence gets its own replacement and consumes only
            // itself.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int got = 0;
        while (got < need && j < n)
        {
            unsigned char c = s[j];
            // Example: for E0 80, the 80 is below lo (A0), so the loop stops with got at 0.
            unsigned char l = got == 0 ? lo : 0x80, h = got == 0 ? hi : 0xBF;
            if (c < l || c > h)
                break;
            cp = (cp << 6) | (c & 0x3F);
            ++j;
            ++got;
        }
        // A short or broken sequence gives one replacement covering the lead byte and the
        // continuation bytes accepted so far. i = j then resumes at the byte that broke the
        // sequence, so that byte is decoded on its own: E2 82 41 gives U+FFFD and then 'A'.
        if (got == need)
            putCodePoint(out, cp);
        else
            out.push_back(kReplacement);
        i = j;
    }
    return out;
}

std::string encodeUtf8(const char16_t* s, std::size_t n)
{
    std::string out;
    // Three bytes per unit is the most needed: a BMP unit takes up to 3, and a surrogate pair
    // gives 4 bytes from 2 units.
    out.reserve(n * 3);
    for (std::size_t i = 0; i < n; ++i)
    {
        char32_t cp = s[i];
        // A high surrogate joins the low surrogate after it into one code point: D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)
        {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        else if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = kReplacement; // a lone surrogate
        // UTF-8 lengths: 1 byte below 0x80, 2 below 0x800, 3 below 0x10000, else 4.
        if (cp < 0x80)
            out.push_back(char(cp));
        else if (cp < 0x800)
        {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
        else if (cp < 0x10000)
        {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
        else
        {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}
} // namespace

// A null text gives 0.
int strWideLen(const char16_t* text)
{
    int n = 0;
    if (text)
        while (text[n])
            ++n;
    return n;
}

bool strIsAscii(const char* text)
{
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) & 0x80)
            return false;
    return true;
}

// Checks only the lead-byte pattern and that each following byte has the form 10xxxxxx. Unlike
// decodeUtf8, it does not reject overlong forms or surrogates; a len of 0 or less gives true.
bool strIsUtf8(const char* buf, int len)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(buf);
    while (len > 0)
    {
        unsigned char b = *p;
        int n;
        if (b < 0x80)
            n = 1;
        else if ((b & 0xE0) == 0xC0)
            n = 2;
        else if ((b & 0xF0) == 0xE0)
            n = 3;
        else if ((b & 0xF8) == 0xF0)
            n = 4;
        else if (b == 0xF8 || b == 0xF9)
            n = 5;
        else
            return false;
        if (n > len)
            return false;
        for (int k = 1; k < n; ++k)
            if ((p[k] & 0xC0) != 0x80)
                return false;
        p += n;
        len -= n;
    }
    return true;
}

// A null text yields a buffer holding only the terminator.
bool strWideToUtf8(char** out, const char16_t* text)
{
    *out = copyOut(encodeUtf8(text, text ? std::size_t(strWideLen(text)) : 0));
    return true;
}

bool strWideToUtf8(char** out, const char16_t* buf, int lenBytes)
{
    // lenBytes counts bytes, so the halving drops an odd trailing byte, and a value of zero or
    // less gives an empty result.
    std::size_t units = lenBytes > 0 ? std::size_t(lenBytes) / 2 : 0;
    *out = copyOut(encodeUtf8(buf, units));
    return true;
}

bool strUtf8ToWide(char16_t** out, const char* text)
{
    *out = copyOut(decodeUtf8(reinterpret_cast<const unsigned char*>(text), text ? std::strlen(text) : 0));
    return true;
}

bool strUtf8ToWide(char16_t** out, const char* buf, int len)
{
    *out = copyOut(decodeUtf8(reinterpret_cast<const unsigned char*>(buf), len > 0 ? std::size_t(len) : 0));
    return true;
}

// Bytes below 0x80 map to themselves, and each higher byte indexes the table at b - 0x80. A len of
// 0 or less gives an empty buffer.
bool strCp1251ToWide(char16_t** out, const char* buf, int len)
{
    std::u16string s;
    for (int i = 0; i < len; ++i)
    {
        unsigned char b = static_cast<unsigned char>(buf[i]);
        s.push_back(b < 0x80 ? char16_t(b) : kCp1251High[b - 0x80]);
    }
    *out = copyOut(s);
    return true;
}

bool strCp1251ToUtf8(char** out, const char* buf, int len)
{
    char16_t* wide = nullptr;
    if (!strCp1251ToWide(&wide, buf, len))
        return false;
    bool ok = strWideToUtf8(out, wide);
    // The wide buffer is freed whatever the UTF-8 step returns.
    memFree(wide);
    return ok;
}

gString strFromInt(int value)
{
    char buf[16];
    // Digits are written backward from the end of buf, so p ends at the first character.
    char* p = buf + sizeof buf;
    *--p = 0;
    // Work in unsigned so that the smallest integer has a magnitude.
    unsigned int mag = value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    // A do-while, so that 0 still writes the digit "0".
    do
    {
        *--p = char('0' + mag % 10);
        mag /= 10;
    } while (mag);
    if (value < 0)
        *--p = '-';
    return gString(p);
}

namespace
{
// Skips spaces and tabs only, reads at most one sign into sign, and returns the first character
// after them.
const char* numberStart(const char* p, int& sign)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    sign = 1;
    if (*p == '+' || *p == '-')
        sign = *p++ == '-' ? -1 : 1;
    return p;
}
} // namespace

int strToInt(const char* text)
{
    if (!text)
        return 0;
    int sign;
    const char* p = numberStart(text, sign);
    unsigned int v = 0; // unsigned, so that an overflow wraps instead of being undefined
    for (; *p >= '0' && *p <= '9'; ++p)
        v = v * 10u + unsigned(*p - '0');
    // Negates in unsigned and converts back: "-5" gives 0u - 5, which converts to -5.
    return static_cast<int>(sign < 0 ? 0u - v : v);
}

float strToFloat(const char* text)
{
    if (!text)
        return 0.0f;
    int sign;
    const char* p = numberStart(text, sign);
    unsigned int whole = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        whole = whole * 10u + unsigned(*p - '0');
    // Fraction digits collect as an integer while scale grows tenfold per digit: "2.25" gives
    // fraction 25 and scale 100, so the result is 0.25 + 2.
    float fraction = 0.0f, scale = 1.0f;
    if (*p == '.')
        for (++p; *p >= '0' && *p <= '9'; ++p)
        {
            fraction = fraction * 10.0f + float(*p - '0');
            scale *= 10.0f;
        }
    // The sign is applied last, so "-0.5" gives -0.5 even though whole is 0.
    return (fraction / scale + float(static_cast<int>(whole))) * float(sign);
}

std::string strRegistryName(const char* name, size_t length)
{
    // The string is built from length bytes, so name needs no terminator and any 0 bytes are kept.
    std::string r(name, length);
    for (char& c : r)
    {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        else if (c == '/')
            c = '\\';
    }
    return r;
}
