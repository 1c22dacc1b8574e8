#pragma once
// Where a level's particle effects play against the object they belong to, read from the drawing
// the recording device keeps: the particles of an effect are what its drawer draws with the effect
// shown and not with it faded, and they must lie over the picture of their object, drawn after it.

#include "core/MemoryManager.h"
#include "game/ambience/WeatherEffects.h"
#include "game/obstacles/SuperRoadSnow.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/SplineEffect.h"
#include "testkit/DrawnPicture.h"
#include "testkit/PressesWhereDrawn.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testkit
{
// Every object of the kind alive in the game, on a screen's list or held by its owner alone.
template <typename T> std::vector<T*> Live()
{
    std::vector<T*> found;
    for (int32_t slot = 1; slot < MemoryManager::kSlotCount; ++slot)
    {
        const BlockEntry& entry = MemoryManager::Entry(slot);
        if (entry.data != nullptr && (entry.flags & kBlockConstructed) != 0)
            if (auto* object = dynamic_cast<T*>(static_cast<__BaseClass__*>(entry.data)))
                found.push_back(object);
    }
    return found;
}

// While it stands, every live effect but those given is drawn fully faded.
class EffectsShown
{
public:
    explicit EffectsShown(const std::set<const Game::ParticlesObject*>& shown = {})
        : EffectsShown(shown, Live<Game::ParticlesObject>())
    {
    }
    // The live effects given, found once for many pictures: the search goes over every slot.
    EffectsShown(const std::set<const Game::ParticlesObject*>& shown,
                 const std::vector<Game::ParticlesObject*>& live)
    {
        for (Game::ParticlesObject* effect : live)
            if (shown.count(effect) == 0)
            {
                faded.emplace_back(effect, effect->alphaFactor);
                effect->alphaFactor = 0.0f;
            }
    }
    ~EffectsShown()
    {
        for (const auto& [effect, factor] : faded)
            effect->alphaFactor = factor;
    }
    EffectsShown(const EffectsShown&) = delete;
    EffectsShown& operator=(const EffectsShown&) = delete;

private:
    std::vector<std::pair<Game::ParticlesObject*, float>> faded;
};

inline bool SameTriangle(const DrawnPicture::Triangle& a, const DrawnPicture::Triangle& b)
{
    return a.a.x == b.a.x && a.a.y == b.a.y && a.b.x == b.b.x && a.b.y == b.b.y && a.c.x == b.c.x &&
           a.c.y == b.c.y;
}

// What the screen's object pass draws for the object (every object when null) with only the given
// effects shown, of the live effects given.
inline DrawnPicture PictureWith(Game::GameScreen& screen, const Game::GameObject* object,
                                const std::set<const Game::ParticlesObject*>& shown,
                                const std::vector<Game::ParticlesObject*>& live,
                                host::RecordingDevice& device)
{
    const EffectsShown only(shown, live);
    return PictureOfDraws(DrawsOf(screen, object, device));
}

// The same, of every live effect.
inline DrawnPicture PictureWith(Game::GameScreen& screen, const Game::GameObject* object,
                                const std::set<const Game::ParticlesObject*>& shown,
                                host::RecordingDevice& device)
{
    return PictureWith(screen, object, shown, Live<Game::ParticlesObject>(), device);
}

// The triangles of `with` that `without` does not draw.
inline DrawnPicture Added(const DrawnPicture& with, const DrawnPicture& without)
{
    DrawnPicture added;
    for (size_t i = 0; i < with.triangles.size(); ++i)
        if (std::none_of(without.triangles.begin(), without.triangles.end(),
                         [&](const auto& t) { return SameTriangle(t, with.triangles[i]); }))
        {
            added.triangles.push_back(with.triangles[i]);
            added.boxes.push_back(with.boxes[i]);
        }
    return added;
}

// The particles of the effect as its drawer draws them.
inline DrawnPicture ParticlesOf(Game::GameScreen& screen, Game::GameObject& drawer,
                                const Game::ParticlesObject& effect, host::RecordingDevice& device)
{
    return Added(PictureWith(screen, &drawer, {&effect}, device), PictureWith(screen, &drawer, {}, device));
}

// Something that stands on the level for an effect to play on: not passing by, not an effect, not
// the rain or snow falling over the whole screen, and not laid on the ground unless it is a thing of
// the level itself (a fire place, a puddle, a bridge) rather than a shadow or a footprint.
inline bool StandsThere(Game::GameObject& object)
{
    return dynamic_cast<Game::ParticlesObject*>(&object) == nullptr && !Passing(object) &&
           dynamic_cast<Game::WeatherEffect*>(&object) == nullptr &&
           (object.layer >= 0 || dynamic_cast<Game::MapObject*>(&object) != nullptr);
}

// What shows under an effect: its owner's body, or, for an owner with no picture of its own (or
// none known), the bodies of the objects standing on the screen drawn where the particles are.
inline DrawnPicture PictureUnder(Game::GameScreen& screen, Game::GameObject* owner,
                                 const FloatRect& particles, host::RecordingDevice& device)
{
    if (owner != nullptr)
        if (DrawnPicture own = PictureWith(screen, owner, {}, device); !own.Empty())
            return own;
    DrawnPicture under;
    for (int32_t slot : ObjectsDrawnIn(screen, particles, device))
    {
        Game::GameObject& other = *Handle<Game::GameObject>::FromIndex(slot).Get();
        if (&other == owner || !StandsThere(other))
            continue;
        const DrawnPicture body = PictureWith(screen, &other, {}, device);
        under.triangles.insert(under.triangles.end(), body.triangles.begin(), body.triangles.end());
        under.boxes.insert(under.boxes.end(), body.boxes.begin(), body.boxes.end());
    }
    return under;
}

// Whether the particles are drawn after the picture under them, so over it rather than hidden.
inline bool DrawnOver(Game::GameScreen& screen, const Game::ParticlesObject& effect,
                      const DrawnPicture& particles, const DrawnPicture& under, host::RecordingDevice& device)
{
    const DrawnPicture everything = PictureWith(screen, nullptr, {&effect}, device);
    const auto at = [&](const DrawnPicture::Triangle& t)
    {
        for (size_t i = 0; i < everything.triangles.size(); ++i)
            if (SameTriangle(everything.triangles[i], t))
                return long(i);
        return -1L;
    };
    long lastUnder = -1, firstParticle = long(everything.triangles.size());
    for (const auto& t : under.triangles)
        lastUnder = std::max(lastUnder, at(t));
    for (const auto& t : particles.triangles)
        if (const long i = at(t); i >= 0)
            firstParticle = std::min(firstParticle, i);
    return lastUnder < firstParticle;
}

inline std::string Place(const FloatRect& r)
{
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ") " +
           std::to_string(int(r.width)) + " x " + std::to_string(int(r.height));
}

// What is wrong with where the particles play against the picture under them; empty when they
// play on it. Smoke rises over a roof and sparks fall past a foot: what the particles draw level
// with the picture, between its top and its bottom, must lie mostly over it.
inline std::string OffThePicture(const DrawnPicture& particles, const DrawnPicture& under)
{
    const FloatRect box = under.Bounds();
    if (under.Empty())
        return "its particles about " + Place(particles.Bounds()) + " lie over no picture";
    int level = 0, over = 0;
    particles.ShareWhere(
        [&](FloatPoint p)
        {
            if (p.y >= box.y && p.y <= box.y + box.height)
            {
                ++level;
                over += under.Covers(p) ? 1 : 0;
            }
            return true;
        });
    if (level == 0 || over * 2 < level)
        return "its particles about " + Place(particles.Bounds()) +
               " lie off the picture of what it belongs to " + Place(box) + " (" +
               std::to_string(level == 0 ? 0 : over * 100 / level) + "% over it)";
    return std::string();
}

// Every effect drawn on the screen now, each against the picture under it: one its owner draws
// against that owner's body, one that draws itself against the body of the owner that put it at its
// middle, or, put elsewhere, against the pictures standing under it. One fault per misplaced
// effect; `seen` gathers the files of the effects looked at.
inline std::vector<std::string> MisplacedEffects(Game::GameScreen& screen, host::RecordingDevice& device,
                                                 std::set<std::string>& seen)
{
    // The sparks a goal sends flying to its panel belong to the flight and the fireworks of a won
    // level to the sky over the screen, not to a thing standing there; the warning of a drift about to
    // fall is laid on the bare road, before there is a drift.
    std::set<const Game::ParticlesObject*> flying;
    for (int32_t i = 0; i < screen.objects.Count(); ++i)
        if (auto* flight = dynamic_cast<Game::SplineEffect*>(screen.ObjectAt(i)))
            flying.insert(flight->particles.Get());
    // A firework outlives the rocket that launched it; its file tells it, as a warning's does.
    std::set<std::string> unowned{"data\\particles\\level_completed.pyro"};
    for (const Game::SuperRoadSnow::Look& look : Game::SuperRoadSnow::kLooks)
        unowned.insert(look.warning.file);
    const std::vector<Game::ParticlesObject*> live = Live<Game::ParticlesObject>();
    std::vector<Game::ParticlesObject*> drawn;
    for (Game::ParticlesObject* effect : live)
        if (effect->items.Count() > 0 && effect->alphaFactor > 0.0f && flying.count(effect) == 0 &&
            unowned.count(effect->fileName.CStr()) == 0)
            drawn.push_back(effect);
    std::vector<std::string> faults;
    if (drawn.empty())
        return faults;
    // Each object's body with every effect faded, and what every effect shown adds to its drawing.
    struct Drawer
    {
        Game::GameObject* object;
        DrawnPicture body, particles;
    };
    std::vector<Drawer> objects;
    const std::set<const Game::ParticlesObject*> all(drawn.begin(), drawn.end());
    for (int32_t i = 0; i < screen.objects.Count(); ++i)
        if (Game::GameObject* object = screen.ObjectAt(i); object != nullptr && object->updated)
            objects.push_back({object, {}, {}});
    // Every picture below is of one object alone.
    const SoloPasses solo(screen);
    for (Drawer& d : objects)
    {
        d.body = PictureWith(screen, d.object, {}, live, device);
        d.particles = Added(PictureWith(screen, d.object, all, live, device), d.body);
    }
    // The standing bodies drawn where the particles are.
    const auto standingUnder = [&](const DrawnPicture& particles, const Game::GameObject* besides)
    {
        const FloatRect area = particles.Bounds();
        DrawnPicture under;
        for (const Drawer& d : objects)
        {
            if (d.object == besides || !StandsThere(*d.object) || d.body.Empty())
                continue;
            const FloatRect b = d.body.Bounds();
            if (b.x > area.x + area.width || b.x + b.width < area.x || b.y > area.y + area.height ||
                b.y + b.height < area.y)
                continue;
            under.triangles.insert(under.triangles.end(), d.body.triangles.begin(), d.body.triangles.end());
            under.boxes.insert(under.boxes.end(), d.body.boxes.begin(), d.body.boxes.end());
        }
        return under;
    };
    // The bodies of the objects that put an effect drawing itself at their middle, as an owner
    // does each frame (some at the whole pixel): its own record moves it from there, and it must
    // still play on them, whatever else stands where it ends up.
    const auto ownersAtItsMiddle = [&](const Game::ParticlesObject& effect)
    {
        DrawnPicture owners;
        for (const Drawer& d : objects)
        {
            const Game::GameObject& o = *d.object;
            if (&o == &effect || d.body.Empty() || o.width <= 0.0f || o.height <= 0.0f ||
                dynamic_cast<const Game::ParticlesObject*>(&o) != nullptr ||
                std::fabs(o.x + o.width / 2.0f - effect.offsetX) > 1.0f ||
                std::fabs(o.y + o.height / 2.0f - effect.offsetY) > 1.0f)
                continue;
            owners.triangles.insert(owners.triangles.end(), d.body.triangles.begin(), d.body.triangles.end());
            owners.boxes.insert(owners.boxes.end(), d.body.boxes.begin(), d.body.boxes.end());
        }
        return owners;
    };
    for (Game::ParticlesObject* effect : drawn)
        for (const Drawer& d : objects)
        {
            if (d.particles.Empty() || (d.object == effect) != bool(effect->selfManaged))
                continue;
            const DrawnPicture particles =
                d.object == effect ? d.particles
                                   : Added(PictureWith(screen, d.object, {effect}, live, device), d.body);
            if (particles.Empty())
                continue;
            seen.insert(effect->fileName.CStr());
            DrawnPicture under = d.object != effect && !d.body.Empty() ? d.body : ownersAtItsMiddle(*effect);
            if (under.Empty())
                under = standingUnder(particles, d.object);
            // The last dust of a thing cleared away settles where it stood.
            if (under.Empty() && !effect->started)
                continue;
            // And the last puffs of a smoke stopped rise away over what sent them.
            if (!effect->started && !under.Empty() &&
                particles.Bounds().y + particles.Bounds().height < under.Bounds().y)
                continue;
            if (std::string fault = OffThePicture(particles, under); !fault.empty())
                faults.push_back(NameOfObject(*d.object) + ": " + effect->fileName.CStr() + ": " + fault);
        }
    return faults;
}
} // namespace testkit
