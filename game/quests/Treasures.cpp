/*
 * Spawns and runs the tokens an opened chest spills. A table maps each content code to a picture,
 * a payout, a show delay and a factory; SpillTreasure builds a token from its row, and each
 * subclass's constructor calls Place with its own code. Place centres the picture on the owner's
 * anchor and calls Launch, which picks a random landing depth and the arc speeds. Update waits out
 * the delay, fades the token in, and flies it through a first arc and two weaker bounces before it
 * rests. A press runs Collect and then Pay, and the fade-out that follows removes the token from
 * the current screen.
 */
#include "game/quests/Treasures.h"

#include "core/Maths.h"
#include "core/PoolWString.h"
#include "core/Random.h"
#include "game/app/Game.h"
#include "game/app/GameFailure.h"
#include "game/app/ObjectsInfo.h"
#include "game/app/VideoMode.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/FloatText.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/quests/TreasureChest.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Game
{
namespace
{
constexpr Color kGainColour{{0, 255, 0, 255}};

// Factory stored in the table rows, so SpillTreasure can build any kind through a plain function
// pointer and hand back a base handle.
template <class T> Handle<Treasure> Make(const Handle<>& owner, float delay)
{
    return Handle<Treasure>(CreateObject<T>(owner, delay));
}

using P = TreasurePayout;
// Each row's delay rises by 0.1 with its code, so a chest that spills several tokens shows them
// one after another. Code 6 has no row.
const TreasureKind kKinds[] = {
    {0, "data\\images\\objects\\questitems\\food_token", P::Resource, 0, "data\\images\\gui\\resource_icons\\food_big",
     0.0f, &Make<TreasureFood>},
    {1, "data\\images\\objects\\questitems\\wood_token", P::Resource, 1, "data\\images\\gui\\resource_icons\\wood_big",
     0.1f, &Make<TreasureWood>},
    {2, "data\\images\\objects\\questitems\\stone_token", P::Resource, 2,
     "data\\images\\gui\\resource_icons\\stone_big", 0.2f, &Make<TreasureStone>},
    {3, "data\\images\\objects\\questitems\\silver_token", P::Resource, 3, nullptr, 0.3f, &Make<TreasureSilver>},
    {4, "data\\images\\objects\\questitems\\gate_key", P::Key, -1, nullptr, 0.4f, &Make<TreasureKey>},
    {5, "data\\images\\objects\\questitems\\water_token", P::Resource, 4,
     "data\\images\\gui\\resource_icons\\water_big", 0.5f, &Make<TreasureWater>},
    {7, "data\\images\\objects\\questitems\\stone_special1", P::GateStone, 2, nullptr, 0.7f,
     &Make<TreasureStone1Gate>},
    {8, "data\\images\\objects\\questitems\\stone_special2", P::GateStone, 2, nullptr, 0.8f,
     &Make<TreasureStone2Gate>},
};

// Bounds of the resource index that PayResource accepts, matching the five profit fields it
// writes.
constexpr int32_t kFood = 0;
constexpr int32_t kWater = 4;
constexpr int32_t kKeyGoal = 56;

// Null when there is no game or its current screen is not a GameScreen; callers then skip adding
// or removing the token.
GameScreen* CurrentScreen()
{
    return gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
}
} // namespace

// Linear search of the table; it returns the first row whose code matches, or null.
const TreasureKind* TreasureKindOf(int32_t code)
{
    for (const TreasureKind& kind : kKinds)
        if (kind.code == code)
            return &kind;
    return nullptr;
}

// An unknown code gives an empty handle rather than a token.
Handle<Treasure> SpillTreasure(int32_t code, const Handle<>& owner)
{
    const TreasureKind* kind = TreasureKindOf(code);
    return kind != nullptr ? kind->create(owner, kind->delay) : Handle<Treasure>();
}

Treasure::Treasure()
{
    Init();
}

void Treasure::Init()
{
    amount = 3;
    fadingIn = true;
    alpha = 0.0f;
    riseSpeed = 140.0f;
    flightTime = 0.0f;
    bounces = 0;
    // Pressed only once it shows: waiting out its delay it is invisible over the chest, and a press
    // there would collect what the player never saw.
    hittable = false;
    layer = 2;
    // The base constructor registers the token with the screen before the subclass's Init places
    // it.
    if (GameScreen* screen = CurrentScreen())
        screen->AddObject(Handle<GameObject>::FromIndex(ownHandle));
}

void Treasure::Place(int32_t code, const Handle<>& source, float startDelay)
{
    // With an unknown code, kind stays null, the picture is blank and Pay later does nothing.
    kind = TreasureKindOf(code);
    image = ImageOrBlank(kind != nullptr ? kind->picture : "");
    // Only gate stones keep their source, because Pay must flag that chest as having given its
    // stone.
    if (kind != nullptr && kind->payout == TreasurePayout::GateStone)
        owner = source;
    const AnimationResource* resource = image->resource.Get();
    // A picture without frames gives a zero-sized token, centred exactly on the anchor.
    const bool framed = resource != nullptr && resource->FrameCount() > 0;
    const float w = framed ? resource->box.width : 0.0f;
    const float h = framed ? resource->box.height : 0.0f;
    // The picture's centre on the owner's anchor; the owner's corner without an editor.
    FloatPoint anchor{0.0f, 0.0f};
    if (const auto* from = dynamic_cast<const GameObject*>(source.Get()))
    {
        anchor = FloatPoint{from->x, from->y};
        // The hot spot is a fraction of the owner's size. A hotSpotX of 0.5 on a 100-wide owner
        // moves the anchor 50 right.
        if (from->editorRecord != nullptr)
        {
            anchor.x += from->editorRecord->hotSpotX * from->width;
            anchor.y += from->editorRecord->hotSpotY * from->height;
        }
    }
    // The position is the picture's rectangle, where the token is pressed; Draw takes the frame
    // offset back out, so the picture is shown where it is pressed.
    x = anchor.x - w / 2.0f;
    y = anchor.y - h / 2.0f;
    width = w;
    height = h;
    // The arc in Update is computed from this start point, so it must equal the placed position.
    launchX = x;
    launchY = y;
    Launch(startDelay);
}

void Treasure::Launch(float startDelay)
{
    delay = startDelay;
    float high = 75.0f;
    // Near the bottom, the deepest landing shrinks. With y + height at 650, the test 725 > 693
    // holds and high becomes 75 - (725 - 718) = 68.
    if (y + height + 75.0f > 693.0f)
        high = 75.0f - (y + height + 75.0f - 718.0f);
    // Near the top, low is raised. With y at 90, the test 15 < 50 holds and low becomes 40, so the
    // range is 40..75.
    float low = -75.0f;
    if (y - 75.0f < 50.0f)
        low = y - 50.0f;
    int32_t lo = int32_t(low);
    int32_t hi = int32_t(high);
    // When the bounds meet there is nothing to draw, so the offset is that bound. Crossed bounds
    // are swapped first.
    if (lo != hi)
    {
        if (lo > hi)
            std::swap(lo, hi);
        const uint32_t state = RandomStep();
        const uint32_t r = state ^ (state >> 15);
        // r % (hi - lo + 1) covers every integer from lo to hi; -75..75 gives 151 values. The
        // 64-bit sum keeps the width from overflowing.
        landingOffset = float(int64_t(lo) + int64_t(r % uint32_t(int64_t(hi) - lo + 1)));
    }
    else
        landingOffset = float(lo);
    // This is 140. With the 98 gravity in Update, the arc returns to its launch height at t =
    // 2·140/98 ≈ 2.86, which is about 0.57 s, since flightTime grows by 5 each second.
    riseSpeed = std::sqrt(19600.0f);
    sideSpeed = RandomFloat(-6.0f, 6.0f);
}

void Treasure::Update(float dt)
{
    // Until the delay has run out the token neither fades nor moves.
    if (delay > 0.0f)
    {
        delay -= dt;
        return;
    }
    // At 6 per second a full fade in or out takes 1/6 s.
    alpha = std::clamp(alpha + (fadingIn ? 6.0f : -6.0f) * dt, 0.0f, 1.0f);
    // Once collected, fadingIn is false, so the fade-out never makes the token pressable again.
    if (fadingIn)
        hittable = alpha > 0.0f;
    flightTime += 5.0f * dt;
    // Before the first landing the token flies until it passes launchY + landingOffset. After a
    // bounce, launchY is the landing point, so each later arc ends when the token drops back past
    // it. With bounces at 2 neither branch runs, and the token rests.
    const bool airborne = (y <= launchY + landingOffset && bounces == 0) || y <= launchY;
    if (airborne)
    {
        // The playfield's edges: the side bands' outer edges on a wide screen.
        const float band = WideScreenFlag != 0 ? float(WideScreenOffset) : 0.0f;
        const float pictureWidth = image.Get() != nullptr && image->resource.Get() != nullptr ? width : 0.0f;
        // A wall hit reverses the sideways speed and restarts the arc from the current point at
        // the current rise speed. The token then moves away from the edge instead of sticking to
        // it.
        if ((x + pictureWidth >= band + 1024.0f && sideSpeed > 0.0f) || (x <= -band && sideSpeed < 0.0f))
        {
            sideSpeed = -sideSpeed;
            launchX = x;
            launchY = y;
            flightTime = 0.0f;
        }
        const float t = flightTime;
        x = launchX + sideSpeed * t;
        // t counts from the last launch, bounce or wall hit, so the parabola is always relative to
        // launchX and launchY.
        y = launchY - (riseSpeed * t - 98.0f * t * t / 2.0f);
    }
    else if (bounces < 2)
    {
        // Each landing starts a new arc at half the rise speed.
        launchX = x;
        launchY = y;
        flightTime = 0.0f;
        // The rise goes from 140 to 70 and then to 35 over the two bounces.
        riseSpeed *= 0.5f;
        ++bounces;
    }
    // Only a collected token that has faded fully out leaves the screen. A resting, uncollected
    // one stays.
    if (!fadingIn && alpha == 0.0f)
        if (GameScreen* screen = CurrentScreen())
            screen->RemoveObject(Handle<>::FromIndex(ownHandle));
}

void Treasure::Draw(RenderQueue& queue)
{
    if (image.Get() == nullptr || image->resource.Get() == nullptr)
        return;
    const AnimationResource* sheet = image->resource.Get();
    const bool framed = sheet->FrameCount() > 0;
    // x and y are the frame's rectangle, so the frame's own offset is taken out before drawing.
    const FloatPoint at{framed ? x - sheet->box.x : x, framed ? y - sheet->box.y : y};
    image->Draw(queue, at, Color{{255, 255, 255, uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)}});
}

