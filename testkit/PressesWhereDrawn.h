#pragma once
// Whether the player can press each object of a level where he sees it: the picture as the screen
// draws it (read from the recording device) must lie mostly in the rectangle the object's hit test
// answers for, its middle must show, not hidden under a picture drawn after it, and the pointer put
// on that middle through the game's input must rest on that object.

#include "engine/app/App.h"
#include "game/app/GameInput.h"
#include "game/ambience/Bird.h"
#include "game/ambience/Blizzard.h"
#include "game/ambience/Fish.h"
#include "game/ambience/Lightning.h"
#include "game/ambience/Wave.h"
#include "game/ambience/WeatherEffects.h"
#include "game/buildings/House.h"
#include "game/gui/AnimatedInfoIcon.h"
#include "game/gui/InfoIcon.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/ShopInfoWindow.h"
#include "game/hud/TutorialManager.h"
#include "game/level/Level.h"
#include "game/level/MapObject.h"
#include "game/level/ObjectSelection.h"
#include "game/level/Task.h"
#include "game/presentation/FloatText.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/Almaz.h"
#include "game/quests/Treasures.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"
#include "game/units/ActiveShip.h"
#include "game/units/Human.h"
#include "testkit/DrawnPicture.h"
#include "testkit/FlatPatches.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace testkit
{
// The object's class and place, for a message.
inline std::string NameOfObject(Game::GameObject& object)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), std::free);
    return std::string(status == 0 ? name.get() : typeid(object).name()) + " at (" +
           std::to_string(int(object.x)) + ", " + std::to_string(int(object.y)) + ")";
}

// Where an object passes its presses on: the ice ship's go to the floe it lies at, an info icon's
// to the object it belongs to.
inline Game::GameObject* PressesHandedTo(Game::GameObject& object)
{
    if (auto* ship = dynamic_cast<Game::ActiveShip*>(&object))
        return dynamic_cast<Game::GameObject*>(ship->currentFloe.Get());
    if (auto* icon = dynamic_cast<Game::InfoIcon*>(&object))
        return icon->owner.Get();
    return nullptr;
}

// One of the icons a map object shows over itself (its order, work, load and refusal marks), or an
// icon that belongs to it.
inline bool IconOf(Game::GameObject& icon, Game::GameObject& object)
{
    if (dynamic_cast<Game::InfoIcon*>(&icon) == nullptr)
        return false;
    if (PressesHandedTo(icon) == &object)
        return true;
    // A house's stored yield: the coin drawn on its shield.
    if (auto* house = dynamic_cast<Game::House*>(&object); house != nullptr && house->silverIcon.Get() == &icon)
        return true;
    auto* owner = dynamic_cast<Game::MapObject*>(&object);
    return owner != nullptr && (owner->YesIcon.Get() == &icon || owner->NoIcon.Get() == &icon ||
                                owner->WorkIcon.Get() == &icon || owner->LoadIcon.Get() == &icon);
}

// The object's own selection ring: a band round an open middle, shown while the pointer rests on
// the object and taking no presses, so a press through it reaches the object. A few kinds draw it
// over themselves (the wall's stones): there it hides what its band covers, not what its open
// middle shows.
inline bool RingOf(Game::GameObject& ring, Game::GameObject& object)
{
    auto* selection = dynamic_cast<Game::ObjectSelection*>(&ring);
    return selection != nullptr && selection->owner.Get() == &object;
}

