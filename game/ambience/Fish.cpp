/*
 * Runs one fish jump. Init picks one of two fish pictures by kind, puts the fish at a random point
 * inside the zone's rectangle and adds it to the level screen. Update advances the jump, plays a
 * splash as it passes from frame 1 to frame 2, and drops the animation once it has looped. The
 * next update then takes the fish off the screen. Draw shows the animation untinted while it
 * exists.
 */
#include "game/ambience/Fish.h"

#include "core/Random.h"
#include "game/ambience/DecorationAnimals.h"
#include "game/app/Game.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/Animation.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"

namespace Game
{
Fish::Fish(Handle<> zone, int32_t kind)
{
    Init(zone, kind);
}

void Fish::Init(Handle<> zone, int32_t kind)
{
    // The kind indexes this table. Any other kind leaves no animation.
    static const char* const kImages[] = {"data\\images\\objects\\Decorations\\Fishes\\fish3",
                                          "data\\images\\objects\\Decorations\\Fishes\\fish4"};
    // A fish without a picture would never finish its jump: it leaves at its first update.
    if (kind == 0 || kind == 1)
        if (ResourceTableRef<AnimationResource> found = GetAnimation(PoolString(kImages[kind]).ToLower()))
        {
            animation = CreateAnimationFromResource(found.Get());
            DecorationAnimal::Desynchronise(animation.Get());
        }
    // A zone that is not a GameObject leaves the fish at its default position.
    if (const auto* area = dynamic_cast<const GameObject*>(zone.Get()))
    {
        // For example, a zone at x 100 with width 50 gives an x between 100 and 150.
        x = RandomFloat(area->x, area->x + area->width);
        y = RandomFloat(area->y, area->y + area->height);
    }
    if (GameScreen* screen = LevelScreen())
        screen->AddObject(Handle<GameObject>::FromIndex(ownHandle));
}

void Fish::Update(float dt)
{
    if (animation.Slot() <= 0)
    {
        if (GameScreen* screen = LevelScreen())
        {
            // Held until the step ends: the screen's reference may be the last one.
            const Handle<> self = Handle<>::FromIndex(ownHandle);
            const int32_t index = screen->objects.IndexOf(self);
            if (index >= 0)
                screen->RemoveObjectAt(index);
        }
        return;
    }
    Animation& jump = *animation.Get();
    jump.Advance(dt);
    // Only a step that moves from frame 1 straight to frame 2 splashes. A step that jumps past
    // frame 2 plays no sound.
    if (jump.previousFrame == 1 && jump.frame == 2)
        if (ResourceTableRef<SoundResource> sound = GetSound(PoolString("fish_angled")))
            sound->PlayAt(x, false);
    // Dropping the handle ends the jump, and the top of the next update removes the fish.
    if (jump.HasLooped())
        animation = Handle<Animation>();
}

void Fish::Draw(RenderQueue& queue)
{
    if (animation.Slot() > 0 && animation->resource)
        animation->Draw(queue, {x, y}, Color{{255, 255, 255, 255}});
}
} // namespace Game

Handle<Game::Fish> CreateFish(const Handle<>& zone, int32_t kind)
{
    return CreateObject<Game::Fish>(zone, kind);
}
