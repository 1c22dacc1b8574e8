/*
 * The level 18 skull, made of three jaws, four sand pours and three sand heaps. Init copies every
 * timing from the sand-skull metadata record and marks the skull blocking in the walk map. Once
 * the altar has started it, Update moves each jaw through its delay and its move, takes each pour
 * through a wait, its first stream and then its second stream, and fills the heaps one after
 * another. When the last heap is full, Update unblocks the map and sets the level's flag. Two
 * static fields hold sound state shared by every instance, and Draw layers heads, jaws, heaps,
 * streams and paths at fixed positions.
 */
#include "game/quests/Head_Falls2.h"

#include "core/Random.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/SettingsViews.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/Head_Falls.h"
#include "game/units/ActiveObject.h"

#include <cmath>
#include <string>

namespace Game
{
namespace
{
constexpr int32_t kJaws = 3;
constexpr int32_t kPours = 4;
constexpr int32_t kSands = 3;
constexpr const char* kFolder = "data\\images\\levels\\level_18\\";

// An index outside the list throws an int.
template <class T> T& At(PoolArray<T>& list, int32_t index)
{
    if (index < 0 || index >= list.Count())
        throw 0;
    return list.ItemAt(index);
}

Animation* ImageAt(PoolArray<Handle<>>& images, int32_t index)
{
    return dynamic_cast<Animation*>(At(images, index).Get());
}

ParticlesObject* StreamAt(PoolArray<Handle<>>& streams, int32_t index)
{
    return dynamic_cast<ParticlesObject*>(At(streams, index).Get());
}

Handle<Animation> Image(const std::string& name)
{
    return ImageOrBlank((kFolder + name).c_str());
}

void DrawFallsImage(Animation* image, RenderQueue& queue, FloatPoint at, Color colour)
{
    if (image != nullptr)
        image->Draw(queue, at, colour);
}

// Builds the file and editor-record names from the base plus the index, then advances the effect
// by a random 0 to 3 seconds so that the four pours run out of step.
Handle<ParticlesObject> MakeStream(const std::string& base, int32_t i)
{
    const std::string n = std::to_string(i);
    Handle<ParticlesObject> stream =
        CreateSceneParticles(("data\\particles\\" + base + n + ".pyro").c_str(),
                                GetGameObjectEditor(PoolString(("Objects\\" + base + n).c_str())));
    stream->Update(RandomFloat(0.0f, 3.0f));
    return stream;
}

void PlayHere(const char* name, float x)
{
    ResourceTableRef<SoundResource> sound = GetSound(PoolString(name));
    if (sound.Get() != nullptr)
        sound->PlayAt(x, false);
}

void RefreshWalkMap()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}
} // namespace

// Shared by all instances, and reset on each update of any instance whose altar has not started.
bool Head_Falls2::beginSoundPlayed = false;
// Seconds to wait, from the reset value, before the first cycle sound once pouring begins.
float Head_Falls2::cycleSoundCountdown = 2.0f;

void Head_Falls2::ResetSharedSounds()
{
    beginSoundPlayed = false;
    cycleSoundCountdown = 2.0f;
}

Head_Falls2::Head_Falls2()
{
    Init();
}

