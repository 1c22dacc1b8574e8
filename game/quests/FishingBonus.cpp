/*
 * Runs the bonus fishing platform as a small state machine over its animations: idle until the net
 * is full, then a fish fading into view, then the full net looping until a worker empties it.
 * Emptying counts the catch for experience and goal 102 and draws the next catch. The catch's kind
 * sets the tint, the balance row, and how many of the pre-made rings ripple. The level's bonus
 * metadata supplies the catch chances, ring counts and ring spread. Without that metadata, no
 * rings are made and the net keeps its own row.
 */
#include "game/quests/FishingBonus.h"

#include "core/Random.h"
#include "engine/sound/SoundLib.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/ExpirienceManager.h"
#include "game/level/Level.h"
#include "game/level/ObjectJob.h"
#include "game/level/ObjectSelection.h"
#include "game/metadata/LevelBonusSettings.h"
#include "game/metadata/views/LevelViews.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <algorithm>
#include <cmath>

namespace Game
{
namespace
{
// One possible catch: the balance row it pays from, the text its info shows, and the tint of the
// fish.
struct CatchKind
{
    const char* row;
    const char* infoKey;
    Color colour;
};

constexpr CatchKind kCatches[] = {
    {"little_fish", "fishing bonus 0 info", Color{{255, 255, 255, 255}}},
    {"meddium_fish", "fishing bonus 1 info", Color{{0, 255, 0, 255}}},
    {"big_mother_fack_fish", "fishing bonus 2 info", Color{{255, 255, 0, 255}}},
};

// One platform picture for each known variant 0..2; any other variant uses the plain platform
// image.
constexpr const char* kPlatforms[] = {
    "data\\images\\objects\\fishingnet\\se\\platform1",
    "data\\images\\objects\\fishingnet\\se\\platform2",
    "data\\images\\objects\\fishingnet\\se\\platform3",
};

const MetadataNative::Bonus_Fishing_Setting* SettingOf(const MetadataNative::Level_Bonus_Fishing& fishing,
                                                       int32_t variant)
{
    // Only variants 0..2 have a setting. Any other gives null, which leaves Init's diffuse and
    // delay at zero.
    switch (variant)
    {
    case 0:
        return &fishing.Level_Bonus_Fishing1;
    case 1:
        return &fishing.Level_Bonus_Fishing2;
    case 2:
        return &fishing.Level_Bonus_Fishing3;
    default:
        return nullptr;
    }
}

void DrawAt(const Handle<Animation>& image, RenderQueue& queue, FloatPoint at, Color colour = kWhite)
{
    if (image.Get() != nullptr)
        image->Draw(queue, at, colour);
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

FishingBonus::FishingBonus(Handle<> screen, ObjectEditor* editorRecord, GameObjectEditor* placement)
    : FishingNet(BaseOnly{})
{
    Init(screen, editorRecord, placement);
}

MetadataNative::Level_Bonus_Fishing* FishingBonus::LevelFishing()
{
    Level* level = CurrentLevel();
    auto* view = level != nullptr ? dynamic_cast<Metadata::Level*>(level->metadata.Get()) : nullptr;
    if (view == nullptr)
        return nullptr;
    Handle<Metadata::Level_Bonus_Settings> settings = view->GetLevelBonusSettings();
    return settings.Get() != nullptr ? &settings->native->Level_Bonus_Fishing : nullptr;
}

void FishingBonus::Init(Handle<>, ObjectEditor* editor, GameObjectEditor* placement)
{
    // Without an editor record the variant is -1, which picks the plain platform and no setting.
    variant = editor != nullptr ? editor->variant : -1;
    goalItem = LevelGoalItem(102);

    const char* folder = "data\\images\\objects\\fishingnet\\se\\";
    const char* mixed = "data\\images\\objects\\FishingNet\\se\\";
    const auto image = [](const char* base, const char* name) {
        return ImageOrBlank((std::string(base) + name).c_str());
    };
    const bool known = variant >= 0 && variant <= 2;
    platform = known ? ImageOrBlank(kPlatforms[variant]) : image(folder, "platform");
    baseImage = image(folder, "idle");
    idleRings = image(folder, "idle_rings");
    readyFish = image(mixed, "ready_fish");
    full = image(mixed, "full");
    fullFish = image(mixed, "full_fish");
    fullRings = image(mixed, "full_rings");
    winter = false;

    FloatPoint diffuse{0.0f, 0.0f};
    FloatPoint delay{0.0f, 0.0f};
    const MetadataNative::Level_Bonus_Fishing* fishing = LevelFishing();
    if (const MetadataNative::Bonus_Fishing_Setting* setting = fishing != nullptr ? SettingOf(*fishing, variant) : nullptr)
    {
        diffuse = {float(setting->Diffuse.Min), float(setting->Diffuse.Max)};
        delay = {float(setting->Delay.Min), float(setting->Delay.Max)};
    }
    // Rings are made once, for the third (big-fish) count. ChooseCatch then shows only the first
    // counts[fishCatch] of them, never more than were made.
    ringCount = fishing != nullptr ? fishing->Fishing_Setting_Rings.CountRings3 : 0;

    editorRecord = editor;
    placementRecord = placement;
    if (placement != nullptr)
        placement->prototype = editor;
    fishCatch = 0;
    // This is the net's own row until ChooseCatch swaps in the catch's row; it stays if
    // ChooseCatch finds no usable chances.
    SetRow("fishing_net", "fishing net info");

    // A level asking for a flood of rings gets what a net can show.
    const int32_t made = std::clamp(ringCount, 0, kMaxRings);
    const FloatPoint middle = RingCentre();
    // Rings spread around the platform's middle in map space: with placement (300, 200) and no
    // platform picture, the centre is (395, 265).
    const FloatPoint centre = placement != nullptr
                                  ? FloatPoint{float(placement->x) + middle.x, float(placement->y) + middle.y}
                                  : middle;
    for (int32_t i = 0; i < made; ++i)
        rings.Append(CreateRing(&centre, &diffuse, &delay));

    ChooseCatch();

    current = baseImage;
    loopSound = SoundRef(GetSound(PoolString("fish_angled_loop")).Get());
    fullness = 0.0f;
    refillPending = true;
    const float period = Info != nullptr ? Info->updateTime : 0.0f;
    const float given = placement != nullptr ? placement->deltaRefreshTime : 0.0f;
    // An editor-given refresh time takes precedence. Otherwise the first refill comes at a random
    // time between half and one and a half of the row's update period, for example 5 to 15 s for a
    // 10 s period.
    refillTimer = given > 0.0f ? given : RandomFloat(0.5f * period, 1.5f * period);
}

FloatPoint FishingBonus::RingCentre() const
{
    // Each variant's platform has its own picture: the rings ripple round the one drawn.
    const AnimationResource* sheet = platform.Get() != nullptr ? platform->resource.Get() : nullptr;
    // A missing, frameless or zero-size picture falls back to the fixed centre.
    if (sheet == nullptr || sheet->FrameCount() == 0 || sheet->box.width <= 0.0f || sheet->box.height <= 0.0f)
        return {kRingCentreX, kRingCentreY};
    return {sheet->box.x + sheet->box.width * 0.5f, sheet->box.y + sheet->box.height * 0.5f};
}

void FishingBonus::ChooseCatch()
{
    // The top 16 bits of the step give r in [0, 1): 65535 × 65537 is 2^32 − 1, so r stays just
    // below 1, and a top half of 32768 gives about 0.5.
    const uint32_t seed = RandomStep();
    const double r = double(seed >> 16) * 65537.0 / 4294967296.0;
    // Another variant fishes by variant 0's chances.
    const MetadataNative::Level_Bonus_Fishing* fishing = LevelFishing();
    const MetadataNative::Bonus_Fishing_Setting* setting =
        fishing != nullptr ? SettingOf(*fishing, variant >= 0 && variant <= 2 ? variant : 0) : nullptr;
    // The chances are percentages: Min, Med and Max of 50, 30 and 20 give 0.5, 0.3 and 0.2. With
    // those, r = 0.6 is above 0.5 and not below 0.3, so it catches the big fish.
    const float small = setting != nullptr ? float(setting->Fish.Min) / 100.0f : 0.0f;
    const float medium = setting != nullptr ? float(setting->Fish.Med) / 100.0f : 0.0f;
    const float big = setting != nullptr ? float(setting->Fish.Max) / 100.0f : 0.0f;
    const float sum = small + medium + big;
    // No chances, or chances adding up past 100%, show no rings and keep the previous catch and
    // row. Past this check, setting is non-null, and so is fishing, since a null setting sums to
    // zero.
    if (sum == 0.0f || sum > 1.0f)
    {
        ringCount = 0;
        return;
    }
    // The medium chance is a threshold of its own, not added to the small one.
    fishCatch = r <= double(small) ? 0 : r < double(medium) ? 1 : 2;
    const CatchKind& kind = kCatches[fishCatch];
    const int32_t counts[] = {fishing->Fishing_Setting_Rings.CountRings1, fishing->Fishing_Setting_Rings.CountRings2,
                              fishing->Fishing_Setting_Rings.CountRings3};
    // Never more rings than were made.
    ringCount = std::clamp(counts[fishCatch], 0, rings.Count());
    catchColour = kind.colour;
    SetRow(kind.row, kind.infoKey);
}

void FishingBonus::Update(float dt)
{
    MapObject::Update(dt);
    AdvanceRefill(dt);
    // Ready means completely full and showing the full loop. Only then can the net be selected and
    // glow on hover.
    const bool ready = fullness == 1.0f && current.Get() != nullptr && current.Get() == full.Get();
    NormalSelectable = ready;
    glowOnHover = ready;
    if (Selection.Get() != nullptr)
        Selection->enabled = ready;
    // The first time the net is seen ready while refillPending is set, it is deselected and the
    // flag is cleared, so this happens once.
    if (ready && refillPending)
    {
        SetSelected(false);
        refillPending = false;
    }

    Animation* shown = current.Get();
    // A finished loop moves the state on. Idle stays idle until the net is full and then shows the
    // fish arriving; the arriving fish, and the full net itself, go on to the full loop. The new
    // current animation is rewound so it starts from its first frame.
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
        // Between loops, the shown animation runs together with the layers drawn beneath it.
        shown->Advance(dt);
        if (shown == baseImage.Get())
            Advance(idleRings, dt);
        else if (shown == readyFish.Get())
        {
            Advance(baseImage, dt);
            Advance(idleRings, dt);
        }
        else if (fullness != 0.0f)
        {
            Advance(fullFish, dt);
            Advance(fullRings, dt);
        }
        else
        {
            // The worker has emptied the net: the catch counts and the next fish is drawn.
            Rewind(idleRings);
            Rewind(baseImage);
            current = baseImage;
            if (gGame != nullptr && gGame->expirienceManager.Get() != nullptr)
                gGame->expirienceManager->AddEventPoints(variant);
            if (auto* goal = dynamic_cast<GoalItem*>(goalItem.Get()))
                goal->AddProgress(1);
            ChooseCatch();
        }
    }

    // The loop sound plays while the full net is shown, positioned by the net's x, and stops as
    // soon as another state is shown.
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

    // Only the first ringCount rings run, and never past the end of the list.
    const int32_t shownRings = std::min(ringCount, rings.Count());
    for (int32_t i = 0; i < shownRings; ++i)
    {
        Ring* ring = rings.At(i).Get();
        if (ring == nullptr)
            continue;
        // The delay counts updates, not seconds.
        if (ring->delay > 0.0f)
        {
            ring->delay -= 1.0f;
            continue;
        }
        Animation* animation = ring->animation.Get();
        if (animation == nullptr || animation->resource.Get() == nullptr)
            continue;
        animation->Advance(dt);
        // A ring that reaches its last frame is respawned.
        if (animation->frame == animation->resource->FrameCount() - 1)
            ring->Respawn();
    }
}

void FishingBonus::Draw(RenderQueue& queue)
{
    const FloatPoint at = placementRecord != nullptr ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                                                     : FloatPoint(x, y);
    Animation* shown = current.Get();
    if (shown == nullptr)
        return;
    // Layers draw back to front: the tinted fish and the rings under the platform, and the full
    // net on top.
    if (shown == full.Get())
    {
        DrawAt(fullFish, queue, at, catchColour);
        DrawAt(fullRings, queue, at);
        DrawAt(platform, queue, at);
        DrawAt(full, queue, at);
        return;
    }
    if (shown == readyFish.Get())
    {
        // The fish fades in over the animation.
        readyFish->UpdateFrame();
        const int32_t frames = readyFish->resource.Get() != nullptr ? readyFish->resource->FrameCount() : 0;
        // The fish's alpha follows the square of the animation's progress. At frame 5 of 10, f =
        // 5/9 ≈ 0.56 and f² ≈ 0.31, giving level 78, which is then scaled by the tint's own alpha.
        // A single-frame animation shows fully.
        const float f = frames > 1 ? float(readyFish->frame) / float(frames - 1) : 1.0f;
        const int32_t level = int32_t(std::trunc(std::clamp(f * f, 0.0f, 1.0f) * 255.0f));
        Color tint = catchColour;
        tint.bytes[3] = uint8_t(level * catchColour.bytes[3] / 255);
        DrawAt(readyFish, queue, at, tint);
        DrawAt(idleRings, queue, at);
        DrawAt(platform, queue, at);
        DrawAt(baseImage, queue, at);
        return;
    }
    DrawAt(idleRings, queue, at);
    const int32_t shownRings = std::min(ringCount, rings.Count());
    for (int32_t i = 0; i < shownRings; ++i)
    {
        Ring* ring = rings.At(i).Get();
        if (ring == nullptr || ring->delay > 0.0f || ring->animation.Get() == nullptr)
            continue;
        // Each ring draws in a 25×25 square centred on its centre plus offset: a point at (395,
        // 265) gives a square starting at (382.5, 252.5).
        const FloatRect square{ring->centreX + ring->offsetX - 12.5f, ring->centreY + ring->offsetY - 12.5f, 25.0f,
                               25.0f};
        ring->animation->DrawScaled(queue, square, 0.0f, FloatPoint{0.5f, 0.5f}, kWhite);
    }
    DrawAt(platform, queue, at);
    DrawAt(baseImage, queue, at);
}
const char* FishingBonus::CatchRow(int32_t fishCatch)
{
    // Out-of-range catches give null instead of reading past the table.
    return fishCatch >= 0 && fishCatch < kCatchCount ? kCatches[fishCatch].row : nullptr;
}

const char* FishingBonus::CatchInfoKey(int32_t fishCatch)
{
    return fishCatch >= 0 && fishCatch < kCatchCount ? kCatches[fishCatch].infoKey : nullptr;
}
} // namespace Game

Handle<Game::FishingBonus> CreateFishingBonus(const Handle<>& screen, Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::FishingBonus>(screen, editorRecord, placement);
}
