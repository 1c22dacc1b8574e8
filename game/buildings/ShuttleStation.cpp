/*
 * A broken ferry station that workers repair and that then carries one unit at a time along two
 * level splines named after the placement's order. Init chooses the pictures and ferry settings
 * from the editor variant, disables the splines and parks the boat at the start of the forward
 * spline. The repair job's callbacks start the dust, feed the progress into the fade from broken
 * to whole, and at the end enable the splines and credit the goal. TakePassenger reserves the
 * ferry and marks the splines with the unit. Update counts crossings from the rider's spline,
 * moves the boat and the wave, and calls ResetFerry after the second crossing.
 */
#include "game/buildings/ShuttleStation.h"

#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/GlobalTask.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/metadata/Metadata.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/Spline.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <algorithm>
#include <string>

namespace Game
{
namespace
{
constexpr float kPi = 3.14159265358979f;
// Degrees to radians as the data was made for.
constexpr float kPerDegree = 0.01745f;

// A null image is skipped. Alpha is clamped to 0 to 1 and scaled to a byte, so 0.5 gives 127.
void DrawFaded(const Handle<Animation>& image, RenderQueue& queue, FloatPoint at, float alpha)
{
    if (image.Get() == nullptr)
        return;
    image->UpdateFrame();
    image->Draw(queue, at, Color{{255, 255, 255, uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)}});
}

FloatPoint Offset(const IntPoint& p)
{
    return FloatPoint{float(p.x), float(p.y)};
}

bool SameName(const PoolString& a, const PoolString& b)
{
    // Compares the lengths before the contents.
    return a.Length() == b.Length() && PoolString::Compare(a, b) == 0;
}

// Puts the emitter at the station's centre and draws it just over the station.
void StartDust(const Handle<ParticlesObject>& dust, const Handle<GameObject>& station, FloatPoint centre)
{
    if (dust.Get() == nullptr)
        return;
    dust->offsetX = centre.x;
    dust->offsetY = centre.y;
    dust->SetDrawOrderRelative(station, 1.0f);
    dust->Start(0.0f);
}

void StopDust(const Handle<ParticlesObject>& dust)
{
    // Only a started emitter is stopped.
    if (dust.Get() != nullptr && dust->started)
        dust->Stop(true);
}
} // namespace

ShuttleStation::ShuttleStation(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void ShuttleStation::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    editorRecord = editor;
    placementRecord = placement;
    Info = gGame != nullptr ? gGame->objects.FindRow("shuttle_station") : nullptr;
    InfoKey = PoolString("shuttle station info");
    const int32_t variant = editor != nullptr ? editor->variant : 0;
    // Variant 0 and those outside -2..2 have neither pictures nor ferry settings.
    if (variant >= -2 && variant <= 2 && variant != 0)
    {
        // Variants ±2 are mirrored and ±1 are plain. Mirrored ones take FerrySettings_150 and the
        // others FerrySettings_30, and negative ones are reversed: -2 is mirrored, uses the 150
        // settings and is reversed.
        const uint8_t mirrored = variant == -2 || variant == 2 ? 1 : 0;
        brokenImage = ImageOrBlank("data\\images\\ShuttleStation\\broken", mirrored);
        stationImage = ImageOrBlank("data\\images\\ShuttleStation\\station", mirrored);
        boatImage = ImageOrBlank("data\\images\\ShuttleStation\\boat", mirrored);
        MetadataNative::OtherSettings& settings = MetadataNative::gMetadata.Objects.OtherSettings;
        ferrySettings = mirrored ? &settings.FerrySettings_150 : &settings.FerrySettings_30;
        reversed = variant < 0;
    }
    passenger = Handle<>();
    onboard = false;
    trips = 0;
    repaired = 0.0f;
    footprintState = 0;
    // The station blocks until OnRepaired clears this.
    blocking = true;

    // The spline names are made of the record's number only.
    const std::string order = std::to_string(placement != nullptr ? placement->order : -1);
    // Order 7 gives "shuttle_forward_7"; with no placement the order is -1.
    forwardSplineName = PoolString(("shuttle_forward_" + order).c_str());
    backSplineName = PoolString(("shuttle_back_" + order).c_str());
    // The splines stay off until the repair is done, and the map is refreshed to take that in.
    SetSplinesEnabled(false);
    LevelMap* map = CurrentLevelMap();
    if (map != nullptr)
        map->Refresh(true, false);
    // The boat starts at the forward spline's start less the forward offset. Without that spline
    // or settings it keeps its default position.
    if (map != nullptr && ferrySettings != nullptr)
        if (Handle<Spline> forward = map->FindSpline(forwardSplineName); forward.Get() != nullptr)
        {
            const FloatPoint start = forward->GetPosition(0.0f);
            boat = FloatPoint{start.x - float(ferrySettings->OffsetForward.x), start.y - float(ferrySettings->OffsetForward.y)};
        }

    glowOnHover = NormalSelectable = true;
    dust1 = MakeParticlesObject("data\\particles\\build_dust.pyro",
                                GetGameObjectEditor(PoolString("Objects\\ShuttleDust\\Particles")), 1);
    dust2 = MakeParticlesObject("data\\particles\\build_dust.pyro",
                                GetGameObjectEditor(PoolString("Objects\\ShuttleDust2\\Particles")), 1);
    dust3 = MakeParticlesObject("data\\particles\\build_dust.pyro",
                                GetGameObjectEditor(PoolString("Objects\\ShuttleDust3\\Particles")), 1);
    wave = CreateBoatWave(0.0f);
    goalLink = LevelGoalItem(60);
    sound = SoundRef(GetSound(PoolString("ferry_work")).Get());
}

