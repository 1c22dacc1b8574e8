/*
 * Tests the message box: its fixed layout with a wrapped, centred message and two buttons, answers
 * through the yes and no callbacks by click, Enter or Escape, blocking by disabled buttons,
 * closing and removal from the screen after its fade, and refusal to build without its frame
 * images. Ask makes a box the way callers show one: callbacks set, added to the screen, opened and
 * given the focus, with the listener told which box to watch.
 */
#include "game/gui/MessageBox.h"

#include "core/ThrowsZero.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Game::MessageBox;

// Records each answer: the sender's slot and whether the box was still open then.
struct AnswerListener : Game::GameObject
{
    void OnAnswer(Handle<> sender)
    {
        senders.push_back(sender.Slot());
        boxOpen.push_back(box != nullptr && box->isOpen);
        // The optional hook lets a test act from inside the callback, such as opening another
        // dialog.
        if (onAnswer)
            onAnswer();
    }
    std::vector<int32_t> senders;
    std::vector<bool> boxOpen;
    // Raw pointer to the box being watched; Ask sets it, and it is read only inside OnAnswer.
    MessageBox* box = nullptr;
    std::function<void()> onAnswer;
};

class MessageBoxTest : public guitest::DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        PutWidgets();
        listener = CreateObject<AnswerListener>();
    }
    void TearDown() override
    {
        listener = Handle<AnswerListener>();
        DialogTest::TearDown();
    }

    // A box on the screen at layer 800, opened and focused, as its creators make it.
    Handle<MessageBox> Ask(bool withNo)
    {
        Handle<MessageBox> box = CreateMessageBox(PoolWString(u"Sure"));
        box->yesCallback = MakeCallback<AnswerListener, &AnswerListener::OnAnswer>(listener);
        if (withNo)
            box->noCallback = MakeCallback<AnswerListener, &AnswerListener::OnAnswer>(listener);
        box->layer = 800;
        screen->AddObject(box);
        box->Open();
        game->focusObject = box;
        listener->box = box.Get();
        return box;
    }

    Handle<AnswerListener> listener;
};

TEST_F(MessageBoxTest, LayoutCentresTheWrappedMessageAndPlacesTheButtons)
{
    // Thirty-two letters a line at 320 pixels: "abcdefghi " is ten letters wide.
    std::u16string text;
    for (int i = 0; i < 7; ++i)
        text += u"abcdefghi ";
    Handle<MessageBox> box = CreateMessageBox(PoolWString(text.c_str()));
    // A 400 x 200 box is centred on a 1024 x 768 screen: (1024 - 400) / 2 = 312 and (768 - 200) /
    // 2 = 284.
    EXPECT_EQ(box->x, 312.0f);
    EXPECT_EQ(box->y, 284.0f);
    EXPECT_EQ(box->width, 400.0f);
    EXPECT_EQ(box->height, 200.0f);
    EXPECT_TRUE(box->modal);
    ASSERT_EQ(box->children.Count(), 3);
    EXPECT_EQ(box->children.GetAt(0).Slot(), box->messageLabel.Slot());
    EXPECT_EQ(box->children.GetAt(1).Slot(), box->yesButton.Slot());
    EXPECT_EQ(box->children.GetAt(2).Slot(), box->noButton.Slot());

    Game::Label& label = *box->messageLabel.Get();
    EXPECT_LE(label.width, 320.0f);
    EXPECT_GT(label.height, 40.0f); // more than two lines of 20
    EXPECT_EQ(label.x, RoundHalfDown((400.0f - label.width) * 0.5f));
    EXPECT_EQ(label.y, 50.0f);
    // One short line stays centred with its top at 50 as well.
    Handle<MessageBox> shortBox = CreateMessageBox(PoolWString(u"abc"));
    EXPECT_EQ(shortBox->messageLabel->width, 30.0f);
    // "abc" is 30 wide, so (400 - 30) / 2 = 185.
    EXPECT_EQ(shortBox->messageLabel->x, 185.0f);
    EXPECT_EQ(shortBox->messageLabel->y, 50.0f);

    EXPECT_EQ(box->yesButton->x, 40.0f);
    EXPECT_EQ(box->yesButton->y, 150.0f);
    EXPECT_EQ(box->noButton->x, 280.0f);
    EXPECT_EQ(box->noButton->y, 150.0f);
    // Keys missing from the strings show the keys.
    EXPECT_EQ(box->yesButton->text, PoolWString(u"button yes"));
    game->strings.Insert(PoolString("button no"), Game::StringInfo(PoolWString(u"Nope")));
    EXPECT_EQ(CreateMessageBox(PoolWString(u"a"))->noButton->text, PoolWString(u"Nope"));
}

