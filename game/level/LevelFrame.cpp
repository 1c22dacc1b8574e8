/*
 * Runs the level screen's step and draws it. Update first lets a failed load leave, then runs the
 * timed earthquake, which holds input and counts quakeTimer down, and applies the quake's damage.
 * It then spreads fire, starts the tutorial and the start sound, advances the clocks against the
 * time panel and marks completion. After that it calls the base screen update and refreshes pits
 * and resource goals. Draw renders water and caustics into the render target made in Load, lays
 * the weather overlay and the ground over it (twice while the screen shakes), then the screen's
 * objects, then the demolition sign or cursor.
 */
#include "game/level/Level.h"

#include "core/Random.h"
#include "engine/render/Graphics.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/app/GameInput.h"
#include "game/app/VideoMode.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/Factory.h"
#include "game/buildings/MainBuilding.h"
#include "game/buildings/WaterFactory.h"
#include "game/buildings/WaterFactory2.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/LevelCompletedManager.h"
#include "game/hud/ShopDialog.h"
#include "game/hud/TimePanel.h"
#include "game/hud/TimePanelBonus.h"
#include "game/hud/TutorialManager.h"
#include "game/gui/InfoIcon.h"
#include "game/gui/PopUpWindow.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/LevelMap.h"
#include "game/level/MapObject.h"
#include "game/level/ShadowMap.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/LevelViews.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationResource.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/SoundResource.h"
#include "game/presentation/ResourceTables.h"

#include <algorithm>
#include <cmath>

