#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>
#include <span>

namespace Game
{
class Animation;
class ObjectEditor;
class ParticlesObject;

// What a gem variant looks like, which balance row it pays from and which text its info shows.
struct DiamondKind
{
    const char* image;
    const char* row;
    const char* infoKey;
};
// By the record's variant: the dialog-window gems, then the level-44 crystals.
std::span<const DiamondKind> DiamondKinds();
// The burst a collected gem starts.
inline constexpr const char* kCollectedDiamondParticles = "data\\particles\\collected_diamond.pyro";

// A gem of a bonus level: a worker picks it up and carries it home; it fades while picked, bursts
// into sparkles, pays its row's yield and counts towards a bonus goal.
class Diamond : public MapObject
{
public:
    explicit Diamond(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    void OnStepProgress(Handle<> task);
    void OnStepDone(Handle<> task);

    // After construction the grade 0..2 (the level-44 crystals are lowered by 3).
    int32_t variant = 0;
    Handle<Animation> image;
    Handle<ParticlesObject> sparkles;
    // The image's alpha factor, 0..255.
    int32_t fade = 255;
};
} // namespace Game

Handle<Game::Diamond> CreateDiamond(Game::ObjectEditor* editorRecord);
// The burst of a collected gem.
Handle<Game::ParticlesObject> CreateCollectedDiamondParticles(Game::GameObjectEditor* settings, uint8_t selfDrawing);
