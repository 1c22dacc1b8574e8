/*
 * Fading level pictures revealed by totems. HiddenObject keeps a fade value that Update moves
 * toward 1 while shown and toward 0 otherwise, by dt over revealTime per call, and it draws with
 * that fade to the fourth power. Reveal and Conceal only flip the direction; a pending reveal
 * fires onRevealed once the fade reaches 1. HiddenPath starts invisible and picks its road picture
 * by variant. HiddenEntrance starts fully drawn and inverts Reveal and Conceal, so revealing fades
 * the cover away.
 */
#include "game/quests/HiddenObjects.h"

#include "game/level/ObjectJob.h"
#include "game/objects/CheckedCast.h"
#include "game/presentation/Animation.h"
#include "game/types/Editor.h"

#include <algorithm>
#include <iterator>

namespace Game
{
namespace
{
// The road pictures by variant; the empty ones have none.
const char* const kPathImages[] = {
    "data\\images\\levels\\level_03\\road_to_cave_lvl_3",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "data\\images\\levels\\level_07\\level_6_road_0",
    "data\\images\\levels\\level_07\\level_6_road_1",
    "data\\images\\levels\\level_07\\level_6_road_2",
    "data\\images\\levels\\level_07\\level_6_road_3",
};

// The placement record's position wins over the object's own x and y, so the picture stays where
// the editor put it.
FloatPoint PlacedAt(const GameObject& object)
{
    if (object.placementRecord == nullptr)
        return FloatPoint(object.x, object.y);
    return FloatPoint(float(object.placementRecord->x), float(object.placementRecord->y));
}
} // namespace

HiddenObject::HiddenObject()
{
    revealPending = false;
    revealTime = 6.0f;
}

void HiddenObject::Reveal(float time)
{
    revealPending = true;
    shown = true;
    revealTime = time;
}

void HiddenObject::Conceal()
{
    shown = false;
}

void HiddenObject::DrawOpaque(RenderQueue& queue)
{
    if (image.Get() != nullptr)
        image->Draw(queue, PlacedAt(*this), kWhite);
}

void HiddenObject::DrawFaded(RenderQueue& queue)
{
    // The fourth power makes the fade ease in: at fade 0.5 the alpha is 0.0625.
    if (image.Get() != nullptr)
        image->Draw(queue, PlacedAt(*this), Color::WithAlpha(kWhite, fade * fade * fade * fade));
}

void HiddenObject::Draw(RenderQueue& queue)
{
    DrawFaded(queue);
}

void HiddenObject::UpdateBounds()
{
    SetBoundsFromImage(*this, image.Get());
}

void HiddenObject::Update(float dt)
{
    // A reveal time of 0 gives an infinite step: the fade ends at the next update.
    const float step = dt / revealTime;
    // Example: revealTime 6 and dt 0.5 give a step of about 0.083, so a full fade takes 12
    // updates; the clamp holds further updates at 0 or 1.
    fade = std::clamp(shown ? fade + step : fade - step, 0.0f, 1.0f);
    // Checked after the clamp, so the fade reaches exactly 1 and the equality can hold.
    if (revealPending && fade == 1.0f)
    {
        revealPending = false;
        if (onRevealed.IsSet())
            onRevealed.Invoke(Handle<>::FromIndex(ownHandle));
    }
}

HiddenPath::HiddenPath(int32_t variant)
{
    layer = -9;
    fade = 0.0f;
    shown = false;
    if (variant >= 0 && variant <= 13)
        Init(variant);
}

void HiddenPath::Init(int32_t variant)
{
    if (variant < 0 || variant >= int32_t(std::size(kPathImages)) || kPathImages[variant] == nullptr)
        return;
    image = ImageOrBlank(kPathImages[variant]);
}

HiddenEntrance::HiddenEntrance(ObjectEditor* editorRecord)
{
    fade = 1.0f;
    shown = true;
    if (editorRecord != nullptr && editorRecord->variant == 0)
        Init();
}

void HiddenEntrance::Init()
{
    image = ImageOrBlank("data\\images\\levels\\level_03\\cave_hidden_entrance");
}

void HiddenEntrance::Reveal(float)
{
    // Leaves revealPending as it is, so this reveal is not followed by an onRevealed call.
    shown = false;
}

void HiddenEntrance::Conceal()
{
    shown = true;
}
} // namespace Game

Handle<Game::HiddenPath> CreateHiddenPath(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::HiddenPath>(editorRecord != nullptr ? editorRecord->variant : -1);
}

Handle<Game::HiddenEntrance> CreateHiddenEntrance(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::HiddenEntrance>(editorRecord);
}

Handle<Game::HiddenObject> CastToHiddenObject(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::HiddenObject>(slot, object);
}
