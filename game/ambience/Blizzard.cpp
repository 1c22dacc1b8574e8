#include "game/ambience/Blizzard.h"
#include "game/objects/CheckedCast.h"

#include "core/Random.h"
#include "engine/render/Graphics.h"
#include "game/ambience/WeatherEffects.h"
#include "game/app/Game.h"
#include "game/buildings/BuildingObject.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/RenderQueue.h"
#include "game/types/Editor.h"
#include "game/units/Yeti.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Game
{
namespace
{
constexpr float kPi = std::numbers::pi_v<float>;
// The clouds' fixed heading, 120 degrees.
constexpr float kHeading = 2.0943951f;

GameScreen* CurrentLevelScreen()
{
    return gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->levelScreen.Get()) : nullptr;
}

// 0.6 of the heat source's range, as the night's light reaches.
float WarmthRadius(const GameObject& source)
{
    return source.placementRecord != nullptr ? 0.6f * source.placementRecord->range : 0.0f;
}

// Some corner of the object lies strictly nearer than a heat source's warmth radius to its centre.
bool NearWarmth(const GameObject& object, const std::vector<GameObject*>& sources)
{
    const FloatPoint corners[4] = {{object.x, object.y},
                                   {object.x + object.width, object.y},
                                   {object.x, object.y + object.height},
                                   {object.x + object.width, object.y + object.height}};
    for (const GameObject* source : sources)
    {
        const float cx = source->x + source->width * 0.5f;
        const float cy = source->y + source->height * 0.5f;
        const float radius = WarmthRadius(*source);
        for (const FloatPoint& c : corners)
            if (std::hypot(c.x - cx, c.y - cy) < radius)
                return true;
    }
    return false;
}
} // namespace

// Only the shadow map's members: the storm sets up its own target and draws its own way.
Blizzard::Blizzard(uint8_t flag)
{
    Init(flag);
}

void Blizzard::Init(uint8_t flag)
{
    fog = 0;
    // Fade 1: the target clears to fully transparent.
    strength = 1.0f;
    cloudImage = ImageOrBlank("data\\images\\particles\\Snowcloud");
    const AnimationResource* resource = cloudImage->resource.Get();
    cloudWidth = resource != nullptr ? resource->realWidth : 0.0f;
    cloudHeight = resource != nullptr ? resource->realHeight : 0.0f;
    cloudLife = 2.0f;
    cloudBudget = 10;
    target = CreateRenderTargetImage(64, 64);
    x = 0.0f;
    y = 0.0f;
    width = 1024.0f;
    height = 768.0f;
    layer = 30;
    time = 0.0f;
    spawnRemainder = 0.0f;
    sandstorm = flag != 0;
}

void Blizzard::CollectTargets()
{
    heatSources.Clear();
    buildings.Clear();
    GameScreen* screen = CurrentLevelScreen();
    if (screen == nullptr)
        return;
    for (int32_t i = 0; i < screen->objects.Count(); ++i)
    {
        GameObject* object = screen->ObjectAt(i);
        // The game object's own flag: fires raise it while they warm.
        if (object->GameObject::burning)
            heatSources.Append(screen->objects.ItemAt(i));
        if (CastToBuildingObject(screen->objects.ItemAt(i).Slot(), object).Slot() > 0)
            buildings.Append(screen->objects.ItemAt(i));
    }
}

void Blizzard::SpawnCloud(Particle& cloud)
{
    cloud.x = float(RandomInt(-1195, 1024));
    cloud.speedX = std::sin(kHeading);
    cloud.speedY = -std::cos(kHeading);
    if (cloud.x > -171.0f - cloudWidth)
        cloud.y = -3.0f * cloudHeight;
    else
        cloud.y = float(RandomInt(-3 * int32_t(cloudHeight), 768));
    cloud.size = RandomFloat(0.0f, 1.0f) * 3.0f + 3.0f;
    cloud.time = RandomFloat(0.0f, 1.0f) * kPi - kPi;
    cloud.speed = RandomFloat(0.0f, 1.0f) * 450.0f + 300.0f;
}

void Blizzard::UpdateClouds(float dt)
{
    StepFallingParticles(
        particles, cloudBudget, cloudLife, spawnRemainder, dt, [this](Particle& p) { SpawnCloud(p); },
        [](Particle& p, float step)
        {
            p.speed += 6.0f * step;
            p.x += p.speedX * p.speed * step;
            p.y += p.speedY * p.speed * step;
            p.time += step;
        },
        [this](Particle& p) { SpawnCloud(p); });
}