void Treasure::OnMouseDown(const FloatPoint&, int32_t)
{
    // Collect runs first, so the token stops taking presses before the payout.
    Collect();
    Pay();
}

void Treasure::Collect()
{
    fadingIn = false;
    hittable = false;
    // The burst and the sound both centre on the token's rectangle.
    const FloatPoint centre{x + width / 2.0f, y + height / 2.0f};
    // A missing effect file gives an empty handle, and the collect then goes on without a burst.
    Handle<ParticlesObject> burst = MakeParticlesOrNone("data\\particles\\collect_resource.pyro", nullptr, 1);
    if (burst.Get() != nullptr)
    {
        burst->offsetX = centre.x;
        burst->offsetY = centre.y;
        // The burst is drawn just above the token.
        burst->SetDrawOrderRelative(Handle<GameObject>::FromIndex(ownHandle), 1.0f);
        burst->Start(0.0f);
    }
    if (auto sound = GetSound(PoolString("star_end")); sound.Get() != nullptr)
        sound->PlayAt(centre.x, false);
}

void Treasure::Pay()
{
    if (kind == nullptr)
        return;
    switch (kind->payout)
    {
    case TreasurePayout::Resource:
        PayResource(kind->resource, true);
        break;
    // A gate stone adds stone silently and marks its source chest, but only if that source is a
    // TreasureChest.
    case TreasurePayout::GateStone:
        PayResource(kind->resource, false);
        if (auto* chest = dynamic_cast<TreasureChest*>(owner.Get()))
            chest->gateStoneCollected = true;
        break;
    case TreasurePayout::Key:
        break;
    }
}

