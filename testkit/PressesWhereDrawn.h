#pragma once
// Whether the player can press each object of a level where he sees it: the picture as the screen
// draws it (read from the recording device) must lie mostly in the rectangle the object's hit test
// answers for, and the pointer put on the picture's middle through the game's input must rest on
// that object.

#include "engine/app/App.h"
#include "game/app/GameInput.h"
#include "game/gui/InfoIcon.h"
#include "game/level/Level.h"
#include "game/types/Editor.h"
#include "game/units/ActiveShip.h"
#include "testkit/DrawnPicture.h"

#include <cxxabi.h>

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

// A world object the screen's hit test looks at, drawn in the coming frame.
inline bool TakesPresses(Game::GameObject& object)
{
    return object.IsWorldObject() && object.hittable && object.updated && !object.removeRequested &&
           !(object.editorRecord != nullptr && object.editorRecord->lock);
}

// An object pressed off its picture.
struct PressFault
{
    int32_t slot; // the object's
    std::string text;
};

// One fault for each object that takes a press whose drawn picture the hit test does not mostly
// answer for, or whose picture's middle leads the pointer to something else; empty when none.
// Objects drawn off the screen or not at all are passed over: nothing there can be pressed. The
// pointer is put back where it was.
inline std::vector<PressFault> PressesOffTheirPictures(Game::Level& level, host::RecordingDevice& device)
{
    const auto moveTo = [](FloatPoint at)
    {
        const int32_t x = int32_t(at.x), y = int32_t(at.y);
        HandleGameMessage(appMsgMouseMove, 0, int32_t((uint32_t(uint16_t(y)) << 16) | uint16_t(x)));
    };
    const FloatPoint pointer = LastPointerPosition;
    std::vector<Handle<Game::GameObject>> pressable;
    for (int32_t i = 0; i < level.objects.Count(); ++i)
        if (TakesPresses(*level.ObjectAt(i)))
            pressable.push_back(Handle<Game::GameObject>(level.objects.ItemAt(i).Slot(), true));

    std::vector<PressFault> faults;
    for (const Handle<Game::GameObject>& handle : pressable)
    {
        Game::GameObject* object = handle.Get();
        if (object == nullptr || !TakesPresses(*object))
            continue;
        const DrawnPicture picture = DrawnPictureOf(level, *object, device);
        const FloatPoint centre = picture.Centre();
        if (picture.Empty() || centre.x < 0.0f || centre.x >= 1024.0f || centre.y < 0.0f ||
            centre.y >= 768.0f)
            continue;
        const FloatPoint camera{level.camera->x.Value(), level.camera->y.Value()};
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
        // Something drawn over the middle of the picture may take the press, as the player sees; a
        // press on an object that hands it to this one reaches this one all the same.
        bool reached = hovered == object || (hovered != nullptr && (hovered == PressesHandedTo(*object) ||
                                                                    PressesHandedTo(*hovered) == object));
        if (!reached && hovered != nullptr &&
            level.objects.IndexOf(Handle<>(hit, true)) > level.objects.IndexOf(handle))
            reached = DrawnPictureOf(level, *hovered, device).Covers(centre);
        // The panel lies over the world: a press there belongs to the panel, as the player sees.
        if (!reached && hovered != nullptr && !hovered->IsWorldObject())
            reached = true;
        if (share > 0.5f && reached)
            continue;
        const FloatRect r = picture.Bounds();
        faults.push_back(
            {handle.Slot(), NameOfObject(*object) + ": drawn over (" + std::to_string(int(r.x)) + ", " +
                                std::to_string(int(r.y)) + ") " + std::to_string(int(r.width)) + " x " +
                                std::to_string(int(r.height)) + ", " + std::to_string(int(share * 100.0f)) +
                                "% of it pressable, its middle leads to " +
                                (hovered != nullptr ? NameOfObject(*hovered) : std::string("nothing"))});
    }
    moveTo(pointer);
    return faults;
}
} // namespace testkit
