#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"

namespace Game
{
class GameObjectEditor;

// A particle effect object. So far it keeps only what it was created from.
class ParticlesObject : public __BaseClass__
{
public:
    ParticlesObject(const char* fileName, GameObjectEditor* editor, uint8_t flag)
        : fileName(fileName), editor(editor), flag(flag)
    {
    }

    PoolString fileName;
    GameObjectEditor* editor;
    uint8_t flag;
};
} // namespace Game

// Creates a particle object; the returned slot carries the new block's one
// reference.
int32_t CreateParticlesObject(const char* fileName, Game::GameObjectEditor* editor, uint8_t flag);
