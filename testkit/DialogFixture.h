#pragma once
// The frame images every dialog loads when it is made, for tests that make dialogs.

#include "testkit/LevelFixture.h"

namespace testkit
{
inline constexpr const char* kDialogFrameAnimations[] = {
    "data\\images\\gui\\dialog_window\\dialog_background_shadow_corner",
    "data\\images\\gui\\dialog_window\\dialog_background_shadow",
    "data\\images\\gui\\dialog_window\\dialog_background",
    "data\\images\\gui\\dialog_window\\dialog_corner_top",
    "data\\images\\gui\\dialog_window\\dialog_corner_bot",
    "data\\images\\gui\\dialog_window\\dialog_border_top",
    "data\\images\\gui\\dialog_window\\dialog_border_bot",
    "data\\images\\gui\\dialog_window\\dialog_side_top",
    "data\\images\\gui\\dialog_window\\dialog_side_bot",
    "data\\images\\gui\\dialog_window\\dialog_side_weave",
    "data\\images\\gui\\dialog_window\\dialog_corner_light",
    "data\\images\\gui\\dialog_window\\dialog_border_light",
};

inline void PutDialogFrameAnimations()
{
    for (const char* name : kDialogFrameAnimations)
        PutAnimation(name);
}
} // namespace testkit

namespace testkit
{
// Every template the game's dialogs load besides the frame: the dialog, check-box, slider and large
// menu button templates, the menu logo and the text box.
inline constexpr const char* kDialogWidgetAnimations[] = {
    "data\\images\\gui\\dialog_button\\normal",       "data\\images\\gui\\checkBox\\big\\normal",
    "data\\images\\gui\\slider\\slider_begin",        "data\\images\\gui\\slider\\slider_end",
    "data\\images\\gui\\slider\\slider_empty",        "data\\images\\gui\\slider\\slider_full",
    "data\\images\\gui\\slider\\indicator",           "data\\images\\gui\\slider\\indicator_over",
    "data\\images\\gui\\large_menu_button\\normal",   "data\\images\\gui\\logo\\main_menu_logo",
    "data\\images\\gui\\textbox\\text_box_corner",    "data\\images\\gui\\textbox\\text_box_border",
    "data\\images\\gui\\textbox\\text_box_background"};

// The frame and the templates.
inline void PutDialogWidgetAnimations()
{
    PutDialogFrameAnimations();
    for (const char* name : kDialogWidgetAnimations)
        PutAnimation(name);
}
} // namespace testkit
