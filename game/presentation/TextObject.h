#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"
#include "core/PoolWString.h"
#include "game/objects/GameObject.h"
#include "game/presentation/FontResource.h"

namespace Game
{
// A game object that shows a text at the place a font record names.
class TextObject : public GameObject
{
public:
    TextObject(const PoolWString& text, FontRef font, const PoolString& recordName);
    ~TextObject() override = default;

    // The constructor body.
    void Init(const PoolWString& text, FontRef font, const PoolString& recordName);

    PoolWString text;
    FontRef font;
    // The laid-out text.
    Handle<> layout;
};
} // namespace Game
