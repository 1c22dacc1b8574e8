#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class ObjectEditor;
class ParticlesObject;
namespace Metadata
{
class PontoonSettings;
} // namespace Metadata

// A floating crossing of three cells that workers build one job at a time: the cell under
// construction fades in, the next shows as a ghost, and the way opens a little after each cell.
// The cells bob on the water, each with its own phase and amplitude.
class Pontoon : public MapObject
{
public:
    explicit Pontoon(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkStart(Handle<> task);
    void OnWorkDone(Handle<> task);
    // The work progress of the pontoon and the rope bridge: the stage progress and the work timer
    // follow the step (-1 for a step without a positive duration).
    static int32_t CallOnWorkProgress(__BaseClass__* target, Handle<> task);

    // What a prototype variant looks like.
    struct Look
    {
        int32_t variant;
        const char* prototype;
        // The folder of the cell pictures, under data\images\objects\bridges\pontoon\.
        const char* folder;
        bool mirrored;
        const char* label;
        bool reversed;
    };
    static constexpr int32_t kLookCount = 12;
    static const Look kLooks[kLookCount];
    static const Look* FindLook(int32_t variant);

    Handle<Animation> cellImage;
    // The unbuilt cell of a normal pontoon, the reversed cell picture of a reversed one.
    Handle<Animation> ghostImage;
    Handle<ParticlesObject> dust;
    PoolString angleLabel;
    // Built cells, 0 to 3.
    int32_t stage = 0;
    bool reversed = false;
    float stageProgress = 0.0f;
    // Radians; runs at 2 a second.
    float bobClock = 0.0f;
    Handle<Metadata::PontoonSettings> settings;
    float phase[3] = {};
    float amplitude[3] = {};
};

// The prototype and dust of a crossing built in stages, for the stage just reached: after the first
// job the prototype of the name with "_b" appended, after the second the same name with "_c" in
// place of its last two characters; the new dust reads "<dustPrefix><label>\BuildDustSmall_b" or
// "_c". Other stages change nothing.
void AdvanceStagePrototype(MapObject& object, Handle<ParticlesObject>& dust, int32_t stage, const char* dustPrefix,
                           const PoolString& label, ObjectEditor* (*getOrCreate)(const PoolString&));
// The name of the stage's prototype as above, from the current one.
PoolString StagePrototypeName(const PoolString& current, int32_t stage);
} // namespace Game

Handle<Game::Pontoon> CreatePontoon(Game::ObjectEditor* editorRecord);
