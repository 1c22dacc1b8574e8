/*
 * Implements gString's owned buffer on memAlloc and memFree. Each writer builds a new buffer sized
 * to the text plus its terminator before freeing the old one. A moved-from string holds null,
 * which c_str, Length and IsEmpty read as empty and which the destructor passes to memFree. Concat
 * and JoinPath build their results directly in a fresh buffer.
 */
#include "engine/text/gString.h"

#include "engine/text/Encoding.h"
#include "engine/app/MemAlloc.h"

#include <cstring>

namespace
{
// Always allocates n + 1 bytes and terminates them, so a zero-length copy still gets a valid empty
// buffer.
char* dupBytes(const char* s, std::size_t n)
{
    char* p = static_cast<char*>(memAlloc(n + 1));
    if (n)
        std::memcpy(p, s, n);
    p[n] = 0;
    return p;
}
} // namespace

gString::gString(const char* text)
{
    m_Data = dupBytes(text ? text : "", text ? std::strlen(text) : 0);
}

gString& gString::operator=(const gString& other)
{
    if (this != &other)
    {
        // The new buffer is made before the old one is freed.
        char* p = dupBytes(other.c_str(), other.Length());
        memFree(m_Data);
        m_Data = p;
    }
    return *this;
}

gString& gString::operator=(gString&& other) noexcept
{
    if (this != &other)
    {
        memFree(m_Data);
        m_Data = other.m_Data;
        other.m_Data = nullptr;
    }
    return *this;
}

gString::~gString()
{
    memFree(m_Data);
}

void gString::InitEmpty()
{
    m_Data = dupBytes("", 0);
}

void gString::CopyConstruct(const gString& other)
{
    m_Data = dupBytes(other.c_str(), other.Length());
}

std::size_t gString::Length() const
{
    return m_Data ? std::strlen(m_Data) : 0;
}

void gString::AssignWide(const char16_t* text)
{
    // A null or empty text clears the string in place, and a moved-from string first gets a
    // buffer.
    if (!text || !text[0])
    {
        // Keep the buffer; only the text goes.
        if (!m_Data)
            InitEmpty();
        m_Data[0] = 0;
        return;
    }
    char* conv = nullptr;
    strWideToUtf8(&conv, text);
    // The converted text is copied into a new buffer, and the converter's own buffer is freed.
    char* p = dupBytes(conv, std::strlen(conv));
    memFree(conv);
    memFree(m_Data);
    m_Data = p;
}

gString gString::AppendChar(const gString& s, char ch)
{
    std::size_t n = s.Length();
    gString r;
    memFree(r.m_Data);
    // n + 2 leaves room for ch and the terminator. The memcpy takes s's terminator too, so the
    // copy is terminated even when no ch is added: "dir" gives "dir\", while "dir/" and "" stay as
    // they are.
    r.m_Data = static_cast<char*>(memAlloc(n + 2));
    std::memcpy(r.m_Data, s.c_str(), n + 1);
    if (n && s.m_Data[n - 1] != '/' && s.m_Data[n - 1] != '\\')
    {
        r.m_Data[n] = ch;
        r.m_Data[n + 1] = 0;
    }
    return r;
}

gString gString::JoinPath(const gString& a, const gString& b)
{
    // Example: "a" and "b" give "a\b", "a/" and "b" give "a/b", and "" and "b" give "b".
    return Concat(AppendChar(a, '\\'), b);
}

gString gString::Concat(const gString& a, const gString& b)
{
    std::size_t na = a.Length(), nb = b.Length();
    gString r;
    memFree(r.m_Data);
    r.m_Data = static_cast<char*>(memAlloc(na + nb + 1));
    std::memcpy(r.m_Data, a.c_str(), na);
    std::memcpy(r.m_Data + na, b.c_str(), nb + 1);
    return r;
}
