#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A waymark.
class Waymark : public MapObject
{
public:
    explicit Waymark(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle;
    PoolString name;
};
} // namespace Game

Handle<Game::Waymark> CreateWaymark(Game::ObjectEditor* editorRecord);
