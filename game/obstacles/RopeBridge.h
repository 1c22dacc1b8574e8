#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class GameObjectEditor;
class ObjectEditor;
class ParticlesObject;

// A broken rope bridge that workers mend in three jobs, each cross-fading its picture one stage on,
// opening the way a step more and moving to the next stage's prototype. On level 22 one tagged
// "shake" falls for good at the first harmful quake.
class RopeBridge : public MapObject
{
public:
    RopeBridge(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkDone(Handle<> task);
    // The work start of the rope bridge and the stone pillar: no more clicks, the dust rises.
    static int32_t CallOnWorkStart(__BaseClass__* target, Handle<> task);

    // What a prototype variant looks like.
    struct Look
    {
        int32_t variant;
        const char* prototype;
        // The angle folder of the broken, first and second pictures.
        const char* folder;
        // The angle folder of the repaired picture.
        const char* repairedFolder;
        bool mirrored;
        const char* label;
    };
    static constexpr int32_t kLookCount = 5;
    static const Look kLooks[kLookCount];
    static const Look* FindLook(int32_t variant);

    Handle<Animation> brokenImage;
    Handle<Animation> firstImage;
    Handle<Animation> secondImage;
    Handle<Animation> repairedImage;
    Handle<ParticlesObject> dust;
    PoolString angleLabel;
    // Finished jobs, 0 to 3.
    int32_t stage = 0;
    float stageProgress = 0.0f;
    bool visible = true;
    // Cleared for good by the first harmful quake.
    bool quakeGuard = true;
    // Level 22's "shake" rope bridges only.
    Handle<ParticlesObject> quakeDust;
    bool brokenByQuake = false;
};
} // namespace Game

Handle<Game::RopeBridge> CreateRopeBridge(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
