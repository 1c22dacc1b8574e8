#pragma once

#include <cstddef>

// The engine's narrow string: one owned, 0-terminated UTF-8 buffer of exactly its length + 1 bytes.
class gString
{
public:
    gString() { InitEmpty(); }
    gString(const char* text);
    gString(const gString& other) { CopyConstruct(other); }
    gString(gString&& other) noexcept : m_Data(other.m_Data) { other.m_Data = nullptr; }
    gString& operator=(const gString& other);
    gString& operator=(gString&& other) noexcept;
    ~gString();

    void InitEmpty();
    void CopyConstruct(const gString& other);
    // Replaces the text with the UTF-8 form of a UTF-16 text.
    void AssignWide(const char16_t* text);

    const char* c_str() const { return m_Data ? m_Data : ""; }
    std::size_t Length() const;
    bool IsEmpty() const { return !m_Data || !m_Data[0]; }

    // A copy of s with ch added, unless s is empty or already ends in '/' or '\'.
    static gString AppendChar(const gString& s, char ch);
    // a + '\' + b, with no separator doubled and none added after an empty a.
    static gString JoinPath(const gString& a, const gString& b);
    static gString Concat(const gString& a, const gString& b);

private:
    char* m_Data = nullptr;
};
