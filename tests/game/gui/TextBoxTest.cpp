/*
 * Drives the text box with simulated typing, key presses and pointer input, and checks its text,
 * caret, anchor and signed selection length. A table test feeds step strings through Run, which
 * sets the Shift or Ctrl entry in the global key state table before each key. Other tests cover
 * double-click word selection, the order of the change and key callbacks, caret scrolling and hit
 * testing, and a caret drawn only with the focus. The fixture clears the key table and the focus
 * around every test.
 */
#include "game/gui/TextBox.h"

#include "game/app/GameInput.h"
#include "game/presentation/RenderQueue.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using Game::TextBox;

struct TextListener : Game::GameObject
{
    // Logs the text length at each change, through the raw box pointer the test sets.
    void OnChange(Handle<>) { log.push_back("change " + std::to_string(box->text.Length())); }
    Game::TextBox* box = nullptr;
    std::vector<std::string> log;
};
std::vector<std::string>* gLog = nullptr;
// The key callback lambda forwards to this; it writes into whatever gLog points at, so gLog must
// be set first.
void RecordKey(Game::GameObject*, int32_t key, int32_t)
{
    gLog->push_back("key " + std::to_string(key));
}

class TextBoxTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        AddImage("data\\images\\gui\\textbox\\text_box_corner", 0.0f, 0.0f, 6.0f, 5.0f);
        AddImage("data\\images\\gui\\textbox\\text_box_border", 0.0f, 0.0f, 7.0f, 4.0f);
        AddImage("data\\images\\gui\\textbox\\text_box_background", 0.0f, 0.0f, 8.0f, 8.0f);
        std::memset(KeyStateTable, 0, sizeof(KeyStateTable));
        box = CreateTextBox();
        box->width = 300.0f;
        box->height = 40.0f;
    }
    void TearDown() override
    {
        std::memset(KeyStateTable, 0, sizeof(KeyStateTable));
        game->focusObject = Handle<>();
        box = Handle<TextBox>();
        GuiTest::TearDown();
    }

    // A sequence: "c:x" types x, "k:N" presses key N, "S+" and "C+" hold Shift or Ctrl for the
    // next key.
    void Run(const std::vector<std::string>& steps)
    {
        for (const std::string& step : steps)
        {
            // Each step starts cleared, so a modifier holds for its own key only; "S+C+" sets
            // both, since the Shift prefix is tested first.
            std::memset(KeyStateTable, 0, sizeof(KeyStateTable));
            std::string s = step;
            if (s.rfind("S+", 0) == 0)
            {
                KeyStateTable[16] = 0x80;
                s = s.substr(2);
            }
            if (s.rfind("C+", 0) == 0)
            {
                KeyStateTable[17] = 0x80;
                s = s.substr(2);
            }
            // After the two-character prefix the rest is a decimal code: "c:97" types 'a' through
            // OnChar, and "k:37" presses key 37 through OnKeyDown.
            if (s[0] == 'c')
                box->OnChar(char16_t(std::stoi(s.substr(2))), 0);
            else
                box->OnKeyDown(std::stoi(s.substr(2)), 0);
        }
    }
    static std::string C(char16_t c) { return "c:" + std::to_string(int(c)); }
    static std::string K(int k) { return "k:" + std::to_string(k); }

    Handle<TextBox> box;
};

