#pragma once

#include <functional>
#include <string>

namespace host
{

enum class MessageBoxButtons
{
    Ok,
    OkCancel,
};

enum class MessageBoxAnswer
{
    Ok,
    Cancel,
};

// Replaces the box for the rest of the run (tests record what would be shown).
// An empty hook restores the normal behaviour.
using MessageBoxHook =
    std::function<MessageBoxAnswer(const std::string& caption, const std::string& text, MessageBoxButtons)>;
void setMessageBoxHook(MessageBoxHook hook);

// A modal box when a display is there; otherwise one line on standard error and
// the answer Ok, so that a headless run never blocks. Texts are UTF-8.
MessageBoxAnswer showMessageBox(const std::string& caption, const std::string& text,
                                MessageBoxButtons buttons);

// True when a box can be shown to a user (a real video driver or a display).
bool displayAvailable();

} // namespace host
