#pragma once

#include "core/PoolStringBase.h"

// The game's 8-bit string: file names, resource names, keys, binary-XML names. Compared as signed
// bytes, so 0x80..0xFF sort before ASCII; case folding touches ASCII letters only.
class PoolString : public PoolStringBase<PoolString, char>
{
public:
    using PoolStringBase::PoolStringBase;

    // Decimal text, '-' first for negatives; zeros in front (after the sign) up to minWidth.
    static PoolString FromInt(int32_t value, int32_t minWidth = 0) { return FromIntText(value, minWidth); }

    // In place: one more character.
    void AppendChar(char ch);
    bool StartsWith(const PoolString& prefix) const;
    // First position of text, -1 when absent; the empty text is found at 0.
    int32_t Find(const PoolString& text) const;
    // Index of the first blank (0x20), -1 when none.
    int32_t FindSpace() const;
    // Index of the last occurrence of ch, -1 when none.
    int32_t LastIndexOf(char ch) const;

    // Path helpers over '\'-separated names.
    // The extension with its dot ("" when the name has no dot).
    PoolString Extension() const;
    // The name between the last '\' and the last '.' (to the end when no dot follows the last '\').
    PoolString FileTitle() const;
};

extern template class PoolStringBase<PoolString, char>;
