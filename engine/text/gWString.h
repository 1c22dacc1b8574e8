#pragma once

#include <cstddef>

// The engine's owned UTF-16 string. Copies keep at most 65,535 units.
class gWString
{
public:
    static constexpr std::size_t kMaxUnits = 65535;

    gWString();
    gWString(const char16_t* text);
    gWString(const gWString& other) : gWString(other.c_str()) {}
    gWString(gWString&& other) noexcept : m_Data(other.m_Data) { other.m_Data = nullptr; }
    gWString& operator=(const gWString& other);
    gWString& operator=(gWString&& other) noexcept;
    ~gWString();

    // Replaces the text with the UTF-16 form of a UTF-8 text.
    void AssignUtf8(const char* text);

    const char16_t* c_str() const { return m_Data ? m_Data : u""; }
    std::size_t Length() const;
    bool IsEmpty() const { return !m_Data || !m_Data[0]; }

    static gWString Concat(const gWString& left, const gWString& right);
    // A copy with ch added, unless the text is empty or already ends in '/' or '\'.
    static gWString AppendChar(const gWString& s, char16_t ch);

private:
    char16_t* m_Data = nullptr;
};
