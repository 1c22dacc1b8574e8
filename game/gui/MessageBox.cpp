/*
 * Builds a yes-or-no dialog. Init places a wrapped message label and two buttons whose click
 * handlers route through Answer, which runs the matching callback and then closes the box. The
 * keys reuse the same handlers. Update requests removal once the box is closed and its open value
 * has reached 0.
 */
#include "game/gui/MessageBox.h"

#include "game/gui/ControlDraw.h"
#include "game/objects/CheckedCast.h"
#include "game/presentation/ResourceTables.h"

namespace Game
{
MessageBox::MessageBox(const PoolWString& text)
{
    Init(text);
}

void MessageBox::Init(const PoolWString& text)
{
    x = 312.0f;
    y = 284.0f;
    width = 400.0f;
    height = 200.0f;
    message = text;
    messageLabel =
        CreateEmptyLabel(FontRef(GetFont(PoolString("Data\\Fonts\\condara18bold.font")).Get()), kBlack);
    // The text wraps at the box width less 80, which is 320 px, and the label is then centred
    // horizontally.
    messageLabel->SetText(message, int32_t(width - 80.0f));
    messageLabel->x = RoundHalfDown((width - messageLabel->width) * 0.5f);
    messageLabel->y = 50.0f;
    AddChild(messageLabel);

    yesButton = CreateDialogButton();
    yesButton->text = GameText("button yes");
    yesButton->onClick = OwnCallback<MessageBox, &MessageBox::OnYes>();
    yesButton->x = 40.0f;
    // Both buttons end at y 180, each 40 px in from its side of the 400-px box.
    yesButton->y = RoundHalfDown(180.0f - yesButton->height);
    AddChild(yesButton);

    noButton = CreateDialogButton();
    noButton->text = GameText("button no");
    noButton->onClick = OwnCallback<MessageBox, &MessageBox::OnNo>();
    noButton->x = RoundHalfDown(360.0f - noButton->width);
    noButton->y = RoundHalfDown(180.0f - noButton->height);
    AddChild(noButton);
    modal = true;
}

void MessageBox::Answer(const Handle<>& sender, const Callback& callback)
{
    auto* button = dynamic_cast<Button*>(sender.Get());
    if (button == nullptr || !button->enabled)
        return;
    // The box's own reference keeps it alive should the callback drop every other one.
    Handle<> self = Handle<>::FromIndex(ownHandle);
    if (callback.IsSet())
        callback.Invoke(sender);
    // Close comes after the callback, so the callback runs while the box is still open.
    Close();
}

void MessageBox::OnYes(Handle<> sender)
{
    Answer(sender, yesCallback);
}

void MessageBox::OnNo(Handle<> sender)
{
    Answer(sender, noCallback);
}

void MessageBox::OnKeyDown(int32_t key, int32_t)
{
    // Enter and Escape pass the buttons as senders, so a disabled button also blocks its key.
    if (key == 13)
        OnYes(yesButton);
    else if (key == 27)
        OnNo(noButton);
}

void MessageBox::Update(float dt)
{
    Dialog::Update(dt);
    if (!isOpen && openValue == 0.0f)
        removeRequested = true;
}
} // namespace Game

Handle<Game::MessageBox> CastToMessageBox(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::MessageBox>(slot, object);
}

Handle<Game::MessageBox> CreateMessageBox(const PoolWString& text)
{
    return CreateObject<Game::MessageBox>(text);
}
