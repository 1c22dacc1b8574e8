#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;
class ParticlesObject;

// Quest flowers: a pick-up for the flower goal, in three colours, that sparkles and dims while
// another object covers it. Offered once the goal is open and nothing covers the flowers.
class QuestFlowers : public MapObject
{
public:
    explicit QuestFlowers(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;
    void UpdateBounds() override;

    void OnStepProgress(Handle<> task);
    void OnStepDone(Handle<> task);

    // Puts the sparkles at the flowers' middle and gives them their head start the first time.
    void PlaceSparkles();

    Handle<Animation> image;
    Handle<ParticlesObject> sparkles;
    // 0.5 .. 1.0; drops to 0.5 at once when the flowers become covered.
    float fade = 1.0f;
    // 0 untouched, then the work's progress, 1 collected.
    float vanish = 0.0f;
    // The flower goal exists and is unlocked.
    bool revealed = false;
    // No other object covers the flowers (the level's overlap pass decides).
    bool uncovered = true;
    // The sparkles' head start, in seconds, given once the flowers know their place: given at once,
    // the sparkles would be born at the screen's corner and shine there for their whole life.
    float sparklesHeadStart = 0.0f;
    bool headStartGiven = true;
};
} // namespace Game

Handle<Game::QuestFlowers> CreateQuestFlowers(Game::ObjectEditor* editorRecord);
