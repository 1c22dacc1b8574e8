#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolArray.h"
#include "core/PoolWString.h"
#include "game/gui/Control.h"
#include "game/presentation/Animation.h"
#include "game/presentation/FormattedText.h"

#include <cstdint>

namespace Game
{
// A framed, vertically scrolling list of one-line texts with one selected row. It scrolls by a
// pending distance eased into its offset: by the wheel, the Up and Down keys and a strip beside
// the rows.
class ListView : public Control
{
public:
    ListView();
    ~ListView() override = default;

    // The constructor body.
    void Init();

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseMove(const FloatPoint& point, int32_t button) override;
    void OnMouseUp(const FloatPoint& point, int32_t button) override;
    void OnMouseWheel(float steps) override;
    void OnKeyDown(int32_t key, int32_t flags) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // Appends a row; an empty text is skipped with a log line.
    void AddItem(const PoolWString& text);
    // A bad index changes nothing.
    void RemoveItem(int32_t index);
    // Selects the first row holding the text and scrolls it to the top; false when none does.
    bool SelectText(const PoolWString& text, uint8_t notify);
    // -1 or a row's index; any other index changes nothing.
    void SetSelectedIndex(int32_t index, uint8_t notify);
    // The selected row's text; empty without a selection.
    PoolWString GetSelectedText() const;
    // The row under a point of the parent's frame, or -1.
    int32_t RowAt(const FloatPoint& point) const;

    PoolArray<PoolWString> items{16};
    PoolArray<Handle<FormattedText>> rowTexts{16};
    FloatRect listRect{0.0f, 0.0f, 200.0f, 200.0f};
    FloatRect scrollStrip{};
    FloatRect thumb{};
    bool dragging = false;
    // Still to scroll; positive moves the rows down, toward the start.
    float pendingScroll = 0.0f;
    // 0 or negative.
    float scrollOffset = 0.0f;
    float lastDragY = 0.0f;
    int32_t pageRows = 0;
    int32_t selectedIndex = 0;
    bool smoothScroll = true;
    KeyCallback keyHandler;
    Callback onSelect;
    Handle<Animation> corner;
    Handle<Animation> border;
    Handle<Animation> background;
    float rowsTop = 20.0f;

private:
    // The default font's line: the scroll unit.
    float LineHeight() const;
    void UpdatePageRows();
    // The thumb's height from the rows; its y moves by the change.
    void UpdateThumbHeight();
    void Notify();
};
} // namespace Game

Handle<Game::ListView> CreateListView();
