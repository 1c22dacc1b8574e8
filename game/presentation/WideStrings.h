#pragma once

#include <cstdint>

// Helpers over plain 0-terminated strings allocated with the C allocator: the comics' texts, the
// .anm2 reader and the engine's ini code pass such strings around. Nothing here frees an argument.

// Copies units of source until its terminator or until count units are copied, then writes 0 after
// them; destination needs room for count + 1 units. Nothing happens when either pointer is null.
void WideStrCopyN(char16_t* destination, const char16_t* source, int32_t count);
void WideStrCopy(char16_t* destination, const char16_t* source);
// Appends source at destination's terminator; returns where the appended text begins (null when
// either pointer is null).
char16_t* WideStrCat(char16_t* destination, const char16_t* source);
// Units before the terminator; null gives 0.
int32_t WideStrLen(const char16_t* text);
// A new malloc'ed copy; null gives null.
char* CStrDuplicate(const char* text);
// Position of the first occurrence of pattern in text, unit by unit; -1 when either is null, the
// pattern is empty or longer than the text, or it does not occur.
int32_t WideStrFind(const char16_t* text, const char16_t* pattern);
