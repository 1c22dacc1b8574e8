#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// An attraction of the world map.
class MapAttraction : public GameObject
{
public:
    explicit MapAttraction(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(int32_t variant);

    Handle<> image;
    Handle<> greyImage;
    bool flag = false;
};
} // namespace Game

Handle<Game::MapAttraction> CreateMapAttraction(Game::ObjectEditor* editorRecord);
