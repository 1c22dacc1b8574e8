#pragma once

#include "game/presentation/PtrList.h"

#include <memory>
#include <optional>
#include <string>

// One text of the comics: its key in the ini section and the text found there.
struct CGlobalText
{
    virtual ~CGlobalText() = default;
    // Looks the text up again in the given ini file.
    void Refresh(const std::string& path);

    std::optional<std::string> key;
    // The ini section; "NULL" stands for none.
    std::string group = "Comics";
    // None when the key has no text.
    std::optional<std::u16string> text;
};

// The texts that .anm2 items name by key, read from the "Comics" section of "data\translation.ini".
// An entry's index never changes; entries are never removed while the program runs.
class CGlobalTextContainer
{
public:
    CGlobalTextContainer();
    CGlobalTextContainer(const CGlobalTextContainer&) = delete;
    CGlobalTextContainer& operator=(const CGlobalTextContainer&) = delete;
    virtual ~CGlobalTextContainer();

    // The index of the key's entry, made and loaded on first use; -1 for a missing or empty key.
    int32_t FindOrAdd(const char* key);
    // None for an index outside the entries or an entry without text.
    const char16_t* GetText(int32_t index) const;

    // The container the .anm2 reader and player use: the first one made.
    static CGlobalTextContainer* Current() { return current_; }

    PtrList<std::unique_ptr<CGlobalText>> texts;
    // Indices of texts, sorted by key, then group.
    PtrList<int32_t> order;
    std::string path = "data\\translation.ini";

private:
    static inline CGlobalTextContainer* current_ = nullptr;
};

// The one container, built before the program starts.
extern CGlobalTextContainer gGlobalTextContainer;
