#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A diamond.
class Diamond : public MapObject
{
public:
    explicit Diamond(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle1;
    Handle<> handle2;
};
} // namespace Game

Handle<Game::Diamond> CreateDiamond(Game::ObjectEditor* editorRecord);
