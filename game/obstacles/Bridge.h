#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class GameObjectEditor;
class ObjectEditor;
class ObjectSelection;
class ParticlesObject;
namespace Metadata
{
class Bridge;
class StairSettings;
} // namespace Metadata

// Every small crossing or barrier the workers mend: bridges, long bridges, decks, stairs, fences,
// stone bridges and ship places, chosen by the prototype's variant (the kind). Broken it blocks
// the way and takes a click; the repair cross-fades it intact and opens the way. The troll and the
// quakes of two levels break it again.
class Bridge : public MapObject
{
public:
    Bridge(ObjectEditor* editorRecord, GameObjectEditor* placement);
    ~Bridge() override;

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    // The light sources of an intact bridge, drawn into the night's light map.
    void DrawShadow(RenderQueue& queue) override;

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkStart(Handle<> task);
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);
    // The troll's blow: the way closes at once and the bridge crumbles over five seconds.
    void Break();

    enum class Family : uint8_t
    {
        Bridge,
        LongBridge,
        Deck,
        Stair,
        Fence,
        StoneFence,
        StoneBridge,
        SmallStoneBridge,
        ShipPlace,
    };
    // What each kind looks like; the sample data builder reads the same names.
    struct Look
    {
        int32_t kind;
        const char* prototype;
        // Full path of the intact picture; the broken one adds "_broken", the snow one "_snow".
        const char* image;
        // The dust's settings record is "Objects\BuildDustSmall\" + this.
        const char* dust;
        Family family;
    };
    static constexpr int32_t kLookCount = 72;
    static const Look kLooks[kLookCount];
    // The look of the kind, none for a kind no prototype carries.
    static const Look* FindLook(int32_t kind);
    // Whether a placement's "stone" flag takes the "_2" pictures for the kind.
    static bool HasStoneVariant(int32_t kind);

    // What a kind range costs, counts for and earns; ranges are tested in order, "below" exclusive.
    struct Range
    {
        int32_t below;
        const char* row;
        const char* infoKey;
        // -1: none.
        int32_t goalType;
        bool bigRing;
        // Experience of the repair and its sound (played only when the ambience is quiet); null: none.
        const char* deed;
        const char* sound;
    };
    static constexpr int32_t kRangeCount = 9;
    static const Range kRanges[kRangeCount];
    static const Range& RangeOf(int32_t kind);
    // The goal the kind counts for on the level (-1: none).
    static int32_t GoalTypeOf(int32_t kind, int32_t levelNumber);

    // The dust started at the middle of the bridge, drawn in front of it; and stopped.
    void RaiseDust();
    void SettleDust();

    Handle<Animation> intactImage;
    Handle<Animation> brokenImage;
    // Drawn over a snowy placement (bridges and stone bridges).
    Handle<Animation> snowImage;
    // Stairs only: a second ring, with the stair's own offset, that mirrors the bridge's ring.
    Handle<ObjectSelection> stairMarker;
    Handle<ParticlesObject> dust;
    // The light sources of bridges and long bridges.
    Handle<Metadata::Bridge> lights;
    Handle<Metadata::StairSettings> stairSettings;
    float lightAlpha = 0.0f;
    bool visible = true;
    // Cleared for good by the first harmful quake.
    bool quakeGuard = true;
    // A quake breaks the bridge once only.
    bool quakeBreakable = true;
    bool breaking = false;
    // The intact blend: 0 the broken picture, 1 the intact one.
    float repairProgress = 0.0f;
};
} // namespace Game

Handle<Game::Bridge> CreateBridge(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
Handle<Game::Bridge> CastToBridge(int32_t slot, __BaseClass__* object);
