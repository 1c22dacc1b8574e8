/*
 * A map tree that can be chopped down, set on fire, watered out, left charred and regrown. It is
 * drawn as trunk and crown layers whose burnt versions cross-fade with a charring amount.
 * TreeKind::ForVariant turns the editor variant into an image folder, a set of layers and burn
 * particles; Init loads them, makes the shadows and effects, and derives unburnable from the kind.
 * StartAction queues either a chop-and-carry job or a watering job, and the first unit's task
 * drives the OnWork callbacks that start the fall or put out the fire. Update runs the fall, the
 * regrowth, heat, charring and ignition each frame, and Draw chooses the growing, falling or
 * swaying transform. The info row, switched by SetRowKey, is what StartAction and Update read to
 * choose watering and selectability.
 */
#include "game/buildings/Tree.h"

#include "core/Maths.h"
#include "core/Random.h"
#include "game/app/Game.h"
#include "game/app/StartTables.h"
#include "game/hud/GoalItem.h"
#include "game/level/GlobalTask.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/LocalTransform.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/ForestRestorator.h"
#include "game/units/ActiveObject.h"
#include "game/units/Human.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game
{
namespace
{
constexpr const char* kFireDecorBurning = "Fire Decor Burning";
constexpr const char* kFireDecorCharred = "Fire Decor Charred";

// Alpha is clamped to 0..1 and scaled to a byte, so 0.5 becomes 127 and 1.3 becomes 255.
Color WithAlpha(uint8_t r, uint8_t g, uint8_t b, float alpha)
{
    return Color{{r, g, b, uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)}};
}

// Only a started effect is stopped, and it is stopped with false.
void StopEffect(const Handle<ParticlesObject>& effect)
{
    if (effect.Get() != nullptr && effect->started)
        effect->Stop(false);
}

void StartEffect(const Handle<ParticlesObject>& effect)
{
    if (effect.Get() != nullptr)
        effect->Start(0.0f);
}

bool Running(const Handle<ParticlesObject>& effect)
{
    return effect.Get() != nullptr && effect->started;
}

// A layer with zero alpha is skipped altogether, so its frame does not advance either.
void DrawImage(const Handle<Animation>& image, RenderQueue& queue, FloatPoint at, Color colour)
{
    if (image.Get() == nullptr || colour.bytes[3] == 0)
        return;
    image->UpdateFrame();
    image->Draw(queue, at, colour);
}

void PlaySound(const SoundRef& sound, float x)
{
    if (sound.Get() != nullptr)
        sound->PlayAt(x, false);
}

SoundRef NamedSound(const char* name)
{
    return SoundRef(GetSound(PoolString(name)).Get());
}

Handle<AnimationObject> MakeShadow(const std::string& image, GameObjectEditor& anchor)
{
    Handle<AnimationObject> shadow = MakeShadowObject(image.c_str(), anchor);
    if (Level* level = CurrentLevel(); shadow.Get() != nullptr && level != nullptr && level->levelNumber == 29)
        shadow->layer = -1;
    return shadow;
}

// The IndexOf check stops the same object from being added to the screen twice.
void AddToCurrentScreen(const Handle<AnimationObject>& object)
{
    auto* screen = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
    if (screen != nullptr && object.Get() != nullptr && screen->objects.IndexOf(object) < 0)
        screen->AddObject(object);
}

// Removal happens only when the object is actually on that screen, so a null screen or an absent
// effect does nothing.
void RemoveFrom(GameScreen* screen, const Handle<>& object)
{
    if (screen != nullptr && object.Get() != nullptr && screen->objects.IndexOf(object) >= 0)
        screen->RemoveObject(object);
}

// An empty rectangle stands for "no image"; Union then ignores it.
FloatRect Box(const Handle<Animation>& image)
{
    const AnimationResource* r = image.Get() != nullptr ? image->resource.Get() : nullptr;
    if (r == nullptr || r->FrameCount() == 0)
        return FloatRect{};
    return r->box;
}

// Empty sides are skipped. For example, (0, 0, 10, 20) and (5, -5, 10, 10) give left 0, top -5,
// width 15 and height 25.
FloatRect Union(const FloatRect& a, const FloatRect& b)
{
    if (a.width <= 0.0f || a.height <= 0.0f)
        return b;
    if (b.width <= 0.0f || b.height <= 0.0f)
        return a;
    const float left = std::min(a.x, b.x);
    const float top = std::min(a.y, b.y);
    return FloatRect{left, top, std::max(a.x + a.width, b.x + b.width) - left,
                     std::max(a.y + a.height, b.y + b.height) - top};
}
} // namespace

