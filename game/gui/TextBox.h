#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "core/PoolWString.h"
#include "game/gui/Control.h"
#include "game/presentation/Animation.h"
#include "game/presentation/FormattedText.h"

#include <cstdint>

namespace Game
{
// The one-line text entry: a framed box with the text centred, a caret that blinks while the box
// has the focus, mouse and keyboard selection and word jumps. Only ASCII letters, digits and "_"
// are typed, 13 at most.
class TextBox : public Control
{
public:
    TextBox();
    ~TextBox() override = default;

    // The constructor body.
    void Init();

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseMove(const FloatPoint& point, int32_t button) override;
    void OnDoubleClick(const FloatPoint& point) override;
    void OnChar(int32_t code, int32_t flags) override;
    void OnKeyDown(int32_t key, int32_t flags) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // Takes the text, lays it out and tells onChange; caret and selection stay.
    void SetText(const PoolWString& newText);
    PoolWString GetText() const;

    // The x of the caret before character i, relative to the centred text.
    float GetCharX(int32_t i) const;
    // The caret position a point (in the parent's frame) falls on.
    int32_t GetIndexAtX(const FloatPoint& point) const;
    int32_t NextWordStart(int32_t position) const;
    int32_t PrevWordStart(int32_t position) const;
    void DeleteSelection();

    int32_t maxLength = 13;
    Callback onChange;
    Handle<FormattedText> formattedText;
    float blinkTime = 0.0f;
    int32_t anchor = 0;
    int32_t scroll = 0;
    // caret - anchor; negative when the caret is left of the anchor.
    int32_t selectionLength = 0;
    int32_t caret = 0;
    PoolWString text;
    Handle<Animation> corner;
    Handle<Animation> border;
    Handle<Animation> background;

private:
    void Select();
};
} // namespace Game

Handle<Game::TextBox> CreateTextBox();
// The name entry of the new-player dialog.
Handle<Game::TextBox> CreateNameTextBox();
