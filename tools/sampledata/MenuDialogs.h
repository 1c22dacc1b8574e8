#pragma once
// The main menu's dialogs in the sample tree: the pictures of their buttons, text box, list field,
// check boxes and sliders, and the texts they show.

#include "tools/sampledata/TreeWriter.h"

#include <string>
#include <vector>

namespace sampledata
{
bool WriteMenuDialogs(TreeWriter& tree);

// The rows of the strings sheet (key, english, german) followed by those of the menu's dialogs.
std::vector<std::vector<std::string>> WithMenuDialogStrings(std::vector<std::vector<std::string>> rows);
} // namespace sampledata
