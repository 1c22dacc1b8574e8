// The scenery's life read back through the game's own lookup on the written sample tree: the
// pictures its animals, birds, decorations, waves, characters, the trader's stall, the obstacles'
// creatures and the fog ask for, in the forms their code takes them.
#include "SampleDataReadFixture.h"

#include "game/ambience/DecorationObject.h"
#include "game/obstacles/BearObstacle.h"
#include "game/obstacles/SpiderObstacle.h"
#include "game/units/DecorationNPC.h"
#include "game/units/StaticNPC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using sampletree::SampleDataRead;

const AnimationResource* Find(const std::string& name)
{
    return GetAnimation(PoolString(name.c_str()).ToLower()).Get();
}

int32_t Frames(const std::string& name)
{
    const AnimationResource* found = Find(name);
    return found != nullptr ? found->FrameCount() : 0;
}

TEST_F(SampleDataRead, EveryPictureOfTheSceneryLifeLoads)
{
    Load();
    const std::string decorations = "data\\images\\objects\\Decorations\\";
    // Folders and the clips the code loads from them.
    const struct
    {
        std::string folder;
        std::vector<const char*> clips;
    } named[] = {
        {decorations + "Gooses\\Goose2\\", {"idle", "small_flitter", "flitter"}},
        {decorations + "Rabbits\\Rabbit2\\", {"idle", "eat", "move_e", "move_ne", "move_se"}},
        {decorations + "Stoats\\Stoat1\\", {"idle", "move_e", "move_ne", "move_se"}},
        {decorations + "Stoats\\Stoat2\\", {"idle", "jump", "look"}},
        {"Data\\Images\\objects\\decorations\\frog\\",
         {"idle", "eat", "move_n", "move_ne", "move_e", "move_se", "move_s"}},
        {decorations + "Butterflies\\Butterfly1\\", {"ne", "se"}},
        {decorations + "Butterflies\\Butterfly2\\", {"ne", "se"}},
        {decorations + "Butterflies\\Butterfly3\\", {"ne", "se"}},
        {"Data\\Images\\objects\\decorations\\eaglenest\\", {"idle", "happy", "nest", "snow"}},
        {"data\\images\\objects\\decorations\\birds\\", {"OwlSE", "WhiteOwlSE", "Bat", "BatSE", "Pelican"}},
        {"Data\\Images\\Objects\\", {"wave_type1_1", "wave_type1_2", "wave_type2_1", "wave_type2_2"}},
        {"data\\images\\NPCs\\", {"aztek1", "Seller\\table"}},
        {"Data\\Images\\Particles\\", {"fog"}},
    };
    for (const auto& [folder, clips] : named)
        for (const char* clip : clips)
            EXPECT_GT(Frames(folder + clip), 0) << folder << clip;
    // The characters' bodies and bases, from their kinds' own tables.
    for (const Game::StaticNPC::KindRow& kind : Game::StaticNPC::kKinds)
        EXPECT_GT(Frames(kind.body), 0) << kind.body;
    for (const Game::DecorationNPC::KindRow& kind : Game::DecorationNPC::kKinds)
        for (const char* picture : {kind.body, kind.base})
            if (picture != nullptr)
            {
                EXPECT_GT(Frames(picture), 0) << picture;
            }
    // The decorations by variant, each with the shadow its row asks for.
    for (int32_t variant : {200, 500, 5018, 5022, 5023, 70001, 70002, 70005, 70006, 70008, 70010})
    {
        const std::string name = Game::DecorationImageName(variant);
        EXPECT_GT(Frames(name), 0) << variant << " " << name;
        if (Game::FindDecorationVariant(variant)->shadow)
        {
            EXPECT_GT(Frames(name + "_shadow"), 0) << variant << " " << name;
        }
    }
}

TEST_F(SampleDataRead, TheSceneryLifeHasTheDirectionsAndFramesItsCodeAsksFor)
{
    Load();
    // The lizard and the beaver load a folder of five directions per clip (mirroring the west ones
    // for the east) and stand in their walk area by the north picture's size: all five share it.
    for (const char* folder : {"lizzard\\walk", "beaver\\eat", "beaver\\seat", "beaver\\run"})
    {
        const std::string base = std::string("Data\\Images\\objects\\decorations\\") + folder + "\\";
        const AnimationResource* north = Find(base + "n");
        ASSERT_NE(nullptr, north) << folder;
        for (const char* way : {"nw", "w", "sw", "s"})
        {
            const AnimationResource* turned = Find(base + way);
            ASSERT_NE(nullptr, turned) << folder << " " << way;
            EXPECT_GT(turned->FrameCount(), 0) << folder << " " << way;
            EXPECT_EQ(north->box.width, turned->box.width) << folder << " " << way;
            EXPECT_EQ(north->box.height, turned->box.height) << folder << " " << way;
        }
    }
    // Every look of the bear sits and growls, its growl passing frame 14 where its sound starts;
    // every look of the spider waits and acts.
    for (const Game::BearObstacle::Look& bear : Game::BearObstacle::kLooks)
    {
        EXPECT_GT(Frames(bear.seat), 0) << bear.seat;
        EXPECT_GT(Frames(bear.growl), 14) << bear.growl;
    }
    for (const Game::SpiderObstacle::SpiderLook& spider : Game::SpiderObstacle::kLooks)
    {
        EXPECT_GT(Frames(spider.idle), 0) << spider.idle;
        EXPECT_GT(Frames(spider.action), 0) << spider.action;
    }
}
} // namespace