void Treasure::PayResource(int32_t resource, bool withText)
{
    Level* level = CurrentLevel();
    // Out-of-range indices and a missing level pay nothing.
    if (level == nullptr || resource < kFood || resource > kWater)
        return;
    ObjectInfo gain;
    // The index picks the profit field: 0 food up to 4 water. The other fields stay as the
    // ObjectInfo starts them.
    int32_t* fields[] = {&gain.foodProfit, &gain.woodProfit, &gain.stoneProfit, &gain.silverProfit, &gain.waterProfit};
    *fields[resource] = amount;
    level->AddProfit(&gain);
    if (!withText)
        return;
    const PoolWString text = PoolWString::Concat(PoolWString(u"+"), PoolWString::FromInt(amount));
    // Silver has no icon in its row, so it gets the silver float text instead of a resource icon.
    const char* icon = kind != nullptr && kind->payout == TreasurePayout::Resource ? kind->icon : nullptr;
    Handle<FloatText> label = icon != nullptr ? CreateResourceFloatText(text, PoolString(icon), kGainColour)
                                              : CreateSilverFloatText(text, kGainColour);
    // The "+N" starts at the token's top edge, centred horizontally.
    label->ShowAt(FloatPoint{RoundHalfDown(x + width / 2.0f), RoundHalfDown(y)});
}

