#pragma once

#include "core/FixedArray.h"
#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/gui/Dialog.h"
#include "game/presentation/Particle.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// The level-completion dialog with its stars.
class LevelCompletedDialog : public Dialog
{
public:
    explicit LevelCompletedDialog(uint8_t flag);

    // The constructor body.
    void Init(uint8_t flag);

    HandleList items;
    // The three star slots of a normal level; empty on a bonus level.
    HandleArray starSlots;
    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    SoundRef sound1;
    SoundRef sound2;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    Particle particle;
    Handle<> handle8;
    int32_t value7 = 0;
    Handle<> handle9;
    int32_t value8 = 0;
    int32_t value9 = 0;
    int32_t value10 = 0;
    int32_t value11 = 0;
    int32_t value12 = 0;
    Handle<> group1;
    int32_t value13 = 0;
    int32_t value14 = 0;
    Handle<> group2;
    int32_t value15 = 0;
    int32_t value16 = 0;
    Handle<> group3;
    int32_t value17 = 0;
    int32_t value18 = 0;
    Handle<> handle10;
    Handle<> handle11;
    bool flag = false;
};
} // namespace Game

Handle<Game::LevelCompletedDialog> CreateLevelCompletedDialog(uint8_t flag);

// A second counted handle when the object is of the class, else the empty handle.
Handle<Game::LevelCompletedDialog> CastToLevelCompletedDialog(int32_t slot, __BaseClass__* object);
