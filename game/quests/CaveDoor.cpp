/*
 * A stone door that takes its image from its editor record's variant and blocks its cells as soon
 * as it is built. Open starts a one-second slide. On the first frame the slide is complete, Update
 * refreshes the level map again and hides the first roof object in the level that has the same
 * variant. Draw lowers the image by drop, scaled by an eased copy of openFraction.
 */
#include "game/quests/CaveDoor.h"

#include "core/Maths.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/RoomTop.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <algorithm>

namespace Game
{
namespace
{
// Only variants 32 and 39 have an image; any other, including -1 for a missing record, leaves
// image empty, and Draw then draws nothing.
const char* DoorImage(int32_t variant)
{
    switch (variant)
    {
    case 32:
        return "data\\images\\levels\\level_32\\door_0";
    case 39:
        return "data\\images\\levels\\level_39\\door_0";
    default:
        return nullptr;
    }
}

// -1 stands for no editor record, so a door and a roof that both lack one still match.
int32_t VariantOf(const GameObject& object)
{
    return object.editorRecord != nullptr ? object.editorRecord->variant : -1;
}
} // namespace

CaveDoor::CaveDoor(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void CaveDoor::Init(ObjectEditor* editor)
{
    // A record already set is kept, but the argument still chooses the image.
    if (editor != nullptr && editorRecord == nullptr)
        editorRecord = editor;
    if (const char* name = DoorImage(editor != nullptr ? editor->variant : -1))
        image = ImageOrBlank(name);
    opening = false;
    openFraction = 0.0f;
    drop = 125.0f;
    layer = -2;
    footprintState = 0;
    // The closed door's cells are blocked at once.
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

void CaveDoor::Open()
{
    opening = true;
    if (SoundResource* sound = GetSound(PoolString("stone_gate_down")).Get())
        sound->PlayAt(x, false);
}

void CaveDoor::Update(float dt)
{
    // openFraction moves one unit per second toward 1 while opening and toward 0 otherwise,
    // clamped; from 0.9 a dt of 0.25 gives exactly 1.
    openFraction = std::clamp(opening ? openFraction + dt : openFraction - dt, 0.0f, 1.0f);
    // footprintState latches at 1, so the map refresh and the roof removal run once, on the first
    // fully open frame, and never again.
    if (!opening || openFraction != 1.0f || footprintState == 1)
        return;
    footprintState = 1;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    // Only the first roof of the door's level goes.
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    const int32_t variant = VariantOf(*this);
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        GameObject* object = level->ObjectAt(i);
        Handle<RoomTop> roof = object != nullptr ? CastToRoomTop(object->ownHandle, object) : Handle<RoomTop>();
        if (roof.Get() != nullptr && VariantOf(*roof.Get()) == variant)
        {
            roof->shown = false;
            break;
        }
    }
}

void CaveDoor::UpdateBounds()
{
    SetBoundsFromImage(*this, image.Get());
}

void CaveDoor::Draw(RenderQueue& queue)
{
    if (image.Get() == nullptr)
        return;
    // The ease (sin(pi·f − pi/2) + 1) / 2 starts and ends slowly; at f = 0.25 it is about 0.146,
    // so with drop 125 the image sits about 18 px lower. The ends are set exactly rather than
    // computed.
    float e = 0.0f;
    if (openFraction == 1.0f)
        e = 1.0f;
    else if (openFraction != 0.0f)
        e = (mathSin(openFraction * kPi - kHalfPi) + 1.0f) * 0.5f;
    // The placement record's point is used first; without one, the object's own x and y.
    const float left = placementRecord != nullptr ? float(placementRecord->x) : x;
    const float top = placementRecord != nullptr ? float(placementRecord->y) : y;
    image->Draw(queue, FloatPoint(left, top + drop * e), Color{{255, 255, 255, 255}});
}
} // namespace Game

Handle<Game::CaveDoor> CreateCaveDoor(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::CaveDoor>(editorRecord);
}

Handle<Game::CaveDoor> CastToCaveDoor(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::CaveDoor>(slot, object);
}
