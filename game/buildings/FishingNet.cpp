/*
 * Drives a fishing net's picture cycle from the food source's fullness. Idle water with rings
 * loops until the net is full; then the ready-fish clip fades in over the idle water, and then the
 * full net loops until it is emptied, when it drops straight back to idle. LookOf turns the editor
 * variant into direction, mirror and season, and Init loads the matching images and starts the
 * source empty with a refill period. Update advances the shown clip with its companions, enables
 * selection only while the full net shows at full fullness, and starts or stops the loop sound
 * with it. Draw layers fish, rings and platform, then the net.
 */
#include "game/buildings/FishingNet.h"

#include "core/Random.h"
#include "engine/sound/SoundLib.h"
#include "game/level/ObjectJob.h"
#include "game/level/ObjectSelection.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/Editor.h"

#include <algorithm>
#include <string>

namespace Game
{
namespace
{
// Skips empty handles. It steps the frame, then draws tinted white, so only the alpha changes the
// picture.
void Draw(const Handle<Animation>& image, RenderQueue& queue, FloatPoint at, uint8_t alpha = 255)
{
    if (image.Get() == nullptr)
        return;
    image->UpdateFrame();
    image->Draw(queue, at, Color{{255, 255, 255, alpha}});
}

void Rewind(const Handle<Animation>& image)
{
    if (image.Get() != nullptr)
        image->Reset();
}

void Advance(const Handle<Animation>& image, float dt)
{
    if (image.Get() != nullptr)
        image->Advance(dt);
}
} // namespace

FishingNet::FishingNet(Handle<> screen, ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(screen, editorRecord, placement);
}

FishingNet::FishingNet(BaseOnly) {}

// Even variants use the north-east pictures and odd ones the south-east pictures. Variants 2, 3,
// 12 and 13 are mirrored, and 10 to 13 are winter. Any other value, including the -1 passed
// without an editor record, gives south-east, unmirrored and summer.
FishingNet::Look FishingNet::LookOf(int32_t variant)
{
    switch (variant)
    {
    case 0:
        return {true, false, false};
    case 1:
        return {false, false, false};
    case 2:
        return {true, true, false};
    case 3:
        return {false, true, false};
    case 10:
        return {true, false, true};
    case 11:
        return {false, false, true};
    case 12:
        return {true, true, true};
    case 13:
        return {false, true, true};
    default:
        return {false, false, false};
    }
}

void FishingNet::Init(Handle<>, ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    // Variant 12, for example, loads from the ne folders with mirror mode 1 and the winter fish
    // clips.
    const Look look = LookOf(editorRecord != nullptr ? editorRecord->variant : -1);
    winter = look.winter;
    const uint8_t mode = look.mirrored ? 1 : 0;
    const std::string side = look.northEast ? "ne\\" : "se\\";
    // The first three live in a lower-case folder, the others in a mixed-case one.
    const std::string lower = "data\\images\\objects\\fishingnet\\" + side;
    const std::string mixed = "data\\images\\objects\\FishingNet\\" + side;
    const auto image = [mode](const std::string& name) { return ImageOrBlank(name.c_str(), mode); };
    platform = image(lower + "platform");
    baseImage = image(lower + "idle");
    idleRings = image(lower + "idle_rings");
    readyFish = image(mixed + (winter ? "ready_fish_winter" : "ready_fish"));
    full = image(mixed + "full");
    fullFish = image(mixed + (winter ? "full_fish_winter" : "full_fish"));
    fullRings = image(mixed + "full_rings");
    current = baseImage;
    SetRow("fishing_net", "fishing net info");
    loopSound = SoundRef(GetSound(PoolString("fish_angled_loop")).Get());
    // A positive refresh time from the placement wins. Otherwise the first refill is randomised
    // around the row's update time: a period of 10 s gives 5 to 15 s. Without a row, both are
    // zero.
    const float period = Info != nullptr ? Info->updateTime : 0.0f;
    const float given = placement != nullptr ? placement->deltaRefreshTime : 0.0f;
    StartEmpty(given > 0.0f ? given : RandomFloat(0.5f * period, 1.5f * period));
}

void FishingNet::Update(float dt)
{
    MapObject::Update(dt);
    AdvanceRefill(dt);
    // Readiness needs the source exactly full and the full net on screen, so during the ready-fish
    // fade the net is still not clickable.
    const bool ready = fullness == 1.0f && current.Get() == full.Get();
    if (Selection.Get() != nullptr)
        Selection->enabled = ready;
    glowOnHover = ready;
    NormalSelectable = ready;
    // The first ready frame after a refill request drops the current selection and clears the
    // request.
    if (ready && refillPending)
    {
        SetSelected(false);
        refillPending = false;
    }

    Animation* shown = current.Get();
    // When the shown clip has looped, the idle clip moves to ready fish only if the net is full
    // and otherwise replays. Ready fish or the full net both continue with the full net, with its
    // fish and rings rewound together.
    if (shown != nullptr && shown->HasLooped())
    {
        if (shown == baseImage.Get())
        {
            if (fullness == 1.0f)
            {
                Rewind(readyFish);
                Rewind(idleRings);
                Rewind(baseImage);
                current = readyFish;
            }
        }
        else
        {
            Rewind(fullFish);
            Rewind(fullRings);
            Rewind(full);
            current = full;
        }
        Rewind(current);
    }
    else if (shown != nullptr)
    {
        shown->Advance(dt);
        if (shown == baseImage.Get())
            Advance(idleRings, dt);
        else if (shown == readyFish.Get())
        {
            Advance(baseImage, dt);
            Advance(idleRings, dt);
        }
        else if (fullness == 0.0f)
        {
            // Just emptied: back to the idle water at once.
            Rewind(idleRings);
            Rewind(baseImage);
            current = baseImage;
        }
        else
        {
            Advance(fullFish, dt);
            Advance(fullRings, dt);
        }
    }

    // The loop starts at the net's x position while the full net shows and stops as soon as it
    // does not, so at most one channel is kept in playing.
    const bool showsFull = current.Get() != nullptr && current.Get() == full.Get();
    if (showsFull && playing.Get() == nullptr && loopSound.Get() != nullptr)
    {
        const float at = placementRecord != nullptr ? float(placementRecord->x) : x;
        playing = loopSound->PlayAt(at, false);
    }
    else if (!showsFull && playing.Get() != nullptr)
    {
        sndStop(playing->engineSound);
        playing = ChannelRef();
    }
}

void FishingNet::Draw(RenderQueue& queue)
{
    const FloatPoint at = placementRecord != nullptr ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                                                     : FloatPoint(x, y);
    Animation* shown = current.Get();
    if (shown == nullptr)
        return;
    // The fish fade in with the square of the clip's progress. With 5 frames, frame 2 gives f =
    // 0.5 and an alpha of 63. A clip of one frame or without a resource draws at full alpha.
    if (shown == readyFish.Get())
    {
        const int32_t frames = readyFish->resource.Get() != nullptr ? readyFish->resource->FrameCount() : 0;
        const float f = frames > 1 ? float(readyFish->frame) / float(frames - 1) : 1.0f;
        ::Game::Draw(readyFish, queue, at, uint8_t(std::clamp(f * f, 0.0f, 1.0f) * 255.0f));
    }
    else if (shown == full.Get())
        ::Game::Draw(fullFish, queue, at);
    // Layers are drawn fish first, then rings and platform, then the net image on top. The net
    // image is the full net only while it shows, and otherwise the idle base, also during the fish
    // fade.
    if (!winter)
    {
        ::Game::Draw(shown == full.Get() ? fullRings : idleRings, queue, at);
        ::Game::Draw(platform, queue, at);
    }
    ::Game::Draw(shown == full.Get() ? full : baseImage, queue, at);
}
} // namespace Game

Handle<Game::FishingNet> CreateFishingNet(const Handle<>& screen, Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::FishingNet>(screen, editorRecord, placement);
}