TEST_F(TextBoxTest, TypingKeysAndSelectionsByTheTable)
{
    const std::string home = K(36), end = K(35), left = K(37), right = K(39), back = K(8);
    const std::vector<std::string> thirteen = {C('a'), C('b'), C('a'), C('b'), C('a'), C('b'), C('a'),
                                               C('b'), C('a'), C('b'), C('a'), C('b'), C('a')};
    auto with = [&](std::vector<std::string> steps, const std::vector<std::string>& more)
    {
        steps.insert(steps.end(), more.begin(), more.end());
        return steps;
    };
    struct Case
    {
        const char* what;
        const char16_t* start; // set before the steps (caret and selection at 0)
        std::vector<std::string> steps;
        const char16_t* text;
        int32_t caret, anchor;
    };
    // Space, Cyrillic and '-' are refused, and input stops at 13 characters. Typing or backspace
    // replaces a selection. Ctrl+Right goes to the start of the next word or to the end, Ctrl+Left
    // to the start of the word before the caret, and Shift+End keeps the anchor at 1.
    const Case cases[] = {
        {"a b space c", u"", {C('a'), C('b'), C(' '), C('c')}, u"abc", 3, 3},
        {"Cyrillic refused, underscore kept", u"", {C(u'\u0416'), C('_'), C('-'), C('1')}, u"_1", 2, 2},
        {"a fourteenth refused", u"", with(thirteen, {C('b')}), u"ababababababa", 13, 13},
        {"three selected of thirteen", u"", with(thirteen, {"S+" + left, "S+" + left, "S+" + left, C('b')}),
         u"abababababb", 11, 11},
        {"shift home then left", u"", {C('a'), C('b'), C('a'), left, "S+" + home, left}, u"aba", 0, 0},
        {"backspace takes the selection",
         u"",
         {C('a'), C('b'), C('a'), C('b'), "S+" + left, "S+" + left, back},
         u"ab",
         2,
         2},
        {"backspace without selection", u"", {C('a'), C('b'), left, back}, u"b", 0, 0},
        {"delete at the anchor", u"", {C('a'), C('b'), home, K(46)}, u"b", 0, 0},
        {"ctrl right inside the first word", u"ab ba", {right, "C+" + right}, u"ab ba", 3, 3},
        {"ctrl right from the last word", u"ab ba", {right, "C+" + right, "C+" + right}, u"ab ba", 5, 5},
        {"ctrl left from the end", u"ab ba", {end, "C+" + left}, u"ab ba", 3, 3},
        {"ctrl left from the second word", u"ab ba", {end, "C+" + left, "C+" + left}, u"ab ba", 0, 0},
        {"shift end selects to the end", u"ab ba", {right, "S+" + end}, u"ab ba", 5, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh box per case, so no text, caret or selection carries over from the case before.
        box = CreateTextBox();
        box->SetText(PoolWString(c.start));
        Run(c.steps);
        EXPECT_EQ(box->GetText(), PoolWString(c.text));
        EXPECT_EQ(box->caret, c.caret);
        EXPECT_EQ(box->anchor, c.anchor);
        // The selection length must equal caret minus anchor, so it is negative when the caret is
        // left of the anchor.
        EXPECT_EQ(box->selectionLength, box->caret - box->anchor);
    }
}

TEST_F(TextBoxTest, ADoubleClickSelectsAWordAndOneOfTwoSpaces)
{
    const struct
    {
        const char16_t* text;
        int32_t anchor, caret;
    } cases[] = {{u"ab ba", 0, 2}, {u"ab  ba", 0, 3}, {u"ab", 0, 2}};
    for (const auto& c : cases)
    {
        box->SetText(PoolWString(c.text));
        box->caret = box->anchor = 1;
        box->selectionLength = 0;
        box->OnDoubleClick(FloatPoint(0.0f, 0.0f));
        EXPECT_EQ(box->anchor, c.anchor);
        EXPECT_EQ(box->caret, c.caret);
        EXPECT_EQ(box->selectionLength, c.caret - c.anchor);
    }
}

TEST_F(TextBoxTest, EveryKeyReachesTheCallbackAfterTheBoxAndEveryChangeTellsTheOwner)
{
    std::vector<std::string> log;
    gLog = &log;
    Handle<TextListener> listener = CreateObject<TextListener>();
    listener->box = box.Get();
    box->onChange = MakeCallback<TextListener, &TextListener::OnChange>(listener);
    box->keyCallback.target = WeakHandle<>::FromIndex(listener.Slot());
    box->keyCallback.function = [](Game::GameObject* target, int32_t key, int32_t flags)
    {
        RecordKey(target, key, flags);
        gLog->push_back("text " + std::to_string(static_cast<TextListener*>(target)->box->text.Length()));
    };
    // Each char and the backspace report a change with the new length. The key callback sees only
    // OnKeyDown keys, after the box has already edited the text (length 1 after backspace). Key
    // 112 changes nothing but still reaches the callback.
    box->OnChar('a', 0);
    box->OnChar('b', 0);
    box->OnKeyDown(8, 0);
    box->OnKeyDown(112, 0);
    EXPECT_EQ(listener->log, (std::vector<std::string>{"change 1", "change 2", "change 1"}));
    EXPECT_EQ(log, (std::vector<std::string>{"key 8", "text 1", "key 112", "text 1"}));
    gLog = nullptr;
}

TEST_F(TextBoxTest, TheCaretScrollsIntoViewAndIsDrawnOnlyWithTheFocus)
{
    box->width = 50.0f;
    box->SetText(PoolWString(u"aaaaaaaaaa"));
    box->caret = box->anchor = 10;
    // The ten glyphs are 100 wide, so a caret at 100 in a 50-wide box needs a scroll of -50 to sit
    // on the right edge; a caret at 0 brings the scroll back to 0.
    box->Update(0.017f);
    // Right of the view: the caret comes to the right edge.
    EXPECT_EQ(box->scroll, -50);
    box->caret = box->anchor = 0;
    box->Update(0.017f);
    EXPECT_EQ(box->scroll, 0);

    // A click: the caret goes before the first glyph whose middle is at or right of the point.
    box->width = 300.0f;
    box->SetText(PoolWString(u"abab"));
    box->x = 10.0f;
    // The text (40 wide) starts at 10 + 130.
    box->OnMouseDown(FloatPoint(154.0f, 5.0f), 0);
    EXPECT_EQ(box->caret, 1);
    box->OnMouseMove(FloatPoint(176.0f, 5.0f), 0);
    EXPECT_EQ(box->caret, 4);
    EXPECT_EQ(box->selectionLength, 3);

    box->Draw(*queue);
    const size_t without = Boxes().size();
    game->focusObject = box;
    // A blink time of 0 comes right after a move, so the caret is drawn in full and is the only
    // extra box.
    box->blinkTime = 0.0f;
    box->Draw(*queue);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), without + 1);
    // Two pixels wide, as tall as the font's line, fully black right after a move.
    EXPECT_EQ(boxes.back().w, 2.0f);
    EXPECT_EQ(boxes.back().h, 32.0f);
    EXPECT_EQ(boxes.back().colour, 0xFF000000u);
}
} // namespace