// How opaque the picture is at the point, 0 to 255: the texel its triangle shows there (nearest
// texel) times the triangle's own opacity there, the most of any triangle over the point. An
// untextured triangle is as opaque as its corners.
inline int OpacityAt(const DrawnPicture& picture, FloatPoint p, const host::RecordingDevice& device)
{
    int most = 0;
    for (const DrawnPicture::Triangle& t : picture.triangles)
    {
        const float det = (t.b.y - t.c.y) * (t.a.x - t.c.x) + (t.c.x - t.b.x) * (t.a.y - t.c.y);
        if (det == 0.0f)
            continue;
        const float wa = ((t.b.y - t.c.y) * (p.x - t.c.x) + (t.c.x - t.b.x) * (p.y - t.c.y)) / det;
        const float wb = ((t.c.y - t.a.y) * (p.x - t.c.x) + (t.a.x - t.c.x) * (p.y - t.c.y)) / det;
        const float wc = 1.0f - wa - wb;
        constexpr float kEdge = -0.001f;
        if (wa < kEdge || wb < kEdge || wc < kEdge)
            continue;
        const float own = wa * float(t.alphaA) + wb * float(t.alphaB) + wc * float(t.alphaC);
        float texel = 255.0f;
        if (const auto texture = device.textures.find(t.texture);
            t.texture != 0 && texture != device.textures.end())
        {
            const float u = wa * t.ua.x + wb * t.ub.x + wc * t.uc.x;
            const float v = wa * t.ua.y + wb * t.ub.y + wc * t.uc.y;
            const host::RecordingDevice::Texture& image = texture->second;
            texel = float(TexelOf(image, int(u * float(image.width)), int(v * float(image.height))) >> 24);
        }
        most = std::max(most, int(own * texel / 255.0f + 0.5f));
    }
    return most;
}

// A world object the screen's hit test looks at, drawn in the coming frame.
inline bool TakesPresses(Game::GameObject& object)
{
    return object.IsWorldObject() && object.hittable && object.updated && !object.removeRequested &&
           !(object.editorRecord != nullptr && object.editorRecord->lock);
}

// A unit walking its route: it passes over what it crosses for a moment only.
inline bool OnItsWay(Game::GameObject& object)
{
    auto* unit = dynamic_cast<Game::ActiveObject*>(&object);
    if (unit == nullptr || unit->tasks.Count() == 0)
        return false;
    auto* step = dynamic_cast<Game::Task*>(unit->tasks.At(0).Get());
    while (step != nullptr && step->subTasks.Count() > 0)
        step = dynamic_cast<Game::Task*>(step->subTasks.At(0).Get());
    return step != nullptr && (step->route.Count() > 0 || step->needsRoute != 0);
}

// What only passes over a place: a unit on its way, a bird flying by, a wave rolling past or a
// fish leaping.
inline bool Passing(Game::GameObject& object)
{
    return dynamic_cast<Game::Bird*>(&object) != nullptr || dynamic_cast<Game::Wave*>(&object) != nullptr ||
           dynamic_cast<Game::Fish*>(&object) != nullptr || OnItsWay(object);
}

// Two objects of one kind: a press on either does the same.
inline bool SameKind(Game::GameObject& a, Game::GameObject& b)
{
    return typeid(a) == typeid(b) && a.editorRecord == b.editorRecord;
}

// The crystal taken up and flown away stays over the level as a faint, see-through glow, and takes
// no presses.
inline bool Glow(Game::GameObject& object)
{
    auto* crystal = dynamic_cast<Game::Almaz*>(&object);
    return crystal != nullptr && crystal->flying;
}

// A token lies where it fell, over another token or over what it fell on, until the player takes
// it: a press takes the token on top and shows what lies under it, so nothing is lost to him.
inline bool Token(Game::GameObject& object)
{
    return dynamic_cast<Game::Treasure*>(&object) != nullptr;
}

// Opacity, 0 to 255, below which a picture lets what lies under it show.
constexpr int kSeeThrough = 32;

inline float Area(const FloatRect& r)
{
    return r.width * r.height;
}

// What the coming frame draws in the world, one picture per object in drawing order.
struct DrawnWorld
{
    std::vector<Handle<Game::GameObject>> objects;
    std::vector<DrawnPicture> pictures;
    // The device the pictures were drawn on, whose textures tell what a ring's band covers.
    const host::RecordingDevice* device = nullptr;

    // The first object drawn after the one at `index` whose picture covers the point, unless a press
    // there reaches the object anyway: one of the same kind, or one that hands its presses on to it.
    // Null when the point shows the object itself.
    Game::GameObject* CoveringAt(size_t index, FloatPoint p) const
    {
        return CoveringAmong(index, MayCover(index), p);
    }