// The level's step and its drawing.
namespace Game
{
namespace
{
float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

GoalsPanel* GoalsOf(const Level& level)
{
    auto* gui = dynamic_cast<GUI*>(level.panel.Get());
    // Without the GUI panel this is null, so callers that get a goals panel also have a GUI.
    return gui != nullptr ? dynamic_cast<GoalsPanel*>(gui->goalsPanel.Get()) : nullptr;
}

// The length of the time panel, else of the bonus time panel; none without either.
bool PanelLength(const GoalsPanel* goals, bool bonusOnly, float& length)
{
    // The ordinary time panel wins over the bonus one unless bonusOnly is set. false means neither
    // exists, and length is then left untouched.
    if (goals == nullptr)
        return false;
    if (!bonusOnly)
        if (auto* band = dynamic_cast<TimePanel*>(goals->timePanel.Get()))
        {
            length = band->bandLength;
            return true;
        }
    if (auto* band = dynamic_cast<TimePanelBonus*>(goals->timePanelBonus.Get()))
    {
        length = band->bandLength;
        return true;
    }
    return false;
}

// Frame f of the 4 x 4 caustics atlas, drawn over the n x n tiles of the target.
void DrawCaustics(RenderQueue& queue, ImageResource* atlas, int32_t frame, int32_t alpha, int32_t tiles, Color tint)
{
    // Frames run row by row: frame 5 samples the quarter cell at (0.25, 0.25). With 3 tiles each
    // copy covers 341.3 x 256 pixels of the 1024 x 768 target.
    const FloatRect tex{float(frame % 4) * 0.25f, float(frame / 4) * 0.25f, 0.25f, 0.25f};
    const float w = 1024.0f / float(tiles);
    const float h = 768.0f / float(tiles);
    const Color colour{{tint.bytes[0], tint.bytes[1], tint.bytes[2], uint8_t(alpha)}};
    for (int32_t ty = 0; ty < tiles; ++ty)
        for (int32_t tx = 0; tx < tiles; ++tx)
            queue.DrawImageRect(atlas, FloatRect{float(tx) * w, float(ty) * h, w, h}, tex, colour);
}

// The place that still holds the building, none once it has been given back.
BuildPlace* HeldPlace(BuildingObject& building)
{
    // Null both for a building with no BuildPlace and for one whose place is already free.
    auto* plot = dynamic_cast<BuildPlace*>(building.place.Get());
    return plot != nullptr && !plot->free ? plot : nullptr;
}

// The quake pulls the building down: its place is free again and it leaves as a demolished one
// does. Factories stop their effects; other buildings only switch them off.
void TearDown(BuildingObject& building, BuildPlace& plot, bool stopEffects)
{
    // The place is released first, so HeldPlace returns null for this building from then on.
    plot.Release();
    building.removeRequested = true;
    for (int32_t i = 0; i < building.buildDust.Count(); ++i)
        if (auto* effect = dynamic_cast<ParticlesObject*>(building.buildDust.ItemAt(i).Get()))
        {
            if (stopEffects)
                effect->Stop(false);
            // Every build effect is marked not started. Only factories also have Stop called on
            // them.
            effect->started = 0;
        }
    building.OnDemolished();
}

int32_t CausticAlpha(float factor, int32_t intensity)
{
    // The factor scales the intensity and the fraction is cut off: a factor of 0.5 at intensity
    // 100 gives 50.
    return int32_t(factor * float(intensity)) * 255 / 255;
}
} // namespace

void Level::Update(float dt)
{
    // A level whose load failed does nothing else in its step.
    if (LeaveUnloadedLevel())
        return;
    // levelStart is cleared once the current level screen has run for more than 3 seconds of level
    // time.
    if (auto* current = gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
        current != nullptr && current->levelTime > 3.0f)
        gGame->levelStart = false;

    const MetadataNative::Earthquake& quake = MetadataNative::gMetadata.Level.Earthquake;
    // A record time of zero means the level has no timed quake. The block stops once quakeTimer
    // has counted down to zero.
    if (elapsed >= quake.time && quake.time != 0.0f && quakeTimer > 0.0f)
    {
        // When input is not yet restricted, the first open shop dialog is closed and units that
        // have not started ordered actions are cancelled. Then input is held by this screen.
        if (!inputRestricted)
        {
            for (int32_t i = 0; i < objects.Count(); ++i)
                if (auto* shop = dynamic_cast<ShopDialog*>(ObjectAt(i)))
                {
                    shop->Close();
                    break;
                }
            FinishOrderedActions();
        }
        HoldInput(ownHandle);
        if (!paused)
        {
            if (quakeTimer > 0.0f)
            {
                // The countdown is clamped to the 0 to 1 range. Starting from d_time + 2 = 5 with
                // dt = 0.02, the first step gives 1 and then 0.98; each later step takes 2·dt.
                quakeTimer = Clamp01(quakeTimer - dt);
                if (!quakeActive)
                    StartEarthquake(1.0f + 1.5f * (float(RandomStep() >> 16) / 65536.0f));
                quakeTimer = Clamp01(quakeTimer - dt);
                quakeFlag = false;
            }
            // Level 24 shakes on until both special heaps hold again.
            if (levelNumber == 24 && !(quakeFlags[1] != 0 && quakeFlags[2] != 0))
            {
                // On level 24 this adds back the 2·dt taken above, so quakeTimer stays put (0.98
                // stays 0.98) until flags 1 and 2 are both nonzero.
                quakeTimer = Clamp01(quakeTimer + dt);
                quakeTimer = Clamp01(quakeTimer + dt);
            }
        }
    }
    // Only the timed quake's own hold: a rock or a gate may still hold theirs.
    if (quakeTimer <= 0.0f && !quakeActive)
        ReleaseInput(ownHandle);
    // quakeFlag is cleared on every counting step, so while the shake is active and flag 0 is
    // zero, damage is applied once per step.
    if (quakeActive && quakeFlags[0] == 0 && !quakeFlag)
        QuakeDamage();

    SpreadFire(dt);
    // stepCount is still 0 on the first step, so the tutorial starts on the second step.
    if (stepCount == 1)
        if (auto* tutorial = dynamic_cast<TutorialManager*>(tutorialManager.Get()))
            tutorial->Start();
    stepCount += 1;
    if (!gameStartPlayed)
    {
        if (ResourceTableRef<SoundResource> sound = GetSound(PoolString("game_start")))
        {
            // The start sound plays at most once. Its channel joins the ambience's voices when
            // that manager exists.
            ChannelRef channel = sound->Play(false);
            if (auto* ambience = gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get())
                                                  : nullptr)
                ambience->voices.Append(channel);
        }
        gameStartPlayed = true;
    }
    if (auto* map = dynamic_cast<LevelMap*>(levelMap.Get()))
        map->SyncSplines();
    if (gridEffect.Get() != nullptr && !paused)
        gridEffect->Update(dt);
    if (!paused)
    {
        float length = 0.0f;
        // The clock runs only on a loaded, unstopped, unfinished level that has a time panel. At
        // the panel length it stays at that length and sets timeOut.
        if (loaded && !timeStopped && !completed && PanelLength(GoalsOf(*this), false, length))
        {
            if (length > levelTime)
            {
                levelTime += dt;
            }
            else
            {
                levelTime = length;
                timeOut = true;
            }
            if (levelTime < 0.0f)
                levelTime = 0.0f;
        }
        elapsed += dt;
        waterTime += dt;
    }
    previousInputMode = ::Game::Game::inputMode;
    // The completion manager is created once; its handle is checked so later steps do not start a
    // second one.
    if (completed && completedManager.Slot() <= 0)
    {
        Handle<LevelCompletedManager> manager = CreateLevelCompletedManager();
        completedManager = manager;
        AddObject(manager);
        manager->Start();
    }

