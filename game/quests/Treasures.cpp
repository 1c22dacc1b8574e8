#include "game/quests/Treasures.h"

#include "core/Maths.h"
#include "core/PoolWString.h"
#include "core/Random.h"
#include "game/app/Game.h"
#include "game/app/ObjectsInfo.h"
#include "game/app/VideoMode.h"
#include "game/level/Level.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/FloatText.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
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

// The resource kinds in the order of the content codes: picture, floating icon (none: silver's).
struct ResourceKind
{
    const char* picture;
    const char* icon;
};
constexpr ResourceKind kResourceKinds[] = {
    {"data\\images\\objects\\questitems\\food_token", "data\\images\\gui\\resource_icons\\food_big"},
    {"data\\images\\objects\\questitems\\wood_token", "data\\images\\gui\\resource_icons\\wood_big"},
    {"data\\images\\objects\\questitems\\stone_token", "data\\images\\gui\\resource_icons\\stone_big"},
    {"data\\images\\objects\\questitems\\silver_token", nullptr},
    {"data\\images\\objects\\questitems\\water_token", "data\\images\\gui\\resource_icons\\water_big"},
};
enum : int32_t
{
    kFood,
    kWood,
    kStone,
    kSilver,
    kWater
};

GameScreen* CurrentScreen()
{
    return gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
}
} // namespace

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
    hittable = true;
    layer = 2;
    if (GameScreen* screen = CurrentScreen())
        screen->AddObject(Handle<GameObject>::FromIndex(ownHandle));
}

void Treasure::Place(const char* picture, const Handle<>& owner, float startDelay)
{
    image = ImageOrBlank(picture);
    const AnimationResource* resource = image->resource.Get();
    const bool framed = resource != nullptr && resource->FrameCount() > 0;
    const float w = framed ? resource->box.width : 0.0f;
    const float h = framed ? resource->box.height : 0.0f;
    FloatPoint anchor{0.0f, 0.0f};
    if (const auto* source = dynamic_cast<const GameObject*>(owner.Get()))
    {
        anchor = FloatPoint{source->x, source->y};
        if (source->editorRecord != nullptr)
        {
            anchor.x += source->editorRecord->hotSpotX * source->width;
            anchor.y += source->editorRecord->hotSpotY * source->height;
        }
    }
    x = anchor.x - w / 2.0f;
    y = anchor.y - h / 2.0f;
    width = w;
    height = h;
    launchX = x;
    launchY = y;
    Launch(startDelay);
}

void Treasure::Launch(float startDelay)
{
    delay = startDelay;
    float high = 75.0f;
    if (y + height + 75.0f > 693.0f)
        high = 75.0f - (y + height + 75.0f - 718.0f);
    float low = -75.0f;
    if (y - 75.0f < 50.0f)
        low = y - 50.0f;
    int32_t lo = int32_t(low);
    int32_t hi = int32_t(high);
    if (lo != hi)
    {
        if (lo > hi)
            std::swap(lo, hi);
        const uint32_t state = RandomStep();
        const uint32_t r = state ^ (state >> 15);
        landingOffset = float(int64_t(lo) + int64_t(r % uint32_t(int64_t(hi) - lo + 1)));
    }
    else
        landingOffset = float(lo);
    riseSpeed = std::sqrt(19600.0f);
    sideSpeed = RandomFloat(-6.0f, 6.0f);
}

void Treasure::Update(float dt)
{
    if (delay > 0.0f)
    {
        delay -= dt;
        return;
    }
    alpha = std::clamp(alpha + (fadingIn ? 6.0f : -6.0f) * dt, 0.0f, 1.0f);
    flightTime += 5.0f * dt;
    const bool airborne = (y <= launchY + landingOffset && bounces == 0) || y <= launchY;
    if (airborne)
    {
        const float band = WideScreenFlag != 0 ? float(WideScreenOffset) : 0.0f;
        const float pictureWidth = image.Get() != nullptr && image->resource.Get() != nullptr ? width : 0.0f;
        if ((x + pictureWidth >= band + 1024.0f && sideSpeed > 0.0f) || (x <= -band && sideSpeed < 0.0f))
        {
            sideSpeed = -sideSpeed;
            launchX = x;
            launchY = y;
            flightTime = 0.0f;
        }
        const float t = flightTime;
        x = launchX + sideSpeed * t;
        y = launchY - (riseSpeed * t - 98.0f * t * t / 2.0f);
    }
    else if (bounces < 2)
    {
        // Each landing starts a new arc at half the rise speed.
        launchX = x;
        launchY = y;
        flightTime = 0.0f;
        riseSpeed *= 0.5f;
        ++bounces;
    }
    if (!fadingIn && alpha == 0.0f)
        if (GameScreen* screen = CurrentScreen())
            screen->RemoveObject(Handle<>::FromIndex(ownHandle));
}

