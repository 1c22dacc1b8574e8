/*
 * Builds a three-cell crossing whose look (picture folder, mirroring, settings record and angle
 * label) comes from the prototype's variant through kLooks. Work callbacks drive the stages:
 * OnWorkStart turns clicks off and starts the dust, CallOnWorkProgress copies the step's share
 * into stageProgress so Draw fades the cell being built in, and OnWorkDone moves the stage on,
 * swaps in the next stage's prototype and dust, and at stage 3 counts the goal and stops blocking.
 * Update runs the bobbing clock and keeps the dust centred. UpdateBounds and Draw place the cells
 * at the three offsets of the pontoon settings record.
 */
#include "game/obstacles/Pontoon.h"

#include "core/Color.h"
#include "core/Random.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/SettingsViews.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/obstacles/RopeBridge.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/types/KindEditors.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game
{
namespace
{
constexpr float kPi = 3.14159265f;
constexpr const char* kPontoonDust = "data\\particles\\build_dust.pyro";

// Indexed by a look's position in kLooks, so the order must match kLooks entry for entry: variant
// -2 is kLooks[7] and reads PontoonSettings_45_r.
MetadataNative::PontoonSettings MetadataNative::OtherSettings::* const kSettingsRecords[] = {
    &MetadataNative::OtherSettings::PontoonSettings_30,    &MetadataNative::OtherSettings::PontoonSettings_45,
    &MetadataNative::OtherSettings::PontoonSettings_60,    &MetadataNative::OtherSettings::PontoonSettings_120,
    &MetadataNative::OtherSettings::PontoonSettings_135,   &MetadataNative::OtherSettings::PontoonSettings_150,
    &MetadataNative::OtherSettings::PontoonSettings_30_r,  &MetadataNative::OtherSettings::PontoonSettings_45_r,
    &MetadataNative::OtherSettings::PontoonSettings_60_r,  &MetadataNative::OtherSettings::PontoonSettings_120_r,
    &MetadataNative::OtherSettings::PontoonSettings_135_r, &MetadataNative::OtherSettings::PontoonSettings_150_r,
};

// Called after a footprint change so the map re-reads it; without a current map nothing happens.
void RefreshLevelMap()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

// True only when the game exists, its ambient manager is an AmbientSoundManager and that manager
// reports quiet; any missing piece counts as not quiet, so no sound plays.
bool AmbienceQuiet()
{
    auto* ambience = gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
    return ambience != nullptr && ambience->IsQuiet();
}

// Matches the getOrCreate signature that AdvanceStagePrototype takes.
ObjectEditor* PontoonPrototype(const PoolString& name)
{
    return PontoonEditor::GetOrCreate(name);
}

// One cell drawn: the picture, whose offset, whose bobbing, and whether it fades in with the work.
struct CellDraw
{
    bool built;
    // Index into the three offsets of the settings record; -1 marks an unused slot.
    int8_t offset; // 0..2
    // Index into phase and amplitude.
    int8_t wave;   // 0..2
    // When set, the picture's alpha is stageProgress, so it fades in as the work advances.
    bool faded;
};

// Back to front, by reversed flag and stage; four draws at most, unused ones have offset -1.
constexpr CellDraw kNone{false, -1, -1, false};
// Indexed [reversed][stage]. For a normal pontoon at stage 1 the row draws a faded ghost at offset
// 2, a solid ghost at offset 1, the built cell at offset 1 fading in over that ghost, and the
// built cell at offset 0 solid.
constexpr CellDraw kCellDraws[2][4][4] = {
    {
        {{false, 1, 1, true}, {false, 0, 0, false}, {true, 0, 0, true}, kNone},
        {{false, 2, 2, true}, {false, 1, 1, false}, {true, 1, 1, true}, {true, 0, 0, false}},
        {{false, 2, 2, false}, {true, 2, 2, true}, {true, 1, 1, false}, {true, 0, 0, false}},
        {{true, 2, 0, false}, {true, 1, 1, false}, {true, 0, 2, false}, kNone},
    },
    {
        {{false, 0, 0, false}, {false, 1, 1, true}, {true, 0, 0, true}, kNone},
        {{false, 1, 1, false}, {false, 2, 2, true}, {true, 0, 0, false}, {true, 1, 1, true}},
        {{false, 2, 2, false}, {true, 0, 0, false}, {true, 1, 1, false}, {true, 2, 2, true}},
        {{true, 0, 2, false}, {true, 1, 1, false}, {true, 2, 0, false}, kNone},
    },
};
} // namespace

// Negative variants are the reversed pontoons; the 120, 135 and 150 looks reuse the 30, 45 and 60
// folders with the pictures mirrored.
const Pontoon::Look Pontoon::kLooks[kLookCount] = {
    {1, "Objects\\Pontoon_30", "pontoon_30", false, "30", false},
    {2, "Objects\\Pontoon_45", "pontoon_45", false, "45", false},
    {3, "Objects\\Pontoon_60", "pontoon_60", false, "60", false},
    {4, "Objects\\Pontoon_120", "pontoon_30", true, "120", false},
    {5, "Objects\\Pontoon_135", "pontoon_45", true, "135", false},
    {6, "Objects\\Pontoon_150", "pontoon_60", true, "150", false},
    // The labels of the first two reversed pontoons are as the catalogue has always named them.
    {-1, "Objects\\Pontoon_30_r", "pontoon_30", false, "30", true},
    {-2, "Objects\\Pontoon_45_r", "pontoon_45", false, "30_r", true},
    {-3, "Objects\\Pontoon_60_r", "pontoon_60", false, "60_r", true},
    {-4, "Objects\\Pontoon_120_r", "pontoon_30", true, "120_r", true},
    {-5, "Objects\\Pontoon_135_r", "pontoon_45", true, "135_r", true},
    {-6, "Objects\\Pontoon_150_r", "pontoon_60", true, "150_r", true},
};

// Linear search; a variant with no entry, such as 0, gives null, and Init then leaves the images,
// settings and label unset.
const Pontoon::Look* Pontoon::FindLook(int32_t variant)
{
    for (const Look& look : kLooks)
        if (look.variant == variant)
            return &look;
    return nullptr;
}

// From "Objects\Pontoon_30", stage 1 gives "Objects\Pontoon_30_b"; stage 2 then drops the "_b" and
// gives "Objects\Pontoon_30_c". Every stage other than 1 takes the trimming branch.
PoolString StagePrototypeName(const PoolString& current, int32_t stage)
{
    std::string name(current.CStr(), size_t(current.Length()));
    if (stage == 1)
        return PoolString((name + "_b").c_str());
    // A name too short to lose two characters loses what it has.
    name.resize(name.size() >= 2 ? name.size() - 2 : 0);
    return PoolString((name + "_c").c_str());
}

void AdvanceStagePrototype(MapObject& object, Handle<ParticlesObject>& dust, int32_t stage, const char* dustPrefix,
                           const PoolString& label, ObjectEditor* (*getOrCreate)(const PoolString&))
{
    // Stage 3 and beyond keep the current prototype and dust.
    if (stage != 1 && stage != 2)
        return;
    const PoolString current = object.editorRecord != nullptr ? object.editorRecord->name : PoolString();
    // The prototype is swapped first; the name is built from the record the object holds now, so
    // each call expects the previous stage's name.
    object.editorRecord = getOrCreate(StagePrototypeName(current, stage));
    // With prefix "Objects\Pontoon_", label "45" and stage 2 this reads
    // "Objects\Pontoon_45\BuildDustSmall_c".
    const std::string settings = std::string(dustPrefix) + label.CStr() + "\\BuildDustSmall" + (stage == 1 ? "_b" : "_c");
    // The new emitter replaces the handle without being started; the next OnWorkStart starts it.
    dust = MakeParticlesObject(kPontoonDust, GetGameObjectEditor(PoolString(settings.c_str())), 1);
}

Pontoon::Pontoon(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Pontoon::Init(ObjectEditor* editor)
{
    InfoKey = PoolString("pontoon info");
    // Every look shares the "pontoon" balance row.
    Info = gGame != nullptr ? gGame->objects.FindRow("pontoon") : nullptr;
    reversed = false;
    const int32_t variant = editor != nullptr ? editor->variant : 0;
    if (const Look* look = FindLook(variant))
    {
        const std::string folder = std::string("data\\images\\objects\\bridges\\pontoon\\") + look->folder;
        const uint8_t mirror = look->mirrored ? 1 : 0;
        cellImage = ImageOrBlank((folder + "\\cell").c_str(), mirror);
        ghostImage = ImageOrBlank((folder + (look->reversed ? "\\cell_reversed" : "\\cell_broken")).c_str(), mirror);
        // The look's position in kLooks selects the matching settings record.
        settings = CreateMetadataPontoonSettings(
            &(MetadataNative::gMetadata.Objects.OtherSettings.*kSettingsRecords[look - kLooks]));
        angleLabel = PoolString(look->label);
        reversed = look->reversed;
    }
    stage = 0;
    stageProgress = 0.0f;
    // The draws' order is part of a level's replay: clock, then each cell's phase and amplitude.
    bobClock = RandomFloat(0.0f, kPi);
    phase[0] = RandomFloat(-kPi / 3.0f, kPi / 3.0f);
    amplitude[0] = RandomFloat(1.0f, 1.5f);
    // The second phase starts from the first amplitude, as it always has.
    phase[1] = amplitude[0] + RandomFloat(-kPi / 3.0f, kPi / 3.0f);
    amplitude[1] = RandomFloat(1.0f, 1.5f);
    phase[2] = phase[1] + RandomFloat(-kPi / 3.0f, kPi / 3.0f);
    amplitude[2] = RandomFloat(1.0f, 1.5f);
    // The pontoon blocks the way until its third cell is done.
    blocking = true;
    // With variant 4 the label is "120", giving "Objects\Pontoon_120\BuildDustSmall".
    const std::string dustName = std::string("Objects\\Pontoon_") + angleLabel.CStr() + "\\BuildDustSmall";
    dust = MakeParticlesObject(kPontoonDust, GetGameObjectEditor(PoolString(dustName.c_str())), 1);
    goalLink = LevelGoalItem(64);
    TutorialDoneWhenEmpty = true;
}

void Pontoon::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

// While a cell is being built the pontoon cannot be hit, hovered or selected; OnWorkDone turns
// these back on.
void Pontoon::OnWorkStart(Handle<>)
{
    hittable = glowOnHover = false;
    NormalSelectable = false;
    if (dust.Get() != nullptr)
        dust->Start(0.0f);
}

// Serves the rope bridge as well; the progress is read before the type checks, any other target is
// ignored, and the result is always 0.
int32_t Pontoon::CallOnWorkProgress(__BaseClass__* target, Handle<> task)
{
    const float p = StepProgressOf(task);
    if (auto* pontoon = dynamic_cast<Pontoon*>(target))
    {
        pontoon->stageProgress = p;
        pontoon->WorkTimer = p;
    }
    else if (auto* rope = dynamic_cast<RopeBridge*>(target))
    {
        rope->stageProgress = p;
        rope->WorkTimer = p;
    }
    return 0;
}

void Pontoon::OnWorkDone(Handle<>)
{
    // Incremented first, so AdvanceStagePrototype and the stage-3 check both see the stage just
    // reached.
    ++stage;
    hittable = glowOnHover = true;
    NormalSelectable = true;
    // Restored after the stop so the next cell starts unfaded.
    WorkTimer = -1.0f;
    stageProgress = 0.0f;
    if (dust.Get() != nullptr)
        dust->Stop(false);
    AdvanceStagePrototype(*this, dust, stage, "Objects\\Pontoon_", angleLabel, &PontoonPrototype);
    if (stage >= 3)
    {
        // Counted once, with the pontoon as the source; clearing the link keeps later calls from
        // counting again.
        if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
            goal->AddProgressFrom(1, SelfHandle(*this));
        goalLink = Handle<>();
        // A finished pontoon takes no more clicks, reversing the re-enable above.
        hittable = glowOnHover = false;
        NormalSelectable = false;
        blocking = false;
        if (AmbienceQuiet())
            if (SoundResource* sound = GetSound(PoolString("work_finish")).Get())
                sound->PlayAt(x, false);
    }
    // Rises by one per finished cell, 0 to 3, so the map refresh that follows reads the opened
    // part of the crossing.
    ++footprintState;
    RefreshLevelMap();
}

void Pontoon::Update(float dt)
{
    MapObject::Update(dt);
    // At 2 radians a second one full bob lasts about 3.14 seconds.
    bobClock += 2.0f * dt;
    if (dust.Get() != nullptr)
    {
        // Keeps the dust at the centre of the bounds UpdateBounds computed.
        dust->offsetX = x + width / 2.0f;
        dust->offsetY = y + height / 2.0f;
    }
}

void Pontoon::UpdateBounds()
{
    if (placementRecord == nullptr)
        return;
    const float px = float(placementRecord->x);
    const float py = float(placementRecord->y);
    if (settings.Get() == nullptr)
    {
        // Without cell offsets the pontoon is a small box at its placement.
        x = px;
        y = py;
        width = height = 10.0f;
        return;
    }
    // Without a cell picture resource the box is empty, and the bounds only span the three
    // offsets.
    const AnimationResource* resource = cellImage.Get() != nullptr ? cellImage->resource.Get() : nullptr;
    const FloatRect box = resource != nullptr ? resource->box : FloatRect{0.0f, 0.0f, 0.0f, 0.0f};
    const MetadataNative::PontoonSettings& record = *settings->native;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool first = true;
    // Unites the three cell boxes: with box {-20, -10, 40, 20} and offsets (0, 0), (30, 5), (60,
    // 10) the union runs from -20 to 80 across and -10 to 20 down, so width 100 and height 30.
    for (const IntPoint& offset : {record.FirstOffset, record.SecondOffset, record.ThirdOffset})
    {
        const float l = float(offset.x) + box.x;
        const float t = float(offset.y) + box.y;
        left = first ? l : std::min(left, l);
        top = first ? t : std::min(top, t);
        right = first ? l + box.width : std::max(right, l + box.width);
        bottom = first ? t + box.height : std::max(bottom, t + box.height);
        first = false;
    }
    x = px + left;
    y = py + top;
    width = right - left;
    height = bottom - top;
}

void Pontoon::Draw(RenderQueue& queue)
{
    // Without a settings record or a placement nothing is drawn.
    if (settings.Get() == nullptr || placementRecord == nullptr)
        return;
    const MetadataNative::PontoonSettings& record = *settings->native;
    const IntPoint offsets[3] = {record.FirstOffset, record.SecondOffset, record.ThirdOffset};
    const Color white{{255, 255, 255, 255}};
    const auto drawCell = [&](const CellDraw& cell)
    {
        Animation* image = cell.built ? cellImage.Get() : ghostImage.Get();
        if (image == nullptr)
            return;
        const IntPoint at = offsets[cell.offset];
        const float bob = std::sin(phase[cell.wave] + bobClock) * amplitude[cell.wave];
        image->Draw(queue, {float(placementRecord->x + at.x), float(placementRecord->y + at.y) + bob},
                    cell.faded ? Color::WithAlpha(white, stageProgress) : white);
    };
    // Stages past 3 use the finished row.
    const int32_t row = std::clamp(stage, 0, 3);
    // The highlight pass shows only the cell to build next, a finished pontoon whole.
    if (queue.SelectedPreset() != nullptr && row < 3)
    {
        // The ghost picture at offset and wave equal to the stage marks the next cell.
        drawCell({false, int8_t(row), int8_t(row), false});
        return;
    }
    // Slots with offset -1 are the kNone padding of three-draw rows.
    for (const CellDraw& cell : kCellDraws[reversed ? 1 : 0][row])
        if (cell.offset >= 0)
            drawCell(cell);
}
} // namespace Game

// Builds the pontoon through the generic object factory, which passes the editor record to the
// constructor.
Handle<Game::Pontoon> CreatePontoon(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Pontoon>(editorRecord);
}
