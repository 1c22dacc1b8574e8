#pragma once

#include <string>

namespace host
{

struct Rect
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Raises or lowers the system cursor's display count, as the pointer moves in
// and out of the client area; the cursor shows while the count is not negative.
// Returns the new count.
int showSystemCursor(bool show);
int systemCursorCount();

// Cursors: opaque handles. A colour cursor is made from 32-bit RGBA rows (top
// row first); null when the driver cannot make one.
void* createCursor(const unsigned char* rgba, int w, int h, int hotX, int hotY);
void* arrowCursor();
void setCursor(void* cursor);
void* currentCursor();
void destroyCursor(void* cursor);

// Window icons: opaque handles holding a copy of 32-bit RGBA rows (top row
// first); null for an empty picture.
void* createIcon(const unsigned char* rgba, int w, int h);
void destroyIcon(void* icon);

// Bounds of the primary display; false (and zeros) when video cannot start.
bool primaryDisplayBounds(Rect& out);

// Whether the screen saver and display sleep are held off. Video starts with them allowed.
void keepDisplayAwake(bool awake);
bool displayKeptAwake();

// Horizontal dots per inch of the display a window (an SDL window handle) is on; 0 when the
// display reports none. A hook replaces the query for the rest of the run (tests give a display
// of their own); an empty hook restores it.
float displayDpi(void* window);
void setDisplayDpiHook(float (*hook)(void* window));

// The video drivers that draw nowhere: a window there shows nothing.
bool headlessVideoDriver(const char* name);

// The program's one top-level window. It is created hidden; the renderer shows
// and sizes it. Full screen is a borderless window over the desktop.
class Window
{
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Fails, with the reason in failure(), when no display opens. A driver that draws nowhere
    // serves only when SDL_VIDEODRIVER names it.
    bool create(const std::string& title, int x, int y, int clientW, int clientH, bool fullScreen);
    const std::string& failure() const { return failure_; }
    void destroy();
    bool exists() const { return handle_ != nullptr; }

    void show();
    void hide();
    bool hasFocus() const;
    // Full screen has no frame; a window has a caption and cannot be resized by dragging.
    void setFullScreenStyle(bool fullScreen);
    void setClientSize(int w, int h);
    void setPosition(int x, int y);
    // Shows the icon in the caption and the task switcher; the window keeps its own copy.
    void setIcon(void* icon);
    void* icon() const { return icon_; }
    // Restores a minimised window and brings it to the front.
    void restoreAndRaise();
    Rect frame() const;                      // position and client size
    unsigned id() const;                     // the id SDL events carry
    void* native() const { return handle_; } // the SDL window, for the graphics device
    bool fullScreen() const { return fullScreen_; }

    // Pointer capture while a button is held, so drags outside still report.
    void setCapture(bool on);
    bool captured() const { return captured_; }

    void screenToClient(int& x, int& y) const;

private:
    bool startVideo();

    std::string failure_;
    void* handle_ = nullptr;
    void* icon_ = nullptr;
    bool fullScreen_ = false;
    bool captured_ = false;
    bool videoStarted_ = false;
};

} // namespace host
