/*
 * Shows the engine's message boxes through the host layer. Caption and text pass a UTF-8 check,
 * and the host's answer is turned into the engine's numbers.
 */
#include "engine/app/App.h"

#include "engine/text/Encoding.h"
#include "host/MessageBox.h"

#include <cstring>

namespace
{

// Texts reach the box as UTF-8; one that is not valid shows as "?".
std::string boxText(const char* text)
{
    if (!text)
        return std::string();
    if (!strIsUtf8(text, static_cast<int>(std::strlen(text))))
        return "?";
    return text;
}

} // namespace

int appMessageBox(const char* text, const char* caption, unsigned type)
{
    // Only the low four bits choose the buttons: 1 or 0x11 gives OK and Cancel, and any other
    // value gives OK only.
    auto buttons = (type & 0xF) == 1 ? host::MessageBoxButtons::OkCancel : host::MessageBoxButtons::Ok;
    host::MessageBoxAnswer a = host::showMessageBox(boxText(caption), boxText(text), buttons);
    // Any answer other than OK maps to 2.
    return a == host::MessageBoxAnswer::Ok ? 1 : 2;
}

void appMessageBoxOkCancel(const char* caption, const char* text, const char*, void*, void (*callback)(int))
{
    host::MessageBoxAnswer a =
        host::showMessageBox(boxText(caption), boxText(text), host::MessageBoxButtons::OkCancel);
    if (callback)
        callback(a == host::MessageBoxAnswer::Ok ? 0 : 1);
}
