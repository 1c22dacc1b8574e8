/*
 * Runs a ship through stage numbers 0 to 8. Jobs at stages 0 to 2 build it on the slipway,
 * cross-fading one picture into the next, and at stage 3 Update launches it along the launch path.
 * Jobs at stages 4 to 6 load it, each crediting the goal; the crew job at stage 7 moves it
 * straight to 8 and locks input, and Update then sails it along the sail path until the voyage
 * ends, credits the crew goal and releases the input. The work callbacks, Update and Draw share
 * stage, stageProgress, travelled and the placement record, whose x and y Update rewrites so the
 * picture follows the path position. A boat wave added to the screen at Attach, and on level 21 a
 * fire tagged "ship", move with the ship.
 */
#include "game/obstacles/Ship.h"

#include "core/Color.h"
#include "core/Random.h"
#include "engine/app/MissingFile.h"
#include "engine/app/Log.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/ambience/BoatWave.h"
#include "game/app/Game.h"
#include "game/gui/InfoIcon.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/hud/ShopDialog.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/ObjectSelection.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/metadata/Metadata.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/Fire.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/Spline.h"
#include "game/units/ActiveObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace Game
{
namespace
{
constexpr float kPi = 3.1415927f;
// There is one picture per stage from 0 to 8; indices 3 and 4 name the same file.
constexpr int32_t kStages = 9;

const char* const kStageImages[kStages] = {
    "data\\images\\ship\\stage_0",   "data\\images\\ship\\stage_1",   "data\\images\\ship\\stage_2",
    "data\\images\\ship\\stage_3",   "data\\images\\ship\\stage_3",   "data\\images\\ship\\stage_3_1",
    "data\\images\\ship\\stage_3_2", "data\\images\\ship\\stage_3_3", "data\\images\\ship\\stage_4",
};

// Slipway, loading and crew: x, y from the placement position and the way the worker faces.
const WorkPoint kSlipwayPoints[] = {{15, 148, 1, false}, {32, 161, 1, false}, {61, 167, 1, false}};
// Point set 0 is installed at stage 0, set 1 after the stage 2 job and set 2 after the stage 6
// job.
const WorkPoint kLoadingPoints[] = {{158, 9, 5, false}, {193, 33, 5, false}, {116, 59, 6, false}};
const WorkPoint kCrewPoints[] = {{105, 70, 2, false}, {129, 65, 2, false}, {120, 80, 1, false}, {106, 85, 1, false}};

int32_t LevelNumber()
{
    Level* level = CurrentLevel();
    return level != nullptr ? level->levelNumber : 0;
}

GameScreen* CurrentScreen()
{
    return gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
}

Animation* ImageAt(const PoolArray<Handle<>>& images, int32_t index)
{
    // Throws the int 0 for an index outside the array; the element is assumed to be an Animation.
    if (index < 0 || index >= images.Count())
        throw 0;
    return static_cast<Animation*>(images.ItemAt(index).Get());
}

ObjectInfo* Row(const char* key)
{
    return gGame != nullptr ? gGame->objects.FindRow(key) : nullptr;
}

ChannelRef PlayHere(const char* name, float x)
{
    // Plays the named sound at x; a missing sound gives an empty channel.
    SoundResource* sound = GetSound(PoolString(name)).Get();
    return sound != nullptr ? sound->PlayAt(x, false) : ChannelRef();
}

void StartEffect(const Handle<ParticlesObject>& effect)
{
    if (effect.Get() != nullptr)
        effect->Start(0.0f);
}

void StopEffect(const Handle<ParticlesObject>& effect)
{
    if (effect.Get() != nullptr)
        effect->Stop(false);
}

void CreditGoal(const Handle<>& goal, const Handle<>& source)
{
    // Adds 1 to the goal when the handle holds a GoalItem; a dropped link does nothing.
    if (auto* item = dynamic_cast<GoalItem*>(goal.Get()))
        item->AddProgressFrom(1, source);
}

void RefreshLevelMap()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

Handle<Spline> FindLevelSpline(const std::string& name)
{
    LevelMap* map = CurrentLevelMap();
    // Gives an empty handle when there is no level map or no spline of that name; Update retries
    // every frame until one is found.
    return map != nullptr ? map->FindSpline(PoolString(name.c_str())) : Handle<Spline>();
}

// A stage picture as the other obstacles load theirs: one missing from the data draws nothing,
// with one log line for its name.
Handle<> StageImage(const char* name, const char* previous)
{
    Handle<Animation> image = ImageOrBlank(name);
    // A name equal to the previous one is not logged again, so the shared stage 3 picture is
    // logged once.
    if (image->resource.Get() == nullptr && (previous == nullptr || std::strcmp(previous, name) != 0))
        appLogMissingFile("Ship stage picture", name);
    return image;
}

// The frame box of the slipway picture: the ship's bounds and centre whatever the stage.
FloatRect ShipFrame(const Animation* image)
{
    const AnimationResource* resource = image != nullptr ? image->resource.Get() : nullptr;
    // Gives an empty rectangle when the picture has no resource.
    if (resource == nullptr)
        return {};
    return resource->box;
}
} // namespace

Ship::Ship(GameObjectEditor* placement)
{
    Init(placement);
}

void Ship::Init(GameObjectEditor* placement)
{
    placementRecord = placement;
    layer = 0;
    Info = Row("ship stage0");
    InfoKey = PoolString("ship stage0 info");
    stage = 0;
    const char* previous = nullptr;
    for (const char* name : kStageImages)
    {
        stageImages.Append(StageImage(name, previous));
        previous = name;
    }
    // Pictures 7 and 8 get play mode 3; picture 7 is also the one a decor ship draws.
    ImageAt(stageImages, 8)->playMode = 3;
    ImageAt(stageImages, 7)->playMode = 3;
    // Each point set is copied into its own array, kept in the order slipway 0, loading 1, crew 2.
    const auto addSet = [this](const WorkPoint* first, const WorkPoint* last)
    {
        PoolArray<WorkPoint> points;
        for (const WorkPoint* p = first; p != last; ++p)
            points.Append(*p);
        workPointSets.Append(points);
    };
    addSet(std::begin(kSlipwayPoints), std::end(kSlipwayPoints));
    addSet(std::begin(kLoadingPoints), std::end(kLoadingPoints));
    addSet(std::begin(kCrewPoints), std::end(kCrewPoints));
    // The slipway points wait for the first Update at stage 0.
    slipwayPointsPending = true;
    decorImage = 7;
    dust0 = MakeParticlesObject("data\\particles\\build_dust.pyro",
                                GetGameObjectEditor(PoolString("Objects\\Ship\\Build_dust_0")), 1);
    dust1 = MakeParticlesObject("data\\particles\\build_dust.pyro",
                                GetGameObjectEditor(PoolString("Objects\\Ship\\Build_dust_1")), 1);
    launchEffect1 =
        MakeParticlesObject("data\\particles\\slip_1.pyro", GetGameObjectEditor(PoolString("Objects\\Ship\\slip_1")), 1);
    launchEffect2 =
        MakeParticlesObject("data\\particles\\slip_2.pyro", GetGameObjectEditor(PoolString("Objects\\Ship\\slip_2")), 1);
    // launchEffect2 draws under the ship on layer -1; the other effects use layer 7.
    launchEffect1->layer = 7;
    launchEffect2->layer = -1;
    dust0->layer = 7;
    dust1->layer = 7;
    footprintState = 0;
    RefreshLevelMap();
    crewBob = bobOffset = shipPosition = {0.0f, 0.0f};
    sailSpeed = 50.0f;
    launchSpeed = 15.0f;
    travelled = sailRamp = launchRamp = stageProgress = 0.0f;
    // The bob starts at a random phase between 0 and pi.
    bobPhase = RandomFloat(0.0f, kPi);
    metadata = CreateMetadataShip(&MetadataNative::gMetadata.Objects.OtherSettings.Ship);
    boatWave = CreateBoatWave(0.0f);
    if (Selection.Get() != nullptr)
        Selection->big = true;
    goalLink = LevelGoalItem(70);
    // The removable-obstacle flag and the path-preview flag are one field here.
    blocking = true;
    decor = placement != nullptr && placement->decor;
    // Decor ships, and every ship on level 21, take no presses and do not block.
    if (decor || LevelNumber() == 21)
    {
        NormalSelectable = false;
        hittable = false;
        blocking = false;
    }
    // Level 21's ship starts at stage 8, ready to sail.
    if (LevelNumber() == 21)
        stage = 8;
    crewOffset = {0.0f, 0.0f};
    sailing = false;
}

void Ship::Attach(Handle<> screen)
{
    // The boat wave joins the current game screen alongside the ship.
    MapObject::Attach(screen);
    if (boatWave.Get() != nullptr)
        if (GameScreen* current = CurrentScreen())
            current->AddObject(boatWave);
}

void Ship::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    if (boatWave.Get() == nullptr)
        return;
    if (GameScreen* current = CurrentScreen())
    {
        // The wave is removed only if the screen still lists it.
        const int32_t index = current->objects.IndexOf(boatWave);
        if (index >= 0)
            current->RemoveObjectAt(index);
    }
}

