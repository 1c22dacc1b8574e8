#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
class ObjectEditor;

// One corner block of the burning gate in the canyon of level 29. Two seconds into the level the
// screen shakes and the crack under the block fades in, the block rises out of it and, once it
// stands, bursts into flames and takes clicks. Its first job puts part of the fire out; two more
// take it down, after which it no longer blocks the level grid. The level takes no clicks while
// a block rises.
class Canine : public PartialStructure
{
public:
    explicit Canine(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    void OnWorkStart(Handle<> task) override;
    void OnWorkProgress(Handle<> task) override;
    void OnWorkDone(Handle<> task) override;
    void UpdateStageInfo() override;

    static constexpr int32_t kFlames = 7;
    static constexpr int32_t kGoalType = 135;
    // The pictures of variant v start with kPictureFolder + kCorners[v]; the main picture is that
    // name, the ground and the crack add kGround and kFissure, the three stages kStages.
    static constexpr const char* kPictureFolder = "data\\images\\levels\\level_29\\canine_";
    static constexpr const char* kCorners[4] = {"top_left", "top_right", "bottom_left", "bottom_right"};
    static constexpr const char* kGround = "_ground";
    static constexpr const char* kFissure = "_ground_fissure";
    static constexpr const char* kStages[3] = {"_center1", "_center2", "_center3"};
    // The rows of the fire job and of the two stages, for the top (0) and the bottom (1) row.
    static constexpr const char* kFireRows[2] = {"canine_fire_top", "canine_fire_bottom"};
    static constexpr const char* kFirstRows[2] = {"canine_top_1", "canine_bottom_1"};
    static constexpr const char* kSecondRows[2] = {"canine_top_2", "canine_bottom_2"};
    static constexpr const char* kInfoKey = "Canine info";
    static constexpr const char* kDustEffect = "data\\particles\\build_dust.pyro";
    static constexpr const char* kFireEffect = "Data\\particles\\fire_gate.pyro";

    // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    uint32_t variant = 0;
    // Horizontal offset of the rising pictures.
    float jitter = 0.0f;
    // How far below its place the block still is; falls to 0 as it rises.
    float drop = 0.0f;
    // Seconds since the first update, until the block has risen.
    float introTimer = 0.0f;
    Handle<> mainPicture;
    // Over the rising pictures until the block has risen.
    Handle<> groundPicture;
    // Under the rising pictures until the block has risen.
    Handle<> fissurePicture;
    bool opened = false;
    // Rising dust, then the fire once the block stands.
    Handle<> flames[kFlames];
    // Opacity of the fissure picture.
    float fade = 0.0f;
    // Its first job puts the fire out; cleared by that job's end.
    bool firstJob = true;
    // The crack left on the ground, under every other object.
    Handle<> fissureDecal;

private:
    // The settings name of flame k (1..7), or of the dust for 0.
    PoolString SettingsName(int32_t flame) const;
    // The flames at the block's middle, sorted just over it.
    void PlaceFlames();
    void DrawAt(RenderQueue& queue, const Handle<>& picture, FloatPoint at, float factor) const;
    bool TopRow() const { return variant <= 1; }
};
} // namespace Game

Handle<Game::Canine> CreateCanine(Game::ObjectEditor* editorRecord);
