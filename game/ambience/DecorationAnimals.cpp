/*
 * Places small animated animals on a level. Each one loads its image animations from its editor
 * record's variant, advances the current animation every step, and picks its next action from
 * random rolls when a cycle ends. Standing animals switch between idle and two actions, and the
 * facing animals pick an image set from their tag and may play a sound. Table-driven wanderers and
 * eight-direction walkers also keep a walk offset inside their touch rectangle. Drawing always
 * starts from the placement record's position, and the walkers add that offset to it.
 */
#include "game/ambience/DecorationAnimals.h"

#include "core/MemoryManager.h"
#include "core/PoolString.h"
#include "core/Random.h"
#include "game/level/ObjectJob.h"
#include "game/presentation/Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/types/Editor.h"

#include <string>

namespace Game
{
namespace
{
// Returns -1 without a record, so the variant checks in the Init methods fail and those animals
// load no images.
int32_t VariantOf(const ObjectEditor* editorRecord)
{
    return editorRecord != nullptr ? editorRecord->variant : -1;
}
} // namespace

// The bounds are the placement position (the origin when there is none) plus the kind's touch
// offset, with the touch size. A placement at (100, 200) with touch offset (10, -5) gives x 110
// and y 195.
void SetTouchRectangle(GameObject& object, const ObjectEditor& kind)
{
    const GameObjectEditor* placement = object.placementRecord;
    object.x = (placement != nullptr ? float(placement->x) : 0.0f) + kind.touchX;
    object.y = (placement != nullptr ? float(placement->y) : 0.0f) + kind.touchY;
    object.width = kind.touchWidth;
    object.height = kind.touchHeight;
}

// Without an editor record the bounds are left as they were.
void SetBoundsFromTouch(GameObject& object)
{
    if (object.editorRecord != nullptr)
        SetTouchRectangle(object, *object.editorRecord);
}

// ---------------------------------------------------------------------------------------------
// Shared rules

void DecorationAnimal::ChooseAction() {}

// Mixes bits 15 and up into the low bits, so a following modulo depends on more than the
// generator's lowest bits.
uint32_t DecorationAnimal::ChoiceStep()
{
    const uint32_t s = RandomStep();
    return s ^ (s >> 15);
}

// Uses the top 16 bits, so the result runs from 0 to exactly 1: 65535 gives 1.0 and 0 gives 0.0.
float DecorationAnimal::UniformStep()
{
    const uint32_t s = RandomStep();
    return float(s >> 16) / 65535.0f;
}

// The frame time shrinks by up to a quarter, which makes animals of the same kind drift out of
// step.
void DecorationAnimal::Desynchronise(Animation* animation)
{
    if (animation != nullptr)
        animation->frameTime = RandomFloat(0.75f * animation->frameTime, animation->frameTime);
}

// Moves the clock 0 to 4 seconds forward and refreshes the frame, recording the frame shown before
// the jump as the previous one.
void DecorationAnimal::RandomPhase(Animation* animation)
{
    if (animation == nullptr)
        return;
    animation->elapsed += RandomFloat(0.0f, 4.0f);
    animation->previousFrame = animation->frame;
    animation->UpdateFrame();
}

// Returns true only on a step where the animation wrapped. With no animation it returns false, so
// an animal without images never changes action.
bool DecorationAnimal::Advance(Animation* animation, float dt)
{
    if (animation == nullptr)
        return false;
    animation->Advance(dt);
    return animation->HasLooped();
}

void DecorationAnimal::Rewind(Animation* animation)
{
    if (animation != nullptr)
        animation->Reset();
}

// Falls back to the origin when the animal has no placement record.
FloatPoint DecorationAnimal::RecordPosition() const
{
    if (placementRecord == nullptr)
        return {0.0f, 0.0f};
    return {float(placementRecord->x), float(placementRecord->y)};
}

// An animation without a loaded resource is skipped.
void DecorationAnimal::DrawAt(RenderQueue& queue, Animation* animation, FloatPoint at)
{
    if (animation != nullptr && animation->resource)
        animation->Draw(queue, at, kWhite);
}

// This default draws just the current animation at the placement position. The eagle's nest and
// the walkers replace it.
void DecorationAnimal::Draw(RenderQueue& queue)
{
    DrawAt(queue, current.Get(), RecordPosition());
}

// ---------------------------------------------------------------------------------------------
// Elk and geese

void StandingAnimal::Load(const char* const* names)
{
    // The names must hold three entries in the order idle, frequent action, rare action.
    idle = ImageOrBlank(names[0]);
    frequentAction = ImageOrBlank(names[1]);
    rareAction = ImageOrBlank(names[2]);
    Desynchronise(idle.Get());
    Desynchronise(frequentAction.Get());
    Desynchronise(rareAction.Get());
    // Only idle gets a random start, since it is the first animation shown.
    RandomPhase(idle.Get());
    current = idle;
}

void StandingAnimal::UpdateBounds()
{
    SetBoundsFromImage(*this, idle.Get());
}

void StandingAnimal::Update(float dt)
{
    // The animal changes only at the end of a cycle. From idle, rolls 0 to 2 of 6 keep idle (one
    // half), 3 and 4 pick the frequent action (one third) and 5 picks the rare one (one sixth).
    // Any action returns to idle after one cycle.
    if (!Advance(current.Get(), dt))
        return;
    if (current.Slot() == idle.Slot())
    {
        const uint32_t r = ChoiceStep() % 6u;
        if (r == 3 || r == 4)
            current = frequentAction;
        else if (r == 5)
            current = rareAction;
    }
    else
    {
        current = idle;
    }
    // Restarts whichever animation is now current, including idle when the roll kept it.
    Rewind(current.Get());
}

DecorationElk::DecorationElk(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationElk::Init(ObjectEditor* editorRecord)
{
    // Member order is idle, look, shake; "shake" is the frequent action.
    static const char* const kNames[] = {"data\\images\\objects\\Decorations\\Elk\\idle",
                                         "data\\images\\objects\\Decorations\\Elk\\shake",
                                         "data\\images\\objects\\Decorations\\Elk\\look"};
    // Variants other than 0 load nothing, and such an elk then stays empty and still.
    if (VariantOf(editorRecord) == 0)
        Load(kNames);
}

DecorationGoose::DecorationGoose(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationGoose::Init(ObjectEditor* editorRecord)
{
    static const char* const kNames[2][3] = {
        {"data\\images\\objects\\Decorations\\Gooses\\Goose1\\idle",
         "data\\images\\objects\\Decorations\\Gooses\\Goose1\\small_flitter",
         "data\\images\\objects\\Decorations\\Gooses\\Goose1\\flitter"},
        {"data\\images\\objects\\Decorations\\Gooses\\Goose2\\idle",
         "data\\images\\objects\\Decorations\\Gooses\\Goose2\\small_flitter",
         "data\\images\\objects\\Decorations\\Gooses\\Goose2\\flitter"}};
    // Only variants 0 and 1 index the table; any other value loads no images.
    const int32_t variant = VariantOf(editorRecord);
    if (variant == 0 || variant == 1)
        Load(kNames[variant]);
}

// ---------------------------------------------------------------------------------------------
// Jumping stoat

DecorationJumpingStoat::DecorationJumpingStoat(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationJumpingStoat::Init(ObjectEditor* editorRecord)
{
    // Only variant 0 loads images. Any other variant keeps no current animation, so Advance always
    // returns false.
    if (VariantOf(editorRecord) != 0)
        return;
    idle = ImageOrBlank("data\\images\\objects\\Decorations\\Stoats\\Stoat2\\idle");
    jump = ImageOrBlank("data\\images\\objects\\Decorations\\Stoats\\Stoat2\\jump");
    look = ImageOrBlank("data\\images\\objects\\Decorations\\Stoats\\Stoat2\\look");
    Desynchronise(idle.Get());
    Desynchronise(jump.Get());
    Desynchronise(look.Get());
    current = idle;
    // The first look or jump comes 3 to 10 seconds after creation.
    timer = RandomFloat(3.0f, 10.0f);
}

void DecorationJumpingStoat::UpdateBounds()
{
    SetBoundsFromImage(*this, jump.Get());
}

void DecorationJumpingStoat::Update(float dt)
{
    const bool cycleEnd = Advance(current.Get(), dt);
    timer -= dt;
    const bool idling = current.Slot() == idle.Slot();
    // A look or jump lasts one cycle, then the stoat idles again with a fresh timer of 3 to 10
    // seconds.
    if (cycleEnd && !idling)
    {
        current = idle;
        timer = 7.0f * UniformStep() + 3.0f;
        return;
    }
    // While idle the stoat waits for the timer. An action that has not finished its cycle also
    // waits.
    if (!idling || timer > 0.0f)
        return;
    // The timer stays run out: an idle stoat rolls every step until it looks or jumps.
    const uint32_t r = ChoiceStep() % 6u;
    if (r == 3 || r == 4)
        current = look;
    else if (r == 5)
        current = jump;
    Rewind(current.Get());
}

// ---------------------------------------------------------------------------------------------
// Eagle's nest

DecorationEagleNest::DecorationEagleNest(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationEagleNest::Init(ObjectEditor* editorRecord)
{
    // Only variant 0 loads images; ChooseAction then finds no idle image and leaves the nest
    // empty.
    if (VariantOf(editorRecord) != 0)
        return;
    idle = ImageOrBlank("Data\\Images\\objects\\decorations\\eaglenest\\idle");
    happy = ImageOrBlank("Data\\Images\\objects\\decorations\\eaglenest\\happy");
    nest = ImageOrBlank("data\\images\\objects\\decorations\\eaglenest\\nest");
    snow = ImageOrBlank("data\\images\\objects\\decorations\\eaglenest\\snow");
    // A longer frame time slows the bird: idle by half again and happy by a quarter.
    idle->frameTime *= 1.5f;
    happy->frameTime *= 1.25f;
    ChooseAction();
}

void DecorationEagleNest::ChooseAction()
{
    if (idle.Slot() <= 0)
        return;
    // Happy is chosen only on roll 12 of 0 to 12, one time in 13.
    current = ChoiceStep() % 13u == 12u ? happy : idle;
    Animation* now = current.Get();
    // Each choice starts 0 to 3 seconds into its animation, so repeated idles do not restart at
    // the same frame.
    now->elapsed += 3.0f * UniformStep();
    now->previousFrame = now->frame;
    now->UpdateFrame();
}

void DecorationEagleNest::UpdateBounds()
{
    SetBoundsFromImage(*this, idle.Get());
}

void DecorationEagleNest::Update(float dt)
{
    if (Advance(current.Get(), dt))
        ChooseAction();
}

// The draw order matters: the nest comes first, then snow when the placement asks for it, then the
// bird on top.
void DecorationEagleNest::Draw(RenderQueue& queue)
{
    const FloatPoint at = RecordPosition();
    DrawAt(queue, nest.Get(), at);
    if (placementRecord != nullptr && placementRecord->snow)
        DrawAt(queue, snow.Get(), at);
    DrawAt(queue, current.Get(), at);
}

// ---------------------------------------------------------------------------------------------
// Pelican and panda

int32_t FacingAnimal::FacingOfTag(const GameObjectEditor* placement)
{
    // Returns facing 0 when there is no placement.
    if (placement == nullptr)
        return 0;
    // An empty tag's first character is its terminating 0.
    const int32_t f = int32_t(static_cast<unsigned char>(placement->tag.CStr()[0])) - '0';
    return f < 0 ? 0 : (f > 4 ? 4 : f);
}

void FacingAnimal::Load(ObjectEditor* editorRecord, GameObjectEditor* placement, const char* folder,
                        const char* standName, const char* actionName)
{
    // Facings are indexed by the tag value, 0 to 4.
    static const char* const kFacings[] = {"s", "sw", "w", "n", "nw"};
    this->editorRecord = editorRecord;
    placementRecord = placement;
    // The placement is pointed at this kind as its prototype.
    if (placement != nullptr)
        placement->prototype = editorRecord;
    facing = FacingOfTag(placement);
    // For a panda facing 2 the stand image is the Panda folder's idle\w.
    const std::string base = std::string("data\\images\\objects\\Decorations\\") + folder + "\\";
    stand = ImageOrBlank((base + standName + "\\" + kFacings[facing]).c_str());
    action = ImageOrBlank((base + actionName + "\\" + kFacings[facing]).c_str());
    Desynchronise(stand.Get());
    RandomPhase(stand.Get());
    Desynchronise(action.Get());
    action->playMode = 3;
    current = stand;
}

void FacingAnimal::UpdateBounds()
{
    SetBoundsFromImage(*this, stand.Get());
}

void FacingAnimal::Update(float dt)
{
    if (!Advance(current.Get(), dt))
        return;
    // A stand cycle either counts the countdown down by 1 or, once it is at 0, resets it to 10 and
    // rolls. So after a roll the animal stands through 11 cycles before the next one.
    if (current.Slot() == stand.Slot())
    {
        float& countdown = Countdown();
        if (countdown > 0.0f)
        {
            countdown -= 1.0f;
        }
        else
        {
            countdown = 10.0f;
            // An inclusive roll of 0 to 10 starts the action on 6 to 10, 5 times in 11.
            if (RandomInt(0, 10) > 5)
            {
                current = action;
                // The sound plays at the animal's x, and only when a sound of that name is found.
                if (ResourceTableRef<SoundResource> sound = GetSound(PoolString(SoundName())))
                    sound->PlayAt(x, false);
            }
        }
    }
    else
    {
        // The action lasts one cycle, then the animal stands again.
        current = stand;
    }
    Rewind(current.Get());
}

DecorationPanda::DecorationPanda(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void DecorationPanda::Init(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Load(editorRecord, placement, "Panda", "idle", "eat");
}

DecorationPelican::DecorationPelican(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void DecorationPelican::Init(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Load(editorRecord, placement, "Pelican", "stand", "drink");
}

// ---------------------------------------------------------------------------------------------
// Hedgehog, stoat, rabbit, frog and butterfly

namespace
{
using K = WalkKind;
// Rest keeps the facing of the image shown before (mirror -1), East draws unmirrored (0) and West
// mirrored (1). ChooseAction reads these values.
constexpr WalkChoice Rest(int8_t image)
{
    return {image, -1};
}
constexpr WalkChoice East(int8_t image)
{
    return {image, 0};
}
constexpr WalkChoice West(int8_t image)
{
    return {image, 1};
}

// Images: idle, e, ne, se.
constexpr WalkerRules kHedgehog{
    4,     {K::Still, K::East, K::NorthEast, K::SouthEast},
    9,     {Rest(0), Rest(0), Rest(0), East(2), East(1), East(3), West(2), West(1), West(3)},
    10.0f, false,
    false};
constexpr WalkerRules kStoat{
    4,
    {K::Still, K::East, K::NorthEast, K::SouthEast},
    11,
    {Rest(0), Rest(0), Rest(0), Rest(0), Rest(0), East(2), East(1), East(3), West(2), West(1), West(3)},
    50.0f,
    false,
    false};
// Images: idle, eat, e, ne, se.
constexpr WalkerRules kRabbit{5,
                              {K::Still, K::Still, K::East, K::NorthEast, K::SouthEast},
                              15,
                              {Rest(0), Rest(0), Rest(0), Rest(0), Rest(0), Rest(0), Rest(0), Rest(0),
                               Rest(1), East(3), East(2), East(4), West(3), West(2), West(4)},
                              40.0f,
                              false,
                              true};
// Images: idle, eat, n, ne, e, se, s.
constexpr WalkerRules kFrog{7,
                            {K::Still, K::Still, K::North, K::NorthEast, K::East, K::SouthEast, K::South},
                            16,
                            {Rest(0), Rest(0), Rest(0), Rest(0), Rest(0), Rest(0), Rest(0), Rest(1), East(2),
                             East(3), East(4), East(5), East(6), West(5), West(4), West(3)},
                            40.0f,
                            false,
                            true};
// Images: ne, se.
constexpr WalkerRules kButterfly{
    2, {K::NorthEast, K::SouthEast}, 4, {East(0), East(1), West(0), West(1)}, 20.0f, true, false};
} // namespace

Animation* WanderingAnimal::Image(int32_t i) const
{
    // Indexes outside the seven image slots give null.
    return i >= 0 && i < 7 ? images[i].Get() : nullptr;
}

int32_t WanderingAnimal::IndexOf(WalkKind kind) const
{
    // Returns the first image whose walk kind matches, or -1 when there is none or no rules are
    // loaded.
    for (int32_t i = 0; rules != nullptr && i < rules->imageCount; ++i)
        if (rules->kinds[i] == kind)
            return i;
    return -1;
}

void WanderingAnimal::Load(const WalkerRules& walker, const char* const* names)
{
    // The rules are kept by pointer, so they must outlive the animal, as the file's constant
    // tables do.
    rules = &walker;
    for (int32_t i = 0; i < walker.imageCount; ++i)
        images[i] = ImageOrBlank(names[i]);
}

void WanderingAnimal::Start(const ObjectEditor* kind)
{
    // Start must follow Load, because ChooseAction reads the rules and images.
    ChooseAction();
    if (kind == nullptr)
        return;
    // The placement record comes later, from the screen that makes the animal.
    SetTouchRectangle(*this, *kind);
    // The walk offset starts at the touch rectangle's centre, measured from the placement
    // position.
    walk = {kind->touchX + kind->touchWidth / 2.0f, kind->touchY + kind->touchHeight / 2.0f};
}

void WanderingAnimal::ChooseAction()
{
    if (rules == nullptr)
        return;
    // Walkers clear their timer on every choice. The timer then drops each step, so by the next
    // cycle end it is below 0.
    if (!rules->flies)
        timer = 0.0f;
    // The roll is taken modulo the number of choices, so each listed entry is equally likely.
    const WalkChoice choice = rules->choices[ChoiceStep() % uint32_t(rules->choiceCount)];
    // The facing is read from the image shown before the switch, and is 0 when none was shown yet.
    const uint8_t facing = current.Slot() > 0 ? current->mirrorX : 0;
    current = images[choice.image];
    if (choice.mirror < 0)
    {
        current->mirrorX = facing;
        return;
    }
    current->mirrorX = uint8_t(choice.mirror);
    const float u = UniformStep();
    // Fliers keep their heading for 3 to 6 seconds; the timer is set only when the choice moves
    // them.
    if (rules->flies)
        timer = 3.0f * u + 3.0f;
}

void WanderingAnimal::UpdateBounds()
{
    SetBoundsFromTouch(*this);
}

void WanderingAnimal::Update(float dt)
{
    // An animal whose variant loaded no rules stays still.
    if (rules == nullptr)
        return;
    const bool cycleEnd = Advance(current.Get(), dt);
    timer -= dt;
    if (cycleEnd)
    {
        bool choose;
        // At a cycle end, fliers rechoose only once their timer has run out. Walkers rechoose when
        // the rule says always, when the timer is below 0, or when they are showing anything but
        // image 0.
        if (rules->flies)
            choose = timer <= 0.0f;
        else
            choose = rules->alwaysChooses || timer < 0.0f || current.Slot() != images[0].Slot();
        if (choose)
        {
            ChooseAction();
            Rewind(current.Get());
            // The step that rechooses does not move the animal.
            return;
        }
    }
    Move(dt);
}

void WanderingAnimal::Move(float dt)
{
    Animation* now = current.Get();
    if (now == nullptr)
        return;
    int32_t index = -1;
    // The last slot holding the current image wins, and an image not among the rule's slots stops
    // movement.
    for (int32_t i = 0; i < rules->imageCount; ++i)
        if (images[i].Slot() == current.Slot())
            index = i;
    if (index < 0)
        return;
    const float s = rules->speed * dt;
    // A diagonal step is the straight step divided by 1.4, close to √2, so both cover about the
    // same distance. At speed 40 and dt 0.05, s is 2 and d is about 1.43.
    const float d = s / 1.4f;
    auto horizontal = [&](float h)
    {
        // A mirrored animal moves toward smaller x and flips back at 0. An unmirrored one moves
        // the other way and flips past the width. The flip is stored on the animation, so the next
        // step reads it.
        if (now->mirrorX)
        {
            walk.x -= h;
            if (walk.x < 0.0f)
                now->mirrorX = 0;
        }
        else
        {
            walk.x += h;
            if (walk.x > width)
                now->mirrorX = 1;
        }
    };
    auto turnTo = [&](WalkKind kind)
    {
        const int32_t other = IndexOf(kind);
        if (other >= 0)
            current = images[other];
    };
    switch (rules->kinds[index])
    {
    case WalkKind::Still:
        break;
    case WalkKind::NorthEast:
        horizontal(d);
        walk.y -= d;
        // Passing the top switches to the south-east image and passing the bottom switches back.
        // Such a turn is skipped when the rules have no image of that kind.
        if (walk.y < 0.0f)
            turnTo(WalkKind::SouthEast);
        break;
    case WalkKind::SouthEast:
        horizontal(d);
        walk.y += d;
        if (walk.y > height)
            turnTo(WalkKind::NorthEast);
        break;
    case WalkKind::East:
        horizontal(s);
        break;
    case WalkKind::North:
        walk.y -= s;
        if (walk.y < 0.0f)
            turnTo(WalkKind::South);
        break;
    case WalkKind::South:
        walk.y += s;
        if (walk.y > height)
            turnTo(WalkKind::North);
        break;
    }
}

void WanderingAnimal::Draw(RenderQueue& queue)
{
    const FloatPoint at = RecordPosition();
    DrawAt(queue, current.Get(), {at.x + walk.x, at.y + walk.y});
}

DecorationHedgehog::DecorationHedgehog(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationHedgehog::Init(ObjectEditor* editorRecord)
{
    static const char* const kNames[] = {"data\\images\\objects\\Decorations\\Hedgehogs\\Hedgehog1\\idle",
                                         "data\\images\\objects\\Decorations\\Hedgehogs\\Hedgehog1\\move_e",
                                         "data\\images\\objects\\Decorations\\Hedgehogs\\Hedgehog1\\move_ne",
                                         "data\\images\\objects\\Decorations\\Hedgehogs\\Hedgehog1\\move_se"};
    // Only variant 0 loads; any other leaves the rules unset and the hedgehog inert.
    if (VariantOf(editorRecord) != 0)
        return;
    Load(kHedgehog, kNames);
    Desynchronise(images[0].Get());
    RandomPhase(images[0].Get());
    Start(editorRecord);
}

DecorationStoat::DecorationStoat(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationStoat::Init(ObjectEditor* editorRecord)
{
    static const char* const kNames[] = {"data\\images\\objects\\Decorations\\Stoats\\Stoat1\\idle",
                                         "data\\images\\objects\\Decorations\\Stoats\\Stoat1\\move_e",
                                         "data\\images\\objects\\Decorations\\Stoats\\Stoat1\\move_ne",
                                         "data\\images\\objects\\Decorations\\Stoats\\Stoat1\\move_se"};
    if (VariantOf(editorRecord) != 0)
        return;
    Load(kStoat, kNames);
    Desynchronise(images[0].Get());
    RandomPhase(images[0].Get());
    Start(editorRecord);
}

DecorationRabbit::DecorationRabbit(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationRabbit::Init(ObjectEditor* editorRecord)
{
    static const char* const kNames[2][5] = {
        {"data\\images\\objects\\Decorations\\Rabbits\\Rabbit1\\idle",
         "data\\images\\objects\\Decorations\\Rabbits\\Rabbit1\\eat",
         "data\\images\\objects\\Decorations\\Rabbits\\Rabbit1\\move_e",
         "data\\images\\objects\\Decorations\\Rabbits\\Rabbit1\\move_ne",
         "data\\images\\objects\\Decorations\\Rabbits\\Rabbit1\\move_se"},
        {"data\\images\\objects\\Decorations\\Rabbits\\Rabbit2\\idle",
         "data\\images\\objects\\Decorations\\Rabbits\\Rabbit2\\eat",
         "data\\images\\objects\\Decorations\\Rabbits\\Rabbit2\\move_e",
         "data\\images\\objects\\Decorations\\Rabbits\\Rabbit2\\move_ne",
         "data\\images\\objects\\Decorations\\Rabbits\\Rabbit2\\move_se"}};
    const int32_t variant = VariantOf(editorRecord);
    // Only variants 0 and 1 load. Idle and eat are desynchronised, but neither gets a random
    // start.
    if (variant != 0 && variant != 1)
        return;
    Load(kRabbit, kNames[variant]);
    Desynchronise(images[0].Get());
    Desynchronise(images[1].Get());
    Start(editorRecord);
}

DecorationFrog::DecorationFrog(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationFrog::Init(ObjectEditor* editorRecord)
{
    static const char* const kNames[] = {"Data\\Images\\objects\\decorations\\frog\\idle",
                                         "Data\\Images\\objects\\decorations\\frog\\eat",
                                         "data\\images\\objects\\decorations\\frog\\move_n",
                                         "data\\images\\objects\\decorations\\frog\\move_ne",
                                         "data\\images\\objects\\decorations\\frog\\move_e",
                                         "data\\images\\objects\\decorations\\frog\\move_se",
                                         "data\\images\\objects\\decorations\\frog\\move_s"};
    // The frog has one look whatever its variant.
    Load(kFrog, kNames);
    for (int32_t i = 0; i < 2; ++i)
        images[i]->frameTime = RandomFloat(1.25f * images[i]->frameTime, images[i]->frameTime);
    Start(editorRecord);
}

DecorationButterfly::DecorationButterfly(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationButterfly::Init(ObjectEditor* editorRecord)
{
    static const char* const kNames[3][2] = {
        {"data\\images\\objects\\Decorations\\Butterflies\\Butterfly1\\ne",
         "data\\images\\objects\\Decorations\\Butterflies\\Butterfly1\\se"},
        {"data\\images\\objects\\Decorations\\Butterflies\\Butterfly2\\ne",
         "data\\images\\objects\\Decorations\\Butterflies\\Butterfly2\\se"},
        {"data\\images\\objects\\Decorations\\Butterflies\\Butterfly3\\ne",
         "data\\images\\objects\\Decorations\\Butterflies\\Butterfly3\\se"}};
    const int32_t variant = VariantOf(editorRecord);
    if (variant < 0 || variant > 2)
        return;
    Load(kButterfly, kNames[variant]);
    // Frame times become 0.375 to 0.5 of the original, so wings beat about twice as fast. A frame
    // time of 0.1 becomes 0.0375 to 0.05.
    for (int32_t i = 0; i < 2; ++i)
        images[i]->frameTime = RandomFloat(0.75f * images[i]->frameTime, images[i]->frameTime) * 0.5f;
    Start(editorRecord);
}

// ---------------------------------------------------------------------------------------------
// Lizard and beaver

namespace
{
// x and y signs of the eight directions n, ne, e, se, s, sw, w, nw.
constexpr int8_t kDirectionSigns[8][2] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                          {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
} // namespace

Handle<OrientedAnimation> OrientedWalker::LoadSet(const char* folder)
{
    Handle<OrientedAnimation> set = CreateOrientedAnimation();
    const std::string base = std::string(folder) + "\\";
    // ne, e and se are nw, w and sw facing the other way.
    static const char* const kImages[8] = {"n", "nw", "w", "sw", "s", "sw", "w", "nw"};
    for (int32_t d = 0; d < 8; ++d)
        set->directions.At(d) = ImageOrBlank((base + kImages[d]).c_str(), d >= 1 && d <= 3 ? 1 : 0);
    // A random clock and a frame time of 0.75 to 1.25 times the north image's keep walkers of the
    // same kind out of step.
    set->clock = RandomFloat(0.0f, 1.0f);
    set->SetFrameTime(RandomFloat(0.75f, 1.25f) * set->Direction(0)->frameTime);
    return set;
}

void OrientedWalker::Start(const ObjectEditor& kind, const OrientedAnimation& set)
{
    SetTouchRectangle(*this, kind);
    hittable = true;
    const AnimationResource* north = set.Direction(0)->resource.Get();
    const float w0 = north != nullptr && north->FrameCount() > 0 ? north->box.width : 0.0f;
    const float h0 = north != nullptr && north->FrameCount() > 0 ? north->box.height : 0.0f;
    // The walk offset puts the centre of the north image's box on the touch rectangle's centre.
    // With no frames the box counts as 0 by 0.
    walk = {kind.touchX + kind.touchWidth / 2.0f - w0 / 2.0f,
            kind.touchY + kind.touchHeight / 2.0f - h0 / 2.0f};
}

int32_t OrientedWalker::Direction() const
{
    // Without a set the direction reads as 0, north.
    return currentSet.Slot() > 0 ? currentSet->direction : 0;
}

void OrientedWalker::Walk(float dt)
{
    const float s = 20.0f * dt;
    const float d = s / 1.4f;
    const int32_t direction = Direction();
    const int32_t sx = kDirectionSigns[direction][0];
    const int32_t sy = kDirectionSigns[direction][1];
    const float step = sx != 0 && sy != 0 ? d : s;
    // A step is taken only while the walk offset is still inside 0..width and 0..height along
    // every axis it moves on.
    const bool inside = (sx == 0 || (sx > 0 ? walk.x < width : walk.x > 0.0f)) &&
                        (sy == 0 || (sy > 0 ? walk.y < height : walk.y > 0.0f));
    if (inside)
    {
        walk.x += float(sx) * step;
        walk.y += float(sy) * step;
        return;
    }
    // Otherwise the offset steps back and the direction reverses by adding 4 modulo 8. Heading se
    // (3) at the right edge steps back and turns nw (7).
    walk.x -= float(sx) * step;
    walk.y -= float(sy) * step;
    currentSet->direction = (direction + 4) % 8;
}

void OrientedWalker::UpdateBounds()
{
    SetBoundsFromTouch(*this);
}

void OrientedWalker::Draw(RenderQueue& queue)
{
    // Nothing is drawn without a set.
    if (currentSet.Slot() <= 0)
        return;
    const FloatPoint at = RecordPosition();
    currentSet->Draw(queue, {at.x + walk.x, at.y + walk.y});
}

DecorationLizzard::DecorationLizzard(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationLizzard::Init(ObjectEditor* editorRecord)
{
    walkSet = LoadSet("Data\\Images\\objects\\decorations\\lizzard\\walk");
    currentSet = walkSet;
    ChooseAction();
    // The timer set by ChooseAction is replaced, so the first turn comes no earlier than 3
    // seconds.
    timer = 3.0f;
    // Without an editor record the lizard never gets bounds or a starting offset.
    if (editorRecord != nullptr)
        Start(*editorRecord, *walkSet.Get());
}

void DecorationLizzard::ChooseAction()
{
    timer = 2.0f;
    // Any of the 8 directions may come up, including the current one.
    currentSet->direction = int32_t(ChoiceStep() % 8u);
}

void DecorationLizzard::Update(float dt)
{
    timer -= dt;
    OrientedAnimation& set = *currentSet.Get();
    set.Update(dt, set.direction);
    // At a cycle end the lizard may turn, once its timer has run out and only on one roll in four.
    // The set is rewound in either case, and that step does not move it.
    if (set.Direction(set.direction)->HasLooped())
    {
        if (timer < 0.0f && RandomInt(0, 3) == 0)
            ChooseAction();
        currentSet->Reset();
        return;
    }
    Walk(dt);
}

void DecorationLizzard::OnMouseEnter()
{
    hovered = true;
}

void DecorationLizzard::OnMouseLeave()
{
    hovered = false;
}

DecorationBeaver::DecorationBeaver(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationBeaver::Init(ObjectEditor* editorRecord)
{
    eat = LoadSet("Data\\Images\\objects\\decorations\\beaver\\eat");
    sit = LoadSet("Data\\Images\\objects\\decorations\\beaver\\seat");
    run = LoadSet("Data\\Images\\objects\\decorations\\beaver\\run");
    currentSet = run;
    ChooseAction();
    timer = 3.0f;
    if (editorRecord != nullptr)
        Start(*editorRecord, *run.Get());
}

void DecorationBeaver::ChooseAction()
{
    timer = 2.0f;
    // Rolls 1, 2 and 3 run, eat or sit. After eating or sitting the beaver always runs next.
    int32_t k = int32_t(ChoiceStep() % 3u) + 1;
    if (currentSet.Slot() == eat.Slot() || currentSet.Slot() == sit.Slot())
        k = 1;
    if (k == 1)
    {
        currentSet = run;
    }
    else
    {
        currentSet = k == 2 ? eat : sit;
        // Eating and sitting set a 4 second timer, twice the 2 seconds of a run.
        timer *= 2.0f;
    }
    OrientedAnimation& set = *currentSet.Get();
    set.direction = int32_t(ChoiceStep() % 8u);
    set.Direction(set.direction)->playMode = k == 1 ? 0 : 3;
}

void DecorationBeaver::Update(float dt)
{
    timer -= dt;
    OrientedAnimation& set = *currentSet.Get();
    set.Update(dt, set.direction);
    const bool running = currentSet.Slot() == run.Slot();
    if (set.Direction(set.direction)->HasLooped())
    {
        // A run goes on while its time lasts, then on an even roll; eating and sitting always end.
        if (!running || (timer < 0.0f && (ChoiceStep() & 1u) != 0))
            ChooseAction();
        currentSet->Reset();
        return;
    }
    // Only a run moves the beaver. Eating and sitting stay in place and end after one cycle.
    if (running)
        Walk(dt);
}
} // namespace Game

// Each factory passes the editor record to the constructor; an unknown variant yields an animal
// with no images.
Handle<Game::DecorationElk> CreateDecorationElk(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationElk>(editorRecord);
}

Handle<Game::DecorationGoose> CreateDecorationGoose(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationGoose>(editorRecord);
}

Handle<Game::DecorationHedgehog> CreateDecorationHedgehog(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationHedgehog>(editorRecord);
}

Handle<Game::DecorationStoat> CreateDecorationStoat(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationStoat>(editorRecord);
}

Handle<Game::DecorationJumpingStoat> CreateDecorationJumpingStoat(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationJumpingStoat>(editorRecord);
}

Handle<Game::DecorationButterfly> CreateDecorationButterfly(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationButterfly>(editorRecord);
}

Handle<Game::DecorationRabbit> CreateDecorationRabbit(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationRabbit>(editorRecord);
}

Handle<Game::DecorationFrog> CreateDecorationFrog(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationFrog>(editorRecord);
}

Handle<Game::DecorationEagleNest> CreateDecorationEagleNest(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationEagleNest>(editorRecord);
}

Handle<Game::DecorationLizzard> CreateDecorationLizzard(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationLizzard>(editorRecord);
}

Handle<Game::DecorationBeaver> CreateDecorationBeaver(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationBeaver>(editorRecord);
}

Handle<Game::DecorationPanda> CreateDecorationPanda(Game::ObjectEditor* editorRecord,
                                                    Game::GameObjectEditor* placement)
{
    // The panda and pelican also take their placement, which Load stores and points at the kind as
    // its prototype.
    return CreateObject<Game::DecorationPanda>(editorRecord, placement);
}

Handle<Game::DecorationPelican> CreateDecorationPelican(Game::ObjectEditor* editorRecord,
                                                        Game::GameObjectEditor* placement)
{
    return CreateObject<Game::DecorationPelican>(editorRecord, placement);
}
