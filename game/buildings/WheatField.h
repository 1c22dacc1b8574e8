#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A wheat field.
class WheatField : public MapObject
{
public:
    explicit WheatField(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle1;
    Handle<> handle2;
};
} // namespace Game

Handle<Game::WheatField> CreateWheatField(Game::ObjectEditor* editorRecord);