    // The objects drawn after the one at `index` that may hide it, by their index in drawing order:
    // what a press on them would not reach the object through. Whether they hide it at a point is
    // CoveringAmong's to tell.
    std::vector<size_t> MayCover(size_t index) const
    {
        std::vector<size_t> found;
        Game::GameObject* object = objects[index].Get();
        for (size_t i = index + 1; i < objects.size(); ++i)
        {
            Game::GameObject* over = objects[i].Get();
            // Dust, smoke, rain, the blizzard, a lightning's flash, a tip's shade and the rising sums
            // are see-through; the pointer's info windows go with the pointer; a unit on its way, a
            // bird flying by, a wave rolling past or a fish leaping passes, and the flown crystal's
            // glow is see-through. An object's own icon marks it: a press there is handed on
            // to it, or goes through to it when the mark takes none; two icons of one object hand
            // their presses to the same, and an icon that takes none set on a larger one (the coin in
            // the house's shield) shows it rather than hides it. The ship hands presses on only while
            // it takes them.
            if (over == nullptr || dynamic_cast<Game::ParticlesObject*>(over) != nullptr ||
                dynamic_cast<Game::FloatText*>(over) != nullptr || dynamic_cast<Game::WeatherEffect*>(over) != nullptr ||
                dynamic_cast<Game::Blizzard*>(over) != nullptr || dynamic_cast<Game::Lightning*>(over) != nullptr ||
                dynamic_cast<Game::TutorialManager*>(over) != nullptr ||
                dynamic_cast<Game::PopUpWindow*>(over) != nullptr || dynamic_cast<Game::ShopInfoWindow*>(over) != nullptr ||
                Passing(*over) || SameKind(*over, *object) || Glow(*over) || Token(*over))
                continue;
            if (dynamic_cast<Game::InfoIcon*>(over) != nullptr && !TakesPresses(*over) &&
                dynamic_cast<Game::InfoIcon*>(object) != nullptr && Area(pictures[i].Bounds()) < Area(pictures[index].Bounds()))
                continue;
            if (IconOf(*over, *object) || (TakesPresses(*over) && PressesHandedTo(*over) == object))
                continue;
            if (Game::GameObject* to = PressesHandedTo(*over);
                to != nullptr && dynamic_cast<Game::InfoIcon*>(over) != nullptr && to == PressesHandedTo(*object))
                continue;
            found.push_back(i);
        }
        return found;
    }

    // The first of those that may hide the object at `index` whose picture covers the point; null
    // when none does.
    Game::GameObject* CoveringAmong(size_t index, const std::vector<size_t>& mayCover, FloatPoint p) const
    {
        Game::GameObject* object = objects[index].Get();
        for (size_t i : mayCover)
        {
            Game::GameObject* over = objects[i].Get();
            // Through a ring's open middle the object shows; its band, or a ring filled in, hides it.
            if (RingOf(*over, *object) && device != nullptr &&
                OpacityAt(pictures[i], p, *device) < kSeeThrough)
                continue;
            if (pictures[i].Covers(p))
                return over;
        }
        return nullptr;
    }

    bool HandedOnBySomethingDrawn(Game::GameObject& object) const
    {
        for (size_t i = 0; i < objects.size(); ++i)
            if (Game::GameObject* other = objects[i].Get(); other != nullptr && !pictures[i].Empty() &&
                                                            TakesPresses(*other) && PressesHandedTo(*other) == &object)
                return true;
        return false;
    }

