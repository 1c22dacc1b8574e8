/*
 * Runs the improved farm as a windmill. Its sail speed creeps up while a job runs and down while
 * none is queued, and the sails turn under a perspective built from the metadata's Cross record.
 * Draw swaps that transform in only around the sails and restores the queue's transform and blend
 * preset afterwards. OnCollectArrive picks the short or full start sound by comparing the step's
 * duration with the row's collect time.
 */
#include "game/buildings/FoodFactory2.h"

#include "game/level/Task.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/BuildingViews.h"
#include "game/presentation/Animation.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/Bonuses.h"
#include "game/types/KindEditors.h"

#include <algorithm>
#include <numbers>

namespace Game
{
FoodFactory2::FoodFactory2()
{
    Init();
}

void FoodFactory2::Init()
{
    BindKind("foodfactory2 info", "foodfactory2", FoodFactoryEditor::GetOrCreate(PoolString("Objects\\Buildings\\FoodFactory2")),
             "Objects\\Building\\FoodFactory2_");
    PrepareEffects(editorRecord, placementRecord);
    view = CreateMetadataImprovedFarm(&MetadataNative::gMetadata.Objects.Buildings.Factories.ImprovedFarm);
    look = view->GetFactoriesField()->GetBuildingFields();
    snowImage = LoadClip("data\\images\\objects\\buildings\\foodfactory2\\snow");
    snowBrokenImage = LoadClip("data\\images\\objects\\buildings\\foodfactory2\\snow_broken");
    sails = LoadClip("data\\images\\objects\\buildings\\foodfactory2\\cross");
    sailsSpeed = 0.5f;
    sound1 = SoundRef(GetSound(PoolString("windmill_start_work")).Get());
    sound2 = SoundRef(GetSound(PoolString("windmill_start_work_short")).Get());
    glowOnHover = true;
    NormalSelectable = true;
    goalLink = LevelGoalItem(35);
}

void FoodFactory2::Update(float dt)
{
    Factory::Update(dt);
    if (broken)
        return;
    // A job waiting for its worker keeps the sails as they are.
    if (WorkTimer < 0.0f)
        sailsSpeed -= dt;
    else if (WorkTimer > 0.0f)
        sailsSpeed += dt;
    sailsSpeed = std::clamp(sailsSpeed, 0.25f, 2.0f);
    // A resource-speed bonus below 1 never slows the sails.
    sails->Advance(sailsSpeed * dt * std::max(1.0f, Bonus::ResourcesGenerationSpeedMultiplier));
}

// Moves c to the origin, tilts the sails (y-axis angle negated, both degrees turned into radians),
// pushes them to depth p and projects them. It then shifts the result back to c's screen spot in
// the -1..1 square and flips y. For example, c = (256, 192) shifts by (-0.5, -0.5), and the flip
// turns that y into 0.5.
Matrix4 FoodFactory2::SailsTransform(FloatPoint c, float p, FloatPoint rotation)
{
    const float toRadians = std::numbers::pi_v<float> / 180.0f;
    const Matrix4 tilt =
        MultiplyMatrix4(Matrix4::RotationY(-rotation.x * toRadians), Matrix4::RotationX(rotation.y * toRadians));
    Matrix4 m = MultiplyMatrix4(Matrix4::TranslationXYZ(-c.x, -c.y, 0.0f), tilt);
    // The tilted sails stand p in front of the eye, where the projection keeps pixel sizes.
    m = MultiplyMatrix4(m, Matrix4::TranslationXYZ(0.0f, 0.0f, p));
    m = MultiplyMatrix4(m, Matrix4::PerspectiveLH(1024.0f / p, 768.0f / p, 1.0f, 10000.0f));
    m = MultiplyMatrix4(m, Matrix4::TranslationXYZ(c.x / 1024.0f * 2.0f - 1.0f, c.y / 768.0f * 2.0f - 1.0f, 0.0f));
    return MultiplyMatrix4(m, Matrix4::ScaleXYZ(1.0f, -1.0f, 1.0f));
}

void FoodFactory2::Draw(RenderQueue& queue)
{
    BuildingObject::Draw(queue);
    DrawDecorations(queue);
    const MetadataNative::View3D& cross = view->native->Cross;
    // A record without a perspective (a missing "Cross") has no view to draw the sails in.
    if (buildProgress == 1.0f && !broken && DefaultBlend(queue) && cross.Perspective > 0.0f &&
        sails->resource.Get() != nullptr)
    {
        const FloatRect box = sails->resource->box;
        // The sail rectangle is the clip's box placed at the building's x and y plus the Cross
        // position, with c at its centre.
        const FloatRect rect{x + cross.Position.x, y + cross.Position.y, box.width, box.height};
        const FloatPoint c{rect.x + box.width * 0.5f, rect.y + box.height * 0.5f};
        // The queue's transform and preset are saved so that the ice drawn afterwards does not
        // inherit the sails' perspective.
        const Matrix4 saved = queue.StoredTransform();
        const BlendPreset* preset = queue.SelectedPreset();
        queue.SetTransform(SailsTransform(c, cross.Perspective, cross.Rotation));
        for (int32_t pass = 0; pass < 2; ++pass)
            sails->DrawScaled(queue, rect, sails->elapsed, FloatPoint{0.5f, 0.5f}, White(1.0f));
        queue.SetTransform(saved);
        queue.SetBlendPreset(preset);
    }
    DrawIce(queue);
}

void FoodFactory2::OnBuilt()
{
    BuildingObject::OnBuilt();
    AnnounceBuilt("foodfactory2 info", "action_build_improved_farm", 23, "work_finish");
}

void FoodFactory2::OnDemolished()
{
    BuildingObject::OnDemolished();
    AnnounceDemolished("action_demolish_improved_farm", true);
}

void FoodFactory2::OnCollectArrive(Handle<> task)
{
    Factory::OnCollectArrive(task);
    auto* step = dynamic_cast<Task*>(task.Get());
    // A step shorter than the row's collect time plays the short start sound. With a collect time
    // of 6 s, a 3 s step plays the short one and a 6 s step plays the full one.
    const bool shortened = step != nullptr && Info != nullptr && step->duration < Info->collectTime;
    SoundResource* sound = shortened ? sound2.Get() : sound1.Get();
    if (sound != nullptr)
        channel1 = sound->PlayAt(x, false);
}
} // namespace Game

Handle<Game::FoodFactory2> CreateFoodFactory2()
{
    return CreateObject<Game::FoodFactory2>();
}
