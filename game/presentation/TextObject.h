#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "core/PoolString.h"
#include "core/PoolWString.h"
#include "game/objects/GameObject.h"
#include "game/presentation/FontResource.h"
#include "game/presentation/FormattedText.h"

namespace Game
{
class FontEditor;

// A game object that shows a text at the place a font record names.
class TextObject : public GameObject
{
public:
    TextObject(const PoolWString& text, FontRef font, const PoolString& recordName);
    ~TextObject() override = default;

    // The constructor body: the position from the font record of the name (none for an empty name:
    // the object stays at (0, 0)), then the layout.
    void Init(const PoolWString& text, FontRef font, const PoolString& recordName);
    // Lays the current text out again; owners assign the text, then call it.
    void Layout();
    void Draw(RenderQueue& queue) override;

    FontEditor* editor = nullptr;
    PoolWString text;
    FontRef font;
    // The laid-out text.
    Handle<FormattedText> layout;
    // Zero when created; the owner sets it.
    Color colour;
};
} // namespace Game

// An empty text placed by the font record of the layout name.
Handle<Game::TextObject> CreateTextObject(const FontRef& font, const char* layoutName);