    size_t IndexOf(const Game::GameObject& object) const
    {
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i].Get() == &object)
                return i;
        return objects.size();
    }

    // The point of the object's picture nearest the middle of the part no later picture hides:
    // where a player presses what he sees of it. False when nothing of it shows.
    bool MiddleOfWhatShows(const Game::GameObject& object, FloatPoint& middle, float step = 2.0f) const
    {
        const size_t index = IndexOf(object);
        if (index == objects.size())
            return false;
        const DrawnPicture& picture = pictures[index];
        const FloatRect r = picture.Bounds();
        // Only a picture that reaches into this one's box can hide a point of it.
        std::vector<size_t> mayCover = MayCover(index);
        std::erase_if(mayCover,
                      [&](size_t i)
                      {
                          const FloatRect o = pictures[i].Bounds();
                          return pictures[i].Empty() || o.x > r.x + r.width + step ||
                                 o.x + o.width < r.x - step || o.y > r.y + r.height + step ||
                                 o.y + o.height < r.y - step;
                      });
        std::vector<FloatPoint> shown;
        for (float y = r.y + step * 0.5f; y < r.y + r.height; y += step)
            for (float x = r.x + step * 0.5f; x < r.x + r.width; x += step)
                if (picture.Covers({x, y}) && CoveringAmong(index, mayCover, {x, y}) == nullptr)
                    shown.push_back({x, y});
        if (shown.empty())
            return false;
        FloatPoint sum{0.0f, 0.0f};
        for (const FloatPoint& p : shown)
            sum = {sum.x + p.x, sum.y + p.y};
        const FloatPoint mean{sum.x / float(shown.size()), sum.y / float(shown.size())};
        middle = shown.front();
        for (const FloatPoint& p : shown)
            if ((p.x - mean.x) * (p.x - mean.x) + (p.y - mean.y) * (p.y - mean.y) <
                (middle.x - mean.x) * (middle.x - mean.x) + (middle.y - mean.y) * (middle.y - mean.y))
                middle = p;
        return true;
    }
};

// What the coming frame draws for the object. A villager draws the dust puffs his running leaves
// behind him along his way: they are as see-through as the level's other effects, and a press on
// one reaches what lies under it, so his picture is his figure alone.
inline DrawnPicture DrawnForPresses(Game::Level& level, Game::GameObject& object, host::RecordingDevice& device)
{
    auto* villager = dynamic_cast<Game::Human*>(&object);
    if (villager == nullptr)
        return DrawnPictureOf(level, object, device);
    // He draws his dust only at a running pace.
    const float pace = villager->speed;
    villager->speed = 0.0f;
    DrawnPicture figure = DrawnPictureOf(level, object, device);
    villager->speed = pace;
    return figure;
}

// Each world object the coming frame draws, with its picture.
inline DrawnWorld DrawWorld(Game::Level& level, host::RecordingDevice& device)
{
    DrawnWorld world;
    world.device = &device;
    Game::SortIntoDrawOrder(level.objects);
    for (int32_t i = 0; i < level.objects.Count(); ++i)
        if (Game::GameObject* object = level.ObjectAt(i);
            object->IsWorldObject() && object->updated && !object->removeRequested)
            world.objects.push_back(Handle<Game::GameObject>(level.objects.ItemAt(i).Slot(), true));
    const SoloPasses solo(level);
    for (const Handle<Game::GameObject>& object : world.objects)
        world.pictures.push_back(DrawnForPresses(level, *object.Get(), device));
    return world;
}

// An object pressed off its picture.
struct PressFault
{
    int32_t slot; // the object's
    std::string text;
};