void Blizzard::Update(float dt)
{
    UpdateClouds(dt);
    // The storm looks at the screen afresh every step: fires come and go.
    GameScreen* screen = CurrentLevelScreen();
    if (screen == nullptr)
        return;
    std::vector<GameObject*> sources;
    std::vector<BuildingObject*> houses;
    Yeti* yeti = nullptr;
    for (int32_t i = 0; i < screen->objects.Count(); ++i)
    {
        GameObject* object = screen->ObjectAt(i);
        const int32_t slot = screen->objects.ItemAt(i).Slot();
        if (object->burning)
            sources.push_back(object);
        if (Handle<BuildingObject> building = CastToBuildingObject(slot, object); building.Slot() > 0)
            houses.push_back(building.Get());
        if (Handle<Yeti> troll = CastToYeti(slot, object); troll.Slot() > 0)
            yeti = troll.Get();
    }
    if (!sandstorm)
        for (BuildingObject* building : houses)
        {
            const bool frozen = !NearWarmth(*building, sources);
            if (building->frozen == frozen)
                continue;
            building->frozen = frozen;
            if (frozen)
                building->FinishAction();
        }
    if (yeti != nullptr)
        yeti->warm = NearWarmth(*yeti, sources);
}

void Blizzard::RenderToTarget(RenderQueue& queue)
{
    if (target.Get() == nullptr)
        return;
    const Matrix4 kept = queue.StoredTransform();
    queue.SetRenderTarget(target.Get());
    queue.SetTransform(TargetTransform(kept));
    // Cleared transparent whatever the fade: under the alpha blend of Draw an opaque clear would be
    // a white sheet, so the fade is applied when the target is laid over the playfield instead.
    const uint32_t clear = 0x00FFFFFFu;
    grClear(target->renderTarget, &clear);
    queue.SetBlendPreset(&BlendAdditive);
    const Color tint = sandstorm ? Color{{248, 206, 116, 200}} : Color{{200, 240, 255, 200}};
    if (cloudImage.Get() != nullptr)
        for (int32_t i = 0; i < particles.Count(); ++i)
        {
            const Particle& p = particles.At(i);
            cloudImage->DrawScaled(queue,
                                   FloatRect{p.x + std::sin(p.time * 3.0f) * 15.0f * p.size, p.y,
                                             p.size * cloudWidth, p.size * cloudHeight},
                                   -std::asin(p.speedX), FloatPoint{0.5f, 0.5f}, tint);
        }
    if (GameScreen* screen = CurrentLevelScreen())
        for (int32_t i = 0; i < screen->objects.Count(); ++i)
        {
            GameObject* object = screen->ObjectAt(i);
            if (object->updated)
                object->DrawShadow(queue);
        }
    queue.Flush();
    queue.SetBlendPreset(nullptr);
    queue.SetTransform(kept);
    queue.SetRenderTarget(nullptr);
}

void Blizzard::Draw(RenderQueue& queue)
{
    if (target.Get() == nullptr)
        return;
    ImageRef previous = queue.GetTexture();
    // Ordinary alpha blending: the target is transparent where no cloud is, so the playfield shows
    // through and the clouds lie over it as haze. (The night layer's inverse blend would turn the
    // transparent target into an opaque sheet over the whole screen.)
    // The fade (1 the full storm, 0 none: the level-19 reveal lowers it) scales the haze.
    const auto alpha = uint8_t(int32_t(std::clamp(strength, 0.0f, 1.0f) * 255.0f));
    queue.SetBlendPreset(nullptr);
    queue.DrawImageRect(target.Get(), FloatRect{-171.0f, 0.0f, 1366.0f, 768.0f},
                        FloatRect{0.0f, 0.0f, 1.0f, 1.0f},
                        sandstorm ? Color{{248, 206, 116, alpha}} : Color{{255, 255, 255, alpha}});
    queue.Flush();
    queue.SetBlendPreset(nullptr);
    queue.SetTexture(previous.Get());
}
} // namespace Game

Handle<Game::Blizzard> CreateBlizzard()
{
    return CreateObject<Game::Blizzard>(uint8_t{0});
}

Handle<Game::Blizzard> CreateBlizzard(uint8_t flag)
{
    return CreateObject<Game::Blizzard>(flag);
}

Handle<Game::Blizzard> CastToBlizzard(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::Blizzard>(slot, object);
}
