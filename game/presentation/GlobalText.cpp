/*
 * Holds the comic texts read from an ini file. FindOrAdd binary-searches the order list by key
 * and, on a miss, makes an entry, loads it through Refresh and inserts its index so that order
 * stays sorted. GetText reads an entry by that index.
 */
#include "game/presentation/GlobalText.h"

#include "engine/config/Ini.h"

#include <cstring>

CGlobalTextContainer gGlobalTextContainer;

void CGlobalText::Refresh(const std::string& iniPath)
{
    text.reset();
    if (!key)
        return;
    // The group "NULL" asks for no section. An empty value is stored as no text, the same as a
    // missing key.
    const char* section = group == "NULL" ? nullptr : group.c_str();
    const char16_t* value = iniGetText(gIniFile(iniPath.c_str()), section, key->c_str(), u"");
    if (value && value[0] != 0)
        text = std::u16string(value);
}

CGlobalTextContainer::CGlobalTextContainer()
{
    texts.Reserve(200);
    order.Reserve(200);
    // Only the first container made becomes current, and the destructor clears it only for that
    // one.
    if (!current_)
        current_ = this;
}

CGlobalTextContainer::~CGlobalTextContainer()
{
    if (current_ == this)
        current_ = nullptr;
}

int32_t CGlobalTextContainer::FindOrAdd(const char* key)
{
    if (!key || !key[0])
        return -1;
    const std::string group = "Comics";
    // Byte-wise, as the C library compares strings: key first, then group.
    auto compare = [&](int32_t index)
    {
        const CGlobalText& entry = *texts[index];
        const int byKey = std::strcmp(entry.key ? entry.key->c_str() : "", key);
        return byKey != 0 ? byKey : std::strcmp(entry.group.c_str(), group.c_str());
    };
    int32_t low = 0;
    int32_t high = order.Count();
    while (low < high)
    {
        const int32_t middle = low + (high - low) / 2;
        const int c = compare(order[middle]);
        if (c == 0)
            return order[middle];
        if (c < 0)
            low = middle + 1;
        else
            high = middle;
    }
    auto entry = std::make_unique<CGlobalText>();
    entry->key = std::string(key);
    entry->group = group;
    entry->Refresh(path);
    // The new entry takes the next index in texts, while low, where the search stopped, keeps
    // order sorted; a key found again returns its old index.
    const int32_t index = texts.Count();
    order.InsertAt(low, index);
    texts.Append(std::move(entry));
    return index;
}

const char16_t* CGlobalTextContainer::GetText(int32_t index) const
{
    if (index < 0 || index >= texts.Count() || !texts[index]->text)
        return nullptr;
    return texts[index]->text->c_str();
}