// One fault for each object that takes a press where the player cannot make it on what he sees:
// it draws nothing, its picture's middle is off the screen or hidden under the picture of
// something drawn after it, the hit test does not mostly answer for its picture, or the pointer put
// on that middle rests on something else. Only an object whose pressed rectangle is off the screen
// is passed over. The pointer is put back where it was.
inline std::vector<PressFault> PressesOffTheirPictures(Game::Level& level, host::RecordingDevice& device)
{
    const auto moveTo = [](FloatPoint at)
    {
        const int32_t x = int32_t(at.x), y = int32_t(at.y);
        HandleGameMessage(appMsgMouseMove, 0, int32_t((uint32_t(uint16_t(y)) << 16) | uint16_t(x)));
    };
    const FloatPoint pointer = LastPointerPosition;
    const DrawnWorld world = DrawWorld(level, device);
    const FloatPoint camera{level.camera->x.Value(), level.camera->y.Value()};

    std::vector<PressFault> faults;
    for (size_t index = 0; index < world.objects.size(); ++index)
    {
        const Handle<Game::GameObject>& handle = world.objects[index];
        Game::GameObject* object = handle.Get();
        if (object == nullptr || !TakesPresses(*object))
            continue;
        const FloatRect pressed{object->x + camera.x, object->y + camera.y, object->width, object->height};
        if (pressed.x + pressed.width <= 0.0f || pressed.x >= 1024.0f || pressed.y + pressed.height <= 0.0f ||
            pressed.y >= 768.0f)
            continue;
        const auto fault = [&](const std::string& why)
        { faults.push_back({handle.Slot(), NameOfObject(*object) + ": " + why}); };
        const DrawnPicture& picture = world.pictures[index];
        // The panel's pieces (layer 100 and up) are drawn by it and lie over one another by design:
        // of them only what they draw is looked at.
        const bool inTheLevel = object->layer < 100;
        if (!inTheLevel && picture.Empty())
            continue;
        if (picture.Empty())
        {
            // Pressed where another is drawn that hands its presses on to it, as the ship does.
            if (!world.HandedOnBySomethingDrawn(*object))
                fault("takes presses on the screen and draws nothing");
            continue;
        }
        const FloatRect r = picture.Bounds();
        const std::string drawn = "drawn over (" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) +
                                  ") " + std::to_string(int(r.width)) + " x " + std::to_string(int(r.height));
        const FloatPoint centre = picture.Centre();
        if (!inTheLevel && (centre.x < 0.0f || centre.x >= 1024.0f || centre.y < 0.0f || centre.y >= 768.0f))
            continue;
        if (centre.x < 0.0f || centre.x >= 1024.0f || centre.y < 0.0f || centre.y >= 768.0f)
        {
            fault(drawn + ", its middle off the screen");
            continue;
        }
        Game::GameObject* over = inTheLevel ? world.CoveringAt(index, centre) : nullptr;
        if (over != nullptr)
        {
            const FloatRect o = world.pictures[world.IndexOf(*over)].Bounds();
            fault(drawn + ", its middle hidden under " + NameOfObject(*over) + " drawn over (" +
                  std::to_string(int(o.x)) + ", " + std::to_string(int(o.y)) + ") " + std::to_string(int(o.width)) +
                  " x " + std::to_string(int(o.height)));
            continue;
        }
        const float share = picture.ShareWhere(
            [&](FloatPoint p) {
                return object->HitTest({p.x - camera.x, p.y - camera.y}) >= 0.0f;
            });
        moveTo(centre);
        Game::GameObject* hovered = level.hoveredObject.Get();
        // The level may turn the pointer away on purpose (a tutorial step, the night): then the
        // screen's own hit test tells where the press would land.
        const int32_t hit =
            hovered != nullptr ? level.hoveredObject.Slot() : level.HitTestObjects(centre).Slot();
        if (hovered == nullptr && hit > 0)
            hovered = Handle<Game::GameObject>(hit, true).Get();
        // A press that lands on one of the same kind, on a token lying over it, or on an object that
        // hands it on to this one (or that this one hands its presses to), does what the player meant.
        bool reached = hovered == object ||
                       (hovered != nullptr && (SameKind(*hovered, *object) || Token(*hovered) ||
                                               hovered == PressesHandedTo(*object) ||
                                               PressesHandedTo(*hovered) == object));
        // The panel lies over the world, and a tip or info window over the level: a press there
        // belongs to it, as the player sees.
        if (!reached && hovered != nullptr &&
            (!hovered->IsWorldObject() || dynamic_cast<Game::PopUpWindow*>(hovered) != nullptr))
            reached = true;
        if (share > 0.5f && reached)
            continue;
        fault(drawn + ", " + std::to_string(int(share * 100.0f)) + "% of it pressable, its middle leads to " +
              (hovered != nullptr ? NameOfObject(*hovered) : std::string("nothing")));
    }
    moveTo(pointer);
    return faults;
}
} // namespace testkit
