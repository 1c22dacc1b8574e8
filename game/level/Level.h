#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolArray.h"
#include "core/PoolWString.h"
#include "core/ResourceRef.h"
#include "game/level/LevelGridEffect.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/ImageResource.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
class LevelEditor;
class TutorialManager;
class ObjectInfo;
class ValueObject;

// The in-level screen: loads one level's record, pictures, walk map and objects and keeps the
// level-wide state that the level's objects read and write.
class Level : public GameScreen
{
public:
    explicit Level(int32_t levelNumber);
    ~Level() override;

    // The constructor body.
    void CreateDemolitionButton(int32_t levelNumber);
    void Init(int32_t levelNumber);
    // Reads and builds the level of the number given at construction. A damaged file ends the load
    // with a message box naming it, and the level then goes back to the chapter map.
    void Load();
    // For a level whose load failed: asks for the chapter map once no screen switch is running;
    // true for such a level, whose step does nothing else.
    bool LeaveUnloadedLevel();
    // Files an object just added to the screen into the walk map's lists; remembers the main building.
    void RegisterObject(const Handle<>& object);
    // Rebuilds fireSources and fireNeighbours from the screen's trees and buildings.
    void CollectTreeNeighbours();
    // The ripple grid's callback: drops waves at the level's wave sources.
    static void SeedWaves(const Handle<>& target, LevelGridEffect& effect);

    // The level step: clocks, earthquake, fire, start sound, ripples, completion, objects.
    void Update(float dt) override;
    // Water, night or fog, ground and side bands, the objects, the demolition cursor.
    void Draw(RenderQueue& queue) override;
    // Pointer routing through the tutorial gate, demolition mode and the wrong-click feedback.
    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseMove(const FloatPoint& point, int32_t button) override;
    void OnMouseUp(const FloatPoint& point, int32_t button) override;
    void OnMouseHover(const FloatPoint& point) override;
    void OnDoubleClick(const FloatPoint& point, int32_t button) override;
    // Grid-bound objects snap to the walk grid's cells.
    FloatPoint ProjectPoint(Handle<> object, const FloatPoint& point) override;
    void OnTextCommand(const PoolString& code) override;
    // The resource panel takes the start amounts of the level's row.
    void OnSettingsLoaded() override;
    // Editor hooks: the screen never calls them from AddObject or removal.
    bool OnObjectAdded(Handle<> object) override;
    bool OnObjectRemoved(Handle<> object) override;
    // The tutorial manager while a shown tip with a target holds the pointer.
    TutorialManager* ClosedTutorialGate() const;
    // Whether a press (0), release (1) or double click (2) on the hovered object goes to the
    // tutorial manager instead of the screen's routing.
    bool RouteToTutorial(int32_t gesture) const;

    // Goals of the five resources follow the counters' available amounts.
    void FollowResourceGoals();
    // The earthquake's damage on levels 22 to 24, once per step while the screen shakes.
    void QuakeDamage();
    // Heats the idle neighbours of every burning fire source by dt; nothing while paused.
    void SpreadFire(float dt);
    // No tree and no building of the screen is burning.
    bool NothingBurning();
    // "chapter N - level index M", "tutorial - level index M" or the bonus level's header.
    PoolWString BuildHeaderText();
    void ActivateRandomNpcs();
    // Holds (flag set) or frees the hyenas with a waypoint under the rectangle.
    void BlockHyenaWaypoints(const FloatRect& rect, bool flag);
    // A runner past half of its run: may place the hidden fragment or character at it.
    void DropRunnerQuestItem(const Handle<>& runner);
    // Hides the map fragment in one of the last wrecks not yet dismantled.
    void PlaceMapFragment();
    // Gives back 5% of the active time band's length.
    void RewindPanelTimer();

    // Resource arithmetic over the panel's counters, against a balance row. Sets: 0 the cost,
    // 1 the demolition, 2 the collect set; kind 3 of HasWorkers asks for druid huts.
    bool HasResources(const ObjectInfo* row, int32_t set);
    bool HasWorkers(const ObjectInfo* row, int32_t kind);
    // Takes the set from the counters and floats a red "-N" per resource from the payer's top edge.
    void PayCost(const ObjectInfo* row, int32_t set, Handle<> payer);
    // Adds the row's profits, negatives taken as 0; shows nothing.
    void AddProfit(const ObjectInfo* row);
    // The panel's counters in its order; a missing panel or counter throws the int 0.
    enum CounterIndex : int32_t { FoodCounter, WoodCounter, StoneCounter, SilverCounter, PeopleCounter, WaterCounter };
    ValueObject& Counter(int32_t index);
    // The whole part of the counter's amount target plus its base: for people, the workers in use.
    int32_t AvailableAmount(int32_t index);
    // Moves the counter's amount target by the change, the display easing from what it shows.
    void ChangeCounter(int32_t index, float change);
    // Append up to count free units nearest by path length to any enter point of the target: the
    // main building's workers (every free worker once the level is won), or the huts' druids.
    void FindNearestWorkers(int32_t count, PoolArray<Handle<>>& out, Handle<> target);
    void FindNearestDruids(int32_t count, PoolArray<Handle<>>& out, Handle<> target);
    // Whether jobs may wait for busy units (the worker queue's flag: any mode but hardcore).
    bool WaitingAllowed();

