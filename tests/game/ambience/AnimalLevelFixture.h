#pragma once
// A level whose animals and fish zones come from its editors file: the kinds are registered the way
// the start-up catalogue registers them (variant and touch rectangle), the placed records are read
// from the level file, and the level's own update and draw run them.

#include "core/MemoryManager.h"
#include "game/types/Editor.h"
#include "game/types/EditorRegistry.h"
#include "testkit/LevelFileWriter.h"
#include "testkit/UnitLevelFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace animaltest
{
// One placed record of the level file.
struct AnimalPlaced
{
    AnimalPlaced(std::string kindName, int atX = 100, int atY = 100, std::string tagText = "",
                 bool withSnow = false)
        : kind(std::move(kindName)), x(atX), y(atY), tag(std::move(tagText)), snow(withSnow)
    {
    }
    std::string kind;
    int x;
    int y;
    std::string tag;
    bool snow;
};

inline uint32_t NextSeed(uint32_t s)
{
    return s * 214013u + 2531011u;
}

inline uint32_t ChoiceOf(uint32_t s)
{
    return s ^ (s >> 15);
}

// A seed whose next generator step gives the choice value `want` modulo `mod`.
inline uint32_t SeedGiving(uint32_t mod, uint32_t want, uint32_t from = 1)
{
    for (uint32_t s = from;; ++s)
        if (ChoiceOf(NextSeed(s)) % mod == want)
            return s;
}

class AnimalLevelTest : public testkit::UnitLevelTest
{
protected:
    // A kind registered under the name, as the catalogue makes it.
    Game::ObjectEditor* Prototype(const std::string& name, int32_t type, int32_t variant = 0,
                                  FloatRect touch = {})
    {
        Game::Editor* known = nullptr;
        const bool registered = Game::EditorRegistry::Get().editors.TryGet(PoolString(name.c_str()), known);
        auto* kind = dynamic_cast<Game::ObjectEditor*>(
            registered ? known : Game::EditorRegistry::Get().CreateByType(type));
        kind->variant = variant;
        kind->touchX = touch.x;
        kind->touchY = touch.y;
        kind->touchWidth = touch.width;
        kind->touchHeight = touch.height;
        if (!registered)
            RegisterEditor(PoolString(name.c_str()), kind);
        return kind;
    }

    // Writes the level file with the records and loads the level.
    Game::Level& LoadWith(int32_t number, const std::vector<AnimalPlaced>& placed,
                          const std::string& metadata = "")
    {
        std::vector<testkit::EditorsNode> records;
        for (const AnimalPlaced& p : placed)
        {
            testkit::EditorsNode node = testkit::EditorElement(p.kind, 3);
            node.Attr("x", std::to_string(p.x)).Attr("y", std::to_string(p.y));
            if (!p.tag.empty())
                node.Attr("tag", p.tag);
            if (p.snow)
                node.Attr("snow", "1");
            records.push_back(node);
        }
        if (level.Slot() > 0)
        {
            level->ReleaseObjectLinks();
            game->levelScreen = Handle<>();
            game->currentScreen = Handle<>();
            level = Handle<Game::Level>();
        }
        folder.Put(testkit::LevelEditorsPath(number), testkit::LevelEditorsFile(number, {}, records));
        // Every level rolls for falling stones on the shared generator when its countdown runs out;
        // a long countdown keeps those draws out of the animals' sequences.
        folder.Put(testkit::LevelMetadataPath(number),
                   testkit::LevelMetadataFile(metadata +
                                              "<Field Name=\"StoneFallSettings\"><SimpleField Name=\"Time\" "
                                              "Value=\"100000\"/></Field>"));
        return LoadLevel(number);
    }

    template <class T> std::vector<T*> OnScreen()
    {
        std::vector<T*> found;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* object = dynamic_cast<T*>(level->ObjectAt(i)))
                found.push_back(object);
        return found;
    }

    uint32_t& Seed() { return gMemoryManager->randomSeed; }
};
} // namespace animaltest
