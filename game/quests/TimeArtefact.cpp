/*
 * Lets a druid dig up a time artefact to wind back the level's time band. Init picks the picture
 * and info key from the editor variant, and when LeftOut holds it also makes the artefact
 * unselectable. Draw skips it in that case too. StartAction queues a single dig only while
 * activation is 0. The dig's progress is copied into activation, which fades the picture out, and
 * OnStepDone sets activation to 1, rewinds the panel timer and floats the seconds won over the
 * artefact.
 */
#include "game/quests/TimeArtefact.h"

#include "game/app/Game.h"
#include "game/level/Level.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/obstacles/DynamicObstacle.h"
#include "game/presentation/Animation.h"
#include "game/presentation/FloatText.h"
#include "game/quests/WorkCycle.h"
#include "game/screens/Player.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <cmath>

namespace Game
{
namespace
{
const char* ImageOfVariant(int32_t variant)
{
    // Variants 0 to 2 are flowers and 10 to 12 crystals; any other variant gets null, which leaves
    // the artefact without an image or an info key.
    switch (variant)
    {
    case 0:
        return "data\\images\\objects\\questitems\\flowers_red";
    case 1:
        return "data\\images\\objects\\questitems\\flowers_blue";
    case 2:
        return "data\\images\\objects\\questitems\\flowers_pink";
    case 10:
        return "data\\images\\objects\\questitems\\magic_cristal_0";
    case 11:
        return "data\\images\\objects\\questitems\\magic_cristal_1";
    case 12:
        return "data\\images\\objects\\questitems\\magic_cristal_2";
    default:
        return nullptr;
    }
}
} // namespace

TimeArtefact::TimeArtefact(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void TimeArtefact::Init(ObjectEditor* editor)
{
    editorRecord = editor;
    druidJob = true;
    const int32_t variant = editor != nullptr ? editor->variant : -1;
    if (const char* name = ImageOfVariant(variant))
    {
        // Only variants 0 to 2 fall below 10 here, so they take the flowers key.
        InfoKey = PoolString(variant < 10 ? "magic flowers info" : "magic cristal info");
        image = ImageOrBlank(name);
    }
    activation = 0.0f;
    Info = gGame != nullptr ? gGame->objects.FindRow("time artefact") : nullptr;
    if (LeftOut())
    {
        hittable = glowOnHover = false;
        NormalSelectable = false;
    }
}

bool TimeArtefact::LeftOut()
{
    // Relax mode is a selected mode of 0; without a game or a current player the artefact is never
    // left out.
    const bool relax = gGame != nullptr && gGame->currentPlayer.Get() != nullptr && gGame->currentPlayer->SelectedMode == 0;
    const Level* level = CurrentLevel();
    // Levels up to and including 40 count; with no current level the artefact is shown.
    return relax && level != nullptr && level->levelNumber <= 40;
}

void TimeArtefact::UpdateBounds()
{
    SetBoundsFromImage(*this, image.Get());
}

void TimeArtefact::StartAction()
{
    // Being dug or dug up: the click only explains itself.
    if (activation != 0.0f)
    {
        OnActivate();
        return;
    }
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.shape = WorkShape::SingleStep;
    cycle.stepName = "dig";
    cycle.druid = true;
    cycle.hooks.onStart = MakeHook(self, &DynamicObstacle::CallOnWorkStart);
    cycle.hooks.onProgress = MakeCallback<TimeArtefact, &TimeArtefact::OnStepProgress>(self);
    cycle.hooks.onEnd = MakeCallback<TimeArtefact, &TimeArtefact::OnStepDone>(self);
    QueueWorkCycle(*this, Info, cycle);
}

void TimeArtefact::OnStepProgress(Handle<> task)
{
    const float progress = StepProgressOf(task);
    // Progress goes both to the work timer and to activation, so the fade follows the dig.
    WorkTimer = progress;
    activation = progress;
}

void TimeArtefact::OnStepDone(Handle<>)
{
    WorkTimer = -1.0f;
    activation = 1.0f;
    if (Level* level = CurrentLevel())
        level->RewindPanelTimer();
    // The row's update time is its refill time: the seconds won.
    const int32_t seconds = Info != nullptr ? int32_t(Info->updateTime) : 0;
    // The label reads a minus sign and the seconds, for example "-30".
    const PoolWString text = PoolWString::Concat(PoolWString(u"-"), PoolWString::FromInt(seconds));
    Handle<FloatText> label = CreateTimeFloatText(text);
    // Centred over the top edge: x 100 and width 33 give 116.5, rounded half down to 116.
    label->ShowAt({RoundHalfDown(x + width / 2.0f), RoundHalfDown(y)});
}

void TimeArtefact::Draw(RenderQueue& queue)
{
    if (LeftOut() || image.Get() == nullptr)
        return;
    // Drawn at the placed position when there is a placement record, otherwise at the object's own
    // position.
    const FloatPoint at = placementRecord != nullptr ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                                                     : FloatPoint{x, y};
    // A dig without a length reports -1: the artefact stays fully drawn rather than wrapping.
    const float shown = std::fmin(std::fmax(1.0f - activation, 0.0f), 1.0f);
    // An activation of 0.4 leaves 0.6, which gives alpha 153.
    image->Draw(queue, at, Color{{255, 255, 255, uint8_t(int32_t(shown * 255.0f))}});
}
} // namespace Game

Handle<Game::TimeArtefact> CreateTimeArtefact(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::TimeArtefact>(editorRecord);
}

Handle<Game::FloatText> CreateTimeFloatText(const PoolWString& text)
{
    // The text is yellow, with the time resource icon beside it.
    return CreateResourceFloatText(text, PoolString("data\\images\\gui\\resource_icons\\time"),
                                   Color{{255, 255, 0, 255}});
}
