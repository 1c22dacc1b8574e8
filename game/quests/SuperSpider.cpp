/*
 * Runs the road spider through three phases held by present and appearing. While standing
 * (present), it loops its idle animation and plays its action once per hover. A druid's cast fades
 * it out and frees its cells, leaving it removed (neither flag), with returnTimer counting down
 * until a nest may call Appear. While coming back (appearing), the action plays once as the spider
 * fades in, and it then stands again. Each change to whether it blocks its cells sets
 * footprintState and then refreshes the level map, so paths are recomputed against the new
 * footprint.
 */
#include "game/quests/SuperSpider.h"

#include "core/Random.h"
#include "game/app/Game.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/BearObstacle.h"
#include "game/obstacles/DynamicObstacle.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"

#include <cmath>
#include <iterator>

namespace Game
{
namespace
{
// Each prototype's pictures face the other way from its name.
struct SpiderLooks
{
    const char* idle;
    const char* action;
    const char* dust;
};

// Indexed by the editor variant; a variant outside 0..1 leaves idle, action and dust as empty
// handles, so the spider then draws nothing and its dust is never moved.
constexpr SpiderLooks kLooks[] = {
    {"data\\images\\spiders\\superspider\\idle\\sw", "data\\images\\spiders\\superspider\\action\\sw",
     "Objects\\superspider\\sw"},
    {"data\\images\\spiders\\superspider\\idle\\ne", "data\\images\\spiders\\superspider\\action\\ne",
     "Objects\\superspider\\ne"},
};

// Plays the spider sound positioned at the spider's x; nothing plays when the sound is not loaded.
void PlaySpiderSound(float x)
{
    if (SoundResource* sound = GetSound(PoolString("spider_idle")).Get())
        sound->PlayAt(x, false);
}

// Does nothing when there is no current level map.
void RefreshMap()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

// A ping-pong pass needs two frames and a frame time; without them the coming back ends at once.
bool CanLoop(const Animation* a)
{
    return a != nullptr && a->resource.Get() != nullptr && a->resource->FrameCount() >= 2 &&
           a->frameTime > 0.0f;
}
} // namespace

// Shortens the frame time to a random 75 to 100 percent of its loaded value and pushes elapsed
// time up to 4 seconds ahead, so spiders placed together do not breathe in step; a frameTime of
// 0.1 becomes something in 0.075..0.1. previousFrame takes the current frame before UpdateFrame
// runs on the shifted time.
void PaceSpiderIdle(Animation& idle)
{
    idle.frameTime = RandomFloat(idle.frameTime * 0.75f, idle.frameTime);
    idle.elapsed += RandomFloat(0.0f, 4.0f);
    idle.previousFrame = idle.frame;
    idle.UpdateFrame();
}

bool StepSpiderAnimations(Handle<Animation>& current, const Handle<Animation>& idle,
                          const Handle<Animation>& action, bool hovered, bool& reacted, float dt)
{
    // With no current animation nothing advances and no sound is due.
    Animation* playing = current.Get();
    if (playing == nullptr)
        return false;
    // Switching happens only at a loop end; mid-cycle the animation just advances, and the frame
    // that reports the loop is not advanced.
    if (!playing->HasLooped())
    {
        playing->Advance(dt);
        return false;
    }
    bool started = false;
    // The end of the action always returns to idle, hovered or not; the end of an idle cycle
    // switches to the action only on a hover that has not reacted yet, otherwise idle simply
    // restarts.
    if (playing == action.Get())
        current = idle;
    else if (hovered && !reacted)
    {
        current = action;
        reacted = true;
        started = true;
    }
    // The chosen animation, possibly the same idle one, restarts from its beginning, so HasLooped
    // is false again on the next frame.
    if (current.Get() != nullptr)
        current->Reset();
    return started;
}

void LeaveSpider(MapObject& spider, bool& reacted)
{
    // hovered is cleared both before and after the base handler, so it ends false whatever that
    // handler does; clearing reacted lets the action play again on the next hover.
    spider.hovered = false;
    spider.MapObject::OnMouseLeave();
    spider.hovered = false;
    reacted = false;
}

bool SpiderPulseRuns(const MapObject& spider)
{
    // True when one blink value is non-negative while the other is non-positive; both at exactly 0
    // also counts.
    return (spider.BlinkA >= 0.0f && spider.BlinkB <= 0.0f) ||
           (spider.BlinkB >= 0.0f && spider.BlinkA <= 0.0f);
}

uint8_t SpiderAlpha(float factor)
{
    // A factor of 0.5 gives 127 and 1.0 gives 255.
    return uint8_t(int32_t(factor * 255.0f) & 255);
}

SuperSpider::SuperSpider(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void SuperSpider::Init(ObjectEditor* editor)
{
    // Without a running game Info stays null, and returnTimer then starts at 0 instead of the
    // row's update time.
    Info = gGame != nullptr ? gGame->objects.FindRow("spider obstacle") : nullptr;
    InfoKey = PoolString("spider obstacle info");
    const int32_t variant = editor != nullptr ? editor->variant : -1;
    if (variant >= 0 && variant < int32_t(std::size(kLooks)))
    {
        idle = ImageOrBlank(kLooks[variant].idle);
        action = ImageOrBlank(kLooks[variant].action);
        dust = MakeParticlesObject("data\\particles\\build_dust_small.pyro",
                                   GetGameObjectEditor(PoolString(kLooks[variant].dust)), 1);
    }
    // current starts on idle, which is an empty handle when the variant had no looks.
    current = idle;
    present = true;
    appearing = false;
    hittable = glowOnHover = true;
    NormalSelectable = true;
    appearFade = 0.0f;
    returnTimer = Info != nullptr ? Info->updateTime : 0.0f;
    if (idle.Get() != nullptr)
        PaceSpiderIdle(*idle.Get());
    if (action.Get() != nullptr)
        action->playMode = 3;
    druidJob = true;
    // 0 is the value footprintState holds while the spider stands; the refresh makes its cells
    // block from the start.
    footprintState = 0;
    RefreshMap();
}

void SuperSpider::OnMouseEnter()
{
    HighlightOnEnter(*this);
}

void SuperSpider::OnMouseLeave()
{
    LeaveSpider(*this, reacted);
}

void SuperSpider::UpdateBounds()
{
    SetBoundsFromImage(*this, idle.Get());
}

void SuperSpider::Update(float dt)
{
    // The dust is kept on the spider's centre every frame, so it starts in the right place when
    // Appear starts it.
    if (dust.Get() != nullptr)
    {
        dust->offsetX = x + width * 0.5f;
        dust->offsetY = y + height * 0.5f;
    }
    MapObject::Update(dt);
    if (present)
    {
        // Standing: the animation steps, and the spider sound plays only on the frame the action
        // starts.
        if (StepSpiderAnimations(current, idle, action, hovered, reacted, dt))
            PlaySpiderSound(x);
    }
    else if (appearing)
    {
        Animation* a = action.Get();
        // Coming back ends once the action has completed one pass, or at once when it cannot loop;
        // the spider then stands, becomes selectable again and stops its dust.
        if (!CanLoop(a) || a->HasLooped())
        {
            glowOnHover = true;
            NormalSelectable = true;
            present = true;
            appearing = false;
            current = idle;
            if (current.Get() != nullptr)
                current->Reset();
            if (dust.Get() != nullptr)
                dust->Stop(false);
            appearFade = 0.0f;
        }
        else
        {
            a->Advance(dt);
            // appearFade falls from 1 over one ping-pong pass of 2 x frames x frameTime; with 10
            // frames at 0.05 s that is 1 second, so each 0.1 s frame lowers it by 0.1.
            appearFade -= dt / (float(a->resource->FrameCount()) * a->frameTime * 2.0f);
        }
    }
    else if (returnTimer > 0.0f)
        returnTimer -= dt;
}

void SuperSpider::Draw(RenderQueue& queue)
{
    // Standing or coming back draws only with no blend preset selected; in any state a running
    // blink pulse draws it.
    if (!((present || appearing) && queue.SelectedPreset() == nullptr) && !SpiderPulseRuns(*this))
        return;
    // Coming back uses (1 - fade)^2, so a fade of 0.5 gives 0.25 and a fade of 0 gives full alpha;
    // otherwise sqrt(1 - fade) fades it out during the cast, 0.75 giving 0.5.
    const float factor = appearing ? (1.0f - appearFade) * (1.0f - appearFade) : std::sqrt(1.0f - appearFade);
    if (current.Get() != nullptr)
        current->Draw(queue, FloatPoint(x, y), Color{{255, 255, 255, SpiderAlpha(factor)}});
}

void SuperSpider::StartAction()
{
    // Queues a druid cast of one cycle; its start goes to the obstacle's shared hook, while
    // progress and end come back to this spider.
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.shape = WorkShape::DruidCast;
    cycle.stepName = "cast";
    cycle.druid = true;
    cycle.speedBonusFlag = 0;
    cycle.castCycles = 1.0f;
    cycle.hooks.onStart = MakeHook(self, &DynamicObstacle::CallOnWorkStart);
    cycle.hooks.onProgress = MakeCallback<SuperSpider, &SuperSpider::OnStepProgress>(self);
    cycle.hooks.onEnd = MakeCallback<SuperSpider, &SuperSpider::OnStepDone>(self);
    QueueWorkCycle(*this, Info, cycle);
}

void SuperSpider::OnStepProgress(Handle<> task)
{
    WorkTimer = StepProgressOf(task);
    // The cast's progress is mirrored into appearFade, so the spider fades out as the cast
    // proceeds.
    appearFade = WorkTimer;
}

void SuperSpider::OnStepDone(Handle<>)
{
    // The spider is removed with its cells freed (footprintState 1), and the nest may bring it
    // back only after 2 seconds.
    WorkTimer = -1.0f;
    appearFade = 0.0f;
    present = false;
    returnTimer = 2.0f;
    footprintState = 1;
    RefreshMap();
}

void SuperSpider::Appear()
{
    if (present || appearing)
        return;
    // A full 2 seconds must pass again after it has come back before a later removal can be
    // undone.
    returnTimer = 2.0f;
    appearing = true;
    current = action;
    if (current.Get() != nullptr)
        current->Reset();
    if (dust.Get() != nullptr)
        dust->Start(0.0f);
    // At 1 the spider is invisible; Update lowers the fade to 0 as the action plays.
    appearFade = 1.0f;
    PlaySpiderSound(x);
    footprintState = 0;
    RefreshMap();
}
} // namespace Game

Handle<Game::SuperSpider> CreateSuperSpider(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::SuperSpider>(editorRecord);
}

Handle<Game::SuperSpider> CastToSuperSpider(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::SuperSpider>(slot, object);
}
