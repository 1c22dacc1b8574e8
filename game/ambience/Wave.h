#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A wave.
class Wave : public GameObject
{
public:
    Wave(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    int32_t value = 0;
    Handle<> handle1;
    Handle<> handle2;
};
} // namespace Game

Handle<Game::Wave> CreateWave(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
