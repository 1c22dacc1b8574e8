/*
 * Runs a level character: Init builds its quest icon, Attach and Detach put that icon on and off
 * the character's screen, and Update fades the body, advances its animation and shows, hides and
 * places the icon each frame. A click runs StartAction, which queues one step toward the character
 * plus a talk (or a cast for druid jobs) per worker. The first worker's task calls back through
 * the static trampolines into OnTalkerArrived and OnTalkDone, and the latter opens a speech dialog
 * only when LoadSpeech or LoadSpeechByName has found a clip. Bounds and drawing both measure from
 * the placement point when there is one.
 */
#include "game/units/NPC.h"

#include "core/Random.h"
#include "engine/app/MissingFile.h"
#include "game/app/Game.h"
#include "game/buildings/DruidHut.h"
#include "game/gui/AnimatedInfoIcon.h"
#include "game/gui/NPCDialogVarnoke.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalType.h"
#include "game/hud/GoalsPanel.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/Task.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/RenderQueue.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"
#include "game/units/Druid.h"

#include <algorithm>
#include <string>

namespace Game
{
namespace
{
InfoIcon* Icon(const Handle<>& handle)
{
    // Null when the handle holds nothing or something other than an InfoIcon, so every caller
    // guards the result.
    return dynamic_cast<InfoIcon*>(handle.Get());
}

// The druid of the level's first druid hut and its "cast" length; false when there is none.
bool FirstHutCastLength(float& length)
{
    Level* level = CurrentLevel();
    if (level == nullptr || level->druidHuts.Count() == 0)
        return false;
    auto* hut = dynamic_cast<DruidHut*>(level->druidHuts.At(0).Get());
    auto* druid = hut != nullptr ? dynamic_cast<ActiveObject*>(hut->druid.Get()) : nullptr;
    OrientedAnimation* cast = druid != nullptr ? druid->FindAnimation(PoolString("cast")) : nullptr;
    Animation* first = cast != nullptr ? cast->Direction(0) : nullptr;
    if (first == nullptr || first->resource.Get() == nullptr)
        return false;
    // One pass of the first direction; e.g. 24 frames at 0.05 each give a cast length of 1.2.
    length = float(first->resource->FrameCount()) * first->frameTime;
    return true;
}
} // namespace

NPC::NPC()
{
    Init();
}

void NPC::Init()
{
    Handle<> icon = CreateQuestIcon();
    questIcon = icon;
    // The flags are set only when the factory returned an InfoIcon; otherwise Update returns early
    // for this character.
    if (InfoIcon* i = Icon(icon))
    {
        i->hittable = true;
        i->glowOnHover = true;
        i->ignoreHover = true;
    }
    bodyAnim = Handle<Animation>();
    speechNumber = 0;
    // Starts fully faded in; StaticNPC sets both to hidden for some variants after this.
    alpha = 1.0f;
    visible = true;
    hasQuest = false;
}

void NPC::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    // The icon names its owner only while both are on a screen, so the two form no lasting cycle.
    if (InfoIcon* i = Icon(questIcon))
        i->owner = Handle<GameObject>::FromIndex(ownHandle);
    // The icon goes into the same screen's object list as the character, and Detach takes it out
    // again.
    if (auto* owner = dynamic_cast<GameScreen*>(screen.Get()))
        owner->AddObject(Handle<GameObject>::FromIndex(questIcon.Slot()));
}

void NPC::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    if (auto* owner = dynamic_cast<GameScreen*>(screen.Get()))
    {
        // IndexOf gives a negative index when the icon is not in the list, e.g. after an earlier
        // Detach, and then nothing is removed.
        const int32_t at = owner->objects.IndexOf(questIcon);
        if (at >= 0)
            owner->RemoveObjectAt(at);
    }
    if (InfoIcon* i = Icon(questIcon))
        i->owner = Handle<GameObject>();
}

void NPC::ReservedHook() {}

void NPC::OnTalkerArrived(Handle<>) {}

void NPC::OnTalkDone(Handle<>)
{
    // -1 is the idle mark that Update's icon rule looks for, so the quest icon may come back after
    // the job.
    WorkTimer = -1.0f;
    OpenSpeechDialog();
}

void NPC::OpenSpeechDialog()
{
    // No clip, no dialog: a character whose speech was not found stays silent when talked to.
    if (speechClips.Count() == 0)
        return;
    Handle<> dialog = CreateNPCDialog(Handle<>::FromIndex(ownHandle));
    auto* screen = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
    if (screen != nullptr)
        screen->AddObject(Handle<GameObject>::FromIndex(dialog.Slot()));
    if (auto* d = dynamic_cast<Dialog*>(dialog.Get()))
        d->Open();
}

void NPC::OnSpeechClosed() {}