// A variant matched by none of the branches returns k unchanged from its default construction;
// Init passes -1 when there is no editor record.
TreeKind TreeKind::ForVariant(int32_t variant)
{
    static const char* const kNumbered[] = {"tree_1", "tree_2", "tree_3", "tree_4"};
    static const char* const kWinter[] = {"tree_1_winter", "tree_2_winter", "tree_3_winter", "tree_4_winter"};
    static const char* const kSands[] = {"tree_sands_1", "tree_sands_2", "tree_sands_3", "tree_sands_4",
                                         "tree_sands_5", "tree_sands_6", "tree_sands_7"};
    TreeKind k;
    // Shadow, trunk and both crowns.
    const auto allFour = [&k](const char* folder) {
        k.folder = folder;
        k.shadow = k.crown1 = k.crown2 = k.trunk = true;
    };
    // Palms get one crown, with burnt versions of the shadow, trunk and crown, and their own
    // particle folder.
    const auto palm = [&k](const char* folder, int32_t crowns, const char* particles) {
        k.folder = folder;
        k.crownKind = crowns;
        k.shadow = k.trunk = k.crown1 = true;
        k.burntShadow = k.burntTrunk = k.burntCrown1 = true;
        k.particles = particles;
    };
    if (variant == 0)
        allFour("fir");
    else if (variant >= 1 && variant <= 4)
        allFour(kNumbered[variant - 1]);
    else if (variant == 10)
        allFour("fir_winter");
    else if (variant >= 11 && variant <= 14)
        allFour(kWinter[variant - 11]);
    else if (variant == 15)
        allFour("tree_dub_autumn");
    else if (variant == 16)
        allFour("tree_dub_summer");
    else if (variant == 17)
    {
        allFour("tree_manstera");
        k.burntShadow = k.burntTrunk = k.burntCrown1 = k.burntCrown2 = true;
        // The manstera burns with the particles of record folder 19.
        k.particles = "burn_tree_19";
    }
    else if (variant == 18 || variant == 19)
        allFour(variant == 18 ? "tree_sakura_1" : "tree_sakura_2");
    else if (variant == 20)
    {
        allFour("tree_palm");
        k.burntShadow = k.burntTrunk = k.burntCrown1 = k.burntCrown2 = true;
        k.particles = "burn_tree_20";
    }
    else if (variant == 21)
    {
        // This kind has a trunk and a shadow but no crowns.
        k.folder = "tree_derevo";
        k.crownKind = 3;
        k.shadow = k.trunk = true;
    }
    else if (variant == 22)
        palm("palm1", 2, "burn_tree_22");
    else if (variant == 23)
        palm("palm2", 3, "burn_tree_23");
    else if (variant == 24)
        palm("palm3", 3, "burn_tree_24");
    else if (variant == 25)
    {
        allFour("new_palm");
        k.crownKind = 3;
    }
    else if (variant >= 51 && variant <= 57)
    {
        // Sands variants 51 to 57 index kSands from 0 and load from the trees_new folder. Variant
        // 53 has a trunk only.
        k.folder = kSands[variant - 51];
        k.sands = true;
        if (variant == 53)
            k.trunk = true;
        else
        {
            k.crownKind = 3;
            k.trunk = k.shadow = k.crown1 = true;
        }
    }
    else if (variant >= 70 && variant <= 74)
    {
        // Fire decorations get no folder; Init loads their only image, burningCrown1, from the
        // FireDecor path.
        k.crownKind = 4;
        k.fireDecoration = true;
        k.burntCrown1 = true;
    }
    else if (variant == 80)
        allFour("ell");
    return k;
}

