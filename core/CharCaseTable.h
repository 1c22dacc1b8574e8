#pragma once

#include <cstdint>

// One entry of the character table: what every case fold, trim and digit test of the game reads.
struct CharCaseEntry
{
    char16_t otherCase; // the unit itself when it has no other case
    uint8_t flags;
    uint8_t reserved;
};

// A stretch of units sharing their flags and the distance to their other-case unit; the generated
// data is stored this way and expanded on first use.
struct CharCaseRun
{
    uint16_t first;
    uint8_t flags;
    uint16_t delta;
};

extern const CharCaseRun kCharCaseRuns[];
extern const int kCharCaseRunCount;

class CharCaseTable
{
public:
    static constexpr uint8_t Letter = 1;
    static constexpr uint8_t Upper = 2;
    static constexpr uint8_t Digit = 4;
    static constexpr uint8_t Space = 8;
    static constexpr int Size = 65536;

    // The 65,536 entries, one per UTF-16 code unit.
    static const CharCaseEntry* Get();

    static const CharCaseEntry& Of(char16_t unit) { return Get()[unit]; }
    // 8-bit characters are looked up sign-extended: bytes 0x80..0xFF read entries U+FF80..U+FFFF.
    static const CharCaseEntry& Of(char ch) { return Get()[Widen(ch)]; }

    static char16_t Widen(char ch)
    {
        return static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(ch)));
    }

    template <class Unit> static bool IsSpace(Unit u) { return (Of(u).flags & Space) != 0; }
    template <class Unit> static bool IsDigit(Unit u) { return (Of(u).flags & Digit) != 0; }
    template <class Unit> static bool IsUpper(Unit u) { return (Of(u).flags & Upper) != 0; }
    template <class Unit> static bool IsLetter(Unit u) { return (Of(u).flags & Letter) != 0; }
};
