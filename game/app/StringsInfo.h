#pragma once

#include "core/Handle.h"
#include "core/PoolMap.h"
#include "core/PoolWString.h"

#include <cstdint>

namespace Game
{
// One translated text.
class StringInfo : public __BaseClass__
{
public:
    explicit StringInfo(const PoolWString& text);
    StringInfo(const StringInfo&) = default;
    StringInfo& operator=(const StringInfo&) = default;
    ~StringInfo() override = default;

    bool stale = false;
    PoolWString text;
};

// The translated texts by key.
class StringsInfo : public __BaseClass__
{
public:
    StringsInfo() = default;
    StringsInfo(const StringsInfo&) = delete;
    StringsInfo& operator=(const StringsInfo&) = delete;
    ~StringsInfo() override = default;

    PoolMap<StringInfo> entries{false};
    int32_t englishColumn = 0;
};
} // namespace Game