    // The pit check and the goals follow the base update, so they see objects that moved or were
    // removed in this step.
    GameScreen::Update(dt);
    // A pit comes to light once the drift or the trees over it are gone.
    CheckRoadPitOverlaps();
    FollowResourceGoals();

    if (auto* icon = dynamic_cast<InfoIcon*>(wrongClickIcon.Get()); icon != nullptr && icon->shown)
    {
        // The icon stays visible until wrongClickTime runs below zero, and is then hidden at once.
        if (wrongClickTime > 0.0f)
            wrongClickTime -= dt;
        else
        {
            wrongClickTime = 0.0f;
            icon->Hide(0.0f);
        }
    }
    // The note is removed only when it is hidden and its fade has reached exactly 0.
    if (auto* note = dynamic_cast<PopUpWindow*>(outOfScreenNote.Get()); note != nullptr && !note->shown && note->fade == 0.0f)
    {
        RemoveObject(outOfScreenNote);
        outOfScreenNote = Handle<>();
    }
    auto* view = dynamic_cast<Metadata::Level*>(metadata.Get());
    float bonusLength = 0.0f;
    // A bonus level completes once elapsed time reaches the bonus time band's length; an ordinary
    // time panel is not used here.
    if (view != nullptr && view->GetLevelBonusSettings()->IsLevelBonus() && PanelLength(GoalsOf(*this), true, bonusLength) &&
        elapsed >= bonusLength)
        completed = true;
}

void Level::FollowResourceGoals()
{
    auto* gui = dynamic_cast<GUI*>(panel.Get());
    GoalsPanel* goals = GoalsOf(*this);
    // Until the head-up panel has its goals and counters there is nothing to follow.
    if (goals == nullptr || gui->woodCounter.Slot() <= 0 || gui->stoneCounter.Slot() <= 0 ||
        gui->silverCounter.Slot() <= 0 || gui->foodCounter.Slot() <= 0 || gui->waterCounter.Slot() <= 0)
        return;
    // Pairs of goal type and counter. Water is goal type 1 but is listed last.
    static constexpr int32_t kGoals[][2] = {
        {0, WoodCounter}, {2, StoneCounter}, {3, SilverCounter}, {4, FoodCounter}, {1, WaterCounter}};
    for (const auto& [type, counter] : kGoals)
    {
        Handle<GoalItem> item = goals->GetGoalItem(type);
        // The goal gets the gap between the counter's available amount and its own counter,
        // credited from the main building. A goal at 30 with 45 available gets 15.
        item->AddProgressFrom(AvailableAmount(counter) - item->counter, mainBuilding);
    }
}

void Level::QuakeDamage()
{
    for (int32_t i = 0; i < objects.Count(); ++i)
    {
        GameObject* object = ObjectAt(i);
        // The main building, both water factories and objects already leaving are never damaged.
        if (object->removeRequested || dynamic_cast<MainBuilding*>(object) != nullptr ||
            dynamic_cast<WaterFactory*>(object) != nullptr || dynamic_cast<WaterFactory2*>(object) != nullptr)
            continue;
        auto* building = dynamic_cast<BuildingObject*>(object);
        auto* factory = dynamic_cast<Factory*>(object);
        switch (levelNumber)
        {
        case 22:
            // On level 22 every factory breaks, while other buildings break only when they shake.
            if (factory != nullptr && !factory->IsBroken())
                factory->SetBroken(true);
            if (building != nullptr && building->shakes && !building->IsBroken())
                building->SetBroken(true);
            break;
        case 24:
            if (building != nullptr && building->shakes && !building->IsBroken())
                building->SetBroken(true);
            break;
        case 23:
            if (factory != nullptr)
            {
                // On level 23 a shaking factory that still holds its place is pulled down with its
                // effects stopped. Any other factory only breaks.
                if (BuildPlace* plot = HeldPlace(*factory); plot != nullptr && factory->shakes)
                    TearDown(*factory, *plot, true);
                else if (!factory->IsBroken())
                    factory->SetBroken(true);
            }
            if (building != nullptr && building->shakes)
                if (BuildPlace* plot = HeldPlace(*building))
                    TearDown(*building, *plot, false);
            // Build places named "shake" only start a 0.5 second shake; they are not removed.
            if (auto* place = dynamic_cast<BuildPlace*>(object);
                place != nullptr && place->editorRecord != nullptr && place->editorRecord->name == PoolString("shake"))
            {
                place->shakeStill = false;
                place->shaking = true;
                place->shakeTimer = 0.5f;
            }
            break;
        default:
            break;
        }
    }
}

