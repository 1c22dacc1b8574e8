#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "game/app/ObjectsInfo.h"
#include "game/obstacles/DynamicObstacle.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
class GameObjectEditor;
class ObjectEditor;
class ParticlesObject;
class RoadSnowEditor;

// A road drift that arrives during the level and grows: snow, or a heap of stones. It fades in
// small, then after each hold fades into the next of three stages (small, normal, big) unless it
// is cleared first; clearing it at any stage removes the whole drift for good.
class SuperRoadSnow : public DynamicObstacle
{
public:
    explicit SuperRoadSnow(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    void MarkLanded() override;
    void OnWorkStart(Handle<> task) override;
    void OnWorkProgress(Handle<> task) override;
    void OnWorkDone(Handle<> task) override;

    // The fade has ended: the next stage stands, with its prototype, footprint and work points.
    void AdvanceStage();

    static constexpr int32_t kStages = 3;
    static constexpr int32_t kSnowVariant = 200;
    static constexpr int32_t kStoneVariant = 300;

    // What a variant looks like, pays and blocks, stage by stage; the sample data builder reads
    // the same names.
    struct Effect
    {
        const char* file;
        const char* settings;
    };
    struct Look
    {
        int32_t variant;
        const char* rows[kStages];
        const char* infoKey;
        const char* images[kStages];
        Effect effects[3];
        int32_t effectCount;
        Effect warning;
        const char* prototypes[kStages];
        bool stone;
    };
    static const Look kLooks[2];

    // Kept at the drift's centre.
    PoolArray<Handle<>> effects;
    PoolArray<Handle<>> stageImages;
    // Copies of the stage rows; the balance row is always the big one.
    PoolArray<ObjectInfo> infos;
    PoolArray<RoadSnowEditor*> stagePrototypes;
    PoolArray<PoolString> infoKeys;
    // -1 while absent, else the stage standing (0 small .. 2 big).
    int32_t growthStage = -1;
    // A stone drift; snow otherwise.
    bool stone = false;
    // Fading into the next stage.
    bool growing = false;
    float growth = 0.0f;
    // Seconds left before the next growth starts, counting down from the row's "time_update".
    float growthTimeLeft = 0.0f;
};
} // namespace Game

Handle<Game::SuperRoadSnow> CreateSuperRoadSnow(Game::ObjectEditor* editorRecord);
Handle<Game::SuperRoadSnow> CastToSuperRoadSnow(int32_t slot, __BaseClass__* object);

// The drifts' effects: each one particle object of its fixed file with the settings record.
Handle<Game::ParticlesObject> MakeSnowPrepareParticles(Game::GameObjectEditor* settings, uint8_t selfDrawing);
Handle<Game::ParticlesObject> MakeStonePrepareParticles(Game::GameObjectEditor* settings,
                                                        uint8_t selfDrawing);
Handle<Game::ParticlesObject> MakeStoneJumplingsParticles(Game::GameObjectEditor* settings,
                                                          uint8_t selfDrawing);
