#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A dam.
class Damb : public MapObject
{
public:
    explicit Damb(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    int32_t value1 = 0;
    Handle<> handle1;
    int32_t value2 = 0;
    Handle<> handle2;
    Handle<> handle3;
};
} // namespace Game

Handle<Game::Damb> CreateDamb(Game::ObjectEditor* editorRecord);
