#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A ruined hut repaired once while its goal is active: the hut rises out of the ruin and fades in.
class ThatchedHut : public MapObject
{
public:
    ThatchedHut(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    void OnRepairArrive(Handle<> task);
    void OnRepairProgress(Handle<> task);
    void OnRepairDone(Handle<> task);

    Handle<Animation> hutImage;
    Handle<Animation> brokenImage;
    Handle<ParticlesObject> repairDust;
    bool isRepaired = false;
    float repairProgress = 0.0f;
};
} // namespace Game

Handle<Game::ThatchedHut> CreateThatchedHut(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
