#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A place where a building can be raised.
class BuildPlace : public MapObject
{
public:
    BuildPlace(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    int32_t value1 = 0;
    int32_t value2 = 0;
};
} // namespace Game

Handle<Game::BuildPlace> CreateBuildPlace(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
