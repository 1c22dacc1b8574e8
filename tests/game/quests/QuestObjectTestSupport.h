#pragma once
// Quest objects on the head-up fixture's level: the main building, three people and five wood,
// the texts and sounds of their windows and refusals, the pictures of a map object's info window,
// and a text font 32 pixels high and 10 pixels a letter.

#include "engine/sound/SoundLibEntry.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/PopUpWindow.h"
#include "game/presentation/Animation.h"
#include "game/types/Editor.h"

#include "game/buildings/LevelObjectTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace questtest
{
using namespace Game;

// The info windows' title colour, as the map objects' own windows give it.
inline constexpr Color kTitle{{74, 141, 61, 255}};

inline constexpr const char* kQuestSounds[] = {"wrongclick",     "waypoint_click", "no_worker",
                                               "worker_no_path", "big_gate_open",  "gate_open_36lvl"};

class QuestObjectTest : public leveltest::LevelObjectTest
{
public:
    void SetUp() override
    {
        LevelObjectTest::SetUp();
        ResetSoundDevice();
        const auto wav = soundtest::MakeWav(1, 22050, 8, std::vector<uint8_t>(20000, 0xA0));
        std::string script;
        std::vector<const char*> names(std::begin(leveltest::kSounds), std::end(leveltest::kSounds));
        names.insert(names.end(), std::begin(kQuestSounds), std::end(kQuestSounds));
        for (const char* name : names)
        {
            folder.Put(std::string("sfx/") + name + ".wav", std::string(wav.begin(), wav.end()));
            script += std::string("[") + name + "]\nname=sfx\\" + name + ".wav\n";
        }
        folder.Put("data/sound.ini", script);
        RemakeSoundManager();
        for (const char* icon : {"food", "wood", "stone", "silver", "water", "peoples", "druid"})
            AddImage(std::string("data\\images\\gui\\resource_icons\\") + icon, 0, 0, 10, 10);
        AddMainBuilding(false);
        level->Counter(Level::PeopleCounter).total.target = 3.0f;
        SetCounter(Level::WoodCounter, 5);
    }

    void TearDown() override
    {
        placements.clear();
        kinds.clear();
        LevelObjectTest::TearDown();
    }

    void Translate(const char* key, const char16_t* text)
    {
        game->strings.Insert(PoolString(key), StringInfo(PoolWString(text)));
    }

    // A kind of the variant with three enter points.
    ObjectEditor* Kind(int32_t variant)
    {
        kinds.push_back(std::make_unique<ObjectEditor>());
        ObjectEditor* kind = kinds.back().get();
        kind->variant = variant;
        for (int32_t i = 0; i < 3; ++i)
            kind->enterPoints.Append({10 * i, 40, 4, false});
        return kind;
    }

    GameObjectEditor* Placement(int32_t order = -1)
    {
        placements.push_back(std::make_unique<GameObjectEditor>());
        GameObjectEditor* p = placements.back().get();
        p->x = 300;
        p->y = 200;
        p->order = order;
        return p;
    }

    // Made as the level's create switch makes it: records, bounds, on the level.
    template <class T> T& Put(const Handle<T>& object, ObjectEditor* kind, GameObjectEditor* placement)
    {
        object->editorRecord = kind;
        object->placementRecord = placement;
        object->UpdateBounds();
        level->AddObject(object);
        object->reachable = true;
        return *object.Get();
    }

    int32_t Played(const std::string& name)
    {
        int32_t n = 0;
        for (int32_t i = 0; i < gSoundManager->channels.Count(); ++i)
            if (SoundChannel* c = gSoundManager->channels.At(i).Get();
                c != nullptr && c->engineSound != nullptr && name == c->engineSound->name.c_str())
                ++n;
        return n;
    }

    // An animation of the frames (more frames for one already there), 0.1 s each, 40 x 30 at (5, 6).
    static void PutFrames(const std::string& name, int32_t frames)
    {
        AnimationResource* r = GetAnimation(PoolString(name.c_str())).Get();
        if (r == nullptr)
            r = AddImage(name, 5, 6, 40, 30);
        while (r->frames.Count() < frames)
            r->frames.Append(r->frames.ItemAt(0));
    }

    static int32_t LastFrame(const Animation& a) { return a.resource->FrameCount() - 1; }

    static PopUpWindow* Window(const Handle<>& h) { return dynamic_cast<PopUpWindow*>(h.Get()); }

    std::vector<std::unique_ptr<ObjectEditor>> kinds;
    std::vector<std::unique_ptr<GameObjectEditor>> placements;
};

} // namespace questtest
