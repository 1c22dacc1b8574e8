#pragma once
// Shows a rectangle of an OpenGL window's back buffer without swapping the whole of it, where the
// window system and the driver offer that (an X window whose driver has the copy-sub-buffer
// extension). A software driver then sends the display only the pixels that changed.

struct SDL_Window;

namespace host
{
class WindowPartCopy
{
public:
    WindowPartCopy() = default;
    // Looks for the way to copy a part of this window, whose OpenGL context is current.
    explicit WindowPartCopy(SDL_Window* window);

    bool Available() const { return copy_ != nullptr; }

    // Copies the rectangle of the back buffer to the window; x and y in OpenGL window coordinates
    // (rows from the bottom).
    void Copy(int x, int y, int width, int height) const;

private:
    using CopyFunction = void (*)(void* display, unsigned long window, int x, int y, int width, int height);
    void* display_ = nullptr;
    unsigned long window_ = 0;
    CopyFunction copy_ = nullptr;
};
} // namespace host
