#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A large picture on the world map, gray until the level it belongs to is won.
class MapAttraction : public GameObject
{
public:
    explicit MapAttraction(ObjectEditor* editorRecord);

    // The constructor body: the two pictures of the variant's number (variant + 1).
    void Init(int32_t variant);

    // The colour picture's box at the record's anchor; none without pictures.
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    Handle<Animation> grayImage;
    Handle<Animation> colourImage;
    // Set by the map: the attraction's level is won.
    bool completed = false;
};
} // namespace Game

Handle<Game::MapAttraction> CreateMapAttraction(Game::ObjectEditor* editorRecord);
// A new handle when the object is an attraction, else none.
Handle<Game::MapAttraction> CastToMapAttraction(const Handle<>& handle);
