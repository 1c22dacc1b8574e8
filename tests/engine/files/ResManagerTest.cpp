/*
 * Checks that cResManager is one shared instance whose sprite, font, sound, music and event
 * lookups return null for every name tried, the empty one included, and that ReleaseAll leaves no
 * instance behind.
 */
#include <gtest/gtest.h>

#include "engine/files/ResManager.h"

TEST(ResManager, FreshManagerHasNoPropertiesForAnyName)
{
    cResManager* rm = cResManager::GetInstance();
    ASSERT_NE(rm, nullptr);
    EXPECT_EQ(cResManager::GetInstance(), rm);
    for (const char* name : {"", "sprites\\button", "data/fonts/main.fxml", "Button"})
    {
        EXPECT_EQ(rm->GetSpriteProperties(name), nullptr) << name;
        EXPECT_EQ(rm->GetFontProperties(name), nullptr) << name;
        EXPECT_EQ(rm->GetSoundProperties(name), nullptr) << name;
        EXPECT_EQ(rm->GetMusicProperties(name), nullptr) << name;
        EXPECT_EQ(rm->GetEventProperties(name), nullptr) << name;
    }
    cSingletonBase::ReleaseAll();
    EXPECT_FALSE(cResManager::HasInstance());
}
