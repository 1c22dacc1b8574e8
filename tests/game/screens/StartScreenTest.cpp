#include "game/screens/StartScreen.h"

#include "testkit/GameFixture.h"

#include <string>

namespace
{
class StartScreenTest : public GameFixture
{
};

TEST_F(StartScreenTest, NumberedImagesOfAPrefixEndAtTheFirstMissingNumber)
{
    for (const char* name : {"gui_00.png", "gui_01.png", "gui_02.png", "gui_03.png", "gui_05.png", "druid_00.png"})
        folder.Put(std::string("data/images/") + name, "x");
    fileForgetListings();
    Handle<Game::StartScreen> screen = CreateStartScreen();
    // Init walks morlan, druid, gui and objects in this order.
    ASSERT_EQ(5, screen->files.Count());
    EXPECT_STREQ("data\\images\\druid_00.png", screen->files.At(0).CStr());
    EXPECT_STREQ("data\\images\\gui_00.png", screen->files.At(1).CStr());
    EXPECT_STREQ("data\\images\\gui_03.png", screen->files.At(4).CStr());
    EXPECT_EQ(0, screen->nextFile);

    screen->CollectImageFiles("data\\images\\none");
    EXPECT_EQ(5, screen->files.Count());
}
} // namespace
