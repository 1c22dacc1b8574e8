/*
 * A roof picture over a cave room that draws on layer 2 and catches presses. Update moves fade
 * toward 1 while shown and toward 0 otherwise, at one unit per second. Once the roof is hidden and
 * fade drops below 0.25, it stops being hittable. Draw uses fade as the picture's alpha.
 */
#include "game/quests/RoomTop.h"

#include "game/level/ObjectJob.h"
#include "game/objects/CheckedCast.h"
#include "game/presentation/Animation.h"
#include "game/types/Editor.h"

#include <algorithm>

namespace Game
{
RoomTop::RoomTop(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void RoomTop::Init(ObjectEditor* editor)
{
    const int32_t variant = editor != nullptr ? editor->variant : -1;
    // Only variants 32 and 39 have a picture; any other variant leaves image empty, and Draw then
    // draws nothing.
    if (variant == 32)
        image = ImageOrBlank("data\\images\\levels\\level_32\\room_top_0");
    else if (variant == 39)
        image = ImageOrBlank("data\\images\\levels\\level_39\\room_top_0");
    shown = true;
    fade = 1.0f;
    layer = 2;
    hittable = true;
}

void RoomTop::Update(float dt)
{
    // For example, a roof hidden from full fade reaches 0.25 after 0.75 s. Nothing here makes it
    // hittable again if it is shown once more.
    fade = std::clamp(shown ? fade + dt : fade - dt, 0.0f, 1.0f);
    // Faint enough, the roof lets the presses through to the room.
    if (!shown && fade < 0.25f && hittable)
        hittable = false;
}

void RoomTop::UpdateBounds()
{
    SetBoundsFromImage(*this, image.Get());
}

void RoomTop::Draw(RenderQueue& queue)
{
    if (image.Get() == nullptr)
        return;
    // The placement record's position, when present, wins over x, y.
    const float left = placementRecord != nullptr ? float(placementRecord->x) : x;
    const float top = placementRecord != nullptr ? float(placementRecord->y) : y;
    // fade scales the alpha of opaque white, so 0.5 draws the roof half transparent.
    image->Draw(queue, FloatPoint(left, top), Color::WithAlpha(Color{{255, 255, 255, 255}}, fade));
}
} // namespace Game

Handle<Game::RoomTop> CreateRoomTop(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::RoomTop>(editorRecord);
}

Handle<Game::RoomTop> CastToRoomTop(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::RoomTop>(slot, object);
}