void NPC::LoadSpeech()
{
    // E.g. a dialogueId of abc and speechNumber 2 give the title abc_speech_2.
    const std::string title = std::string(dialogueId.CStr()) + "_speech_" + std::to_string(speechNumber);
    LoadSpeechByName(PoolString(title.c_str()));
}

void NPC::LoadSpeechByName(const PoolString& title)
{
    // Cleared first, so a failed lookup leaves no clip rather than the previous one.
    speechClips.Clear();
    if (gGame == nullptr)
        return;
    const PoolArray<PoolString>& files = gGame->anm2Files;
    // Compares the title with each listed file's FileTitle; the first match stores title + .anm2
    // and stops the search.
    for (int32_t i = 0; i < files.Count(); ++i)
        if (files.At(i).FileTitle() == title)
        {
            speechClips.Append(PoolString::Concat(title, PoolString(".anm2")));
            return;
        }
    // The character goes on without a speech: it takes no talk.
    appLogMissingFile("Speech clip", ("data\\comics\\" + std::string(title.CStr()) + ".anm2").c_str());
}

void NPC::PlayBackAndForth(Animation& body, bool backAndForth)
{
    if (backAndForth)
        body.playMode = 3;
    // One pass is FrameCount × frameTime; a random part of it puts each body at its own point of
    // the loop, e.g. 20 frames at 0.05 add between 0 and 1. With no resource the pass is 0 and
    // nothing is added.
    const float pass = body.resource.Get() != nullptr ? float(body.resource->FrameCount()) * body.frameTime : 0.0f;
    body.elapsed += RandomFloat(0.0f, pass);
}

Handle<> NPC::GoalItemOf(int32_t goalType)
{
    GoalsPanel* panel = CurrentGoalsPanel();
    if (panel == nullptr)
        return Handle<>();
    return panel->GetGoalItem(goalType);
}

void NPC::StartAction()
{
    Level* level = CurrentLevel();
    if (level == nullptr || Info == nullptr)
        return;
    float castLength = 0.0f;
    // A druid character needs the first hut's druid to time its cast; without one (the hut may
    // have been demolished) the order is refused: nothing paid, no job.
    if (druidJob && !FirstHutCastLength(castLength))
    {
        OnActivate();
        return;
    }
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    // The job holds one sequence per person of peopleCost; e.g. peopleCost 2 gives two workers,
    // each taking a step toward the character and then talking for timeCost or casting for one
    // cast pass.
    Handle<GlobalTask> job = BeginObjectJob(*this, Info);
    for (int32_t i = 0; i < Info->peopleCost; ++i)
    {
        Handle<Task> talk = druidJob ? MakeNamedTaskFlagged(Handle<>(), PoolString("cast"), castLength, 0)
                                     : MakeNamedTask(Handle<>(), PoolString("talk"), Info->timeCost);
        talk->target = self;
        // Only the first worker's task carries the callbacks, so arrival and talk-done each reach
        // the character once per job however many workers take part.
        if (i == 0)
        {
            talk->onStart.target = self;
            talk->onStart.function = &NPC::CallOnTalkerArrived;
            talk->onEnd.target = self;
            talk->onEnd.function = &NPC::CallOnTalkDone;
        }
        AddUnitSteps(*job.Get(), MakeTask2(Handle<>(), self), {talk});
    }
    QueueObjectJob(job);
}

FloatPoint NPC::QuestIconAnchor() const
{
    const ObjectEditor* kind = editorRecord;
    const float hotX = kind != nullptr ? kind->hotSpotX : 0.5f;
    // The touch rectangle is used only when both its sides are nonzero; e.g. x 100, touchX -20,
    // hotX 0.5 and touchWidth 40 give 100 - 20 + 20 = 100, at y + touchY. Without a kind record
    // the hot spot falls back to mid-width.
    if (kind != nullptr && kind->touchWidth != 0.0f && kind->touchHeight != 0.0f)
        return {x + kind->touchX + hotX * kind->touchWidth, y + kind->touchY};
    return {x + hotX * width, y};
}

