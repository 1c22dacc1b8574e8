/*
 * Sends mouse buttons, moves and the wheel to the game in game-screen coordinates. It also tracks
 * whether the system cursor is shown, and keeps the current cursor and the window's two icons.
 * appLoadCursor decodes the first picture of a cursor file and remembers the name, so
 * appHideSystemCursor can rebuild the cursor when it is shown again. appResetMouse releases the
 * cursor and icons and puts the visibility flags back to their starting values.
 */
#include "engine/input/Mouse.h"

#include "engine/app/App.h"
#include "engine/app/AppMedia.h"
#include "engine/files/FileManager.h"
#include "engine/input/Input.h"
#include "engine/app/MemAlloc.h"
#include "host/Window.h"

#include <string>

namespace
{

// Starts as hidden with "hide" as the last request, so the first hide does
// nothing and the system cursor never actually disappears.
bool g_cursorHidden = true;
bool g_lastRequestHide = true;

void* g_cursor = nullptr;
std::string g_cursorFile;

void* g_bigIcon = nullptr;
void* g_smallIcon = nullptr;

// Little-endian fields of a buffer; any read past the end marks the reader bad.
struct Fields
{
    const std::uint8_t* p;
    std::size_t n;
    bool ok = true;

    std::uint32_t u8(std::size_t at)
    {
        if (at >= n)
        {
            ok = false;
            return 0;
        }
        return p[at];
    }
    // Fields are little-endian: bytes 34 12 read as 0x1234.
    std::uint32_t u16(std::size_t at) { return u8(at) | u8(at + 1) << 8; }
    std::uint32_t u32(std::size_t at) { return u16(at) | u16(at + 2) << 16; }
};

void* loadCursorFile(const char* name)
{
    void* data = nullptr;
    // A size of 0 covers a missing file. The file buffer is freed as soon as it is decoded, before
    // the cursor is made from the RGBA copy.
    std::uint32_t size = fileLoadConfined(name, &data);
    if (size == 0)
        return nullptr;
    CursorImage image;
    bool ok = appDecodeCursorFile(static_cast<const std::uint8_t*>(data), size, image);
    memFree(data);
    if (!ok)
        return nullptr;
    return host::createCursor(image.rgba.data(), image.width, image.height, image.hotX, image.hotY);
}

int packGame(int x, int y)
{
    appWindowToGame(x, y, true);
    return appPackPoint(x, y);
}

} // namespace

void appWindowToGame(int& x, int& y, bool clamp)
{
    appMedia().windowToGame(x, y, clamp);
}

void appMouseDown(int button, int x, int y)
{
    appSendInput(256, button, packGame(x, y));
}

void appMouseUp(int button, int x, int y)
{
    appSendInput(257, button, packGame(x, y));
}

void appMouseMove(int flags, int x, int y)
{
    appSendInput(512, flags, packGame(x, y));
}

void appMouseWheel(int delta, int x, int y)
{
    // The wheel delta goes in the high 16 bits, so 120 becomes 0x00780000.
    appSendInput(522, static_cast<int>(static_cast<unsigned>(delta) << 16), packGame(x, y));
}

void appHideSystemCursor(bool hide)
{
    if (hide == g_cursorHidden)
        return;
    g_cursorHidden = hide;
    if (hide != g_lastRequestHide)
    {
        host::showSystemCursor(!hide);
        g_lastRequestHide = hide;
    }
    // When the cursor is shown again and the host's current cursor is no longer ours, the
    // remembered cursor file is loaded again.
    if (!hide && host::currentCursor() != g_cursor && !g_cursorFile.empty())
        appLoadCursor(g_cursorFile.c_str());
    // The game receives notification 3 with 1 for hidden and 0 for shown.
    appNotify(3, hide ? 1 : 0);
}

