#pragma once

#include "core/Handle.h"
#include "game/units/NPC.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A character that stays in place.
class StaticNPC : public NPC
{
public:
    explicit StaticNPC(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle;
};
} // namespace Game

Handle<Game::StaticNPC> CreateStaticNPC(Game::ObjectEditor* editorRecord);