void Head_Falls2::Init()
{
    pathImage1 = Image("pathes_1");
    pathImage2 = Image("pathes_2");
    pathImage3 = Image("pathes_3");
    // Every value is copied once: the sequence keeps what it started with.
    Handle<Metadata::CraniumSandSettings> view = CreateMetadataCraniumSandSettings(
        &MetadataNative::gMetadata.Objects.OtherSettings.CraniumSandSettings);
    const MetadataNative::CraniumSandSettings& s = *view->native;
    // Three heaps, each starting empty.
    for (int32_t i = 0; i < kSands; ++i)
    {
        sandImages.Append(Image("_sands_" + std::to_string(i)));
        sandFill.Append(0.0f);
    }
    // All three heaps are drawn at this one position.
    sandPosition = s.pos_sands;
    sandDelay = Delay(s.del_sands, 0.0f);
    sandTime = Delay(s.live_sands, 0.0f);
    // A time of 0 gives an infinite rate: every heap fills on the first step after the delay.
    sandFillRate = float(kSands) / s.live_sands;
    for (int32_t i = 0; i < 4; ++i)
        headImages.Append(Image("_head_" + std::to_string(i)));
    for (int32_t i = 0; i < kJaws; ++i)
        jawImages.Append(Image("_jaw_" + std::to_string(i)));
    for (int32_t i = 0; i < kPours; ++i)
    {
        // Pour k has a first and a second stream, kept at the same index in the two lists.
        firstStreams.Append(MakeStream("sand_1_18_lvl_only_", i));
        secondStreams.Append(MakeStream("sand_2_18_lvl_only_", i));
    }
    hittable = false;
    glowOnHover = false;
    NormalSelectable = false;
    // The skull blocks from the start; the refresh rebuilds the walk map with footprint state 0.
    blocking = true;
    footprintState = 0;
    RefreshWalkMap();
    const float pourDelay[kPours] = {s.dealy_change_type_waterfall_1, s.dealy_change_type_waterfall_2,
                                     s.dealy_change_type_waterfall_3, s.dealy_change_type_waterfall_4};
    const float firstTime[kPours] = {s.live_change_type_waterfall1_1, s.live_change_type_waterfall1_2,
                                     s.live_change_type_waterfall1_3, s.live_change_type_waterfall1_4};
    const float secondTime[kPours] = {s.live_change_type_waterfall2_1, s.live_change_type_waterfall2_2,
                                      s.live_change_type_waterfall2_3, s.live_change_type_waterfall2_4};
    // Each pour keeps its wait, first-stream time and second-stream time at index k.
    for (int32_t k = 0; k < kPours; ++k)
    {
        pourDelays.Append(Delay(pourDelay[k], 0.0f));
        firstStreamTimes.Append(Delay(firstTime[k], 0.0f));
        secondStreamTimes.Append(Delay(secondTime[k], 0.0f));
    }
    const float jawDelay[kJaws] = {s.delay_moovive_jaw_1, s.delay_moovive_jaw_2, s.delay_moovive_jaw_3};
    const float jawMove[kJaws] = {s.time_moovie_jaw_1, s.time_moovie_jaw_2, s.time_moovie_jaw_3};
    const FloatPoint shake[kJaws] = {s.Shake_1, s.Shake_2, s.Shake_3};
    const FloatPoint start[kJaws] = {s.Position_Start_Offset_1, s.Position_Start_Offset_2,
                                     s.Position_Start_Offset_3};
    const FloatPoint end[kJaws] = {s.Position_End_Offset_1, s.Position_End_Offset_2, s.Position_End_Offset_3};
    // Each jaw keeps its delay, move time, shake, start offset and end offset at index j.
    for (int32_t j = 0; j < kJaws; ++j)
    {
        jawDelays.Append(Delay(jawDelay[j], 0.0f));
        jawMoveTimes.Append(Delay(jawMove[j], 0.0f));
        jawShakes.Append(shake[j]);
        jawStarts.Append(start[j]);
        jawEnds.Append(end[j]);
    }
    altarStarted = false;
    cycleSound = SoundRef(GetSound(PoolString("pour_sand_cycle")).Get());
}

void Head_Falls2::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    for (int32_t k = 0; k < firstStreams.Count(); ++k)
    {
        AddToOwnersScreen(screen, firstStreams.ItemAt(k));
        AddToOwnersScreen(screen, secondStreams.ItemAt(k));
    }
}

void Head_Falls2::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    for (int32_t k = 0; k < firstStreams.Count(); ++k)
    {
        RemoveFromOwnersScreen(screen, firstStreams.ItemAt(k));
        RemoveFromOwnersScreen(screen, secondStreams.ItemAt(k));
    }
}

void Head_Falls2::UpdateBounds()
{
    // Fixed whatever the placement: its sounds therefore play at x 0.
    x = 0.0f;
    y = 0.0f;
    width = 10.0f;
    height = 200.0f;
}