bool appDecodeCursorFile(const std::uint8_t* data, std::size_t size, CursorImage& out)
{
    Fields dir{data, size};
    // The directory must start with a zero reserved word, type 2 and a nonzero picture count. The
    // first entry starts at byte 6 and gives the hotspot at 10 and 12 and the bitmap's length and
    // offset at 14 and 18.
    if (dir.u16(0) != 0 || dir.u16(2) != 2 || dir.u16(4) == 0)
        return false;
    std::uint32_t hotX = dir.u16(10);
    std::uint32_t hotY = dir.u16(12);
    std::uint32_t length = dir.u32(14);
    std::uint32_t offset = dir.u32(18);
    // The length test subtracts, so offset plus length cannot wrap.
    if (!dir.ok || offset > size || length > size - offset)
        return false;

    Fields bmp{data + offset, length};
    std::uint32_t header = bmp.u32(0);
    auto width = static_cast<std::int32_t>(bmp.u32(4));
    auto doubleHeight = static_cast<std::int32_t>(bmp.u32(8));
    std::uint32_t bits = bmp.u16(14);
    std::uint32_t compression = bmp.u32(16);
    std::uint32_t used = bmp.u32(32);
    // The header height counts the colour picture and the mask together, so it must be even; 64
    // means a cursor 32 rows high.
    if (!bmp.ok || header < 40 || header > length || compression != 0 || width <= 0 || width > 256 ||
        doubleHeight <= 0 || doubleHeight > 512 || doubleHeight % 2 != 0)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;
    int height = doubleHeight / 2;
    // A paletted picture uses the header's count of used colours, or 2 to the power of bits when
    // that count is 0, so 4 bits gives 16 entries of 4 bytes each.
    std::size_t colours = bits <= 8 ? (used != 0 ? used : 1u << bits) : 0;
    if (colours > 256)
        return false;
    // Rows are padded to 4 bytes: a 24-bit row of width 3 needs 9 bytes and takes 12.
    std::size_t xorStride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    std::size_t andStride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    std::size_t xorAt = header + colours * 4;
    std::size_t andAt = xorAt + xorStride * height;
    if (andAt + andStride * height > length)
        return false;

    out.width = width;
    out.height = height;
    out.hotX = static_cast<int>(hotX < static_cast<std::uint32_t>(width) ? hotX : width - 1);
    out.hotY = static_cast<int>(hotY < static_cast<std::uint32_t>(height) ? hotY : height - 1);
    out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);

    // A 32-bit picture uses its own alpha only if some alpha byte is nonzero; otherwise all alpha
    // would be 0, so the AND mask is used instead.
    bool ownAlpha = false;
    if (bits == 32)
        for (int y = 0; y < height && !ownAlpha; ++y)
            for (int x = 0; x < width && !ownAlpha; ++x)
                ownAlpha = bmp.u8(xorAt + y * xorStride + x * 4 + 3) != 0;

    for (int y = 0; y < height; ++y)
    {
        std::size_t row = static_cast<std::size_t>(height - 1 - y); // stored bottom-up
        for (int x = 0; x < width; ++x)
        {
            std::uint32_t b = 0, g = 0, r = 0, a = 255;
            std::size_t px = xorAt + row * xorStride;
            if (bits >= 24)
            {
                std::size_t at = px + static_cast<std::size_t>(x) * (bits / 8);
                b = bmp.u8(at);
                g = bmp.u8(at + 1);
                r = bmp.u8(at + 2);
                if (ownAlpha)
                    a = bmp.u8(at + 3);
            }
            else
            {
                std::size_t bit = static_cast<std::size_t>(x) * bits;
                std::uint32_t byte = bmp.u8(px + bit / 8);
                // Pixels are packed from the high bits down: at 4 bits, x 0 takes the high nibble
                // (shift 4) and x 1 takes the low one (shift 0).
                std::uint32_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                if (index < colours)
                {
                    std::size_t at = header + index * 4;
                    b = bmp.u8(at);
                    g = bmp.u8(at + 1);
                    r = bmp.u8(at + 2);
                }
            }
            if (!ownAlpha)
            {
                std::uint32_t mask = bmp.u8(andAt + row * andStride + x / 8);
                // A set mask bit, read most significant bit first, makes the pixel fully
                // transparent.
                if ((mask >> (7 - x % 8)) & 1)
                    a = 0;
            }
            std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            o[0] = static_cast<std::uint8_t>(r);
            o[1] = static_cast<std::uint8_t>(g);
            o[2] = static_cast<std::uint8_t>(b);
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    return bmp.ok;
}

void appSetCursor(void* cursor)
{
    // Forgetting the name first stops a cursor set directly from later being rebuilt from an old
    // file.
    g_cursorFile.clear();
    host::destroyCursor(g_cursor);
    g_cursor = cursor ? cursor : host::arrowCursor();
    host::setCursor(g_cursor);
}

void appLoadCursor(const char* fileName)
{
    std::string name = fileName ? std::string(fileName).substr(0, 1023) : std::string();
    // appSetCursor clears the remembered name, so the name is stored again after the call; names
    // are cut to 1023 characters.
    g_cursorFile = name;
    appSetCursor(name.empty() ? nullptr : loadCursorFile(name.c_str()));
    g_cursorFile = name;
}

const char* appGetCursorFileName()
{
    return g_cursorFile.c_str();
}

void appInitCursor()
{
    appSetCursor(nullptr);
}

void appReleaseCursor()
{
    host::destroyCursor(g_cursor);
    g_cursor = nullptr;
    g_cursorFile.clear();
}

void* appCreateIcon(const unsigned char* rgba, int width, int height)
{
    return host::createIcon(rgba, width, height);
}

void appSetIcon(void* icon, int which)
{
    if (!icon || (which != 0 && which != 1))
        return;
    // The replaced icon is destroyed only when it is neither the new icon nor still held by the
    // other slot.
    void*& kept = which == 1 ? g_bigIcon : g_smallIcon;
    void* other = which == 1 ? g_smallIcon : g_bigIcon;
    if (kept != icon && kept != other)
        host::destroyIcon(kept);
    kept = icon;
    host::Window* window = appGetWindow();
    // The small icon reaches the window only while no big icon is kept.
    if (window && (which == 1 || !g_bigIcon))
        window->setIcon(icon);
}

void appReleaseIcons()
{
    if (g_smallIcon != g_bigIcon)
        host::destroyIcon(g_smallIcon);
    host::destroyIcon(g_bigIcon);
    g_bigIcon = nullptr;
    g_smallIcon = nullptr;
}

void appResetMouse()
{
    appReleaseCursor();
    appReleaseIcons();
    // If showing had been requested, the system cursor is hidden so the host matches the hidden
    // state set below.
    if (!g_lastRequestHide)
        host::showSystemCursor(false);
    g_cursorHidden = true;
    g_lastRequestHide = true;
}