Tree::Tree(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Tree::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    editorRecord = editor;
    placementRecord = placement;
    const int32_t variant = editor != nullptr ? editor->variant : -1;
    kind = TreeKind::ForVariant(variant);
    unburnable = !kind.Burnable();
    crownKind = kind.crownKind;
    InfoKey = PoolString(kind.fireDecoration ? "fire decor info" : "tree info");
    SetRowKey("tree");

    // Image and record names come from the fixed table and the variant number only.
    const std::string base = kind.folder != nullptr
                                 ? std::string(kind.sands ? "data\\images\\objects\\trees_new\\"
                                                          : "data\\images\\objects\\trees\\") +
                                       kind.folder + "\\"
                                 : std::string();
    const auto image = [&base](bool wanted, const char* file) {
        return wanted && !base.empty() ? ImageOrBlank((base + file).c_str()) : Handle<Animation>();
    };
    crown1 = image(kind.crown1, "crown_1");
    crown2 = image(kind.crown2, "crown_2");
    trunk = image(kind.trunk, "trunk");
    burningTrunk = image(kind.burntTrunk, "trunk_burning");
    burningCrown1 = image(kind.burntCrown1, "crown_1_burning");
    burningCrown2 = image(kind.burntCrown2, "crown_2_burning");
    // For example, variant 72 loads fdecor_72 as its only crown.
    if (kind.fireDecoration)
        burningCrown1 = ImageOrBlank(("data\\images\\FireDecor\\fdecor_" + std::to_string(variant)).c_str());
    // Record names either carry the variant number for fire decorations, or come from the kind's
    // particle folder: "burn_tree_20" gives Objects\burn_tree_20\burn, smoke and burn_plus.
    if (!unburnable)
    {
        std::string burn, smokeRecord, plus;
        if (kind.fireDecoration)
        {
            const std::string n = std::to_string(variant);
            burn = "Objects\\FireDecor\\burn_" + n;
            smokeRecord = "Objects\\FireDecor\\smoke_" + n;
            plus = "Objects\\FireDecor\\burn_plus_" + n;
        }
        else
        {
            const std::string folder = std::string("Objects\\") + kind.particles + "\\";
            burn = folder + "burn";
            smokeRecord = folder + "smoke";
            plus = folder + "burn_plus";
        }
        flames = MakeParticlesObject("data\\particles\\burn_tree.pyro", GetGameObjectEditor(PoolString(burn.c_str())), 0);
        smoke = MakeParticlesObject("data\\particles\\smoke_tree.pyro",
                                    GetGameObjectEditor(PoolString(smokeRecord.c_str())), 0);
        flamesPlus = MakeParticlesObject("data\\particles\\burn_tree_plus.pyro",
                                         GetGameObjectEditor(PoolString(plus.c_str())), 0);
    }
    if (kind.fireDecoration)
        goalLink = LevelGoalItem(127);

    WorkIcon = ImageOrBlank("data\\images\\gui\\icons\\chop_load");
    WorkIconAnchorX = 0.5f;
    WorkIconAnchorY = 0.0f;
    fallSound = NamedSound("tree_fall");
    // Each tree starts at a random sway phase.
    swayClock = RandomFloat(0.0f, 10.0f);
    hitClock = 100.0f;
    fallProgress = 0.0f;
    growth = 1.0f;
    standing = true;
    regrowing = false;
    present = true;
    regrowthDelay = 0.0f;
    regrowthSpeed = 1.0f;

    if (placement != nullptr)
    {
        shadowAnchor.x = placement->x;
        shadowAnchor.y = placement->y;
    }
    if (kind.burntShadow)
    {
        burningShadow = MakeShadow(base + "shadow_burning", shadowAnchor);
        if (burningShadow.Get() != nullptr)
            burningShadow->colour.bytes[3] = 0;
        AddToCurrentScreen(burningShadow);
    }
    if (kind.shadow)
    {
        shadow = MakeShadow(base + "shadow", shadowAnchor);
        AddToCurrentScreen(shadow);
    }

    const bool startBurning = placement != nullptr && placement->burning;
    // burning is first set to the opposite value so that SetBurning's same-state return never
    // fires, and the row and effects for the starting state are always applied.
    burning = !startBurning;
    SetBurning(startBurning, variant);
    // A kind that cannot burn never counts as burning, whatever the record says.
    if (unburnable)
        burning = false;
    // Hidden placements start felled and absent, in the state a chopped tree is left in, so
    // Restore can later grow them back from nothing.
    if (placement != nullptr && placement->hidden)
    {
        standing = false;
        growth = 0.0f;
        footprintState = 1;
        present = false;
        hittable = false;
        NormalSelectable = false;
    }
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    growSound = NamedSound("tree_grow");
    workFlag = afterWateringSmoke = charred = false;
    smokeClock = 0.0f;
    coolingTime = coolingTimer = 2.0f;
}