void Head_Falls2::Update(float dt)
{
    // Until the altar starts, the shared sound state is reset on every update, so the first
    // instance to start finds it fresh.
    if (!altarStarted)
        ResetSharedSounds();
    else
    {
        // Only the first three pours drive the cycle sound.
        bool pouring = false;
        // Tests first streams 0 to 2, with the jaw count as the bound.
        for (int32_t k = 0; k < kJaws; ++k)
            if (ParticlesObject* stream = StreamAt(firstStreams, k); stream != nullptr && stream->started)
                pouring = true;
        if (pouring)
        {
            // The countdown runs down only while some of those pours are running; from the reset
            // value of 2, the first play comes about 2 seconds in.
            if (cycleSoundCountdown > 0.0f)
                cycleSoundCountdown -= dt;
            else
            {
                if (cycleSound.Get() != nullptr)
                    cycleSound->PlayAt(x, false);
                cycleSoundCountdown =
                    (cycleSound.Get() != nullptr ? cycleSound->GetLength() : 0.0f) + 1000.0f;
            }
        }
        for (int32_t j = 0; j < kJaws; ++j)
        {
            Delay& delay = At(jawDelays, j);
            // Only strictly after its delay does a jaw's move timer advance, clamped at its
            // length; the first jaw of any instance to get there plays the begin sound.
            if (delay.elapsed > delay.length)
            {
                if (!beginSoundPlayed)
                {
                    beginSoundPlayed = true;
                    PlayHere("pour_sand_begin", x);
                }
                Delay& move = At(jawMoveTimes, j);
                move.elapsed = move.elapsed < move.length ? move.elapsed + dt : move.length;
            }
            else
                delay.elapsed += dt;
        }
        for (int32_t k = 0; k < kPours; ++k)
        {
            Delay& wait = At(pourDelays, k);
            Delay& first = At(firstStreamTimes, k);
            Delay& second = At(secondStreamTimes, k);
            ParticlesObject* firstStream = StreamAt(firstStreams, k);
            ParticlesObject* secondStream = StreamAt(secondStreams, k);
            // Each pour steps through wait, first stream, second stream; example: with wait 1,
            // first 2 and second 3, it waits to about 1 s, runs the first stream to about 3 s and
            // the second to about 6 s, and then both streams are stopped on every update.
            if (wait.length > wait.elapsed)
                wait.elapsed += dt;
            else if (first.length > first.elapsed)
            {
                // Start is called on every update of this phase, not only once.
                if (firstStream != nullptr)
                    firstStream->Start(0.0f);
                first.elapsed += dt;
            }
            else
            {
                if (firstStream != nullptr)
                    firstStream->Stop(false);
                if (second.length > second.elapsed)
                {
                    second.elapsed += dt;
                    if (secondStream != nullptr)
                        secondStream->Start(0.0f);
                }
                else if (secondStream != nullptr)
                    secondStream->Stop(false);
            }
        }
        // The heaps wait for the sand delay before any of them fills.
        if (sandDelay.elapsed >= sandDelay.length)
        {
            // A fixed step per update, whatever dt: the heaps fill one after another.
            for (int32_t i = 0; i < sandFill.Count(); ++i)
            {
                float& fill = sandFill.ItemAt(i);
                // Each update adds sandFillRate * 0.01 to the first heap that is not yet full,
                // clamped to 0..1; example: live_sands 1.5 gives rate 2 and a step of 0.02, so
                // each heap fills in 50 updates and all three in 150.
                fill = std::fmin(std::fmax(fill + sandFillRate * 0.01f, 0.0f), 1.0f);
                if (fill < 1.0f)
                    break;
            }
        }
        else
            sandDelay.elapsed += dt;
    }
    MapObject::Update(dt);
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    // Every stream is ordered just after the skull and given a fixed offset of (500, 500).
    for (PoolArray<Handle<>>* streams : {&firstStreams, &secondStreams})
        for (int32_t i = 0; i < streams->Count(); ++i)
            if (ParticlesObject* stream = StreamAt(*streams, i))
            {
                stream->SetDrawOrderRelative(self, 1.0f);
                stream->offsetX = 500.0f;
                stream->offsetY = 500.0f;
            }
    // A full last heap releases the block once: blocking false stops this from repeating,
    // footprint 1 with the refresh updates the walk map, and the level's flag is set.
    if (blocking && At(sandFill, kSands - 1) >= 1.0f)
    {
        blocking = false;
        footprintState = 1;
        RefreshWalkMap();
        if (Level* level = CurrentLevel())
            level->level18Flag = true;
    }
}

void Head_Falls2::Draw(RenderQueue& queue)
{
    for (int32_t t = 0; t < kJaws; ++t)
    {
        // Head t is drawn before jaw t, for t 1 and 2.
        if (t > 0)
            DrawFallsImage(ImageAt(headImages, t), queue, {-170.0f, 0.0f}, kWhite);
        const Delay& delay = At(jawDelays, t);
        const Delay& move = At(jawMoveTimes, t);
        const FloatPoint start = At(jawStarts, t);
        const FloatPoint end = At(jawEnds, t);
        FloatPoint at = start;
        // Until its delay ends, each jaw stays at its start offset, with no jitter.
        if (delay.elapsed >= delay.length)
        {
            // A move time of 0 goes straight to the end offset without dividing.
            if (move.elapsed >= move.length)
                at = end;
            else
            {
                // Example: start (0, 0), end (30, -10) and half the move time give (15, -5), plus
                // a jitter within the shake's absolute size.
                const float u = move.elapsed / move.length;
                const FloatPoint shake = At(jawShakes, t);
                const float rx = RandomFloat(-std::fabs(shake.x), std::fabs(shake.x));
                const float ry = RandomFloat(-std::fabs(shake.y), std::fabs(shake.y));
                at = {start.x + (end.x - start.x) * u + rx, start.y + (end.y - start.y) * u + ry};
            }
        }
        DrawFallsImage(ImageAt(jawImages, t), queue, at, kWhite);
    }
    for (int32_t j = 0; j < sandImages.Count(); ++j)
        DrawFallsImage(ImageAt(sandImages, j), queue, sandPosition,
                       Color::WithAlpha(kWhite, At(sandFill, j)));
    for (int32_t i = 0; i < firstStreams.Count(); ++i)
    {
        if (ParticlesObject* stream = StreamAt(firstStreams, i))
            stream->DrawParticles(queue);
        if (ParticlesObject* stream = StreamAt(secondStreams, i))
            stream->DrawParticles(queue);
    }
    // The path pictures are drawn last, over everything else, at (-170, 0).
    for (const Handle<>* path : {&pathImage1, &pathImage2, &pathImage3})
        DrawFallsImage(dynamic_cast<Animation*>(path->Get()), queue, {-170.0f, 0.0f}, kWhite);
}
} // namespace Game

Handle<Game::Head_Falls2> CreateHead_Falls2()
{
    return CreateObject<Game::Head_Falls2>();
}
