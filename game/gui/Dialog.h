#pragma once

#include "core/Handle.h"
#include "game/gui/Control.h"

#include <cstdint>

namespace Game
{
// Base of the dialogs.
class Dialog : public Control
{
public:
    Dialog();

    // The constructor body.
    void Init();

    // Escape opens a closed dialog and closes an open one, once per key press.
    void OnKeyDown(int32_t key, int32_t flags) override;
    void OnKeyUp(int32_t key, int32_t flags) override;
    // A modal dialog, when it opens, goes on top of the current screen's modal stack and takes the
    // focus; when it closes, the focus goes to the new top.
    virtual void Open();
    virtual void Close();

    float openValue = 0.0f;
    float secondValue = 0.0f;
    bool open = false;
    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
    Handle<> handle9;
    Handle<> handle10;
    Handle<> handle11;
    Handle<> handle12;
    bool escapeLatch = false;
};
} // namespace Game
