#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class GameObjectEditor;
class ObjectEditor;
class OrientedAnimation;

// Position and size from the kind's touch rectangle, placed at the placement record (at the origin
// without one); nothing without a kind.
void SetBoundsFromTouch(GameObject& object);
void SetTouchRectangle(GameObject& object, const ObjectEditor& kind);

// Base of the decorative animals: the rules they all share. Every decision draws from the game's
// one generator, so the order of the draws is part of each animal's behaviour.
class DecorationAnimal : public GameObject
{
public:
    DecorationAnimal() = default;

    // Picks the next animation; the standing animals other than the eagle's nest never choose.
    virtual void ChooseAction();
    // The current animation at the placement record, where the animal does not say otherwise.
    void Draw(RenderQueue& queue) override;

    // One step of the generator: the choice value s ^ (s >> 15).
    static uint32_t ChoiceStep();
    // One step of the generator: the uniform value (s >> 16) / 65535.
    static float UniformStep();
    // The frame time somewhere in its last quarter below itself.
    static void Desynchronise(Animation* animation);
    // Up to 4 s into the animation.
    static void RandomPhase(Animation* animation);
    // Moves the animation on; whether it has just finished a cycle.
    static bool Advance(Animation* animation, float dt);
    static void Rewind(Animation* animation);

    // The placement record's position; the origin before the animal has one.
    FloatPoint RecordPosition() const;
    // Draws the animation at the point with its own offset and mirror flags, in white.
    static void DrawAt(RenderQueue& queue, Animation* animation, FloatPoint at);

    Handle<Animation> current;
    float timer = 0.0f;
};

// The elk and the geese: idle most of the time, now and then one of two actions.
class StandingAnimal : public DecorationAnimal
{
public:
    // Bounds from the idle image's frame.
    void UpdateBounds() override;
    void Update(float dt) override;

protected:
    // Loads the three images; none when the names are missing.
    void Load(const char* const* names);

    Handle<Animation> idle;
    // The action that r mod 6 of 3 or 4 plays, and the one 5 plays.
    Handle<Animation> frequentAction;
    Handle<Animation> rareAction;
};

class DecorationElk : public StandingAnimal
{
public:
    explicit DecorationElk(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);
};

class DecorationGoose : public StandingAnimal
{
public:
    explicit DecorationGoose(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);
};

// A jumping stoat: idle until its timer runs out, then rolls every step until it looks or jumps.
class DecorationJumpingStoat : public DecorationAnimal
{
public:
    explicit DecorationJumpingStoat(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);
    // Bounds from the jump image's frame.
    void UpdateBounds() override;
    void Update(float dt) override;

    Handle<Animation> idle;
    Handle<Animation> jump;
    Handle<Animation> look;
};

class DecorationEagleNest : public DecorationAnimal
{
public:
    explicit DecorationEagleNest(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);
    // Happy in one choice of 13, each choice some way into the new animation.
    void ChooseAction() override;
    void UpdateBounds() override;
    void Update(float dt) override;
    // The nest, its snow when the placement asks for it, then the bird.
    void Draw(RenderQueue& queue) override;

    Handle<Animation> idle;
    Handle<Animation> happy;
    Handle<Animation> nest;
    Handle<Animation> snow;
};

// The pelican and the panda: facing from the placement's tag, and an action that every animal of
// the class rolls for only once in eleven finished stand cycles.
class FacingAnimal : public DecorationAnimal
{
public:
    // Bounds from the stand image's frame.
    void UpdateBounds() override;
    void Update(float dt) override;

    // The first character of the tag less '0', within 0..4; 0 for an empty tag.
    static int32_t FacingOfTag(const GameObjectEditor* placement);

    Handle<Animation> stand;
    Handle<Animation> action;
    int32_t facing = 0;

protected:
    void Load(ObjectEditor* editorRecord, GameObjectEditor* placement, const char* folder,
              const char* standName, const char* actionName);
    // The class's shared count of stand cycles still to pass without a roll.
    virtual float& Countdown() = 0;
    virtual const char* SoundName() const = 0;
};