void Tree::SetRowKey(const char* key)
{
    rowKey = key;
    Info = gGame != nullptr ? gGame->objects.FindRow(key) : nullptr;
}

bool Tree::RowIs(const char* key) const
{
    // Compares the text of the key, not the pointer.
    return std::string(rowKey) == key;
}

bool Tree::IsFireDecoration(int32_t variant) const
{
    // The placement's prototype variant is used when there is one, otherwise the editor record's.
    // Passing -1 tests only this tree's own variant.
    const ObjectEditor* prototype = placementRecord != nullptr && placementRecord->prototype != nullptr
                                        ? placementRecord->prototype
                                        : editorRecord;
    const int32_t own = prototype != nullptr ? prototype->variant : -1;
    return (own >= 70 && own <= 74) || (variant >= 70 && variant <= 74);
}

void Tree::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    auto* owner = dynamic_cast<GameScreen*>(screen.Get());
    if (owner == nullptr)
        return;
    // The particles belong to the screen, so it updates them.
    if (!unburnable)
        for (const Handle<ParticlesObject>* effect : {&flames, &flamesPlus, &smoke})
            if (effect->Get() != nullptr)
                owner->AddObject(*effect);
    // Every ForestRestorator on the screen gathers its trees again, which picks up this one.
    for (int32_t i = 0; i < owner->objects.Count(); ++i)
        if (auto* restorer = dynamic_cast<ForestRestorator*>(owner->ObjectAt(i)))
            restorer->CollectTrees();
}

void Tree::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    auto* owner = dynamic_cast<GameScreen*>(screen.Get());
    // Effects are removed from the screen being left, while the shadows come off the current
    // screen, the one Init added them to.
    if (!unburnable)
        for (const Handle<ParticlesObject>* effect : {&flames, &flamesPlus, &smoke})
            RemoveFrom(owner, *effect);
    auto* current = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
    RemoveFrom(current, shadow);
    RemoveFrom(current, burningShadow);
}

void Tree::UpdateBounds()
{
    // The second crown is counted only for crownKind 1. A fire decoration, which has no trunk or
    // crowns, falls back to its burning crown's box.
    FloatRect box = Union(Union(Box(trunk), Box(crown1)), crownKind == 1 ? Box(crown2) : FloatRect{});
    if (box.width <= 0.0f || box.height <= 0.0f)
        box = Box(burningCrown1);
    if (placementRecord != nullptr)
    {
        // The box offset moves the object from the placement point to the image's top-left. centre
        // ends up at the bottom middle.
        x = float(placementRecord->x) + box.x;
        y = float(placementRecord->y) + box.y;
        shadowAnchor.x = placementRecord->x;
        shadowAnchor.y = placementRecord->y;
    }
    width = box.width;
    height = box.height;
    centre = FloatPoint{x + width * 0.5f, y + height};
}

void Tree::SetBurning(bool on, int32_t variant)
{
    const bool decoration = IsFireDecoration(variant);
    // An unburnable tree only resets its row and never touches the effects or the burning flag.
    if (unburnable)
    {
        SetRowKey(decoration ? kFireDecorCharred : "tree");
        return;
    }
    // A call for the state the tree is already in changes nothing, including the row.
    if (burning == on)
        return;
    burning = burningLook = on;
    heat = 0.0f;
    StopEffect(smoke);
    if (on)
    {
        SetRowKey(decoration ? kFireDecorBurning : "burning tree");
        StartEffect(flames);
        StartEffect(flamesPlus);
        prewarmFlames = true;
        // charred is set on ignition, so the tree stays charred once it is put out.
        charred = true;
    }
    else
    {
        SetRowKey(decoration ? kFireDecorCharred : "tree");
    }
}

void Tree::Restore()
{
    // Only a charred tree still standing and not burning, or a felled tree not already regrowing,
    // can be restored.
    const bool charredStanding = standing && charred && !burning;
    const bool felled = !standing && !regrowing;
    if (!charredStanding && !felled)
        return;
    // workFlag marks a tree that was chopped. A restored stump starts clean, while a charred tree
    // that was never chopped keeps its charring, and Update fades that out instead of growing the
    // tree.
    if (workFlag)
    {
        if (charred)
            charring = 0.0f;
        smokeClock = 0.0f;
        afterWateringSmoke = false;
        charred = false;
        hitClock = 100.0f;
        swayClock = RandomFloat(0.0f, 10.0f);
    }
    else
    {
        charred = false;
    }
    standing = true;
    regrowing = true;
    fallProgress = 0.0f;
    present = true;
    footprintState = 0;
    // A random delay of 0 to 0.5 s and a speed of 0.75 to 1.25 make restored trees regrow out of
    // step with each other.
    regrowthDelay = RandomFloat(0.0f, 0.5f);
    regrowthSpeed = RandomFloat(0.75f, 1.25f);
}

