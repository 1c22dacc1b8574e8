#pragma once

#include "engine/text/gWString.h"

#include <cstdint>
#include <string>
#include <unordered_map>

// Texts by key: keys upper-cased ('a' to 'z' only).
using LocalisationTexts = std::unordered_map<std::string, gWString>;

// Reads the language's column of a spreadsheet's content.xml into texts. Column 0 holds the keys, column 1
// the variant; the language column is the header cell naming the language (any case), else the last one
// naming "en", else column 0 (so every key has an empty text). The first row of a key wins. False when the
// document cannot be parsed.
bool locReadTable(const char* xml, std::size_t size, const char* language, LocalisationTexts& texts);

// The same from the bytes of the spreadsheet file: a zip archive whose entry "content.xml" (any case) is
// read whole. False when any step fails.
bool locReadSpreadsheet(const void* bytes, std::uint32_t size, const char* language,
                        LocalisationTexts& texts);

// 'a' to 'z' upper-cased.
std::string locUpperKey(const char* key);
