#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class ObjectEditor;
class ParticlesObject;

// A curtain of lianas across a path: torn by a job, it lets units through and grows back after a
// while, unless growing back would cut a unit off from its home or an ordered job from the village.
class Lian : public MapObject
{
public:
    explicit Lian(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkStart(Handle<> task);
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    // Sets the permit when the liana may close again; a refusal leaves the path open as it was.
    void CheckRegrowth();

    struct Look
    {
        int32_t variant;
        const char* row;
        const char* torn;
        const char* whole;
        const char* dustSettings;
    };
    static const Look kLooks[6];
    // The look of the variant, or null for one no prototype carries.
    static const Look* LookOf(int32_t variant);

    Handle<Animation> tornImage;
    Handle<Animation> wholeImage;
    Handle<ParticlesObject> dust;
    // 10 while a regrowth is pending: the wholeness grows by rate x dt / 10.
    float regrowthRate = 0.0f;
    bool regrowthPermit = false;
    // Seconds until the next attempt to grow back.
    float countdown = 0.0f;
    // 1 whole, 0 torn.
    float wholeness = 1.0f;
};
} // namespace Game

Handle<Game::Lian> CreateLian(Game::ObjectEditor* editorRecord);