void Tree::StartAction()
{
    // Any fire decoration is watered, whatever row it is in.
    const bool watering = RowIs("burning tree") || RowIs(kFireDecorBurning) || IsFireDecoration();
    float pour = 0.0f;
    // The pour is timed by the main building's first worker; without one it cannot be timed.
    if (watering && !UnitAnimationLength(FirstMainBuildingWorker(), "water_pour", pour))
    {
        // Without a pour length, the tree is activated directly and no job is queued.
        OnActivate();
        return;
    }
    Handle<GlobalTask> job = BeginObjectJob(*this, Info);
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    Level* level = CurrentLevel();
    const Handle<> home = level != nullptr ? level->mainBuilding : Handle<>();
    // Each needed unit gets its own task chain, but only the first unit's task carries the
    // callbacks, so progress and completion are handled once.
    for (int32_t i = 0; i < job->unitsNeeded; ++i)
    {
        Handle<Task> work = watering ? MakeWaterPourTaskB(Handle<>(), pour, 0)
                                     : MakeNamedTask(Handle<>(), PoolString("axe"), Info != nullptr ? Info->timeCost : 0.0f);
        work->target = self;
        if (i == 0)
        {
            work->onStart = MakeCallback<Tree, &Tree::OnWorkStarted>(self);
            work->onProgress = MakeCallback<Tree, &Tree::OnWorkProgress>(self);
            work->onEnd = MakeCallback<Tree, &Tree::OnWorkDone>(self);
        }
        // Watering runs to the tree, pours and runs home. Chopping walks to the tree, swings the
        // axe for Info's timeCost (0 without Info) and carries the wood home.
        if (watering)
            AddUnitSteps(*job.Get(), MakeWaterRunTask(Handle<>(), self), {work, MakeWaterRunTask(Handle<>(), home)});
        else
            AddUnitSteps(*job.Get(), MakeTask2(Handle<>(), self), {work, MakeCarryTaskB(Handle<>(), home)});
    }
    QueueObjectJob(job);
}

void Tree::OnWorkStarted(Handle<>)
{
    glowOnHover = false;
    NormalSelectable = false;
}

void Tree::OnWorkProgress(Handle<> task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    if (step == nullptr)
        return;
    // While watering a burning tree, every progress call swaps the flames for smoke and marks the
    // smoke as the after-watering kind; nothing else happens.
    if (burning && !unburnable)
    {
        StopEffect(flames);
        StopEffect(flamesPlus);
        StartEffect(smoke);
        afterWateringSmoke = true;
        return;
    }
    workFlag = true;
    const float progress = StepProgress(*step);
    WorkTimer = progress;
    auto* unit = dynamic_cast<ActiveObject*>(step->unit.Get());
    auto* tool = unit != nullptr ? dynamic_cast<OrientedAnimation*>(unit->activeAnim.Get()) : nullptr;
    // The tree shakes when the worker's tool animation reaches frame 5, because the shake curves
    // run from hitClock 0.
    if (tool != nullptr && tool->HasReachedFrame(5))
        hitClock = 0.0f;
    // From 66% progress the fall starts. The tiny positive value is enough for Update's fall
    // branch to take over.
    if (progress >= 0.66f && fallProgress <= 0.0f)
        fallProgress = 0.0001f;
}