void Level::DrawGround(RenderQueue& queue)
{
    if (auto* ground = dynamic_cast<Animation*>(groundImage.Get()))
        ground->Draw(queue, FloatPoint{0.0f, 0.0f}, kWhite);
    // 171 / 143: a 143-pixel tile widened to the widest band.
    constexpr float kWiden = 1.1958042f;
    // With 10 rows each band row is 76.8 pixels high.
    const float rowHeight = 768.0f / float(sideTileRows);
    for (int32_t i = 0; i < sideTiles.Count(); ++i)
    {
        auto* tile = dynamic_cast<Animation*>(sideTiles.ItemAt(i).Get());
        if (tile == nullptr || tile->resource.Get() == nullptr)
            continue;
        const FloatRect& box = tile->resource->box;
        const float top = float(i / 2) * rowHeight;
        // Even tiles go on the left band, odd ones on the right band past x = 1024. Tile 5 is in
        // row 2 at top 153.6, on the right.
        const float left = i % 2 == 0 ? box.x * kWiden - 171.0f : box.x * kWiden + 1024.0f;
        tile->DrawScaled(queue, FloatRect{left, top, box.width * kWiden, rowHeight}, 0.0f, FloatPoint{0.0f, 0.0f},
                         kWhite);
    }
}

void Level::DrawWater(RenderQueue& queue)
{
    auto* water = dynamic_cast<Animation*>(waterImage.Get());
    // Without a water picture or a render target, neither the target nor the ripple grid is drawn.
    if (water == nullptr || waterTarget.Get() == nullptr)
        return;
    queue.SetRenderTarget(waterTarget.Get());
    queue.Flush();
    const uint32_t white = 0xFFFFFFFFu;
    // The target is cleared to white before the water picture fills the whole 1024 x 768 area.
    grClear(waterTarget->renderTarget, &white);
    water->DrawScaled(queue, FloatRect{0.0f, 0.0f, 1024.0f, 768.0f}, 0.0f, FloatPoint{0.0f, 0.0f}, kWhite);

    Color tint{{26, 56, 59, 255}};
    int32_t intensityA = 100;
    int32_t intensityB = 100;
    if (levelNumber == 7)
    {
        intensityA = 20;
        intensityB = 75;
    }
    if (specialWater)
    {
        tint = Color{{255, 255, 0, 255}};
        intensityA = intensityB = 255;
    }
    ImageResource* atlas = causticsImage.Get();
    queue.SetBlendPreset(&BlendAdditive);
    if (!specialWater)
    {
        // The first layer moves one frame every 0.4 seconds and cross-fades into the next. At
        // waterTime 1.0: k = 2, phase = 0.5, and both frames get alpha 50 at intensity 100.
        const int32_t k = int32_t(waterTime / 0.4f) % 16;
        const float phase = std::fmod(waterTime, 0.4f) / 0.4f;
        DrawCaustics(queue, atlas, k, CausticAlpha(1.0f - phase, intensityA), 3, tint);
        DrawCaustics(queue, atlas, (k + 1) % 16, CausticAlpha(phase, intensityA), 3, tint);
    }
    // The second layer moves one frame every 0.5 seconds. In the special water mode it is drawn
    // twice over 10 x 10 tiles at full intensity; normal water draws it once over a single tile.
    const int32_t passes = specialWater ? 2 : 1;
    const int32_t tiles = specialWater ? 10 : 1;
    const int32_t k = int32_t(waterTime * 2.0f) % 16;
    const float phase = std::fmod(waterTime, 0.5f) * 2.0f;
    for (int32_t pass = 0; pass < passes; ++pass)
    {
        DrawCaustics(queue, atlas, k, CausticAlpha(1.0f - phase, intensityB), tiles, tint);
        DrawCaustics(queue, atlas, (k + 1) % 16, CausticAlpha(phase, intensityB), tiles, tint);
    }
    queue.Flush();
    queue.SetBlendPreset(nullptr);
    queue.SetRenderTarget(nullptr);
    // The ripple grid draws with the filled water target as its input, after the render target has
    // been reset.
    if (gridEffect.Get() != nullptr)
        gridEffect->Draw(queue, waterTarget.Get());
}

