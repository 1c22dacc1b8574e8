#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// A fire.
class Fire : public MapObject
{
public:
    Fire(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkStart(Handle<> task);
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    // Placement records of the snow object and of the snow place.
    GameObjectEditor snowRecord;
    GameObjectEditor snowPlaceRecord;
    Handle<> barePlaceImage;
    Handle<> fireWoodImage;
    Handle<> fireEffect;
    Handle<> lightImage;
    Handle<> snowObject;
    Handle<> snowPlace;
    Handle<> settings;
    // Rises 0.5 per second while lit, falls as fast otherwise.
    float flameLevel = 0.0f;
    float flickerClock = 0.0f;
    // Burning left after a lighting job; -1 burns without limit.
    float burnTime = -1.0f;
    float snowLevel = 1.0f;
    bool barePlace = true;
    // Burning: a lit fire takes no order.
    bool lit = false;
    // Clear while the dam water holds the fire out of play: not drawn, not burning down.
    bool inPlay = true;
    float ignitionTimer = 0.0f;
    float quakeHold = 3.0f;
    bool quakePending = true;
    bool warningQuake = false;
    Handle<> coalEffect;
    int32_t kind = 0;
    Handle<> meteorEffect;
    float meteorHeight = 0.0f;
    // The troll's fire (kind 102): two jobs, the symbol and then a druid's meteor.
    bool trollFire = false;
    bool meteor = false;
    // The troll fire's first job is done: the next one is a druid's cast.
    bool trollStage = false;
    // The live troll fire: set and cleared by the troll.
    bool trollLink = false;
    Handle<> afterMeteorEffect;
    Handle<> hintArrow;
    bool hintAllowed = true;
    bool hintRequest = false;
};
} // namespace Game

Handle<Game::Fire> CreateFire(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);

// A second counted handle to the slot when the object is a fire place, else none.
Handle<Game::Fire> CastToFire(int32_t slot, __BaseClass__* object);