void Ship::UpdateBounds()
{
    // The bounds always come from the stage 0 picture.
    SetBoundsFromImage(*this, ImageAt(stageImages, 0));
}

void Ship::InstallWorkPoints(int32_t set)
{
    // The set replaces the editor record's worker points when there is a record; either way the
    // busy list is rebuilt with one entry of 1 per point.
    const PoolArray<WorkPoint>& points = workPointSets.ItemAt(set);
    if (editorRecord != nullptr)
        editorRecord->workerPoints.Assign(points);
    WorkPointBusy.Clear();
    for (int32_t i = 0; i < points.Count(); ++i)
        WorkPointBusy.Append(1);
}

void Ship::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void Ship::OnWorkStart(Handle<>)
{
    NormalSelectable = false;
    // Build jobs at stages 0 to 2 only start the dust.
    if (stage >= 0 && stage <= 2)
    {
        StartEffect(dust0);
        StartEffect(dust1);
        return;
    }
    if (stage != 7)
        return;
    // The crew's own job has begun: its timer leaves the ordered value 0 before the other orders
    // are ended, so that it is not withdrawn with them; its progress calls take the timer on.
    WorkTimer = std::nextafter(0.0f, 1.0f);
    FinishOrderedActions();
    FinishOrderedActions();
    // From here the crew is aboard. The stage moves to 8 when the job starts rather than when it
    // ends, the ship holds the input, and the windows, the yes icon and any open shop are closed.
    PlayHere("ship_morlans_happy", x);
    stage = 8;
    crewAboard = true;
    NormalSelectable = false;
    HideWindows();
    if (auto* icon = dynamic_cast<InfoIcon*>(YesIcon.Get()))
        icon->Hide(0.0f);
    if (Level* level = CurrentLevel())
    {
        level->HoldInput(ownHandle);
        if (auto* gui = dynamic_cast<GUI*>(level->panel.Get()))
            if (Handle<ShopDialog> shop = CastToShopDialog(gui->shopDialog); shop.Get() != nullptr && shop->isOpen)
                shop->Close();
    }
}