void Tree::OnWorkDone(Handle<> task)
{
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    if (burning && !unburnable)
    {
        // Putting out the fire returns the tree to its unburnt row, credits the watering goal, and
        // leaves the tree standing, charred and selectable.
        WorkTimer = -1.0f;
        SetBurning(false, -1);
        CreditLevelGoal(IsFireDecoration() ? 127 : 80, 1, self);
        glowOnHover = NormalSelectable = true;
        charred = true;
        NoteLevelFireOut();
        PlaySound(NamedSound("watering_tree"), x);
        return;
    }
    WorkTimer = -1.0f;
    const Handle<> worker = WorkerOfStep(task);
    ObjectInfo* row = gGame != nullptr ? gGame->objects.FindRow("tree") : nullptr;
    if (auto* unit = dynamic_cast<Human*>(worker.Get()); unit != nullptr && row != nullptr)
        unit->ShowResourceGain(*row, self, true);
    // A chopped tree clears its map footprint and counts as absent. workFlag stays set, which
    // keeps it unselectable and its effects off until Restore.
    footprintState = 1;
    present = false;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    AddExperience("action_gather_wood");
    PlaySound(fallSound, x);
    CreditLevelGoal(10, 1, self);
    workFlag = true;
}

void Tree::Update(float dt)
{
    // Trees placed as decor never become selectable.
    bool selectable = placementRecord == nullptr || !placementRecord->decor;
    // A tree growing back takes presses once it has grown: from nothing (one restored that the
    // level started hidden) it shows too little to be pressed.
    if (workFlag || RowIs(kFireDecorCharred) || (regrowing && growth < 1.0f))
        selectable = false;
    // A burning fire decoration can be pressed only once goal item 125 is complete; this overrides
    // everything above.
    if (RowIs(kFireDecorBurning))
    {
        auto* goal = dynamic_cast<GoalItem*>(LevelGoalItem(125).Get());
        selectable = goal != nullptr && goal->IsComplete();
    }
    NormalSelectable = glowOnHover = selectable;

    const float resistance = placementRecord != nullptr ? float(placementRecord->timerBurning) : 0.0f;
    if (standing)
    {
        MapObject::Update(dt);
        hitClock += dt;
        swayClock += dt;
        // The fall advances 0.5 per second, so about 2 s after it starts the tree stops standing.
        // The check comes before the increment, so standing ends on the frame after fallProgress
        // reaches 1.
        if (fallProgress > 0.0f)
        {
            if (fallProgress >= 1.0f)
            {
                standing = false;
                if (Level* level = CurrentLevel())
                {
                    level->CheckBuildPlaceOverlaps();
                    level->CheckQuestFlowerOverlaps();
                }
            }
            fallProgress += 0.5f * dt;
            growth = FallFade(fallProgress);
        }
        if (regrowing)
        {
            if (regrowthDelay > 0.0f)
                regrowthDelay -= dt;
            else
            {
                // The grow sound plays only on the frame regrowth starts from nothing, because
                // growth rises right after.
                if (growth == 0.0f)
                    PlaySound(growSound, x);
                // Leftover charring is faded out first, at the regrowth speed. When it reaches 0,
                // regrowth ends without changing growth.
                if (charring > 0.0f)
                {
                    charring = std::max(0.0f, charring - regrowthSpeed * dt);
                    if (charring == 0.0f)
                    {
                        regrowing = false;
                        glowOnHover = NormalSelectable = true;
                    }
                }
                else
                {
                    growth = std::clamp(growth + regrowthSpeed * dt, 0.0f, 1.0f);
                    if (growth >= 1.0f)
                    {
                        charred = workFlag = regrowing = false;
                        if (placementRecord == nullptr || !placementRecord->decor)
                            glowOnHover = NormalSelectable = true;
                    }
                }
            }
        }
    }
    if (unburnable)
        charring = 0.0f;
    else if (!regrowing)
    {
        // Charring follows heat above the placement's burn resistance over a span of 4. With heat
        // 6 and resistance 4, h is 2 and charring is 0.5. A burning tree counts as h 4, giving 1,
        // and charred forces 1.
        const float h = burning ? 4.0f : heat - resistance;
        charring = h <= 0.0f ? 0.0f : h <= 4.0f ? h / 4.0f : 1.0f;
        if (charred)
            charring = 1.0f;
    }

    // The two shadows cross-fade with charring. While the tree grows, the shadow in use follows
    // growth instead.
    const float plain = (1.0f - charring) * 255.0f;
    const float burnt = charring * 255.0f;
    if (shadow.Get() != nullptr)
        shadow->colour.bytes[3] = uint8_t(growth < 1.0f && charring == 0.0f ? growth * 255.0f : plain);
    if (burningShadow.Get() != nullptr)
        burningShadow->colour.bytes[3] = uint8_t(growth < 1.0f && charring == 1.0f ? growth * 255.0f : burnt);

    const FloatPoint middle{x + width * 0.5f, y + height * 0.5f};
    // The yes and no icons are kept centred on the tree's bounds.
    for (const Handle<>* icon : {&YesIcon, &NoIcon})
        if (auto* sub = dynamic_cast<GameObject*>(icon->Get()))
        {
            sub->x = middle.x - sub->width * 0.5f;
            sub->y = middle.y - sub->height * 0.5f;
        }

    if (unburnable)
        return;
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    for (const Handle<ParticlesObject>* effect : {&flamesPlus, &flames, &smoke})
        if (ParticlesObject* particles = effect->Get())
        {
            particles->SetDrawOrderRelative(self, 1.0f);
            particles->offsetX = middle.x;
            particles->offsetY = middle.y;
        }
    // Freshly lit flames are advanced once by a random 0 to 3 s, so they appear already burning.
    if (prewarmFlames)
    {
        prewarmFlames = false;
        const float ahead = RandomFloat(0.0f, 3.0f);
        if (flames.Get() != nullptr)
            flames->Update(ahead);
        if (flamesPlus.Get() != nullptr)
            flamesPlus->Update(ahead);
    }
    // Smoke left after watering stops after 2 s.
    if (afterWateringSmoke && Running(smoke))
    {
        smokeClock += dt;
        if (smokeClock > 2.0f)
        {
            StopEffect(smoke);
            smokeClock = 0.0f;
            afterWateringSmoke = false;
        }
    }
    // With resistance 10, smoke starts once heat passes 6 and the tree ignites at 14.
    // prewarmFlames is cleared so that flames lit by heat start fresh.
    if (!burning && heat > 0.0f)
    {
        if (heat + 4.0f > resistance && !Running(smoke) && !workFlag)
            StartEffect(smoke);
        if (heat - 4.0f >= resistance && !workFlag)
        {
            SetBurning(true, -1);
            prewarmFlames = false;
        }
    }
    // Heat that stays unchanged for coolingTime, 2 s, drops to 0 and stops the smoke; any change
    // in heat restarts the countdown.
    if (heat > 0.0f && heat == lastHeat)
        coolingTimer -= dt;
    else
        coolingTimer = coolingTime;
    if (coolingTimer <= 0.0f)
    {
        heat = 0.0f;
        StopEffect(smoke);
    }
    lastHeat = heat;
    // A chopped or worked tree never shows effects.
    if (workFlag)
    {
        StopEffect(smoke);
        StopEffect(flames);
        StopEffect(flamesPlus);
    }
}

