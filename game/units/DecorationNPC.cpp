/*
 * Builds scenery characters from their editor variant and makes them unpressable in Init. A kKinds
 * row names the body image and an optional base image; variants 20 and 21 instead take a hammering
 * or standing Azteck image for the placement's direction. Update checks that direction again each
 * frame for 20 and 21, and for 20 plays a build sound as the body reaches frame 4.
 */
#include "game/units/DecorationNPC.h"

#include "engine/app/Log.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/Editor.h"

#include <string>

namespace Game
{
const DecorationNPC::KindRow DecorationNPC::kKinds[7] = {
    {0, "data\\images\\NPCs\\other\\man_w_axe", nullptr, false},
    {10, "data\\images\\NPCs\\other\\druid_gardener_nw", nullptr, false},
    {11, "data\\images\\NPCs\\other\\druid_gardener_sw", nullptr, false},
    {20, nullptr, nullptr, true},
    {21, nullptr, nullptr, true},
    {22, "data\\images\\NPCs\\other\\boiler\\animation", "data\\images\\NPCs\\other\\boiler", false},
    {23, "data\\images\\NPCs\\Chained\\animation", "data\\images\\NPCs\\Chained", true},
};

// Directions 1–3 reuse the nw, w and sw images mirrored; 5–7 use them unmirrored.
const char* const DecorationNPC::kDirectionImages[8] = {"n", "nw", "w", "sw", "s", "sw", "w", "nw"};
const uint8_t DecorationNPC::kDirectionMirrored[8] = {0, 1, 1, 1, 0, 0, 0, 0};

DecorationNPC::DecorationNPC(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void DecorationNPC::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    lookDirection = -1;
    editorRecord = editor;
    placementRecord = placement;
    if (placement != nullptr)
        placement->prototype = editor;
    const int32_t variant = editor != nullptr ? editor->variant : -1;
    const KindRow* row = nullptr;
    // The last matching row wins. Without a match, a message is logged and the character stays
    // without a body.
    for (const KindRow& k : kKinds)
        if (k.variant == variant)
            row = &k;
    // The character is unpressable whatever its variant, even before the variant is checked.
    hittable = glowOnHover = NormalSelectable = false;
    if (row == nullptr)
    {
        appLog("Decoration character of unknown variant %d: no look", variant);
        return;
    }
    if (variant == 20 || variant == 21)
        SetLook();
    else
    {
        bodyAnim = CreateNamedAnimation(PoolString(row->body));
        if (row->base != nullptr)
            baseImage = CreateNamedAnimation(PoolString(row->base));
        if (row->backAndForth)
            bodyAnim->playMode = 3;
    }
    if (bodyAnim.Get() != nullptr)
        PlayBackAndForth(*bodyAnim.Get(), false);
}

void DecorationNPC::SetLook()
{
    const int32_t direction = placementRecord != nullptr ? placementRecord->orientationReal : 0;
    // An unchanged direction, or one outside 0–7, keeps the current body.
    if (direction == lookDirection || direction < 0 || direction > 7)
        return;
    lookDirection = direction;
    const bool hammering = editorRecord != nullptr && editorRecord->variant == 20;
    const std::string name = std::string("data\\images\\NPCs\\aztek\\") + (hammering ? "hammer\\" : "stand\\") +
                             kDirectionImages[direction];
    bodyAnim = CreateAnimationWithMode(PoolString(name.c_str()), kDirectionMirrored[direction]);
    PlayBackAndForth(*bodyAnim.Get(), true);
}

void DecorationNPC::Update(float dt)
{
    NPC::Update(dt);
    const int32_t variant = editorRecord != nullptr ? editorRecord->variant : -1;
    if (variant != 20 && variant != 21)
        return;
    SetLook();
    if (variant != 20 || bodyAnim.Get() == nullptr)
        return;
    const Animation& body = *bodyAnim.Get();
    // This is true only on the update that moves onto frame 4. From frame 3 to 4 it plays; while
    // the animation stays on frame 4 it does not.
    const bool ontoFrame4 = body.frame == 4 && body.previousFrame < 4;
    const bool sounding = workSound.Get() != nullptr && workSound->IsPlaying();
    // The channel kept in `workSound` stops a second build sound from starting while the last one
    // still plays.
    if (ontoFrame4 && !sounding)
        if (SoundResource* sound = GetSound(PoolString("worker_build_r2")).Get())
            workSound = sound->PlayAt(x, false);
}
} // namespace Game

Handle<Game::DecorationNPC> CreateDecorationNPC(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::DecorationNPC>(editorRecord, placement);
}
