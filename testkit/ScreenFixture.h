#pragma once
// What the start and quit screens ask of the animation table, for tests that make them.

#include "testkit/LevelFixture.h"

namespace testkit
{
inline constexpr const char* kTitleScreenAnimations[] = {
    "data\\images\\StartScreen\\background",
    "data\\images\\gui\\logo\\main_menu_logo",
    "data\\images\\StartScreen\\start_screen_bar\\progress_bar_side_empty",
    "data\\images\\StartScreen\\start_screen_bar\\progress_bar_side_full",
    "data\\images\\StartScreen\\start_screen_bar\\progress_bar_shine",
    "data\\images\\StartScreen\\start_screen_bar\\progress_bar_empty",
    "data\\images\\StartScreen\\start_screen_bar\\progress_bar_full",
    "data\\images\\QuitScreen\\background",
};

inline void PutTitleScreenAnimations()
{
    for (const char* name : kTitleScreenAnimations)
        PutAnimation(name);
}
} // namespace testkit
