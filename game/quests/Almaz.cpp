/*
 * A clickable crystal, drawn as a small image with a large image scaled over its centre.
 * StartAction queues a single-step work cycle. When that cycle ends, OnWorkDone credits a level
 * goal, starts the sparkle and sets the crystal flying towards a fixed screen point while its
 * scale grows. Update moves and grows the crystal, starts the dust and stops it again after a
 * timer, and keeps both particle emitters at the crystal. In editor input mode Update re-reads the
 * position from the placement record. Draw uses the same home position and scale.
 */
#include "game/quests/Almaz.h"

#include "game/app/Game.h"
#include "game/level/Level.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/DynamicObstacle.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

namespace Game
{
namespace
{
// The flight ends with the crystal's corner here.
constexpr float kFlightEndX = 512.0f - 20.0f;
constexpr float kFlightEndY = 384.0f;
constexpr float kDustFromScale = 15.0f;
constexpr float kDustShiftX = 175.0f;
constexpr float kDustShiftY = 65.0f;

// Returns a zero size for a missing image, a missing resource or a resource without frames.
FloatPoint BoxSize(const Animation* image)
{
    const AnimationResource* resource = image != nullptr ? image->resource.Get() : nullptr;
    if (resource == nullptr || resource->FrameCount() == 0)
        return FloatPoint(0.0f, 0.0f);
    return FloatPoint(resource->box.width, resource->box.height);
}

FloatPoint RecordPosition(const GameObjectEditor* placement)
{
    return placement != nullptr ? FloatPoint(float(placement->x), float(placement->y)) : FloatPoint(0.0f, 0.0f);
}
} // namespace

Almaz::Almaz(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Almaz::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    editorRecord = editor;
    placementRecord = placement;
    if (placement != nullptr)
        placement->prototype = editor;
    Info = gGame != nullptr ? gGame->objects.FindRow("almaz") : nullptr;
    InfoKey = PoolString("almaz info");
    smallImage = ImageOrBlank("data\\images\\almaz\\almaz_litle");
    largeImage = ImageOrBlank("data\\images\\almaz\\almaz");
    home = RecordPosition(placement);
    shown = true;
    flying = false;
    // The large image starts at a tenth of the small image's size.
    scale = 0.1f;
    // The dust runs until this timer, counted down only while the dust is started, reaches 0,
    // which takes about one second.
    endTimer = 1.0f;
    sparkle = MakeParticlesObject("data\\particles\\almaz_blink.pyro",
                                  GetGameObjectEditor(PoolString("Objects\\Trol\\almazDust")), 1);
    dust = MakeParticlesObject("data\\particles\\almaz-kamaz.pyro",
                               GetGameObjectEditor(PoolString("Objects\\Trol\\almazDustForward")), 1);
    SetBoundsFromImage(*this, smallImage.Get());
    // Makes the crystal clickable, glowing on hover and selectable.
    hittable = glowOnHover = NormalSelectable = true;
    // The crystal's place in the draw order is its own: the prototype and the effect settings are
    // shared by every crystal of the run and stay as loaded.
    drawOffsetSet = true;
    drawOffset = 0.0f;
}

void Almaz::StartAction()
{
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.shape = WorkShape::SingleStep;
    cycle.stepName = "action";
    cycle.speedBonusFlag = 1;
    // The start and progress hooks are the obstacle's own; only the end hook is the crystal's.
    cycle.hooks.onStart = MakeHook(self, &DynamicObstacle::CallOnWorkStart);
    cycle.hooks.onProgress = MakeHook(self, &DynamicObstacle::CallOnWorkProgress);
    cycle.hooks.onEnd = MakeCallback<Almaz, &Almaz::OnWorkDone>(self);
    QueueWorkCycle(*this, Info, cycle);
}

void Almaz::OnWorkDone(Handle<>)
{
    flying = true;
    // Both rates are totals per second, so position and scale reach their ends together after
    // about one second. Example: from home (100, 200) the velocity is (392, 184).
    velocity = FloatPoint(kFlightEndX - home.x, kFlightEndY - home.y);
    growthRate = kFinalScale - scale;
    drawOffsetSet = true;
    drawOffset = kOnTopOffset;
    Level* level = CurrentLevel();
    // Goal 112 is credited once, with the level's main building, or with an empty handle when
    // there is no level.
    CreditLevelGoal(112, 1, level != nullptr ? level->mainBuilding : Handle<>());
    sparkle->Start(0.0f);
}

void Almaz::Update(float dt)
{
    if (flying && scale < kFinalScale)
    {
        home.x += velocity.x * dt;
        home.y += velocity.y * dt;
        scale += growthRate * dt;
        // Once the scale passes 15 mid-flight, Start is called again on every later frame of the
        // flight.
        if (scale > kDustFromScale)
            dust->Start(0.0f);
    }
    // After the flight the dust starts only if it never ran: its timer moves once it has.
    if (flying && scale >= kFinalScale && endTimer == 1.0f && !dust->started)
        dust->Start(0.0f);
    // Once the timer reaches 0, Stop is called on each frame while the dust still reports started.
    if (dust->started)
    {
        if (endTimer > 0.0f)
            endTimer -= dt;
        else
        {
            endTimer = 0.0f;
            dust->Stop(true);
        }
    }
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    // The sparkle sits at home, ordered relative to the crystal by −1.
    sparkle->SetDrawOrderRelative(self, -1.0f);
    sparkle->offsetX = home.x;
    sparkle->offsetY = home.y;
    sparkle->layer = -1;
    sparkle->Update(dt);
    dust->SetDrawOrderRelative(self, 10.0f);
    // The dust sits 175 left of and 65 above home, ordered relative to the crystal by 10.
    dust->offsetX = home.x - kDustShiftX;
    dust->offsetY = home.y - kDustShiftY;
    dust->layer = 1;
    dust->Update(dt);
    // The level editor moves the crystal by its record.
    if (Game::inputMode == 2)
        home = RecordPosition(placementRecord);
    MapObject::Update(dt);
}

void Almaz::Draw(RenderQueue& queue)
{
    if (!shown)
        return;
    // Both images are sized from the small image's box, so the large image's own size is never
    // used.
    const FloatPoint size = BoxSize(smallImage.Get());
    // Both images turn about the editor record's hot spot, or about (0, 0) when there is no
    // record.
    const FloatPoint pivot = editorRecord != nullptr ? FloatPoint(editorRecord->hotSpotX, editorRecord->hotSpotY)
                                                     : FloatPoint(0.0f, 0.0f);
    const Color white{{255, 255, 255, 255}};
    if (smallImage.Get() != nullptr)
        smallImage->DrawScaled(queue, FloatRect{home.x, home.y, size.x, size.y}, 0.0f, pivot, white);
    // Example: a 40 × 30 box at scale 0.1 draws the large image at 4 × 3, centred on the small
    // image's centre.
    const float w = scale * size.x;
    const float h = scale * size.y;
    const float cx = home.x + size.x * 0.5f;
    const float cy = home.y + size.y * 0.5f;
    if (largeImage.Get() != nullptr)
        largeImage->DrawScaled(queue, FloatRect{cx - w * 0.5f, cy - h * 0.5f, w, h}, 0.0f, pivot, white);
}
} // namespace Game

Handle<Game::Almaz> CreateAlmaz(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Almaz>(editorRecord, placement);
}
