#include "game/objects/GameScreen.h"

#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/app/GameFailure.h"
#include "game/gui/Button.h"
#include "game/gui/Control.h"
#include "game/gui/MessageBox.h"
#include "game/gui/PauseMenu.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/LevelCompletedDialog.h"
#include "game/level/Level.h"
#include "game/level/MapObject.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/PlacedClass.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/types/Editor.h"

#include <cmath>

namespace Game
{
namespace
{
// The screen whose update pass runs and the index of the object it stands on (main thread only).
struct UpdatePass
{
    const GameScreen* screen = nullptr;
    int32_t index = -1;
};
UpdatePass gUpdatePass;

// Runs a screen's pass and puts back the pass it interrupted, also when an update throws.
struct PassScope
{
    explicit PassScope(const GameScreen* screen) : outer(gUpdatePass) { gUpdatePass = UpdatePass{screen, 0}; }
    ~PassScope() { gUpdatePass = outer; }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
    UpdatePass outer;
};

// While input is restricted, only these take presses, releases and hovering.
bool TakesRestrictedInput(const Handle<GameObject>& object)
{
    return CheckedCast<Button>(object).Slot() > 0 || CheckedCast<PauseMenu>(object).Slot() > 0 ||
           CheckedCast<MessageBox>(object).Slot() > 0;
}

// Entering and leaving also reach the level's closing dialog.
bool TakesRestrictedCrossing(const Handle<GameObject>& object)
{
    return TakesRestrictedInput(object) || CheckedCast<LevelCompletedDialog>(object).Slot() > 0;
}

void Advance(AnimatedFloat& value, float dt)
{
    if (value.duration != 0.0f)
        value.t = std::fmin(value.t + dt / value.duration, 1.0f);
    else
        value.t = 1.0f;
}
} // namespace

GameScreen::GameScreen()
{
    Init();
}

GameScreen::~GameScreen()
{
    // The members are released whatever an object's link release does, and a failure that
    // tolerated one still reports its own notes.
    const KeptFailureNotes notes;
    try
    {
        ReleaseObjectLinks();
    }
    catch (...)
    {
        appLog("A screen's object failed to release its links");
    }
}

void GameScreen::Init()
{
    screenTime = 0.0f;
    camera = CreateCameraClass();
    paused = false;
    quakeActive = false;
    quakeTimeLeft = 0.0f;
    inputRestricted = false;
    inputHolders.Clear();
    quakeFlag = true;
}

void GameScreen::HoldInput(int32_t holder)
{
    if (inputHolders.IndexOf(holder) < 0)
        inputHolders.Append(holder);
    inputRestricted = true;
}

void GameScreen::ReleaseInput(int32_t holder)
{
    const int32_t at = inputHolders.IndexOf(holder);
    if (at < 0)
        return;
    inputHolders.RemoveAt(at);
    inputRestricted = inputHolders.Count() > 0;
}

bool GameScreen::HoldsInput(int32_t holder) const
{
    return inputHolders.IndexOf(holder) >= 0;
}

void GameScreen::OnSettingsLoaded() {}

FloatPoint GameScreen::ProjectPoint(Handle<>, const FloatPoint& point)
{
    return point;
}

void GameScreen::OnTextCommand(const PoolString&) {}

bool GameScreen::OnObjectAdded(Handle<>)
{
    return false;
}

bool GameScreen::OnObjectRemoved(Handle<>)
{
    return false;
}

GameObject* GameScreen::ObjectAt(int32_t index) const
{
    return static_cast<GameObject*>(objects.ItemAt(index).Get());
}

Handle<GameObject> GameScreen::AddObject(Handle<GameObject> object)
{
    objects.Append(object);
    object->Attach(OwnHandle());
    return object;
}

void GameScreen::RemoveObjectAt(int32_t index)
{
    Handle<GameObject> kept(objects.At(index).Slot(), true);
    objects.RemoveAt(index);
    // An object that leaves the screen can no longer give back a hold of its own.
    ReleaseInput(kept.Slot());
    // The running update pass goes on with the object that followed the one it stands on.
    if (gUpdatePass.screen == this && index <= gUpdatePass.index)
        --gUpdatePass.index;
    for (int32_t i = 0; i < mirrorLists.Count(); ++i)
    {
        HandleArray* list = mirrorLists.ItemAt(i);
        const int32_t at = list->IndexOf(kept);
        if (at >= 0)
            list->RemoveAt(at);
    }
    kept->Detach(OwnHandle());
}

void GameScreen::RemoveObject(Handle<> object)
{
    const int32_t index = objects.IndexOf(object);
    if (index >= 0)
        RemoveObjectAt(index);
}

Handle<GameObject> GameScreen::HitTestObjects(const FloatPoint& point)
{
    if (modalStack.Count() > 0)
        return Handle<GameObject>(modalStack.ItemAt(modalStack.Count() - 1).Slot(), true);
    int32_t best = 0;
    float bestScore = -1.0f;
    for (int32_t i = objects.Count() - 1; i >= 0; --i)
    {
        const Handle<>& handle = objects.ItemAt(i);
        GameObject* object = ObjectAt(i);
        if (!object->hittable || (object->editorRecord != nullptr && object->editorRecord->lock))
            continue;
        if (!IsControl(handle) && (object->x + object->width < 0.0f || object->x > 1024.0f))
            continue;
        FloatPoint p = point;
        if (object->IsWorldObject())
        {
            p.x -= camera->x.Value();
            p.y -= camera->y.Value();
        }
        const float score = object->HitTest(p);
        if (score < 0.0f)
            continue;
        if (bestScore < 0.0f || score < bestScore)
        {
            best = handle.Slot();
            bestScore = score;
        }
        if (object->ContainsPoint(p))
            return Handle<GameObject>(handle.Slot(), true);
    }
    return Handle<GameObject>(best, true);
}

void GameScreen::OnMouseHover(const FloatPoint& point)
{
    Handle<GameObject> hit = HitTestObjects(point);
    if (hit.Slot() != hoveredObject.Slot())
    {
        if (hoveredObject.Slot() > 0 && (!inputRestricted || TakesRestrictedCrossing(hoveredObject)))
            hoveredObject->OnMouseLeave();
        if (hit.Slot() > 0 && (!inputRestricted || TakesRestrictedCrossing(hit)))
            hit->OnMouseEnter();
        hoveredObject = hit;
    }
    if (hoveredObject.Slot() > 0 && (!inputRestricted || TakesRestrictedInput(hoveredObject)))
        hoveredObject->OnMouseHover(point);
}

void GameScreen::OnMouseDown(const FloatPoint& point, int32_t button)
{
    Handle<GameObject> pressed = hoveredObject;
    if (gGame != nullptr)
    {
        if (pressed.Slot() > 0 && pressed->takesFocus)
            gGame->focusObject = pressed;
        else
            gGame->focusObject = Handle<>();
    }
    if (pressed.Slot() > 0 && !pressed->hittable && !pressed->pressWhenUnhittable)
        pressed = Handle<GameObject>();
    Touch& stored = touches.Set(button, Touch(pressed, point));
    if (stored.object.Slot() <= 0)
        return;
    Handle<GameObject> target(stored.object.Slot(), true);
    if (target->glowOnHover)
        target->pressTimer = 0.0f;
    if (!inputRestricted || TakesRestrictedInput(target))
        target->OnMouseDown(point, button);
}

void GameScreen::OnMouseMove(const FloatPoint& point, int32_t button)
{
    const int32_t i = touches.Find(button);
    if (i < 0 || touches.At(i).value.object.Slot() <= 0)
        return;
    Handle<GameObject> target(touches.At(i).value.object.Slot(), true);
    target->OnMouseMove(point, button);
}

void GameScreen::OnMouseUp(const FloatPoint& point, int32_t button)
{
    const int32_t i = touches.Find(button);
    if (i >= 0 && touches.At(i).value.object.Slot() > 0)
    {
        Handle<GameObject> target(touches.At(i).value.object.Slot(), true);
        if (!inputRestricted || TakesRestrictedInput(target))
            target->OnMouseUp(point, button);
    }
    // Looked up again: the handler may have pressed or released other buttons.
    const int32_t again = touches.Find(button);
    if (again >= 0)
        touches.RemoveAt(again);
}

void GameScreen::OnDoubleClick(const FloatPoint& point, int32_t button)
{
    if (inputRestricted)
        return;
    const int32_t i = touches.Find(button);
    if (i < 0 || touches.At(i).value.object.Slot() <= 0)
        return;
    Handle<GameObject> target(touches.At(i).value.object.Slot(), true);
    target->OnDoubleClick(point);
}

void GameScreen::OnMouseWheel(float steps)
{
    if (inputRestricted || hoveredObject.Slot() <= 0)
        return;
    Handle<GameObject> target = hoveredObject;
    target->OnMouseWheel(steps);
}

void GameScreen::Update(float dt)
{
    screenTime += dt;
    if (!paused)
    {
        quakeIntensity += quakeActive ? dt : -dt;
        quakeIntensity = std::fmin(std::fmax(quakeIntensity, 0.0f), 1.0f);
        if (quakeActive)
        {
            if (quakeTimeLeft > 0.0f)
                quakeTimeLeft -= dt;
            else
                quakeActive = false;
        }
    }
    // Removals anywhere in the list during the pass (an object taking its icons with it) move the
    // pass's index with them, so every object is updated once.
    const PassScope pass(this);
    // Not restored on a throw: the failure report then names the object that failed.
    const int32_t outerUpdating = UpdatingObject();
    for (int32_t& i = gUpdatePass.index; i < objects.Count(); ++i)
    {
        Handle<GameObject> object(objects.ItemAt(i).Slot(), true);
        if (quakeActive)
        {
            if (Handle<MapObject> level = CheckedCast<MapObject>(object); level.Slot() > 0)
            {
                if (auto* window = dynamic_cast<PopUpWindow*>(level->InfoWindow.Get()))
                {
                    level->hovered = false;
                    window->shown = false;
                }
            }
        }
        if (paused && !object->updateWhenPaused)
            continue;
        if (object.Slot() == hoveredObject.Slot() && object->glowOnHover)
        {
            object->highlight = std::fmin(object->highlight + dt * 5.0f, 1.0f);
        }
        else
        {
            if (object->pressTimer < 0.0f || object->pressTimer > 0.75f)
                object->highlight = object->highlight - dt * 5.0f;
            object->highlight = std::fmax(object->highlight, 0.0f);
        }
        object->pressTimer += dt;
        NoteUpdatingObject(object.Slot());
        object->Update(dt);
        object->updated = true;
        if (object->removeRequested)
        {
            // By identity: the object's own update may have removed others before it.
            const int32_t at = objects.IndexOf(object);
            if (at >= 0)
                RemoveObjectAt(at);
        }
    }
    NoteUpdatingObject(outerUpdating);
    Advance(camera->x, dt);
    Advance(camera->y, dt);
}

void GameScreen::Draw(RenderQueue& queue)
{
    SortIntoDrawOrder(objects);
    const Transform2D screen = queue.transform2D;
    const Transform2D world =
        MultiplyTransform2D(Transform2D::Translation(camera->x.Value(), camera->y.Value()), screen);
    if (quakeIntensity > 0.0f)
    {
        const float shake = 5.0f * quakeIntensity * mathSin(100.0f * quakeTimeLeft);
        queue.transform2D = MultiplyTransform2D(Transform2D::Translation(0.0f, shake), screen);
    }
    const Color white{{255, 255, 255, 255}};
    for (int32_t i = 0; i < objects.Count(); ++i)
    {
        Handle<GameObject> object(objects.ItemAt(i).Slot(), true);
        // The shake stops at the first object of layer 100 or more.
        if (quakeIntensity > 0.0f && object->layer >= 100)
            queue.transform2D = screen;
        if (!object->updated || object->removeRequested)
            continue;
        const Transform2D kept = queue.transform2D;
        if (object->IsWorldObject())
            queue.transform2D = MultiplyTransform2D(world, kept);
        if (object->placementRecord != nullptr && object->placementRecord->flip)
        {
            const FloatPoint axis(object->x + object->width * 0.5f, 0.0f);
            queue.transform2D = MultiplyTransform2D(
                Transform2D::AroundPoint(Transform2D::ScaleXY(-1.0f, 1.0f), axis), queue.transform2D);
        }
        object->Draw(queue);
        // A map object's blinks (a producer of what is short, an obstacle on a previewed route) lift
        // its highlight overlay as the hover glow does: they show where the pointer is not.
        const float glow =
            std::fmax(object->highlight, std::fmax(object->highlightLevels[0], object->highlightLevels[1]));
        if (glow > 0.0f || object->flash > 0.0f)
        {
            if (glow > 0.0f)
            {
                queue.SetBlendPreset(&BlendAdditive);
                queue.tint = Color::WithAlpha(white, glow * 0.5f);
            }
            else
            {
                queue.tint = Color::WithAlpha(Color{{255, 0, 0, 255}}, object->flash);
            }
            object->Draw(queue);
            queue.tint = white;
            if (queue.SelectedPreset() != nullptr)
            {
                queue.Flush();
                queue.SetBlendPreset(nullptr);
            }
        }
        queue.transform2D = kept;
    }
}

void GameScreen::StartEarthquake(float duration)
{
    if (paused)
        return;
    if (gGame != nullptr)
    {
        Handle<Level> level = CheckedCast<Level>(gGame->levelScreen);
        if (level.Slot() > 0 && level->quiet)
            return;
    }
    // A sound of exactly one second is a placeholder: the shake keeps the given duration.
    float length = duration;
    ResourceTableRef<SoundResource> sound = GetSound(PoolString("earthquake"));
    if (sound.Get() != nullptr && sound->engineSound != nullptr)
    {
        const float soundLength = sound->GetLength();
        if (soundLength != 1.0f)
        {
            sound->Play(false);
            length = soundLength;
        }
    }
    quakeTimeLeft = std::fabs(length);
    quakeActive = true;
}

Handle<GameObject> GameScreen::CreateObject(ObjectEditor* editor, GameObjectEditor* placement)
{
    const PlacedCreation how = ResolvePlacedRecord(editor);
    Handle<GameObject> result = CreatePlacedObject(how, OwnHandle(), editor, placement);
    if (result.Slot() <= 0)
        return result;
    if (result->editorRecord == nullptr)
        result->editorRecord = editor;
    if (result->placementRecord == nullptr)
    {
        result->placementRecord = placement;
        // A placement that names its prototype keeps it: level records outlive the objects made
        // from them, and an object may carry a record of its own.
        if (placement != nullptr && placement->prototype == nullptr)
            placement->prototype = result->editorRecord;
    }
    result->UpdateBounds();
    return result;
}

void GameScreen::ReleaseObjectLinks()
{
    for (int32_t i = 0; i < objects.Count(); ++i)
        ObjectAt(i)->ReleaseLinks();
}

FloatPoint GameScreen::CallProjectPoint(GameScreen* screen, Handle<> object, const FloatPoint& point)
{
    return screen->ProjectPoint(object, point);
}

void SortIntoDrawOrder(HandleArray& objects)
{
    // Objects move little from one frame to the next: most frames find them in order already, and
    // the order being total, the sort would leave them as they are.
    bool inOrder = true;
    for (int32_t i = 1; i < objects.Count() && inOrder; ++i)
        inOrder = CompareDrawOrder(objects.At(i - 1), objects.At(i)) < 0;
    if (!inOrder)
        objects.Sort(0, objects.Count() - 1, CompareDrawOrder);
}

int32_t CompareDrawOrder(const Handle<>& a, const Handle<>& b)
{
    const auto* first = static_cast<const GameObject*>(a.Get());
    const auto* second = static_cast<const GameObject*>(b.Get());
    const float ka = first->DrawOrderKey();
    const float kb = second->DrawOrderKey();
    if (ka < kb)
        return -1;
    if (ka > kb)
        return 1;
    if (first->objectId < second->objectId)
        return -1;
    if (first->objectId > second->objectId)
        return 1;
    return 0;
}
} // namespace Game
