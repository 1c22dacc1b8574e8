#pragma once

#include "core/Handle.h"
#include "core/MemoryManager.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// One class built through its creator, as a test table row.
struct ClassCase
{
    std::string name;
    std::function<Handle<>()> create;
};

// Builds and releases each class of the table: the new object holds the only reference and
// names its own slot, and afterwards the block manager's live count and the count of every
// argument handle are back where they were.
void ExpectEachBuildsAndReleases(const std::vector<ClassCase>& cases, std::initializer_list<const Handle<>*> arguments);

// Takes every free slot of the block manager but `keep`; the slots are given back on destruction.
class SlotFiller
{
public:
    explicit SlotFiller(int32_t keep);
    ~SlotFiller();
    SlotFiller(const SlotFiller&) = delete;
    SlotFiller& operator=(const SlotFiller&) = delete;

private:
    std::vector<int32_t> taken_;
};

// Expects the call to throw the int 0.
void ExpectThrowsZero(const std::function<void()>& call, const std::string& what);

inline uint32_t SlotCount(int32_t slot)
{
    return BlockCount(MemoryManager::Entry(slot).countWord);
}
