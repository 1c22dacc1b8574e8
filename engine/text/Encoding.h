#pragma once

#include "engine/text/gString.h"

#include <string>

// Conversions between UTF-8, UTF-16 and code page 1251. Each result is a new 0-terminated buffer taken
// with memAlloc that the caller gives back with memFree. Malformed input never fails: it comes out with
// U+FFFD in place of what could not be decoded.

bool strIsAscii(const char* text);
bool strIsUtf8(const char* buf, int len);

bool strWideToUtf8(char** out, const char16_t* text);
bool strWideToUtf8(char** out, const char16_t* buf, int lenBytes);
bool strUtf8ToWide(char16_t** out, const char* text);
bool strUtf8ToWide(char16_t** out, const char* buf, int len);
bool strCp1251ToWide(char16_t** out, const char* buf, int len);
bool strCp1251ToUtf8(char** out, const char* buf, int len);

gString strFromInt(int value);

// Length of a 0-terminated UTF-16 text in units.
int strWideLen(const char16_t* text);

// Spaces and tabs, an optional sign, then decimal digits up to the first other character; no digits
// give 0, and a value too large wraps. A null text gives 0.
int strToInt(const char* text);
// The same, then an optional '.' and fraction digits, in single precision; no exponent form.
float strToFloat(const char* text);

// A name as the engine's registries and the pack key it: ASCII letters lower-cased and '/'
// turned into '\'; other bytes unchanged.
std::string strRegistryName(const char* name, size_t length);