FloatPoint Tree::Pivot() const
{
    // The hot spot is a fraction of the bounds and defaults to the centre without an editor
    // record.
    const float fx = editorRecord != nullptr ? editorRecord->hotSpotX : 0.5f;
    const float fy = editorRecord != nullptr ? editorRecord->hotSpotY : 0.5f;
    return FloatPoint{x + fx * width, y + fy * height};
}

void Tree::DrawLayers(RenderQueue& queue, bool growingPass)
{
    const FloatPoint at = placementRecord != nullptr ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                                                     : FloatPoint(x, y);
    // The screen's red highlight pass: only the crowns, untinted.
    const bool redPass = queue.tint.bytes[1] == 0 && queue.tint.bytes[2] == 0;
    const uint8_t* tone = placementRecord != nullptr ? placementRecord->color : nullptr;
    // Crown alpha is scaled by the placement's alpha times the tone's own alpha, divided by 255.
    const float alphaFactor = placementRecord != nullptr ? placementRecord->alpha * float(tone[3]) / 255.0f : 1.0f;
    float plain = 0.0f;
    float burnt = 0.0f;
    // The growing pass shows one full set, burnt or plain according to burningLook. The normal
    // pass cross-fades the two by charring and scales both by growth.
    if (growingPass)
    {
        plain = burningLook ? 0.0f : 1.0f;
        burnt = burningLook ? 1.0f : 0.0f;
    }
    else
    {
        plain = (1.0f - charring) * growth;
        burnt = charring * growth;
    }
    const auto trunkColour = [](float a) { return WithAlpha(255, 255, 255, a); };
    const auto crownColour = [&](float a) {
        if (redPass || tone == nullptr)
            return WithAlpha(255, 255, 255, redPass ? a : a * alphaFactor);
        return WithAlpha(tone[0], tone[1], tone[2], a * alphaFactor);
    };
    const float sway = std::sin(swayClock);
    // crownKind 4, the fire decorations, never sways. The second crown sways twice as far as the
    // first.
    const bool swaying = crownKind != 4;
    const FloatPoint shift1{swaying ? at.x + Shake1(hitClock) + sway : at.x, at.y};
    const FloatPoint shift2{swaying ? at.x + Shake2(hitClock) + 2.0f * sway : at.x, at.y};
    // The red pass skips the trunks and draws the crowns with their alpha unscaled.
    if (!redPass)
    {
        if (!unburnable)
            DrawImage(burningTrunk, queue, at, trunkColour(burnt));
        DrawImage(trunk, queue, at, trunkColour(plain));
    }
    if (!unburnable)
    {
        DrawImage(burningCrown1, queue, shift1, crownColour(burnt));
        DrawImage(burningCrown2, queue, shift2, crownColour(burnt));
    }
    DrawImage(crown1, queue, shift1, crownColour(plain));
    DrawImage(crown2, queue, shift2, crownColour(plain));
}