// The position of the named spline in the level map record's list; -1 when there is no map, no
// record or no match.
int32_t ShuttleStation::SplineIndex(const PoolString& name) const
{
    LevelMap* map = CurrentLevelMap();
    if (map == nullptr || map->levelMapRecord.Get() == nullptr)
        return -1;
    const auto& list = map->levelMapRecord->native->Splines;
    for (int32_t i = 0; i < list.Count(); ++i)
        if (SameName(list.At(i)->Name, name))
            return i;
    return -1;
}

bool ShuttleStation::UsesSpline(int32_t index) const
{
    // A negative index never matches, so a name SplineIndex cannot find never counts as used.
    return index >= 0 && (index == SplineIndex(forwardSplineName) || index == SplineIndex(backSplineName));
}

void ShuttleStation::SetSplinesEnabled(bool on)
{
    if (LevelMap* map = CurrentLevelMap())
    {
        map->SetSplineEnabled(forwardSplineName, on ? 1 : 0);
        map->SetSplineEnabled(backSplineName, on ? 1 : 0);
    }
}

void ShuttleStation::SetSplineOwners(int32_t owner)
{
    LevelMap* map = CurrentLevelMap();
    if (map == nullptr)
        return;
    // ResetFerry passes -1 here to clear the owners.
    for (const PoolString* name : {&forwardSplineName, &backSplineName})
        if (Handle<Spline> spline = map->FindSpline(*name); spline.Get() != nullptr)
            spline->owner = owner;
}

bool ShuttleStation::TakePassenger(Handle<> unit)
{
    // One passenger at a time: while the slot is positive every other unit is refused.
    if (passenger.Slot() > 0)
        return false;
    passenger = unit;
    SetSplineOwners(unit.Slot());
    // The refresh lets the map take in the new spline owners.
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    return true;
}

