#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A water lily.
class Lily : public GameObject
{
public:
    explicit Lily(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle;
};
} // namespace Game

Handle<Game::Lily> CreateLily(Game::ObjectEditor* editorRecord);
