/*
 * Owns a heap UTF-16 buffer taken from memAlloc and given back with memFree, capping every copy at
 * kMaxUnits units. dupUnits does all copying, and each assignment builds its new buffer before
 * freeing the old one. A moved-from string holds null, which c_str, Length and IsEmpty read as
 * empty text.
 */
#include "engine/text/gWString.h"

#include "engine/text/Encoding.h"
#include "engine/app/MemAlloc.h"

#include <cstring>

namespace
{
// A null pointer counts as length 0, so callers can pass the null buffer of a moved-from string.
std::size_t wlen(const char16_t* s)
{
    std::size_t n = 0;
    if (s)
        while (s[n])
            ++n;
    return n;
}

// Copies at most kMaxUnits units into a new buffer of room units + 1.
char16_t* dupUnits(const char16_t* s, std::size_t room)
{
    // The buffer always has room for room + 1 units, so the terminator fits even when the copy
    // stops early.
    char16_t* p = static_cast<char16_t*>(memAlloc((room + 1) * sizeof(char16_t)));
    std::size_t n = 0;
    // The copy stops at the first of a null source, a terminator, kMaxUnits or room; for example,
    // room 3 with "abcdef" copies "abc".
    for (; s && s[n] && n < gWString::kMaxUnits && n < room; ++n)
        p[n] = s[n];
    p[n] = 0;
    return p;
}
} // namespace

gWString::gWString() : m_Data(dupUnits(nullptr, 0)) {}

gWString::gWString(const char16_t* text)
{
    std::size_t n = wlen(text);
    // The length is clamped before allocating, so a 70,000-unit text gets a buffer of 65,536 units
    // that holds 65,535 of them.
    m_Data = dupUnits(text, n < kMaxUnits ? n : kMaxUnits);
}

gWString& gWString::operator=(const gWString& other)
{
    if (this != &other)
    {
        std::size_t n = other.Length();
        char16_t* p = dupUnits(other.c_str(), n < kMaxUnits ? n : kMaxUnits);
        memFree(m_Data);
        m_Data = p;
    }
    return *this;
}

gWString& gWString::operator=(gWString&& other) noexcept
{
    if (this != &other)
    {
        memFree(m_Data);
        m_Data = other.m_Data;
        // The source is left null, which the accessors read as empty text.
        other.m_Data = nullptr;
    }
    return *this;
}

gWString::~gWString()
{
    memFree(m_Data);
}

std::size_t gWString::Length() const
{
    return wlen(m_Data);
}

void gWString::AssignUtf8(const char* text)
{
    if (!text || !text[0])
    {
        // After a move m_Data is null, so a one-unit buffer is made before it is blanked.
        if (!m_Data)
            m_Data = dupUnits(nullptr, 0);
        m_Data[0] = 0;
        return;
    }
    char16_t* conv = nullptr;
    strUtf8ToWide(&conv, text);
    std::size_t n = wlen(conv);
    // The converted text is recopied under the cap, and conv is given back right after.
    char16_t* p = dupUnits(conv, n < kMaxUnits ? n : kMaxUnits);
    memFree(conv);
    memFree(m_Data);
    m_Data = p;
}

gWString gWString::Concat(const gWString& left, const gWString& right)
{
    std::size_t nl = left.Length(), nr = right.Length();
    gWString r;
    // The default constructor's empty buffer is swapped for one sized to hold both texts.
    memFree(r.m_Data);
    r.m_Data = static_cast<char16_t*>(memAlloc((nl + nr + 1) * sizeof(char16_t)));
    std::memcpy(r.m_Data, left.c_str(), nl * sizeof(char16_t));
    // nr + 1 units also copy the right text's terminator.
    std::memcpy(r.m_Data + nl, right.c_str(), (nr + 1) * sizeof(char16_t));
    return r;
}

gWString gWString::AppendChar(const gWString& s, char16_t ch)
{
    std::size_t n = s.Length();
    gWString r;
    memFree(r.m_Data);
    // A room of n + 1 leaves one spare unit, plus the terminator, for ch.
    r.m_Data = dupUnits(s.c_str(), n + 1);
    std::size_t k = wlen(r.m_Data);
    // "dir" with '/' gives "dir/", while "dir/" and "" come back unchanged.
    if (k && r.m_Data[k - 1] != u'/' && r.m_Data[k - 1] != u'\\')
    {
        r.m_Data[k] = ch;
        r.m_Data[k + 1] = 0;
    }
    return r;
}