    // The reply of the resource most short (ties: water, food, wood, stone, silver), through the
    // object's slot for it; silent while that slot's last reply still plays.
    void PlayMissingResourceSound(int32_t food, int32_t wood, int32_t stone, int32_t silver, Handle<> object,
                                  int32_t water);
    // Blinks the reachable producers of the flagged resources that lie inside the playfield.
    void HighlightProducers(bool food, bool wood, bool stone, bool silver, bool water);
    // Demolition mode: the reachable objects that can be demolished blink on channel A; leaving
    // it cuts channel A everywhere.
    void ShowDemolishable();
    void HideDemolishable();

    // Covered quest flowers, road pits and build places are disabled, freed ones enabled again.
    void CheckQuestFlowerOverlaps();
    void CheckRoadPitOverlaps();
    void CheckBuildPlaceOverlaps();
    // The settlement goal is met while every build place holds a finished building with no work
    // ordered on it.
    void UpdateBuildPlaceGoal();

    int32_t levelIndex = 0;
    int32_t levelNumber = 0;
    bool quiet = false;
    Handle<> panel;
    LevelEditor* levelRecord = nullptr;
    Handle<> tutorialManager;
    Handle<> mainBuilding;
    Handle<> groundImage;
    PoolArray<Handle<>> sideTiles;
    int32_t sideTileRows = 0;
    int32_t sideTileColumns = 0;
    int32_t sideTileWidth = 0;
    int32_t sideTileHeight = 0;
    Handle<> waterImage;
    ImageRef causticsImage;
    ImageRef waterTarget;
    Handle<> weatherOverlay;
    ResourceRef<LevelGridEffect> gridEffect;
    Handle<> completedManager;
    FloatPoint lastPointer{};
    bool loaded = false;
    // The file that ended the load; empty while none did.
    PoolString damagedFile;
    bool completed = false;
    bool timeStopped = false;
    // The level time has reached the time panel's last limit.
    bool timeOut = false;
    int32_t previousInputMode = 0;
    int32_t stepCount = 0;
    float levelTime = 0.0f;
    int32_t buildingCounts[12] = {};
    Handle<> metadata;
    float elapsed = 0.0f;
    Handle<> demolitionCursor;
    Handle<> demolitionTarget;
    PoolArray<Handle<>> druidHuts;
    Handle<> fishManager;
    SoundRef levelSound;
    Handle<> workerQueue;
    Handle<> druidQueue;
    Handle<> wrongClickIcon;
    Handle<> outOfScreenNote;
    float wrongClickTime = 0.0f;
    float waterTime = 0.0f;
    bool specialWater = false;
    Handle<> bearPlayground;
    bool gameStartPlayed = false;
    Handle<> redStrip;
    Handle<> infoWindows;
    Handle<> weatherEffects;
    PoolArray<Handle<>> fireSources;
    PoolArray<PoolArray<Handle<>>> fireNeighbours;
    bool mapFragmentPlaced = false;
    Handle<> runnerNpc;
    Handle<> runnerFragment;
    PoolArray<Handle<>> npcRunners;
    PoolArray<Handle<>> fragmentRunners;
    int32_t chestCountdown = 0;
    int32_t chestLatch = 0;
    float quakeTimer = 0.0f;
    uint8_t quakeFlags[4] = {};
    bool level18Flag = false;

private:
    void DrawWater(RenderQueue& queue);
    void DrawGround(RenderQueue& queue);
    void ShowWrongClick(const FloatPoint& point);
    // A corner of the object lies near enough to a burning object's light.
    bool Lit(const GameObject& object) const;
};

// The level record registered under the name, made and registered when missing or of another
// class; none for an empty name.
LevelEditor* FindLevelEditor(const PoolString& name);
} // namespace Game

Handle<Game::Level> CreateLevel(int32_t levelNumber);
