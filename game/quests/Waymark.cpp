/*
 * Runs a sign post that one worker reads. Init picks the picture and text keys from the editor
 * record's variant and links the level's path goal. StartAction queues a single-step work cycle
 * whose first-worker callbacks drive the reading. OnReadStart stops presses, OnReadProgress
 * mirrors the step's progress into readProgress, and OnReadDone marks the sign read, shows its
 * text and steps the goal. Until readProgress reaches 1, the info window methods fall back to
 * MapObject's.
 */
#include "game/quests/Waymark.h"

#include "game/app/Game.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/MapObjectInfo.h"
#include "game/level/ObjectJob.h"
#include "game/presentation/Animation.h"
#include "game/presentation/FormattedText.h"
#include "game/presentation/RenderQueue.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <iterator>

namespace Game
{
namespace
{
constexpr Color kTitleGreen{{74, 141, 61, 255}};
constexpr int32_t kPathGoal = 58;
// The sign's text wraps at this width.
constexpr int32_t kTextWidth = 150;

// The editor record's variant indexes this table.
constexpr SignKind kSigns[] = {
    {"data\\images\\objects\\Waymarks\\waymark_0", "waymark_0", "waymark_0_text"},
    {"data\\images\\objects\\Waymarks\\waymark_1", "waymark_1", "waymark_1_text"},
    {"data\\images\\objects\\Waymarks\\waymark_2", "waymark_2", "waymark_2_text"},
};

PoolWString Text(const PoolString& key)
{
    return gGame != nullptr ? gGame->strings.GetText(key) : PoolWString();
}

// The worked-on sign takes no presses and stops glowing.
void StopTakingPresses(MapObject& object)
{
    object.glowOnHover = false;
    object.NormalSelectable = false;
}
} // namespace

std::span<const SignKind> WaymarkKinds()
{
    return kSigns;
}

Waymark::Waymark(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Waymark::Init(ObjectEditor* editorRecord)
{
    const int32_t variant = editorRecord != nullptr ? editorRecord->variant : -1;
    // A missing record or an out-of-range variant leaves the picture and the text keys unset.
    if (variant >= 0 && variant < int32_t(std::size(kSigns)))
    {
        const SignKind& sign = kSigns[variant];
        image = ImageOrBlank(sign.image);
        textKey = PoolString(sign.textKey);
        InfoKey = PoolString(sign.infoKey);
    }
    readProgress = 0.0f;
    Info = gGame != nullptr ? gGame->objects.FindRow(kWaymarkRow) : nullptr;
    unread = true;
    goalLink = LevelGoalItem(kPathGoal);
    // The goal is also kept as AuxObject, and both are cleared together once the sign counts.
    AuxObject = goalLink;
    TutorialDoneWhenEmpty = true;
}

void Waymark::OnMouseDown(const FloatPoint& point, int32_t button)
{
    // Any progress above zero blocks presses, so a sign being read cannot be ordered again.
    if (readProgress == 0.0f && !PanelDemolitionMode())
        MapObject::OnMouseDown(point, button);
}

void Waymark::UpdateBounds()
{
    SetBoundsFromImage(*this, image.Get());
}

void Waymark::Draw(RenderQueue& queue)
{
    if (image.Get() == nullptr || image->resource.Get() == nullptr)
        return;
    // The placement record's position wins over the object's own x and y.
    const FloatPoint at = placementRecord != nullptr
                              ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                              : FloatPoint{x, y};
    image->Draw(queue, at, kWhite);
}

void Waymark::StartAction()
{
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.shape = WorkShape::SingleStep;
    cycle.hooks.onStart = MakeCallback<Waymark, &Waymark::OnReadStart>(self);
    cycle.hooks.onProgress = MakeCallback<Waymark, &Waymark::OnReadProgress>(self);
    cycle.hooks.onEnd = MakeCallback<Waymark, &Waymark::OnReadDone>(self);
    // The callbacks hold the sign's handle, not a pointer.
    QueueWorkCycle(*this, Info, cycle);
}

void Waymark::OnReadStart(Handle<>)
{
    StopTakingPresses(*this);
    RemoveInfoWindow(InfoWindow);
}

void Waymark::OnReadProgress(Handle<> task)
{
    StandardStepProgress(this, task);
    // WorkTimer has just been set from the step, so readProgress follows it.
    readProgress = WorkTimer;
}

void Waymark::OnReadDone(Handle<>)
{
    StopTakingPresses(*this);
    readProgress = 1.0f;
    WorkTimer = -1.0f;
    // unread is still true here, so this window is the timed one. Clearing it afterwards makes
    // every later window a plain one.
    ShowInfoWindows(-1.0f);
    unread = false;
    // A sign that is only scenery does not count for the way.
    const bool decor = placementRecord != nullptr && placementRecord->decor;
    // A decor sign returns early and keeps its goal link and AuxObject.
    if (decor)
        return;
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
        goal->AddProgressFrom(1, SelfHandle(*this));
    goalLink = Handle<>();
    AuxObject = Handle<>();
}

void Waymark::BuildResourceLines(const PoolWString& text, const PoolWString& extra)
{
    if (Info == nullptr)
        return;
    if (readProgress < 1.0f)
    {
        MapObject::BuildResourceLines(text, extra);
        return;
    }
    auto* window = dynamic_cast<PopUpWindow*>(InfoWindow.Get());
    if (window == nullptr)
        return;
    // After reading, the window holds a single row: the sign's text in green, wrapped at
    // kTextWidth.
    window->rows.Clear();
    window->rows.Append(PopUpRow{});
    const PoolWString said = Text(textKey);
    Handle<TextInfo> line = CreateTextInfoWithFont(said, DefaultFont(), FloatPoint{}, kTitleGreen);
    window->rows.ItemAt(0).Append(line);
    line->text = CreateFormattedTextFromHandle(DefaultFont(), said, kTextWidth, true);
}

void Waymark::ShowInfoWindows(float t)
{
    if (Info == nullptr)
        return;
    if (readProgress < 1.0f)
    {
        MapObject::ShowInfoWindows(t);
        return;
    }
    // A negative t builds a fresh window; otherwise the current one is laid out again.
    if (t < 0.0f)
    {
        // The text shows for a while right after the reading; later it stays while hovered.
        Handle<PopUpWindow> created = unread ? CreateTimedPopUpWindow(3.0f) : CreatePopUpWindow();
        InfoWindow = created;
        if (Level* level = CurrentLevel())
            level->AddObject(created);
        BuildResourceLines(PoolWString(), PoolWString());
        created->shown = true;
    }
    auto* window = dynamic_cast<PopUpWindow*>(InfoWindow.Get());
    if (window == nullptr || window->rows.Count() < 1)
        return;
    window->Layout(0.0f, 0.0f, Handle<GameObject>::FromIndex(ownHandle));
    if (t < 0.0f)
        SnapPopUp(*window);
    CenterInfoRow(window->rows.ItemAt(0), *window);
}
} // namespace Game

Handle<Game::Waymark> CreateWaymark(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Waymark>(editorRecord);
}