void Level::Draw(RenderQueue& queue)
{
    // For the first second of unpaused time nothing is drawn at all.
    if (elapsed < 1.0f)
        return;
    const Transform2D saved = queue.transform2D;
    const Transform2D withCamera =
        MultiplyTransform2D(Transform2D::Translation(camera->x.Value(), camera->y.Value()), saved);
    queue.transform2D = withCamera;
    DrawWater(queue);
    auto* overlay = dynamic_cast<ShadowMap*>(weatherOverlay.Get());
    if (overlay != nullptr)
        overlay->RenderToTarget(queue);
    DrawGround(queue);
    // During a quake the overlay and ground are drawn again, shifted up or down by up to 5 pixels
    // times the quake intensity.
    if (quakeIntensity > 0.0f)
    {
        const float shake = 5.0f * quakeIntensity * mathSin(100.0f * quakeTimeLeft);
        queue.transform2D = MultiplyTransform2D(Transform2D::Translation(0.0f, shake), withCamera);
        if (overlay != nullptr)
            overlay->RenderToTarget(queue);
        DrawGround(queue);
        queue.transform2D = withCamera;
    }
    // The base draw runs with the transform as it came in, without this screen's camera
    // translation.
    queue.transform2D = saved;
    GameScreen::Draw(queue);

    queue.transform2D = withCamera;
    auto* gui = dynamic_cast<GUI*>(panel.Get());
    auto* target = dynamic_cast<MapObject*>(hoveredObject.Get());
    // Only an object marked DemolishSelectable with a negative WorkTimer counts as a demolition
    // target.
    if (target != nullptr && !(target->DemolishSelectable && target->WorkTimer < 0.0f))
        target = nullptr;
    if (gui != nullptr && gui->demolitionMode != 0 && target != nullptr)
    {
        // The target sign over the demolishable object under the pointer.
        auto* sign = dynamic_cast<Animation*>(demolitionTarget.Get());
        if (sign != nullptr && sign->resource.Get() != nullptr)
        {
            const FloatRect& box = sign->resource->box;
            const float fx = target->editorRecord != nullptr ? target->editorRecord->hotSpotX : 0.0f;
            const float fy = target->editorRecord != nullptr ? target->editorRecord->hotSpotY : 0.0f;
            // The sign sits at the object's hot spot, moved left by half its width minus 2 and up
            // by half its height plus 7.
            sign->Draw(queue,
                       FloatPoint{target->x + target->width * fx - (box.width * 0.5f - 2.0f),
                                  target->y + target->height * fy - (box.height * 0.5f + 7.0f)},
                       kWhite);
        }
    }
    else if (gui != nullptr && gui->demolitionMode != 0)
    {
        auto* cursor = dynamic_cast<Animation*>(demolitionCursor.Get());
        if (cursor != nullptr && cursor->resource.Get() != nullptr)
        {
            const FloatRect& box = cursor->resource->box;
            // With no target under the pointer, the cursor is centred on the last pointer
            // position.
            cursor->Draw(queue,
                         FloatPoint{LastPointerPosition.x - box.width * 0.5f, LastPointerPosition.y - box.height * 0.5f},
                         kWhite);
        }
    }
    // The queue gets a frame atlas if it has none, and the atlas stops accepting frames after the
    // level has drawn.
    if (!queue.frameAtlas)
        queue.frameAtlas = std::make_unique<FrameAtlas>();
    queue.frameAtlas->accepting = false;
    queue.transform2D = saved;
}
} // namespace Game
