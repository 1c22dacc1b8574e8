/*
 * Shows a text as a game object. Init takes the position from the font record named, when one is
 * returned, then stores the font and text and lays them out. Layout rebuilds the formatted text
 * and copies its size into the object's width and height. Draw renders at the truncated position.
 */
#include "game/presentation/TextObject.h"

#include "game/presentation/RenderQueue.h"
#include "game/types/Editor.h"

namespace Game
{
TextObject::TextObject(const PoolWString& text, FontRef font, const PoolString& recordName)
{
    Init(text, font, recordName);
}

void TextObject::Init(const PoolWString& newText, FontRef newFont, const PoolString& recordName)
{
    editor = FontEditor::GetOrCreate(recordName);
    if (editor)
    {
        x = float(editor->x);
        y = float(editor->y);
    }
    font = newFont;
    text = newText;
    // Width and height are known only after layout; after a later change of text they stay stale
    // until Layout runs again.
    Layout();
}

void TextObject::Layout()
{
    layout = CreateFormattedText(text, font);
    width = float(layout->width);
    height = float(layout->height);
}

void TextObject::Draw(RenderQueue& queue)
{
    // The position is truncated to whole units.
    queue.DrawTextAt(layout, IntPoint{int32_t(x), int32_t(y)}, colour);
}
} // namespace Game

Handle<Game::TextObject> CreateTextObject(const FontRef& font, const char* layoutName)
{
    return CreateObject<Game::TextObject>(PoolWString(), font, PoolString(layoutName));
}
