#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// The slider with its five bonus chests.
class SliderObject : public MapObject
{
public:
    SliderObject(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle1;
    Handle<> handle2;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    Handle<> handle3;
    Handle<> handle4;
    int32_t value6 = 0;
    Handle<> handle5;
};
} // namespace Game

Handle<Game::SliderObject> CreateSliderObject(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
