#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class ObjectEditor;

// The roof over a cave room: it swallows presses while shown and fades out in one second once its
// door has opened.
class RoomTop : public GameObject
{
public:
    explicit RoomTop(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    Handle<Animation> image;
    // The fade's direction: toward visible when set.
    bool shown = true;
    float fade = 1.0f;
};
} // namespace Game

Handle<Game::RoomTop> CreateRoomTop(Game::ObjectEditor* editorRecord);
Handle<Game::RoomTop> CastToRoomTop(int32_t slot, __BaseClass__* object);
