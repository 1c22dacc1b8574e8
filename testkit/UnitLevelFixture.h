#pragma once
// A level for the tests of units and buildings: a headless Game::Level on a synthetic 102 x 76
// grid with a terrain per cell, kinds and placements made in code, balance rows, splines,
// animations registered in memory with chosen frames, a seeded generator and a fixed-step driver.
// What the objects do is observed on the real layers: recorded draws, the sound channels the
// game plays, the particle objects themselves.

#include "core/Maths.h"
#include "game/app/Game.h"
#include "game/app/LevelsInfo.h"
#include "game/hud/GoalsPanel.h"
#include "game/app/ObjectsInfo.h"
#include "game/level/Level.h"
#include "game/presentation/SoundResource.h"
#include "game/types/Editor.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/LevelFixture.h"
#include "testkit/RecordingDeviceFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "game/presentation/ParticleFileCache.h"
#include "game/presentation/RenderQueue.h"

namespace testkit
{
// Frames of an animation made in memory: each frame one part of the size at the offset.
struct FrameLayout
{
    int32_t frames = 1;
    float width = 64.0f;
    float height = 64.0f;
    float x = 0.0f;
    float y = 0.0f;
};

// One play of a sound seen by the fixture.
struct PlayedSound
{
    std::string name;
    float pan = 0.0f;
    bool loop = false;
    ChannelRef channel;
    bool Playing() const { return channel && channel->IsPlaying(); }
};

class UnitLevelTest : public RenderTest
{
protected:
    static constexpr int32_t kColumns = 102;
    static constexpr int32_t kRows = 76;
    static constexpr float kStep = 0.017f;
    // Terrain rows of the built-in table.
    static constexpr uint8_t kGround = 1;
    static constexpr uint8_t kMud = 2;
    static constexpr uint8_t kSnow = 4;
    static constexpr uint8_t kWater = 6;
    static constexpr uint8_t kShore = 7;

    void SetUp() override;
    void TearDown() override;

    // Before LoadLevel: terrain of a rectangle of cells (columns x0..x1, rows y0..y1, inclusive).
    void SetTerrain(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t terrain);
    // Before LoadLevel: a sound (a short WAV of the length) in the sound script under the name.
    void PutSound(const std::string& name, float seconds = 0.1f, bool loop = false);
    // A particle effect file of the name under data\particles\ (before or after the load).
    void PutEffect(const std::string& fileName);
    // An animation record of the name with the frames (replacing the frames of one already there)
    // and its sheet picture.
    AnimationResource* PutFramedAnimation(const std::string& name, const FrameLayout& layout = {});
    // The five direction records "n", "ne", "e", "se" and "s" of an oriented animation's folder.
    void PutOrientedAnimation(const std::string& folder, const FrameLayout& layout = {});
    // Every image the worker's and the druid's animation sets name.
    void PutVillagerAnimations(const FrameLayout& layout = {});
    // A picture file (a solid square) under the path, ".png" added.
    void PutPicture(const std::string& path, int32_t side = 8);

    // Loads the level of the number on the grid (1024 x 768 pixels in 102 x 76 cells); the game's
    // level and current screen.
    Game::Level& LoadLevel(int32_t number);
    // After LoadLevel: a level spline (points in pixels) with its metadata layer; the walk map links
    // it at once.
    void AddSpline(const std::string& name, const std::vector<Game::IntPoint>& points, int32_t layer = 0);

    // After LoadLevel: the level's stone-fall roll (a draw of the shared generator each time its
    // countdown runs out, every step without a "StoneFallSettings" record) put off for good, for
    // tests that predict the generator across steps.
    void QuietStoneFall();

    // After LoadLevel: the head-up panel's six counters, as the panel's own load makes them, all
    // at 0 (the level books into them).
    void PutCounters();
    // The counters' available amounts as food, wood, stone, silver, water.
    std::vector<int32_t> Stock();

    // After LoadLevel: the goals panel on the head-up panel, its items reading the goal rows of the
    // level's balance row (no goal has a target until Goal gives it one).
    Game::GoalsPanel& PutGoalsPanel();
    // After LoadLevel: the goal row of the type in the level's balance row.
    Game::GoalInfo& Goal(int32_t type, int32_t target, int32_t order = 0, std::vector<int32_t> prerequisites = {});

    // Fixed steps of the level's update (dt 0.017 s); sounds played meanwhile are collected.
    void Step(int32_t frames = 1);
    // One frame of the level's draw pass on the recording device.
    std::vector<host::RecordedDraw> DrawFrame();
    // Every sound played since the level loaded, in order.
    const std::vector<PlayedSound>& Sounds();
    std::vector<std::string> SoundNames();

    // The game's balance row bound to the key; an unknown key throws the int 0.
    Game::ObjectInfo& BalanceRow(const char* key);
    // A kind of the type id with enter points (x, y, orientation).
    Game::ObjectEditor* Kind(int32_t typeId, const std::vector<Game::WorkPoint>& enterPoints = {},
                             int32_t variant = 0);
    // Places an object of the kind at the rectangle and registers it with the level.
    template <class T> T& Place(const Handle<T>& object, Game::ObjectEditor* kind, FloatRect rect)
    {
        T& placed = objects.Place(*level.Get(), object, kind, rect);
        level->RegisterObject(object);
        return placed;
    }
    // Adds a unit to the level at the point (its corner).
    template <class T> T& AddUnit(const Handle<T>& unit, FloatPoint at)
    {
        unit->x = at.x;
        unit->y = at.y;
        level->AddObject(unit);
        return *unit.Get();
    }

    EngineFolder folder;
    Handle<Game::Game> game;
    Handle<Game::Level> level;
    LevelObjects objects;
    std::vector<uint8_t> terrain = std::vector<uint8_t>(size_t(kColumns) * kRows, kGround);
    std::string soundScript;
    std::vector<PlayedSound> sounds;
    int32_t seenChannels = 0;
    std::unique_ptr<ParticleFileCache> particleCache;
    std::unique_ptr<RenderQueue> queue;
    bool goalKeysBuilt = false;

private:
    // The loaded level's balance row, made (with a goal row per goal type) when missing.
    Game::LevelInfo& LevelRow();
};
} // namespace testkit
