#pragma once

#include "core/Handle.h"
#include "game/presentation/SplineEffect.h"

#include <cstdint>

namespace Game
{
// A star that flies to its slot of the completion dialog.
class LevelCompletedStar : public SplineEffect
{
public:
    LevelCompletedStar(Handle<> from, Handle<> to);
    explicit LevelCompletedStar(Handle<> to);

    // The constructor body.
    void Init(Handle<> from, Handle<> to);

    Handle<> handle;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
};
} // namespace Game

Handle<Game::LevelCompletedStar> CreateLevelCompletedStar(const Handle<>& from, const Handle<>& to);
Handle<Game::LevelCompletedStar> CreateLevelCompletedStar(const Handle<>& to);
