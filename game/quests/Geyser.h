#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// A geyser.
class Geyser : public GameObject
{
public:
    explicit Geyser(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    GameObjectEditor shadowPlacement;
    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
};
} // namespace Game

Handle<Game::Geyser> CreateGeyser(Game::ObjectEditor* editorRecord);