void NPC::Update(float dt)
{
    MapObject::Update(dt);
    // Fades at 0.5 per second, so a full fade takes 2; e.g. visible, alpha 0.9 and dt 0.1 give
    // 0.95, and the clamp keeps alpha within 0..1.
    alpha = std::clamp(alpha + (visible ? 0.5f : -0.5f) * dt, 0.0f, 1.0f);
    if (bodyAnim.Get() != nullptr)
        bodyAnim->Advance(dt);

    InfoIcon* icon = Icon(questIcon);
    if (icon == nullptr)
        return;
    Level* level = CurrentLevel();
    // A pop-up of the character or the time-up flag keeps the icon down; the show rule waits for them too, so
    // that the icon does not come back every other frame.
    const bool heldDown = IsAnyInfoWindowShown() || (level != nullptr && level->timeStopped);
    // The two tests differ: the icon appears for any negative WorkTimer but stays only while
    // WorkTimer is exactly -1, and both hittable and hasQuest must hold for either.
    if (!icon->shown)
    {
        if (hasQuest && hittable && WorkTimer < 0.0f && !heldDown)
            icon->Show(0.0f);
    }
    else if (!(hittable && WorkTimer == -1.0f && hasQuest && !heldDown))
    {
        icon->Hide(0.0f);
    }
    // Only placed characters keep the icon's draw order at an offset of 1 from themselves.
    if (placementRecord != nullptr)
        icon->SetDrawOrderRelative(Handle<GameObject>::FromIndex(ownHandle), 1.0f);
    icon->Update(dt);
    // The image box is centred on the anchor, shifted 2 to the right, with its bottom on the
    // anchor; e.g. anchor (100, 50) and box x -10, y -5, 40 × 30 give icon x 92 and y 25, so the
    // image spans 82..122 and ends at 50.
    const FloatPoint anchor = QuestIconAnchor();
    Animation* image = icon->image.Get();
    const FloatRect box = image != nullptr && image->resource.Get() != nullptr ? image->resource->box
                                                                              : FloatRect{0.0f, 0.0f, 0.0f, 0.0f};
    icon->x = anchor.x - box.width / 2.0f - box.x + 2.0f;
    icon->y = anchor.y - box.height - box.y;
}

void NPC::UpdateBounds()
{
    // Placed characters measure from their placement point, because x and y are overwritten below
    // with the box corner.
    const FloatPoint at = placementRecord != nullptr
                              ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                              : FloatPoint(x, y);
    const auto frameOf = [&](const Handle<Animation>& a) -> FloatRect
    {
        if (a.Get() == nullptr || a->resource.Get() == nullptr)
            return {at.x, at.y, 0.0f, 0.0f};
        const FloatRect& box = a->resource->box;
        return {at.x + box.x, at.y + box.y, box.width, box.height};
    };
    // The union of the body and base frames; e.g. body 0,0 20 × 40 and base -10,30 40 × 20 give
    // -10,0 40 × 50.
    FloatRect rect = frameOf(bodyAnim);
    if (baseImage.Get() != nullptr)
    {
        const FloatRect base = frameOf(baseImage);
        const float left = std::min(rect.x, base.x);
        const float top = std::min(rect.y, base.y);
        const float right = std::max(rect.x + rect.width, base.x + base.width);
        const float bottom = std::max(rect.y + rect.height, base.y + base.height);
        rect = {left, top, right - left, bottom - top};
    }
    x = rect.x;
    y = rect.y;
    width = rect.width;
    height = rect.height;
}

void NPC::Draw(RenderQueue& queue)
{
    // A fully faded character is not drawn.
    if (alpha == 0.0f)
        return;
    // Under a 2D transform (every level draw) the character hides only while both blink channels
    // run at once; at rest both stand below 0 and it is drawn, else no character would ever show.
    if (queue.transform2D.identity == 0 && BlinkA > 0.0f && BlinkB > 0.0f)
        return;
    // E.g. alpha 0.5 gives 127 after the truncating cast.
    Color colour{{255, 255, 255, uint8_t(int32_t(alpha * 255.0f))}};
    const FloatPoint at = placementRecord != nullptr
                              ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                              : FloatPoint(x, y);
    // The base image goes down first so the body draws over it.
    if (baseImage.Get() != nullptr)
        baseImage->Draw(queue, at, colour);
    if (Animation* body = bodyAnim.Get(); body != nullptr && body->resource.Get() != nullptr)
        body->resource->DrawFrame(queue, body->frame, at, body->mirrorX != 0, body->mirrorY != 0, colour);
}

int32_t NPC::CallOnTalkerArrived(__BaseClass__* target, Handle<> task)
{
    // Task callbacks reach characters through this static form; a target that is not an NPC is
    // ignored, and the result is 0 either way.
    if (auto* npc = dynamic_cast<NPC*>(target))
        npc->OnTalkerArrived(task);
    return 0;
}

int32_t NPC::CallOnTalkDone(__BaseClass__* target, Handle<> task)
{
    if (auto* npc = dynamic_cast<NPC*>(target))
        npc->OnTalkDone(task);
    return 0;
}
} // namespace Game

Handle<> CreateQuestIcon()
{
    return CreateAnimatedInfoIcon("data\\images\\gui\\NPCDialog\\quest");
}

Handle<> CreateNPCDialog(const Handle<>& npc)
{
    return CreateNPCDialogVarnoke(npc);
}
