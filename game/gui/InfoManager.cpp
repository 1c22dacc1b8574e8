/*
 * Builds one tip record, tests it and draws its window. Init reads the tip's metadata view for the
 * delay, picture and text, loads the frame and plate images, and wraps the text to the plate width
 * less the picture width. IsTriggered decides from the record's trigger when the window may start;
 * it uses GetTarget for the zone's object and the level counters for resource triggers. Draw reads
 * progress and shownTime, advanced by InfoWindows::Update, to slide the picture in and reveal the
 * plate and text: the appearing curve applies until shownTime passes delay, the leaving one after.
 */
#include "game/gui/InfoManager.h"

#include "engine/app/MissingFile.h"
#include "engine/app/Log.h"
#include "engine/files/FileManager.h"
#include "game/app/Game.h"
#include "game/app/GameFailure.h"
#include "game/app/VideoMode.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/BuildingObject.h"
#include "game/buildings/House.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalType.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/ValueObject.h"
#include "game/level/Level.h"
#include "game/level/MapObjectInfo.h"
#include "game/metadata/InfoWindow.h"
#include "game/metadata/views/LevelViews.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationResource.h"
#include "game/presentation/FormattedText.h"
#include "game/presentation/RenderQueue.h"

#include <algorithm>
#include <string>

