#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class GameObjectEditor;
class ObjectEditor;
class ParticlesObject;
class Wisps;
namespace Metadata
{
class TotemSettings;
}

// A stone totem a druid activates by casting on it: it lights up, reveals the hidden paths,
// chests and cave doors in its range, opens its secret paths and passes its wisps on to the
// totems of the next order.
class Totem : public MapObject
{
public:
    Totem(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void DrawShadow(RenderQueue& queue) override;
    void StartAction() override;

    // Hooks of the druid's cast.
    void OnStepStart(Handle<> task);
    void OnStepDone(Handle<> task);

    // Sparks along each secret path of the tag.
    void LaunchPathEffects();
    // Reveals the hidden paths and chests and opens the cave doors within the range.
    void RevealNearby();
    // The point distances are measured from: the placed position plus the hot spot.
    FloatPoint Anchor() const;
    int32_t Order() const;

    Handle<Metadata::TotemSettings> settings;
    Handle<Animation> stoneImage;
    Handle<Animation> totemImage;
    Handle<Animation> shadowImage;
    Handle<Animation> activeImage;
    Color lightColour;
    Handle<Animation> lightPillar;
    Handle<Wisps> wisps;
    float glow = 0.0f;
    float lightFade = 0.0f;
    // Set when a druid starts casting on it: the wisps never come back to it.
    bool castOn = false;
    Handle<Animation> sandImage;
    Handle<ParticlesObject> beforeParticles;
    Handle<ParticlesObject> afterParticles;
    Handle<Animation> snowImage;
    Handle<Animation> mossImage;
    // The playing animations of the settings' light sources, made on first use.
    PoolArray<Handle<Animation>> lightAnimations{16};
};
} // namespace Game

Handle<Game::Totem> CreateTotem(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
Handle<Game::Totem> CastToTotem(int32_t slot, __BaseClass__* object);