void ShuttleStation::ResetFerry()
{
    passenger = Handle<>();
    onboard = false;
    trips = 0;
    // Frees every work point and, after the reset, re-enables the splines with no owner.
    for (int32_t i = 0; i < WorkPointBusy.Count(); ++i)
        WorkPointBusy.ItemAt(i) = 0;
    footprintState = 0;
    SetSplinesEnabled(true);
    SetSplineOwners(-1);
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

void ShuttleStation::UpdateBounds()
{
    SetBoundsFromImage(*this, stationImage.Get());
}

void ShuttleStation::StartAction()
{
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    QueueBuildJob(*this, Info,
                  {MakeCallback<ShuttleStation, &ShuttleStation::OnWorkersArrived>(self),
                   MakeCallback<ShuttleStation, &ShuttleStation::OnRepairProgress>(self),
                   MakeCallback<ShuttleStation, &ShuttleStation::OnRepaired>(self)});
}

// The station cannot be selected while it is being repaired. The three dust emitters start at the
// centre of its bounds.
void ShuttleStation::OnWorkersArrived(Handle<>)
{
    glowOnHover = NormalSelectable = false;
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    const FloatPoint centre{x + width * 0.5f, y + height * 0.5f};
    for (const Handle<ParticlesObject>* dust : {&dust1, &dust2, &dust3})
        StartDust(*dust, self, centre);
}

void ShuttleStation::OnRepairProgress(Handle<> task)
{
    // The step's progress goes to both WorkTimer and repaired, and Draw fades the pictures by
    // repaired.
    if (auto* step = dynamic_cast<Task*>(task.Get()))
        WorkTimer = repaired = StepProgress(*step);
}

void ShuttleStation::OnRepaired(Handle<>)
{
    WorkTimer = -1.0f;
    repaired = 1.0f;
    SetSplinesEnabled(true);
    blocking = false;
    for (const Handle<ParticlesObject>* dust : {&dust1, &dust2, &dust3})
        StopDust(*dust);
    // The link is cleared after the credit, so the goal gets at most one unit from this station.
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
        goal->AddProgressFrom(1, Handle<>::FromIndex(ownHandle));
    goalLink = Handle<>();
    if (SoundResource* finish = GetSound(PoolString("work_finish")).Get())
    {
        ChannelRef played = finish->PlayAt(x, false);
        auto* ambience = gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
        // The finish sound's channel is handed to the ambient manager's voices.
        if (ambience != nullptr && played.Get() != nullptr)
            ambience->voices.Append(played);
    }
}

void ShuttleStation::Update(float dt)
{
    MapObject::Update(dt);
    auto* rider = dynamic_cast<ActiveObject*>(passenger.Get());
    bool onForward = false;
    bool onBack = false;
    if (rider != nullptr)
    {
        auto* spline = dynamic_cast<Spline*>(rider->currentSpline.Get());
        const MetadataNative::Spline* source = spline != nullptr ? spline->Source() : nullptr;
        onForward = source != nullptr && SameName(source->Name, forwardSplineName);
        onBack = source != nullptr && SameName(source->Name, backSplineName);
        // Getting onto either spline while not on board counts a trip; leaving both ends it. Going
        // forward makes trips 1 and stepping off leaves it at 1; coming back makes it 2, and
        // stepping off then resets the ferry.
        if (!onboard)
        {
            if (onForward || onBack)
            {
                ++trips;
                onboard = true;
            }
        }
        else if (!onForward && !onBack)
        {
            onboard = false;
            if (trips == 2)
                ResetFerry();
        }
    }
    if (passenger.Get() != nullptr && onboard && rider != nullptr)
    {
        const FloatPoint anchor = rider->AnchorPoint();
        // The boat follows the rider's anchor less the forward offset.
        if (ferrySettings != nullptr)
            boat = FloatPoint{anchor.x - float(ferrySettings->OffsetForward.x), anchor.y - float(ferrySettings->OffsetForward.y)};
        if (wave.Get() != nullptr)
            wave->active = true;
        // The ferry sound starts once per ride; the channel is dropped once nobody rides.
        if (channel.Get() == nullptr && sound.Get() != nullptr)
            channel = sound->PlayAt(x, false);
        if (wave.Get() != nullptr && ferrySettings != nullptr)
        {
            const float turn = ferrySettings->Rotation * kPerDegree;
            // The forward crossing keeps the heading and the forward offset; the back crossing turns
            // round. A reversed station swaps both.
            const bool turned = onForward ? reversed : !reversed;
            const FloatPoint offset = Offset(turned ? ferrySettings->OffsetBack : ferrySettings->OffsetForward);
            // The wave only moves while the rider is on one of the two splines.
            if (onForward || onBack)
            {
                wave->heading = turned ? turn + kPi : turn;
                wave->x = boat.x + offset.x;
                wave->y = boat.y + offset.y;
            }
        }
    }
    else
    {
        if (wave.Get() != nullptr)
            wave->active = false;
        channel = ChannelRef();
    }
    // The wave is updated each frame whether or not it is active.
    if (wave.Get() != nullptr)
        wave->Update(dt);
}

void ShuttleStation::Draw(RenderQueue& queue)
{
    // The wave is drawn under the station. The broken picture fades out as repaired rises: at 0.3
    // the broken picture has alpha 0.7 and the station and boat 0.3. Once repaired is 1 the broken
    // picture is skipped.
    if (wave.Get() != nullptr)
        wave->Draw(queue);
    const FloatPoint at = placementRecord != nullptr ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                                                     : FloatPoint(x, y);
    if (repaired != 1.0f)
        DrawFaded(brokenImage, queue, at, 1.0f - repaired);
    DrawFaded(stationImage, queue, at, repaired);
    DrawFaded(boatImage, queue, boat, repaired);
}
} // namespace Game

// Builds a shuttle station through the object pool.
Handle<Game::ShuttleStation> CreateShuttleStation(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::ShuttleStation>(editorRecord, placement);
}