namespace Game
{
namespace
{
const MetadataNative::InfoWindowTip* Record(const Handle<>& tip)
{
    // A handle that is empty or is not a tip view gives no record, and each caller then falls back
    // to its defaults.
    auto* view = dynamic_cast<Metadata::InfoWindowTip*>(tip.Get());
    return view != nullptr ? view->native : nullptr;
}

FloatRect Box(const Handle<>& animation)
{
    auto* a = dynamic_cast<Animation*>(animation.Get());
    // Anything but a loaded animation gives a zero box, so a missing picture adds no width to the
    // layout.
    if (a == nullptr || a->resource.Get() == nullptr)
        return FloatRect{0.0f, 0.0f, 0.0f, 0.0f};
    return a->resource->box;
}

// The picture named by the tip, confined to the tips' folder; none for a refused or missing one.
Handle<> TipPicture(const PoolString& name)
{
    if (!fileIsConfinedName(name.CStr()))
    {
        appLog("Tip picture refused: %s", name.CStr());
        return Handle<>();
    }
    PoolString path("data\\images\\GUI\\InfoWindows\\");
    path.Append(name);
    try
    {
        return CreateNamedAnimation(path);
    }
    catch (int)
    {
        // A thrown int from the loader is caught, so a missing picture only leaves the tip without
        // one and Init goes on with a zero-width picture box.
        ForgetToleratedFailure();
        appLogMissingFile("Tip picture", path.CStr());
        return Handle<>();
    }
}
} // namespace

InfoManager::InfoManager(Handle<> view)
{
    Init(view);
}

void InfoManager::Init(Handle<> view)
{
    tip = view;
    shown = false;
    shownTime = 0.0f;
    progress = 0.0f;
    appearing = true;
    finished = false;
    age = 0.0f;
    const MetadataNative::InfoWindowTip* record = Record(tip);
    delay = record != nullptr ? record->Delay : 0.0f;
    frame = MakeAnimation("data\\images\\GUI\\InfoWindows\\InfoZone");
    picture = TipPicture(record != nullptr ? record->Images : PoolString());
    plate = MakeAnimation("data\\images\\GUI\\InfoWindows\\plahca");
    // Without a game or a record the text is empty.
    const PoolWString words = gGame != nullptr && record != nullptr ? gGame->strings.GetText(record->Text) : PoolWString();
    // The text wraps in the part of the plate the picture does not cover: a 400-wide plate and a
    // 120-wide picture wrap it at 280.
    const int32_t wrap = int32_t(Box(plate).width - Box(picture).width);
    text = CreateWrappedFormattedText(words, gGame != nullptr ? gGame->defaultFont : FontRef(), wrap);
}

Handle<> InfoManager::GetTarget(Level& level)
{
    // A slot of 0 or below counts as no target, as for a tip that no zone names.
    if (target.Slot() <= 0)
        return Handle<>();
    if (auto* place = dynamic_cast<BuildPlace*>(target.Get()))
    {
        // For a held place, the first level object that is a building on this place with WorkTimer
        // below 0 is returned; if there is none, the place itself is.
        if (!place->free)
        {
            for (int32_t i = 0; i < level.objects.Count(); ++i)
                if (auto* building = dynamic_cast<BuildingObject*>(level.ObjectAt(i));
                    building != nullptr && building->WorkTimer < 0.0f && building->place.Slot() == target.Slot())
                    return level.objects.ItemAt(i);
            return target;
        }
        // A free place that is enabled is returned as it is.
        if (!place->enabled)
            return Handle<>();
    }
    return target;
}

namespace
{
// Trigger k of the five comparisons (greater, at least, equal, less, at most) on resource k / 5
// (food, wood, stone, silver, water), against the number its counter shows.
bool CompareCounter(Level& level, int32_t k, int32_t value)
{
    static constexpr int32_t kCounters[5] = {Level::FoodCounter, Level::WoodCounter, Level::StoneCounter,
                                             Level::SilverCounter, Level::WaterCounter};
    // k runs over five counters and five comparisons. For k 7, k / 5 is 1 (wood) and k % 5 is 2
    // (equal), so the test is wood == value.
    const ValueObject& counter = level.Counter(kCounters[k / 5]);
    // int() truncates toward zero, so an amount of 12.9 adds 12.
    const int32_t shown = counter.baseAmount + int32_t(counter.amount.Value());
    switch (k % 5)
    {
    case 0:
        return shown > value;
    case 1:
        return shown >= value;
    case 2:
        return shown == value;
    case 3:
        return shown < value;
    default:
        return shown <= value;
    }
}
} // namespace

bool InfoManager::IsTriggered(Level& level)
{
    const MetadataNative::InfoWindowTip* record = Record(tip);
    if (record == nullptr)
        return true;
    switch (record->Trigger)
    {
    case int32_t(MetadataNative::InfoWindowTrigger::None):
        // Level 11 holds its first tips until the elder has been talked to.
        if (level.levelNumber == 11)
        {
            GoalsPanel* goals = CurrentGoalsPanel();
            return goals != nullptr && goals->GetGoalItem(77)->IsComplete();
        }
        return true;
    case int32_t(MetadataNative::InfoWindowTrigger::Timer):
        // age counts from when the records were built, whether or not earlier tips are showing: a
        // value of 30 fires 30 seconds after that.
        return age >= float(record->Value);
    case int32_t(MetadataNative::InfoWindowTrigger::ObjectAvailable):
    {
        Handle<> object = GetTarget(level);
        auto* o = dynamic_cast<GameObject*>(object.Get());
        // When no object resolves, the condition counts as met, so a tip with no zone, or on a
        // free place that is not enabled, shows at once. Otherwise it waits for the object to be
        // reachable.
        return o == nullptr || o->reachable;
    }
    case int32_t(MetadataNative::InfoWindowTrigger::BuildingCanUpgraded):
    {
        // With no target the tip shows at once. Otherwise the target must be a building that is
        // reachable, not broken, upgradeable with the level's resources and idle, with WorkTimer
        // below 0.
        if (GetTarget(level).Slot() <= 0)
            return true;
        auto* building = dynamic_cast<BuildingObject*>(target.Get());
        if (building == nullptr || !building->reachable || building->IsBroken() || building->UpgradeInfo == nullptr ||
            !level.HasResources(building->UpgradeInfo, 0) || !(building->WorkTimer < 0.0f))
            return false;
        // A house that holds a yield is collected first.
        return dynamic_cast<House*>(building) == nullptr || !HasPositiveProfit(building->OwnInfo);
    }
    default:
        // For trigger values from FoodG to WaterLE, the offset from FoodG is passed as k.
        if (record->Trigger >= int32_t(MetadataNative::InfoWindowTrigger::FoodG) &&
            record->Trigger <= int32_t(MetadataNative::InfoWindowTrigger::WaterLE))
            return CompareCounter(level, record->Trigger - int32_t(MetadataNative::InfoWindowTrigger::FoodG),
                                  record->Value);
        // Any other trigger value shows at once.
        return true;
    }
}

void InfoManager::Draw(RenderQueue& queue)
{
    if (!shown)
        return;
    const MetadataNative::InfoWindowTip* record = Record(tip);
    const FloatRect f = Box(frame);
    const FloatRect pictureBox = Box(picture);
    const FloatRect plateBox = Box(plate);
    const float p = pictureBox.width;
    const float w = plateBox.width;
    const float h = plateBox.height;
    // The window is anchored its frame size in from 1024 by 768, 40 higher, and shifted right by
    // WideScreenOffset.
    const float x0 = 1024.0f - f.width + float(WideScreenOffset);
    const float y0 = 768.0f - f.height - 40.0f;
    float s, k;
    // Until shownTime passes delay, which covers the whole appearing phase, s follows progress up
    // to 1. k stays 0 until progress passes 0.7, then grows as the square of the excess: progress
    // 1.2 gives k 0.25.
    if (shownTime <= delay)
    {
        s = std::min(progress, 1.0f);
        const float over = std::min(progress - 0.7f, 1.0f);
        k = progress > 0.7f ? over * over : 0.0f;
    }
    else
    {
        // In the leaving phase progress starts again from 0 at 1.5 per second. s falls toward 0,
        // and k is s to the sixteenth, so the plate and text vanish almost at once: s 0.9 gives k
        // about 0.19.
        s = std::max(0.0f, 1.0f - progress);
        k = 1.0f;
        for (int i = 0; i < 16; ++i)
            k *= s;
    }
    // The plate slides out from behind the picture: its right-hand part, k of its width.
    if (auto* plateImage = dynamic_cast<Animation*>(plate.Get()); plateImage != nullptr && plateImage->resource.Get() != nullptr)
    {
        FloatRect tex;
        ImageTableRef image = plateImage->resource->GetFrameTexture(tex);
        if (image)
        {
            // The source part starts (1 - k) of the texture width in, so its right edge stays
            // fixed while it grows leftward.
            const FloatRect part{tex.x + (1.0f - k) * tex.width, tex.y, k * tex.width, tex.height};
            queue.DrawImageRect(image.Get(), FloatRect{x0 + p / 2, y0, k * w, h}, part,
                                Color{{255, 255, 255, uint8_t(k * 255.0f)}});
        }
    }
    // The text moves with the plate and shows only over its visible part.
    if (auto* words = dynamic_cast<FormattedText*>(text.Get()))
    {
        const float marginX = record != nullptr ? float(record->Margin.x) : 0.0f;
        const float marginY = record != nullptr ? float(record->Margin.y) : 0.0f;
        // The glyph call takes a typed handle, built from the same slot.
        const Handle<FormattedText> textHandle = Handle<FormattedText>::FromIndex(text.Slot());
        for (int32_t i = 0; i < words->GlyphCount(); ++i)
        {
            const GlyphRect g = words->GetGlyphRect(i);
            // Each glyph moves with the plate. At k 0 it sits w - 20 left of its final place; at k
            // 1 it sits 10 past the picture's right edge, plus its own offset and the tip's
            // margin.
            const float gx = marginX + (x0 + p / 2) - (w - 20.0f) * (1.0f - k) + float(g.x) + p / 2 + 10.0f;
            const float gy = marginY + y0 + 40.0f + float(g.y);
            // Glyphs outside the plate's shown width, less 20, are skipped, so the text is cut at
            // the plate's edge instead of overhanging it.
            if (x0 + p / 2 < gx && gx < x0 + p / 2 + k * w - 20.0f)
                queue.DrawGlyphAt(textHandle, i, FloatPoint{gx, gy}, Color{{0, 0, 0, uint8_t(k * 255.0f)}});
        }
    }
    // The picture slides in from the right edge of the playfield and fades in; it leaves the same way.
    if (auto* image = dynamic_cast<Animation*>(picture.Get()))
        image->Draw(queue, FloatPoint{x0 + (1.0f - s) * f.width, y0}, Color{{255, 255, 255, uint8_t(s * 255.0f)}});
}
} // namespace Game
