#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class GameObjectEditor;
class ObjectEditor;
class ParticlesObject;

// A crystal lying in the level. Once worked it flies to the middle of the screen, growing to
// twenty times its size with a sparkle and a burst of dust, and stays there on top of the level.
class Almaz : public MapObject
{
public:
    Almaz(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    // The done hook of the work step: the flight starts and the goal advances.
    void OnWorkDone(Handle<> task);

    static constexpr float kFinalScale = 20.0f;
    // Above every object of the level once it has flown.
    static constexpr float kOnTopOffset = 100000.0f;

    Handle<Animation> smallImage;
    Handle<Animation> largeImage;
    FloatPoint home{};
    bool shown = true;
    bool flying = false;
    float scale = 0.1f;
    FloatPoint velocity{};
    float growthRate = 0.0f;
    float endTimer = 1.0f;
    Handle<ParticlesObject> sparkle;
    Handle<ParticlesObject> dust;
};
} // namespace Game

Handle<Game::Almaz> CreateAlmaz(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