TreasureFood::TreasureFood(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureFood::Init(Handle<> source, float delay)
{
    Place(0, source, delay);
}

TreasureWood::TreasureWood(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureWood::Init(Handle<> source, float delay)
{
    Place(1, source, delay);
}

TreasureStone::TreasureStone(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureStone::Init(Handle<> source, float delay)
{
    Place(2, source, delay);
}

TreasureSilver::TreasureSilver(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureSilver::Init(Handle<> source, float delay)
{
    Place(3, source, delay);
}

TreasureKey::TreasureKey(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureKey::Init(Handle<> source, float delay)
{
    Place(4, source, delay);
    // The key holds the level's goal item from its creation, so Pay can step it.
    goalItem = LevelGoalItem(kKeyGoal);
}

void TreasureKey::Update(float dt)
{
    Treasure::Update(dt);
    // Two pulses per channel, one channel at a time; both stand stopped until something starts one.
    const auto channel = [dt](float& value, bool& rising, int32_t& cycles, float other) {
        // A stopped channel (below zero) does nothing. A running one also waits while the other
        // channel's level is above zero, so only one pulses at a time.
        if (value < 0.0f || other > 0.0f)
            return;
        // At 3 per second one rise or fall takes 1/3 s.
        value = std::clamp(value + (rising ? 3.0f : -3.0f) * dt, 0.0f, 1.0f);
        if (value == 1.0f)
            rising = false;
        else if (value == 0.0f && ++cycles >= 2)
            value = -1.0f;
        else if (value == 0.0f)
            rising = true;
    };
    channel(BlinkA, BlinkUpA, BlinkCountA, BlinkB);
    // B runs after A and sees A's updated level.
    channel(BlinkB, BlinkUpB, BlinkCountB, BlinkA);
    // The stopped value -1 is passed through to the highlight levels as it is.
    highlightLevels[0] = BlinkA;
    highlightLevels[1] = BlinkB;
}

void TreasureKey::Pay()
{
    // The key overrides the base payout fully, so no resource is paid. Its collection only steps
    // the goal.
    if (auto* goal = dynamic_cast<GoalItem*>(goalItem.Get()))
        goal->AddProgressFrom(1, Handle<>::FromIndex(ownHandle));
    // The goal handle is dropped once stepped.
    goalItem = Handle<>();
}

TreasureWater::TreasureWater(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureWater::Init(Handle<> source, float delay)
{
    Place(5, source, delay);
}

TreasureStone1Gate::TreasureStone1Gate(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureStone1Gate::Init(Handle<> source, float delay)
{
    Place(7, source, delay);
}

TreasureStone2Gate::TreasureStone2Gate(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureStone2Gate::Init(Handle<> source, float delay)
{
    Place(8, source, delay);
}
} // namespace Game
// A creation failure thrown as an int is caught, and its recorded failure is cleared so it does
// not fail the game. The caller gets an empty handle.
Handle<Game::ParticlesObject> MakeParticlesOrNone(const char* fileName, Game::GameObjectEditor* settings, uint8_t flag)
{
    try
    {
        return flag == 0 ? CreateParticlesObjectFor(fileName, settings) : MakeParticlesObject(fileName, settings, flag);
    }
    catch (int)
    {
        Game::ForgetToleratedFailure();
        return Handle<Game::ParticlesObject>();
    }
}

// Each Create function builds its kind directly with a chosen delay, unlike SpillTreasure, which
// uses the table's delay.
Handle<Game::TreasureFood> CreateTreasureFood(const Handle<>& source, float delay)
{
    return CreateObject<Game::TreasureFood>(source, delay);
}

Handle<Game::TreasureWood> CreateTreasureWood(const Handle<>& source, float delay)
{
    return CreateObject<Game::TreasureWood>(source, delay);
}

Handle<Game::TreasureStone> CreateTreasureStone(const Handle<>& source, float delay)
{
    return CreateObject<Game::TreasureStone>(source, delay);
}

Handle<Game::TreasureSilver> CreateTreasureSilver(const Handle<>& source, float delay)
{
    return CreateObject<Game::TreasureSilver>(source, delay);
}

Handle<Game::TreasureWater> CreateTreasureWater(const Handle<>& source, float delay)
{
    return CreateObject<Game::TreasureWater>(source, delay);
}

Handle<Game::TreasureKey> CreateTreasureKey(const Handle<>& source, float delay)
{
    return CreateObject<Game::TreasureKey>(source, delay);
}

Handle<Game::TreasureStone1Gate> CreateTreasureStone1Gate(const Handle<>& source, float delay)
{
    return CreateObject<Game::TreasureStone1Gate>(source, delay);
}

Handle<Game::TreasureStone2Gate> CreateTreasureStone2Gate(const Handle<>& source, float delay)
{
    return CreateObject<Game::TreasureStone2Gate>(source, delay);
}
