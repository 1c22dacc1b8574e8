#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;

// An additional image of a set piece.
class AdditionObves : public GameObject
{
public:
    AdditionObves(const char* imagePath, const char* recordName, GameObjectEditor* placement);

    // The constructor body.
    void Init(const char* imagePath, const char* recordName, GameObjectEditor* placement);

    int32_t value1 = 0;
    Handle<> image;
    float opacity = 0.0f;
    int32_t value2 = 0;
    int32_t value3 = 0;
};
} // namespace Game

Handle<Game::AdditionObves> CreateAdditionObves(const char* imagePath, const char* recordName, Game::GameObjectEditor* placement);
