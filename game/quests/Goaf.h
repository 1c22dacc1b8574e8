#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A goaf.
class Goaf : public MapObject
{
public:
    explicit Goaf(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle;
};
} // namespace Game

Handle<Game::Goaf> CreateGoaf(Game::ObjectEditor* editorRecord);
