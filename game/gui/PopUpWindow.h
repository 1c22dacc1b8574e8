#pragma once

#include "game/objects/GameObject.h"

namespace Game
{
// A small framed window over the playfield next to the thing it explains.
class PopUpWindow : public GameObject
{
public:
    PopUpWindow() = default;
    ~PopUpWindow() override = default;

    bool shown = false;
};
} // namespace Game
