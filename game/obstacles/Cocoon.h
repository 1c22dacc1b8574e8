#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class GameObjectEditor;
class ObjectEditor;
class ParticlesObject;

// A druid wrapped in a cocoon. Worked open, it bursts at half the work and the freed druid stands
// before the opened cocoon; the picture stays on the level, offering nothing more.
class Cocoon : public MapObject
{
public:
    Cocoon(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkStart(Handle<> task);
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    static constexpr int32_t kGoalType = 105;
    // Before it opens the cocoon hangs this far right of and below the druid behind it.
    static constexpr float kClosedShift = 15.0f;
    // The dust is drawn this far in front of the cocoon.
    static constexpr float kDustInFront = 10000.0f;
    static constexpr const char* kClosed = "Data\\Images\\druid\\cocoon";
    static constexpr const char* kDruid = "Data\\Images\\druid\\Stand\\s";
    static constexpr const char* kOpened = "Data\\Images\\druid\\cocoon1";
    static constexpr const char* kDustEffect = "data\\particles\\build_dust_small.pyro";
    static constexpr const char* kDustSettings = "Objects\\PartialStructure\\druid\\cocoon\\Dust";

    // Closed: the cocoon in front of the druid; opened: the druid in front of the opened cocoon.
    Handle<Animation> front;
    Handle<Animation> back;
    bool opened = false;
    Handle<ParticlesObject> dust;
};
} // namespace Game

Handle<Game::Cocoon> CreateCocoon(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