TEST_F(MessageBoxTest, EnterAndEscapeAnswerThroughTheButtonsAndDisabledButtonsBlockBoth)
{
    enum Way
    {
        ClickYes,
        ClickNo,
        Enter,
        Escape
    };
    struct Case
    {
        Way way;
        bool disabled;
        bool expectYes;
    };
    const Case cases[] = {{ClickYes, false, true}, {ClickNo, false, false}, {Enter, false, true},
                          {Escape, false, false},  {ClickYes, true, true},  {ClickNo, true, false},
                          {Enter, true, true},     {Escape, true, false}};
    for (const Case& c : cases)
    {
        // The trace value is the way times ten plus the disabled flag, so Escape with a disabled
        // button shows as 31.
        SCOPED_TRACE(int(c.way) * 10 + c.disabled);
        listener->senders.clear();
        listener->boxOpen.clear();
        Handle<MessageBox> box = Ask(true);
        // Each way goes with one button: ClickYes and Enter with yes, ClickNo and Escape with no;
        // that is also the button disabled in the blocked cases.
        Handle<Game::Button> button = c.expectYes ? box->yesButton : box->noButton;
        button->enabled = !c.disabled;
        switch (c.way)
        {
        case ClickYes:
        case ClickNo:
            Click(*box.Get(), *button.Get());
            break;
        case Enter:
            box->OnKeyDown(13, 0);
            break;
        case Escape:
            box->OnKeyDown(27, 0);
            break;
        }
        if (c.disabled)
        {
            EXPECT_TRUE(listener->senders.empty());
            EXPECT_TRUE(box->isOpen);
            EXPECT_EQ(game->focusObject.Slot(), box.Slot());
            // A blocked box is still open, so it is closed here before its removal.
            box->Close();
        }
        else
        {
            EXPECT_EQ(listener->senders, std::vector<int32_t>{button.Slot()});
            // The callback ran while the box was still open.
            EXPECT_EQ(listener->boxOpen, std::vector<bool>{true});
            EXPECT_FALSE(box->isOpen);
            // Closing an answered box clears the focus to the empty handle, slot 0.
            EXPECT_EQ(game->focusObject.Slot(), 0);
        }
        screen->RemoveObject(box);
    }

    // Other keys do nothing.
    Handle<MessageBox> box = Ask(true);
    box->OnKeyDown('A', 0);
    box->OnKeyUp('A', 0);
    EXPECT_TRUE(box->isOpen);
    EXPECT_TRUE(listener->senders.empty());
}

TEST_F(MessageBoxTest, ADialogOpenedByTheCallbackStaysOnTopAndAYesOnlyBoxJustClosesOnNo)
{
    Handle<MessageBox> box = Ask(false);
    Handle<MessageBox> next = CreateMessageBox(PoolWString(u"Next"));
    // The callback runs while the first box is still open, so the next box opened from it must
    // survive the first box's close: only the new box stays on the modal stack, and it keeps the
    // focus.
    listener->onAnswer = [&] { next->Open(); };
    box->OnKeyDown(13, 0);
    ASSERT_EQ(screen->modalStack.Count(), 1);
    EXPECT_EQ(screen->modalStack.ItemAt(0).Slot(), next.Slot());
    EXPECT_EQ(game->focusObject.Slot(), next.Slot());
    next->Close();

    listener->onAnswer = nullptr;
    listener->senders.clear();
    Handle<MessageBox> yesOnly = Ask(false);
    // With no noCallback set, Escape closes the box without any answer.
    yesOnly->OnKeyDown(27, 0);
    EXPECT_TRUE(listener->senders.empty());
    EXPECT_FALSE(yesOnly->isOpen);
}

TEST_F(MessageBoxTest, RemovesItselfOnceFadedOutAndAtOnceWhenNeverOpened)
{
    Handle<MessageBox> box = Ask(true);
    // Twenty steps of 0.017 s, 0.34 s in all, bring openValue to 1.
    for (int i = 0; i < 20; ++i)
        screen->Update(0.017f);
    EXPECT_EQ(box->openValue, 1.0f);
    box->OnKeyDown(27, 0);
    const int32_t before = screen->objects.Count();
    screen->Update(0.017f);
    // Still drawn while it fades out.
    EXPECT_EQ(screen->objects.Count(), before);
    box->Draw(*queue);
    EXPECT_FALSE(FrameQuads().empty());
    // After twenty steps in all since Escape, the faded box is gone from the screen's objects.
    for (int i = 0; i < 19; ++i)
        screen->Update(0.017f);
    EXPECT_EQ(screen->objects.Count(), before - 1);
    EXPECT_EQ(screen->objects.IndexOf(box), -1);

    // A box that is added but never opened leaves at the next update.
    Handle<MessageBox> unopened = CreateMessageBox(PoolWString(u"a"));
    screen->AddObject(unopened);
    screen->Update(0.017f);
    EXPECT_EQ(screen->objects.IndexOf(unopened), -1);
}

TEST_F(MessageBoxTest, WithoutItsFrameTheBoxIsNotMade)
{
    // With the table cleared and only PutWidgets run again, the box's frame images are missing.
    ClearAnimationTable();
    PutWidgets();
    const int32_t live = gMemoryManager->liveCount;
    // Creation must fail the way ThrowsZero checks for, and the memory manager's live count must
    // come back unchanged, so nothing made before the failure is kept.
    EXPECT_TRUE(ThrowsZero([] { CreateMessageBox(PoolWString(u"a")); }));
    EXPECT_EQ(gMemoryManager->liveCount, live);
}
} // namespace