void Ship::OnWorkProgress(Handle<> task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    // Without a Task the progress is -1; the value feeds both the cross-fade and WorkTimer.
    const float p = step != nullptr ? StepProgress(*step) : -1.0f;
    stageProgress = p;
    WorkTimer = p;
}

void Ship::OnWorkDone(Handle<>)
{
    WorkTimer = -1.0f;
    NormalSelectable = true;
    StopEffect(dust0);
    StopEffect(dust1);
    // The switch reads the stage the job finished, before the stage moves on.
    const int32_t finished = stage;
    // The crew's job may still end once the ship sails: the voyage, its picture and its goal go on.
    if (finished < 8)
    {
        stage += 1;
        stageProgress = 0.0f;
    }
    else
        NormalSelectable = false;
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    switch (finished)
    {
    case 0:
        Info = Row("ship stage1");
        InfoKey = PoolString("ship stage1 info");
        break;
    case 1:
        Info = Row("ship stage2");
        InfoKey = PoolString("ship stage2 info");
        break;
    // After the last build job the ship becomes ready to launch. The build goal is credited and
    // dropped, the loading points are installed, footprint 1 opens on the walk map, and at stage 3
    // Update starts the launch.
    case 2:
        Info = Row("ship stage3");
        NormalSelectable = false;
        CreditGoal(goalLink, self);
        goalLink = Handle<>();
        InstallWorkPoints(1);
        footprintState = 1;
        blocking = true;
        RefreshLevelMap();
        PlayHere("ship_descent", x);
        break;
    // Stages 4 and 5 credit the loading goal linked at the end of the launch. Stage 6 credits it a
    // last time, links the crew goal and installs the crew points with footprint 2.
    case 4:
        Info = Row("ship stage resource 1");
        InfoKey = PoolString("ship stage1 resource info");
        CreditGoal(goalLink, self);
        break;
    case 5:
        Info = Row("ship stage resource 2");
        InfoKey = PoolString("ship stage2 resource info");
        CreditGoal(goalLink, self);
        break;
    case 6:
        Info = Row("ship end");
        InfoKey = PoolString("ship stage end info");
        CreditGoal(goalLink, self);
        goalLink = LevelGoalItem(128);
        InstallWorkPoints(2);
        footprintState = 2;
        blocking = true;
        RefreshLevelMap();
        break;
    default:
        break;
    }
    // Counted as a voice, so the quiet-waiting sounds hold back while it plays.
    ChannelRef played = PlayHere("work_finish", x);
    auto* ambience = gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
    if (ambience != nullptr && played.Get() != nullptr)
        ambience->voices.Append(played);
}

