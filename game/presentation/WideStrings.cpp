/*
 * Small C-style string routines over 0-terminated char16_t buffers, plus one char duplicator. Each
 * of them returns early on a null pointer.
 */
#include "game/presentation/WideStrings.h"

#include <cstdlib>
#include <cstring>

void WideStrCopyN(char16_t* destination, const char16_t* source, int32_t count)
{
    if (!destination || !source)
        return;
    int32_t i = 0;
    for (; i < count && source[i] != 0; ++i)
        destination[i] = source[i];
    // The terminator goes after the copied units. Example: count 3 and source "abcde" write a, b,
    // c, 0, which is 4 units.
    destination[i] = 0;
}

void WideStrCopy(char16_t* destination, const char16_t* source)
{
    // Copying is capped at 65535 units.
    WideStrCopyN(destination, source, 65535);
}

char16_t* WideStrCat(char16_t* destination, const char16_t* source)
{
    if (!destination || !source)
        return nullptr;
    // Nothing checks that destination has room for the appended units and the terminator.
    char16_t* end = destination + WideStrLen(destination);
    int32_t i = 0;
    for (; source[i] != 0; ++i)
        end[i] = source[i];
    end[i] = 0;
    // This returns where the appended text begins, not destination.
    return end;
}

int32_t WideStrLen(const char16_t* text)
{
    if (!text)
        return 0;
    int32_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

char* CStrDuplicate(const char* text)
{
    if (!text)
        return nullptr;
    // The + 1 copies the terminator as well.
    const size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}

int32_t WideStrFind(const char16_t* text, const char16_t* pattern)
{
    if (!text || !pattern)
        return -1;
    const int32_t textLength = WideStrLen(text);
    const int32_t patternLength = WideStrLen(pattern);
    if (patternLength == 0 || patternLength > textLength)
        return -1;
    // Every start from 0 to textLength − patternLength is tried in turn. Example: pattern "ab" in
    // "xabab" returns 1.
    for (int32_t start = 0; start <= textLength - patternLength; ++start)
    {
        int32_t k = 0;
        while (k < patternLength && text[start + k] == pattern[k])
            ++k;
        if (k == patternLength)
            return start;
    }
    return -1;
}
