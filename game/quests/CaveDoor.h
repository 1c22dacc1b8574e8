#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class ObjectEditor;

// The stone door of a cave room: it blocks its cells until a totem opens it, then slides down in
// one second, frees the cells and sends the room's roof away.
class CaveDoor : public GameObject
{
public:
    explicit CaveDoor(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // Starts the slide; a door already opening only plays the sound again.
    void Open();

    Handle<Animation> image;
    bool opening = false;
    float openFraction = 0.0f;
    // How far down the open door stands, in pixels.
    float drop = 125.0f;
};
} // namespace Game

Handle<Game::CaveDoor> CreateCaveDoor(Game::ObjectEditor* editorRecord);
Handle<Game::CaveDoor> CastToCaveDoor(int32_t slot, __BaseClass__* object);