void Ship::Update(float dt)
{
    const int32_t number = LevelNumber();
    // The placement's order picks the path names: order 2 gives ship_path_0_2 and ship_path_1_2,
    // and -1 is used when there is no placement.
    const std::string order = std::to_string(placementRecord != nullptr ? placementRecord->order : -1);
    // On level 21, the first Fire whose placement tag is exactly "ship" becomes the companion; the
    // search repeats each frame until one is found.
    if (number == 21 && fireCompanion.Slot() <= 0)
        if (Level* level = CurrentLevel())
            for (int32_t i = 0; i < level->objects.Count(); ++i)
            {
                auto* fire = dynamic_cast<Fire*>(level->ObjectAt(i));
                static const PoolString kTag("ship");
                if (fire != nullptr && fire->placementRecord != nullptr &&
                    fire->placementRecord->tag.Length() == kTag.Length() &&
                    PoolString::Compare(fire->placementRecord->tag, kTag) == 0)
                {
                    fireCompanion = level->objects.ItemAt(i);
                    break;
                }
            }
    if (sailPath.Get() == nullptr)
        sailPath = FindLevelSpline(number == 21 ? std::string("ship_path") : "ship_path_1_" + order);
    if (launchPath.Get() == nullptr)
        launchPath = FindLevelSpline("ship_path_0_" + order);
    if (!decor || number == 21)
    {
        // The slipway points are installed once. At stage 4 the walk map is refreshed on every
        // frame.
        if (stage == 0 && slipwayPointsPending)
        {
            slipwayPointsPending = false;
            InstallWorkPoints(0);
        }
        else if (stage == 4)
            RefreshLevelMap();
    }
    bobPhase += dt;
    // The bob is a sine wave of 2 pixels amplitude, on y only.
    bobOffset = {0.0f, std::sin(bobPhase) * 2.0f};

    if (!decor || number == 21)
    {
        if (stage >= 5 && stage <= 8)
        {
            // Stages 5 to 8 pass the bob on to the crew; stage 8 also marks the ship as sailing
            // and keeps the crew's offset from the sail path's start.
            crewBob = bobOffset;
            if (stage == 8)
            {
                sailing = true;
                // Without a sail path the offset stays where it was.
                if (sailPath.Get() != nullptr)
                {
                    const FloatPoint start = sailPath->GetPosition(0.0f);
                    crewOffset = {shipPosition.x - start.x, shipPosition.y - start.y};
                }
            }
        }
        else if (stage >= 0 && stage <= 4)
            crewBob = {0.0f, 0.0f};

        const FloatPoint centre{x + width / 2.0f, y + height / 2.0f};
        for (const Handle<ParticlesObject>* effect : {&dust0, &dust1, &launchEffect1, &launchEffect2})
            if (effect->Get() != nullptr)
            {
                (*effect)->offsetX = centre.x;
                (*effect)->offsetY = centre.y;
            }

        if (stage <= 3 && launchPath.Get() != nullptr)
        {
            // At stage 3 the launch ramps up by 0.25 per second, reaching full speed after 4
            // seconds, and at other stages it ramps back down. The speed is the current info row's
            // timeCost.
            launchRamp = std::clamp(stage == 3 ? launchRamp + dt * 0.25f : launchRamp - dt * 0.25f, 0.0f, 1.0f);
            if (launchRamp > 0.0f)
            {
                if (Info != nullptr)
                    launchSpeed = Info->timeCost;
                travelled += launchSpeed * launchRamp * dt;
                shipPosition = launchPath->GetPosition(travelled);
                placed = true;
                const float length = launchPath->length;
                // Over the first quarter of the path the slip effects run and the hull jitters by
                // up to 1 pixel; after that the wave shows its type 2 image.
                if (travelled > length / 4.0f)
                {
                    if (boatWave.Get() != nullptr)
                    {
                        boatWave->active = true;
                        boatWave->imageType = 2;
                    }
                    StopEffect(launchEffect2);
                    StopEffect(launchEffect1);
                }
                else
                {
                    StartEffect(launchEffect2);
                    StartEffect(launchEffect1);
                    shipPosition.y += RandomFloat(-1.0f, 1.0f);
                    shipPosition.x += RandomFloat(-1.0f, 1.0f);
                }
                // Past the path's end the launch is over: the ship goes to stage 4 with the
                // loading goal and clicks back on. travelled resets to 0 so the sail later starts
                // at the path's beginning.
                if (travelled > length)
                {
                    stage = 4;
                    if (boatWave.Get() != nullptr)
                        boatWave->active = false;
                    NormalSelectable = true;
                    goalLink = LevelGoalItem(129);
                    Info = Row("ship stage resource 0");
                    InfoKey = PoolString("ship stage0 resource info");
                    travelled = 0.0f;
                }
            }
            else
            {
                // Before the launch ramps up, the ship sits at the launch path's start.
                shipPosition = launchPath->GetPosition(0.0f);
                placed = true;
            }
        }

        if (sailPath.Get() != nullptr)
        {
            // At stage 8 the sail ramps up the same way, to at most 50 pixels per second; the wave
            // shows its type 1 image until the path's end.
            sailRamp = std::clamp(stage == 8 ? sailRamp + dt * 0.25f : sailRamp - dt * 0.25f, 0.0f, 1.0f);
            if (sailRamp > 0.0f)
            {
                travelled += sailSpeed * sailRamp * dt;
                if (boatWave.Get() != nullptr)
                {
                    if (travelled >= sailPath->length)
                        boatWave->active = false;
                    else
                        boatWave->active = true;
                    boatWave->imageType = 1;
                }
                shipPosition = sailPath->GetPosition(travelled);
                placed = true;
            }
        }
    }

    MapObject::Update(dt);

    // Past the last stage there is no picture to run.
    if (stage >= 0 && stage < stageImages.Count())
    {
        // Only the current stage's picture animates.
        Animation* current = ImageAt(stageImages, stage);
        current->elapsed += dt;
        current->previousFrame = current->frame;
        current->UpdateFrame();
    }
    // A ship whose path is not there yet keeps its placement: it is not drawn and takes no press.
    if (!decor && number != 21)
        hittable = placed;
    if (!decor && placed && placementRecord != nullptr)
    {
        // The placement moves so that the centre of the stage 0 frame lands on shipPosition. A
        // frame box at 0, 0 of 200 by 120 with shipPosition 500, 300 gives a placement of 400,
        // 240; the int cast truncates.
        const FloatRect f = ShipFrame(ImageAt(stageImages, 0));
        placementRecord->x = int32_t(shipPosition.x - (f.x + f.width * 0.5f));
        placementRecord->y = int32_t(shipPosition.y - (f.y + f.height * 0.5f));
    }
    UpdateBounds();
    // The voyage ends when the ship's corner leaves the screen, or where it can sail no further:
    // at the end of a sail path that stays on the screen, or at once when the level has none.
    // Either way the crew has sailed: the goal counts and the crew's lock goes.
    const bool offScreen =
        placementRecord != nullptr && (placementRecord->x < 0 || placementRecord->x >= 1024 ||
                                       placementRecord->y < 0 || placementRecord->y >= 768);
    // The voyage can end only at stage 8, and once over it stays over, so the input is released on
    // every later frame.
    const bool voyageOver =
        stage == 8 && (offScreen || sailPath.Get() == nullptr || travelled >= sailPath->length);
    // The crew's own start says it is aboard: a crew step without a duration reports no progress.
    if (goalLink.Slot() > 0 && voyageOver && crewAboard)
    {
        // The credit runs once, because the link is dropped right after it.
        CreditGoal(goalLink, Handle<>::FromIndex(ownHandle));
        goalLink = Handle<>();
    }
    if (voyageOver)
        GiveInputBack();
    if (boatWave.Get() != nullptr && placementRecord != nullptr)
    {
        // WaveRotation is turned from degrees into radians by 0.01745 and rotated by pi. The wave
        // sits at the placement plus WaveOffset, or at the placement alone when there are no
        // settings.
        const MetadataNative::Ship* settings = metadata.Get() != nullptr ? metadata->native : nullptr;
        const IntPoint offset = settings != nullptr ? settings->WaveOffset : IntPoint{0, 0};
        boatWave->heading = (settings != nullptr ? settings->WaveRotation : 0.0f) * 0.01745f + kPi;
        boatWave->x = float(placementRecord->x + offset.x);
        boatWave->y = float(placementRecord->y + offset.y);
    }
    if (auto* fire = dynamic_cast<GameObject*>(fireCompanion.Get());
        fire != nullptr && boatWave.Get() != nullptr && boatWave->active && placementRecord != nullptr &&
        fire->placementRecord != nullptr)
    {
        // While the wave is active, the companion fire stands 100 pixels right of and below the
        // placement.
        fire->placementRecord->x = placementRecord->x + 100;
        fire->placementRecord->y = placementRecord->y + 100;
        fire->UpdateBounds();
    }
}

