// Fonts described by ".fxml" files.

#include "engine/font/FontManager.h"
#include "engine/font/GraphFont.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderServices.h"
#include "engine/sprite/Sprite.h"
#include "engine/files/DiskPath.h"
#include "engine/text/Encoding.h"
#include "engine/files/FileManager.h"
#include "engine/app/Log.h"
#include "engine/app/MemAlloc.h"

#include <pugixml.hpp>

#include <algorithm>

namespace
{

// UTF-16 texts index the glyph table: more entries could never be reached.
constexpr int kMaxGlyphs = 65536;

void showError(const char* prefix, const std::string& file)
{
    grServices().messageBox((prefix + file).c_str(), "Error");
}

void releaseImage(CBaseSprite*& sprite)
{
    sprRelease(sprite);
    sprite = nullptr;
}

} // namespace

std::string strSetExtension(const char* path, const char* extension)
{
    std::string p = path ? path : "";
    size_t dot = p.rfind('.');
    // A dot counts only after the last separator: "fonts.v2/arial" becomes "fonts.v2/arial.fxml",
    // while "arial.png" becomes "arial.fxml".
    size_t sep = p.find_last_of("/\\");
    if (dot != std::string::npos && (sep == std::string::npos || dot > sep))
        p.resize(dot);
    return p + "." + (extension ? extension : "");
}

std::string strGetDirectory(const char* path)
{
    std::string p = path ? path : "";
    size_t sep = p.find_last_of("/\\");
    // For "ui/fonts/main.fxml" this gives "ui/fonts/".
    return sep == std::string::npos ? std::string() : p.substr(0, sep + 1);
}