void Treasure::Draw(RenderQueue& queue)
{
    if (image.Get() == nullptr || image->resource.Get() == nullptr)
        return;
    image->Draw(queue, FloatPoint{x, y}, Color{{255, 255, 255, uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)}});
}

void Treasure::Collect()
{
    fadingIn = false;
    hittable = false;
    const FloatPoint centre{x + width / 2.0f, y + height / 2.0f};
    Handle<ParticlesObject> burst = MakeParticlesOrNone("data\\particles\\collect_resource.pyro", nullptr, 1);
    if (burst.Get() != nullptr)
    {
        burst->offsetX = centre.x;
        burst->offsetY = centre.y;
        burst->SetDrawOrderRelative(Handle<GameObject>::FromIndex(ownHandle), 1.0f);
        burst->Start(0.0f);
    }
    if (auto sound = GetSound(PoolString("star_end")); sound.Get() != nullptr)
        sound->PlayAt(centre.x, false);
}

void Treasure::PayResource(int32_t kind)
{
    Level* level = CurrentLevel();
    if (level == nullptr || kind < kFood || kind > kWater)
        return;
    ObjectInfo gain;
    int32_t* fields[] = {&gain.foodProfit, &gain.woodProfit, &gain.stoneProfit, &gain.silverProfit, &gain.waterProfit};
    *fields[kind] = amount;
    level->AddProfit(&gain);
    const PoolWString text = PoolWString::Concat(PoolWString(u"+"), PoolWString::FromInt(amount));
    Handle<FloatText> label = kResourceKinds[kind].icon != nullptr
                                  ? CreateResourceFloatText(text, PoolString(kResourceKinds[kind].icon), kGainColour)
                                  : CreateSilverFloatText(text, kGainColour);
    label->ShowAt(FloatPoint{RoundHalfDown(x + width / 2.0f), RoundHalfDown(y)});
}

TreasureFood::TreasureFood(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureFood::Init(Handle<> source, float delay)
{
    Place(kResourceKinds[kFood].picture, source, delay);
}

void TreasureFood::OnMouseDown(const FloatPoint&, int32_t)
{
    Collect();
    PayResource(kFood);
}

TreasureWood::TreasureWood(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureWood::Init(Handle<> source, float delay)
{
    Place(kResourceKinds[kWood].picture, source, delay);
}

void TreasureWood::OnMouseDown(const FloatPoint&, int32_t)
{
    Collect();
    PayResource(kWood);
}

TreasureStone::TreasureStone(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureStone::Init(Handle<> source, float delay)
{
    Place(kResourceKinds[kStone].picture, source, delay);
}

void TreasureStone::OnMouseDown(const FloatPoint&, int32_t)
{
    Collect();
    PayResource(kStone);
}

TreasureSilver::TreasureSilver(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureSilver::Init(Handle<> source, float delay)
{
    Place(kResourceKinds[kSilver].picture, source, delay);
}

void TreasureSilver::OnMouseDown(const FloatPoint&, int32_t)
{
    Collect();
    PayResource(kSilver);
}

TreasureWater::TreasureWater(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureWater::Init(Handle<> source, float delay)
{
    Place(kResourceKinds[kWater].picture, source, delay);
}

void TreasureWater::OnMouseDown(const FloatPoint&, int32_t)
{
    Collect();
    PayResource(kWater);
}

TreasureKey::TreasureKey(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureKey::Init(Handle<>, float) {}

TreasureStone1Gate::TreasureStone1Gate(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureStone1Gate::Init(Handle<>, float) {}

TreasureStone2Gate::TreasureStone2Gate(Handle<> source, float delay)
{
    Init(source, delay);
}

void TreasureStone2Gate::Init(Handle<>, float) {}
} // namespace Game
Handle<Game::ParticlesObject> MakeParticlesOrNone(const char* fileName, Game::GameObjectEditor* settings, uint8_t flag)
{
    try
    {
        return MakeParticlesObject(fileName, settings, flag);
    }
    catch (int)
    {
        return Handle<Game::ParticlesObject>();
    }
}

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
