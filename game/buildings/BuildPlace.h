#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class GameObjectEditor;
class ObjectEditor;
namespace Metadata
{
class BuildPlaceSettings;
}

// A plot on which the player raises a bought building, or on which the level puts one at start.
class BuildPlace : public MapObject
{
public:
    BuildPlace(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;
    void OnActivate() override;

    // Puts a bought building on the place and starts its construction; false, doing nothing, when
    // the level cannot pay its cost set 0 or lacks the workers.
    bool PlaceBuilding(Handle<> building);
    // Links a building to the place without starting any job.
    void AttachBuilding(Handle<> building);
    // Stores the flag; a disabled place drops to half opacity at once, a free place enabled again
    // shows its arrow.
    void SetEnabled(bool on);
    // Enabled and fully faded in.
    bool IsEnabled() const { return enabled && enableFade == 1.0f; }
    // The building's onBuilt callback.
    void OnBuildingBuilt(Handle<> building);
    // The building is gone before anything was built: free, clickable, ring reset, no work.
    void Release();

    Handle<Metadata::BuildPlaceSettings> settings;
    Handle<> table;
    Handle<Animation> groundImage;
    Handle<Animation> stoneImage;
    Handle<Animation> snowImage;
    Handle<> arrow;
    // No building stands on the place.
    bool free = true;
    // The building on the place is broken (or was burning or burnt when it was put there).
    bool holdsBroken = false;
    // The place may be used (the level's overlap pass decides); the plot fades between 0.5 and 1.
    bool enabled = true;
    float tableFade = 1.0f;
    float enableFade = 1.0f;
    // Told with the building when it completes.
    Callback onBuildingBuilt;
    // The earthquake of level 23 sets a place named "shake" shaking for its timer.
    bool shakeStill = false;
    bool shaking = false;
    float shakeTimer = 0.0f;
    // The last "worker_no_path" voice, never restarted while it plays.
    ChannelRef noPathVoice;
};
} // namespace Game

Handle<Game::BuildPlace> CreateBuildPlace(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