std::string strGetFileName(const char* path)
{
    std::string p = path ? path : "";
    size_t sep = p.find_last_of("/\\");
    std::string file = sep == std::string::npos ? p : p.substr(sep + 1);
    // The cut is at the first dot, so "menu.big.png" gives "menu".
    size_t dot = file.find('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

CBaseSprite* fontLoadImage(const char* path, int quality)
{
    if (!path || !path[0])
        return nullptr;
    if (CBaseSprite* found = sprFind(path))
    {
        sprAddRef(found);
        return found;
    }
    return sprLoadFile(new CBaseSprite(), path, nullptr, quality);
}

cFontNG::cFontNG(const char* filePath, int q) : path(filePath ? filePath : ""), quality(q)
{
    // The reference is taken before loading, so the caller owns one even when Load fails and
    // loaded stays false.
    AddRef();
    Load(q);
}

cFontNG::~cFontNG()
{
    // Every state variant is released as well as the normal image; releaseImage also nulls each
    // pointer.
    for (Texture& t : textures)
    {
        releaseImage(t.normal);
        releaseImage(t.selected);
        releaseImage(t.disabled);
        releaseImage(t.pressed);
    }
}

void cFontNG::OnZeroRefs()
{
    // Without a manager instance there is no registry entry to remove, and only the delete runs.
    if (cFontManager::HasInstance())
        cFontManager::GetInstance()->Remove(this);
    delete this;
}

void cFontNG::Load(int)
{
    // Paths found on disk keep their own separators: there '/' is the root.
    if (!fileIsRootedPath(path.c_str()))
        std::replace(path.begin(), path.end(), '/', '\\');
    std::string file = strSetExtension(path.c_str(), "fxml");
    void* data = nullptr;
    // A zero size or null buffer both count as a missing file; loaded stays false.
    uint32_t size = fileLoadToMemory(file.c_str(), &data);
    if (!size || !data)
    {
        showError("CANNOT FIND FONT: ", file);
        return;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(data, size);
    // load_buffer parses its own copy of the buffer, so the file data can be freed at once.
    memFree(data);
    // A parse failure and a missing <font> root element are reported the same way.
    pugi::xml_node font = parsed ? doc.child("font") : pugi::xml_node();
    if (!font)
    {
        showError("FONT LOADING ERROR: ", file);
        return;
    }
    name = font.attribute("name").as_string();
    number = font.attribute("number").as_int();
    biggest = font.attribute("biggest").as_int();
    states = font.attribute("states").as_bool();
    lineSpacing = int16_t(font.attribute("lineSpacing").as_int());
    spacing = int16_t(font.attribute("spacing").as_int());

    // Reloading replaces the texture list; only element children are read, so comments and text
    // between them are skipped.
    textures.clear();
    for (pugi::xml_node t : font.child("textures").children())
    {
        if (t.type() != pugi::node_element)
            continue;
        Texture texture;
        texture.name = t.attribute("name").as_string();
        texture.width = t.attribute("width").as_int();
        texture.height = t.attribute("height").as_int();
        textures.push_back(texture);
    }
    // Only the first texture's image is loaded here; the others wait until ImageFor asks for them.
    LoadTexture(0);

    // The table has biggest + 1 entries with biggest clamped to -1..65535: biggest 255 gives 256
    // entries, a missing attribute (read as 0) gives 1, -5 gives none, and 100000 gives 65536.
    glyphs.assign(size_t(std::clamp(biggest, -1, kMaxGlyphs - 1) + 1), Glyph());
    for (pugi::xml_node s : font.child("symbols").children())
    {
        if (s.type() != pugi::node_element)
            continue;
        // A symbol without a code reads as -1 and is dropped.
        int code = s.attribute("code").as_int(-1);
        // Codes beyond the declared table have no entry.
        if (code < 0 || size_t(code) >= glyphs.size())
            continue;
        Glyph& g = glyphs[size_t(code)];
        g.texture = s.attribute("tex").as_int();
        g.x = s.attribute("x").as_int();
        g.y = s.attribute("y").as_int();
        g.left = s.attribute("left").as_int();
        g.width = s.attribute("width").as_int();
        g.right = s.attribute("right").as_int();
        g.height = s.attribute("height").as_int();
        g.yOffset = s.attribute("yOffset").as_int();
    }
    // Set even when the first texture image failed to load.
    loaded = true;
}

void cFontNG::LoadTexture(int index)
{
    if (index < 0 || size_t(index) >= textures.size())
        return;
    Texture& t = textures[size_t(index)];
    // An image already present is kept; an earlier failure leaves it null, so the load is tried
    // again on the next call.
    if (t.normal)
        return;
    // Image names come from the description: they stay inside the game's folders.
    if (!fileIsConfinedName(t.name.c_str()))
    {
        appLog("Refused a data file name outside the game folder: %s", t.name.c_str());
        return;
    }
    // The image path is the description's directory joined with the texture name from the file.
    t.normal = fontLoadImage((strGetDirectory(path.c_str()) + t.name).c_str(), quality);
}

void cFontNG::LoadStateImages(Texture& t)
{
    if (!fileIsConfinedName(t.name.c_str()))
        return;
    // For a description in "ui/" with texture "font_0.png" the variants are
    // "ui/font_0_selected.png", "ui/font_0_disabled.png" and "ui/font_0_pressed.png".
    std::string base = strGetDirectory(path.c_str()) + strGetFileName(t.name.c_str());
    if (!t.selected)
        t.selected = fontLoadImage((base + "_selected.png").c_str(), quality);
    if (!t.disabled)
        t.disabled = fontLoadImage((base + "_disabled.png").c_str(), quality);
    if (!t.pressed)
        t.pressed = fontLoadImage((base + "_pressed.png").c_str(), quality);
}

CBaseSprite* cFontNG::ImageFor(int index, int state)
{
    if (index < 0 || size_t(index) >= textures.size())
        return nullptr;
    Texture& t = textures[size_t(index)];
    if (!t.normal)
        LoadTexture(index);
    // When the description has no states, every state draws with the normal image.
    if (state == FONT_STATE_NORMAL || !states)
        return t.normal;
    if (!t.selected || !t.disabled || !t.pressed)
        LoadStateImages(t);
    switch (state)
    {
    case FONT_STATE_DISABLED:
        return t.disabled;
    case FONT_STATE_SELECTED:
        return t.selected;
    // FONT_STATE_PRESSED and any unknown state value end here.
    default:
        return t.pressed;
    }
}

const cFontNG::Glyph& cFontNG::GlyphOf(int code) const
{
    // Codes outside the table get this glyph with every metric zero, so they measure and place as
    // nothing.
    static const Glyph empty;
    return code >= 0 && size_t(code) < glyphs.size() ? glyphs[size_t(code)] : empty;
}

float cFontNG::GetGlyphLeft(int code)
{
    return float(GlyphOf(code).left);
}

int cFontNG::GetGlyphWidth(int code)
{
    return GlyphOf(code).width;
}

float cFontNG::GetGlyphRight(int code)
{
    return float(GlyphOf(code).right);
}

int cFontNG::GetGlyphX(int code)
{
    return GlyphOf(code).x;
}

int cFontNG::GetGlyphY(int code)
{
    return GlyphOf(code).y;
}

void cFontNG::SetGlyphLeft(int code, float value)
{
    // Each setter ignores codes outside the table and cannot grow it; float values are truncated
    // toward zero.
    if (code >= 0 && size_t(code) < glyphs.size())
        glyphs[size_t(code)].left = int32_t(value);
}

void cFontNG::SetGlyphWidth(int code, int value)
{
    if (code >= 0 && size_t(code) < glyphs.size())
        glyphs[size_t(code)].width = value;
}

void cFontNG::SetGlyphRight(int code, float value)
{
    if (code >= 0 && size_t(code) < glyphs.size())
        glyphs[size_t(code)].right = int32_t(value);
}

void cFontNG::SetGlyphX(int code, int value)
{
    if (code >= 0 && size_t(code) < glyphs.size())
        glyphs[size_t(code)].x = value;
}

void cFontNG::SetGlyphY(int code, int value)
{
    if (code >= 0 && size_t(code) < glyphs.size())
        glyphs[size_t(code)].y = value;
}

float cFontNG::GetTextWidthW(const char16_t* text, int maxChars)
{
    if (!text)
        return 0.0f;
    float width = 0.0f;
    // Stops at maxChars UTF-16 units or at the terminating zero; a maxChars of zero or less
    // measures nothing.
    for (int i = 0; i < maxChars && text[i]; ++i)
    {
        int code = text[i];
        const Glyph& g = GlyphOf(code);
        // Control codes below 32, the soft hyphen (173) and a space with no width in the table add
        // nothing.
        if (code < 32 || code == 173 || (code == ' ' && g.width == 0))
            continue;
        // With left 1, width 10, right 2 and spacing 1 a glyph adds 12; the sum is done in 64 bits
        // first.
        width += float(glyphAdvance(g, spacing));
    }
    return width;
}

float cFontNG::GetTextWidth(const char* text, int maxChars)
{
    char16_t* wide = nullptr;
    // A failed conversion measures as 0; maxChars then counts UTF-16 units of the converted text,
    // not UTF-8 bytes.
    if (!text || !strUtf8ToWide(&wide, text) || !wide)
        return 0.0f;
    float width = GetTextWidthW(wide, maxChars);
    memFree(wide);
    return width;
}