// The regrowing tree swells and wobbles about its pivot.
void Tree::DrawGrowing(RenderQueue& queue)
{
    // Scales and rotates by the growth curves, about the pivot.
    const Transform2D local = Transform2D::AroundPoint(
        Transform2D::Multiply(Transform2D::Scale(GrowthScale(growth)), Transform2D::Rotation(GrowthWobble(growth))),
        Pivot());
    LocalTransform scope(queue, local);
    DrawLayers(queue, true);
}

void Tree::Draw(RenderQueue& queue)
{
    const FloatPoint pivot = Pivot();
    // The growing transform is used only once the regrowth delay has passed and while the tree is
    // not charred. A charred tree that is regrowing fades its charring in the normal branch
    // instead.
    if (!charred && regrowing && regrowthDelay <= 0.0f && growth < 1.0f)
        DrawGrowing(queue);
    else if (standing && growth != 0.0f)
    {
        Transform2D local = Transform2D::Identity();
        if (fallProgress > 0.0f)
        {
            const float e = FallAngle(fallProgress);
            // The curve angle is cubed, so the fall starts slowly: 0.5 becomes 0.125. crownKind 2
            // falls the other way.
            const float angle = e * e * e;
            local = Transform2D::AroundPoint(Transform2D::Rotation(crownKind == 2 ? -angle : angle), pivot);
        }
        if (crownKind == 2 || crownKind == 3)
        {
            // Swaying palms bend as a shear about their bottom-right corner, less for crownKind 3
            // (divided by 35) than for 2 (divided by 20).
            const float bend = (Shake2(hitClock) + std::sin(swayClock)) / (crownKind == 2 ? 20.0f : 35.0f);
            local = Transform2D::Multiply(Transform2D::AroundPoint(Shear(bend), FloatPoint{x + width, y + height}),
                                          local);
        }
        LocalTransform scope(queue, local);
        DrawLayers(queue, false);
    }
    if (unburnable)
        return;
    // Particles are drawn even when the tree itself is felled or absent.
    for (const Handle<ParticlesObject>* effect : {&flames, &flamesPlus, &smoke})
        if (effect->Get() != nullptr)
            (*effect)->DrawParticles(queue);
}

// The curves are the start tables' shared ones; before the start tables are built (a level drawn
// on its own) each holds its resting value.
namespace
{
float At(const Curve& curve, float t, float resting)
{
    return curve.keys.Count() > 0 ? curve.Evaluate(t) : resting;
}
} // namespace

float Tree::Shake1(float t)
{
    return At(LightShakeCurve, t, 0.0f);
}
float Tree::Shake2(float t)
{
    return At(StrongShakeCurve, t, 0.0f);
}
float Tree::FallFade(float t)
{
    // The resting fade stays 1 until t reaches 1 and then drops to 0.
    return At(TreeFallFadeCurve, t, t < 1.0f ? 1.0f : 0.0f);
}
float Tree::FallAngle(float t)
{
    return At(TreeFallCurve, t, t);
}
float Tree::GrowthScale(float t)
{
    return At(SproutPopScaleCurve, t, t);
}
float Tree::GrowthWobble(float t)
{
    return At(SproutSwayAngleCurve, t, 0.0f);
}
} // namespace Game

Handle<Game::Tree> CastToTree(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::Tree>(slot, object);
}

Handle<Game::Tree> CreateTree(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Tree>(editorRecord, placement);
}
