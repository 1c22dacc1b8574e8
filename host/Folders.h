#pragma once

#include <string>

namespace host
{
// The folder of the running executable, absolute, without a trailing '/'; empty when unknown.
std::string ExecutableFolder();
// $XDG_CONFIG_HOME, else ~/.config: the roaming per-user folder. Empty when neither can be found.
std::string UserConfigFolder();
// $XDG_DATA_HOME, else ~/.local/share: the per-machine user folder. Empty when neither can be found.
std::string UserDataFolder();
} // namespace host
