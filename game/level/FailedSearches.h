#pragma once

#include <cstdint>
#include <vector>

// A step's path searches that all failed, kept with everything they were given: while the walk
// map's route state (LevelMap::RouteState) and every input are the same, they would all fail again
// and the step may skip them.
class FailedSearches
{
public:
    // Starts collecting the inputs of this step.
    void Begin() { now_.clear(); }
    void Add(int32_t value) { now_.push_back(value); }
    void Add(float value)
    {
        int32_t bits;
        static_assert(sizeof bits == sizeof value);
        __builtin_memcpy(&bits, &value, sizeof bits);
        now_.push_back(bits);
    }
    // True when the searches last failed in this state with exactly these inputs; a state of 0 is
    // unknown and never matches.
    bool FailedBefore(uint64_t state) const { return state != 0 && state == state_ && now_ == then_; }
    // Every search of the step failed in this state.
    void Failed(uint64_t state)
    {
        state_ = state;
        then_ = now_;
    }
    void Forget() { state_ = 0; }

private:
    uint64_t state_ = 0;
    std::vector<int32_t> now_;
    std::vector<int32_t> then_;
};
