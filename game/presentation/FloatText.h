#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "core/PoolString.h"
#include "core/PoolWString.h"
#include "game/objects/GameObject.h"

namespace Game
{
// The floating "+N" or "-N" label with a resource icon.
class FloatText : public GameObject
{
public:
    FloatText(const PoolWString& text, const PoolString& iconName, const Color& colour);
    ~FloatText() override = default;

    // The constructor body.
    void Init(const PoolWString& text, const PoolString& iconName, const Color& colour);

    Handle<> text;
    Handle<> icon;
};
} // namespace Game
