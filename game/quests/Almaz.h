#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A crystal.
class Almaz : public MapObject
{
public:
    Almaz(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle1;
    int32_t value1 = 0;
    Handle<> handle2;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    Handle<> handle3;
    Handle<> handle4;
};
} // namespace Game

Handle<Game::Almaz> CreateAlmaz(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
