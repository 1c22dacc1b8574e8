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

    // Stores the flag; a disabled place drops to half opacity at once.
    void SetEnabled(bool on);
    // Enabled and fully faded in.
    bool IsEnabled() const { return enabled && enableFade == 1.0f; }

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    int32_t value1 = 0;
    int32_t value2 = 0;
    // No building stands on the place.
    bool free = true;
    // The building on the place waits for its construction or repair.
    bool holdsBroken = false;
    // The place may be used (the level's overlap pass decides); the plot fades between 0.5 and 1.
    bool enabled = true;
    float enableFade = 1.0f;
};
} // namespace Game

Handle<Game::BuildPlace> CreateBuildPlace(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
