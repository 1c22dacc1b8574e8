#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "core/PoolWString.h"
#include "game/gui/Button.h"
#include "game/gui/Dialog.h"
#include "game/gui/Label.h"

#include <cstdint>

namespace Game
{
// The modal yes or no question: one message and two buttons. The creator sets the callbacks; the
// box calls the chosen one, closes, fades out and removes itself from its screen.
class MessageBox : public Dialog
{
public:
    explicit MessageBox(const PoolWString& text);
    ~MessageBox() override = default;

    // The constructor body: the layout.
    void Init(const PoolWString& text);

    // Enter answers yes, Escape no, through the buttons' own handlers.
    void OnKeyDown(int32_t key, int32_t flags) override;
    // The children and the open value; once closed and faded out the box asks to be removed.
    void Update(float dt) override;

    // A disabled sender changes nothing; else the callback, then the box closes.
    void OnYes(Handle<> sender);
    void OnNo(Handle<> sender);

    Handle<Button> yesButton;
    Handle<Button> noButton;
    Handle<Label> messageLabel;
    PoolWString message;
    Callback yesCallback;
    Callback noCallback;

private:
    void Answer(const Handle<>& sender, const Callback& callback);
};
} // namespace Game

Handle<Game::MessageBox> CreateMessageBox(const PoolWString& text);

// A second counted handle when the object is of the class, else the empty handle.
Handle<Game::MessageBox> CastToMessageBox(int32_t slot, __BaseClass__* object);
