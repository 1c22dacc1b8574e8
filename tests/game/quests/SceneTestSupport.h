#pragma once
// Level objects of the quest scenes: the worked-object fixture with the scenes' pictures
// at distinct widths (so a drawn quad tells which picture it is), their particle files, and objects
// made through the level's own create-object switch.

#include "game/objects/GameScreen.h"
#include "game/quests/Treasures.h"
#include "game/types/KindEditors.h"

#include "game/buildings/LevelObjectTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace settest
{
using namespace Game;

class SceneTest : public leveltest::LevelObjectTest
{
public:
    void SetUp() override
    {
        LevelObjectTest::SetUp();
        for (const char* effect : {"collected_diamond", "treasure_spark"})
            GuiTest::Put(std::string("data/particles/") + effect + ".pyro", prestest::Effect(0.3f));
        fileForgetListings();
    }

    // An object of the kind made as a level record makes it, at (x, y), and put on the level.
    template <class T> T& Make(ObjectEditor& kind, int32_t x, int32_t y)
    {
        placements.push_back(std::make_unique<GameObjectEditor>());
        GameObjectEditor& placement = *placements.back();
        placement.x = x;
        placement.y = y;
        Handle<GameObject> object = level->CreateObject(&kind, &placement);
        level->AddObject(object);
        return *dynamic_cast<T*>(object.Get());
    }

    static constexpr float kStep = 0.017f;

    // Fixed steps of the level's own update.
    void Step(int32_t frames = 1)
    {
        for (int32_t i = 0; i < frames; ++i)
            level->Update(kStep);
    }

    bool Listed(const Handle<>& object) const { return level->objects.IndexOf(object) >= 0; }

    // The tokens of the kind on the level.
    template <class T> std::vector<T*> TokensOf()
    {
        std::vector<T*> out;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* token = dynamic_cast<T*>(level->ObjectAt(i)))
                out.push_back(token);
        return out;
    }

    // The quads one draw of the object queues.
    std::vector<Box> DrawOf(GameObject& object)
    {
        device.ClearLog();
        object.Draw(*queue);
        return Boxes();
    }

    static uint32_t Alpha(const Box& box) { return box.colour >> 24; }

    std::vector<std::unique_ptr<GameObjectEditor>> placements;
};
} // namespace settest