void Ship::GiveInputBack()
{
    // Only the ship's own hold: another owner's lock stays.
    if (Level* level = CurrentLevel())
        level->ReleaseInput(ownHandle);
}

void Ship::Draw(RenderQueue& queue)
{
    // A ship that is not decor stays hidden until a path has placed it.
    if (!decor && !placed)
        return;
    const FloatPoint at = placementRecord != nullptr ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                                                     : FloatPoint{x, y};
    // The factor is not clamped: a job without a duration (progress -1) wraps, as every fade here.
    const auto draw = [&](int32_t index, FloatPoint p, float alpha)
    { ImageAt(stageImages, index)->Draw(queue, p, Color::WithAlpha(Color{{255, 255, 255, 255}}, alpha)); };
    // Decor ships outside level 21 draw picture 7, offset by shipPosition and the bob. Build
    // stages cross-fade into the next picture, so stage 2 fades into picture 3, and stages 3 to 8
    // draw their own picture with the bob.
    if (decor && LevelNumber() != 21)
        draw(decorImage, {at.x + shipPosition.x + bobOffset.x, at.y + shipPosition.y + bobOffset.y}, 1.0f);
    else if (stage >= 0 && stage <= 2)
    {
        draw(stage, at, 1.0f - stageProgress);
        draw(stage + 1, at, stageProgress);
    }
    else if (stage >= 3 && stage <= 8)
        draw(stage, {at.x + bobOffset.x, at.y + bobOffset.y}, 1.0f);
}
} // namespace Game

Handle<Game::Ship> CreateShip(Game::GameObjectEditor* placement)
{
    // Creates a Ship for the placement.
    return CreateObject<Game::Ship>(placement);
}
