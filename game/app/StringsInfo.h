#pragma once

#include "core/Handle.h"
#include "core/PoolMap.h"
#include "core/PoolString.h"
#include "core/PoolWString.h"
#include "engine/data/OdsDocument.h"

#include <cstdint>

namespace Game
{
// One translated text.
class StringInfo : public __BaseClass__
{
public:
    StringInfo() = default;
    explicit StringInfo(const PoolWString& text);
    StringInfo(const StringInfo&) = default;
    StringInfo& operator=(const StringInfo&) = default;
    ~StringInfo() override = default;

    bool stale = false;
    PoolWString text;
};

// The texts of the player's language by 8-bit key, sorted byte by byte; keys are unique.
class StringsInfo : public __BaseClass__
{
public:
    StringsInfo() = default;
    StringsInfo(const StringsInfo&) = delete;
    StringsInfo& operator=(const StringsInfo&) = delete;
    ~StringsInfo() override = default;

    // Refreshes the table from the document's sheet "strings": the column that "data//language.ini"
    // names, else the column "english", else the first. Empty without the sheet.
    void ReadSheet(const OdsDocument& document);

    // The lower bound of the key: -1 for an empty table, else the first index whose key is not below it.
    int32_t Find(const PoolString& key) const { return entries.LowerBound(key); }
    // The info of exactly this key, or null.
    StringInfo* TryFind(const PoolString& key);
    // A key already present throws the int 0.
    StringInfo& Insert(const PoolString& key, const StringInfo& info);
    void RemoveAt(int32_t index) { entries.RemoveAt(index); }
    int32_t Count() const { return entries.Count(); }

    // The text of the key; a missing key gives the key itself, each byte widened sign-extended.
    PoolWString GetText(const PoolString& key) const;

    PoolMap<StringInfo> entries{false};
    int32_t englishColumn = 0;
};
} // namespace Game
