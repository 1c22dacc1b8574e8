#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A gate of the second kind.
class Gate2 : public MapObject
{
public:
    explicit Gate2(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
};
} // namespace Game

Handle<Game::Gate2> CreateGate2(Game::ObjectEditor* editorRecord);
