#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A wrecked ship taken apart in three stages; the finished ship is gone from sight, frees its
// footprint's switch and counts for the ships goal. Every stage change lets the level hide its map
// in one of the last ships standing.
class ParsingShips : public PartialStructure
{
public:
    ParsingShips(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Draw(RenderQueue& queue) override;
    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    void OnWorkStart(Handle<> task) override;
    void OnWorkProgress(Handle<> task) override;
    void OnWorkDone(Handle<> task) override;
    void UpdateStageInfo() override;

    static constexpr int32_t kGoalType = 99;
    static constexpr int32_t kFinished = 3;
};
} // namespace Game

Handle<Game::ParsingShips> CreateParsingShips(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