class DecorationPanda : public FacingAnimal
{
public:
    DecorationPanda(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // Shared by every panda of the run; the game never resets it.
    static inline float eatCountdown = 0.0f;

protected:
    float& Countdown() override { return eatCountdown; }
    const char* SoundName() const override { return "panda"; }
};

class DecorationPelican : public FacingAnimal
{
public:
    DecorationPelican(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // Shared by every pelican of the run; the game never resets it.
    static inline float drinkCountdown = 0.0f;

protected:
    float& Countdown() override { return drinkCountdown; }
    const char* SoundName() const override { return "pelican"; }
};

// How a wandering animal's image moves it.
enum class WalkKind : uint8_t
{
    Still,
    North,
    NorthEast,
    East,
    SouthEast,
    South
};

// One outcome of a choice: the image (index into the animal's images) and its facing: -1 keeps
// the facing of the image shown before, 0 faces east, 1 west. A kept facing is a rest.
struct WalkChoice
{
    int8_t image;
    int8_t mirror;
};

// What tells one wandering animal from another.
struct WalkerRules
{
    int32_t imageCount;
    WalkKind kinds[7];
    int32_t choiceCount;
    WalkChoice choices[16];
    float speed;
    // The butterfly flies on a timer and keeps its timer through a choice.
    bool flies;
    // Whether the animal chooses at every cycle end, or only after its time or an action.
    bool alwaysChooses;
};

// Hedgehog, stoat, rabbit, frog and butterfly: walking in a few fixed directions inside the kind's
// touch rectangle, turning at its edges.
class WanderingAnimal : public DecorationAnimal
{
public:
    void ChooseAction() override;
    // The touch rectangle.
    void UpdateBounds() override;
    void Update(float dt) override;
    // The current image at the placement record plus the walk offset.
    void Draw(RenderQueue& queue) override;

    Animation* Image(int32_t i) const;

    Handle<Animation> images[7];
    FloatPoint walk;

protected:
    // Loads the images, then the common part of every wanderer's construction.
    void Load(const WalkerRules& rules, const char* const* names);
    // Takes the touch rectangle and puts the walk offset at its centre.
    void Start(const ObjectEditor* kind);
    void Move(float dt);
    int32_t IndexOf(WalkKind kind) const;

    const WalkerRules* rules = nullptr;
};

class DecorationHedgehog : public WanderingAnimal
{
public:
    explicit DecorationHedgehog(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);
};

class DecorationStoat : public WanderingAnimal
{
public:
    explicit DecorationStoat(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);
};

class DecorationButterfly : public WanderingAnimal
{
public:
    explicit DecorationButterfly(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);
};

class DecorationRabbit : public WanderingAnimal
{
public:
    explicit DecorationRabbit(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);
};

class DecorationFrog : public WanderingAnimal
{
public:
    explicit DecorationFrog(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);
};

// The lizard and the beaver: eight directions of oriented animations, turning back at the edges of
// the touch rectangle. They take pointer input.
class OrientedWalker : public DecorationAnimal
{
public:
    // The touch rectangle.
    void UpdateBounds() override;
    // The current direction at the placement record plus the walk offset.
    void Draw(RenderQueue& queue) override;

    // One step in the direction, stepping back and turning round at an edge.
    void Walk(float dt);
    // The direction of the current oriented animation.
    int32_t Direction() const;

    Handle<OrientedAnimation> currentSet;
    FloatPoint walk;

protected:
    // An oriented animation of the folder's five images and three mirrored ones, its clock and
    // frame time set apart from the others.
    static Handle<OrientedAnimation> LoadSet(const char* folder);
    // Touch rectangle, pointer input and the walk offset, centred by the n image of the set.
    void Start(const ObjectEditor& kind, const OrientedAnimation& set);
};

class DecorationLizzard : public OrientedWalker
{
public:
    explicit DecorationLizzard(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);
    void ChooseAction() override;
    void Update(float dt) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;

    Handle<OrientedAnimation> walkSet;
};

class DecorationBeaver : public OrientedWalker
{
public:
    explicit DecorationBeaver(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);
    void ChooseAction() override;
    void Update(float dt) override;

    Handle<OrientedAnimation> eat;
    Handle<OrientedAnimation> run;
    Handle<OrientedAnimation> sit;
};
} // namespace Game

Handle<Game::DecorationElk> CreateDecorationElk(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationGoose> CreateDecorationGoose(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationHedgehog> CreateDecorationHedgehog(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationStoat> CreateDecorationStoat(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationJumpingStoat> CreateDecorationJumpingStoat(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationButterfly> CreateDecorationButterfly(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationRabbit> CreateDecorationRabbit(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationFrog> CreateDecorationFrog(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationEagleNest> CreateDecorationEagleNest(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationLizzard> CreateDecorationLizzard(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationBeaver> CreateDecorationBeaver(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationPanda> CreateDecorationPanda(Game::ObjectEditor* editorRecord,
                                                    Game::GameObjectEditor* placement);
Handle<Game::DecorationPelican> CreateDecorationPelican(Game::ObjectEditor* editorRecord,
                                                        Game::GameObjectEditor* placement);
