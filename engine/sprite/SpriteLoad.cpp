// Turning a sprite's image path into frames of pieces on textures.

#include "engine/sprite/Sprite.h"

#include "engine/image/Image.h"
#include "engine/image/ImageLoad.h"
#include "engine/image/ImagePath.h"
#include "engine/render/RenderServices.h"
#include "engine/sprite/SpriteDesc.h"
#include "engine/texture/TextureCache.h"
#include "engine/texture/TextureRegistry.h"
#include "engine/texture/TextureUpload.h"
#include "engine/files/FileManager.h"
#include "engine/app/Log.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// fx/boom.png and 7 -> fx/boom_07.png: only the last two digits count.
std::string numberedImage(const std::string& imagePath, int number)
{
    // Only the remainder by 100 is kept, as a positive value. 123 gives "_23" and -3 gives "_03".
    // A path without an extension gets no dot.
    int n = std::abs(number % 100);
    std::string ext = imgPathExtension(imagePath);
    char digits[8];
    std::snprintf(digits, sizeof digits, "_%d%d", n / 10, n % 10);
    return imgPathStem(imagePath) + digits + (ext.empty() ? "" : "." + ext);
}

// "@name" -> the name in the folder of the sprite's image, with '/' separators.
std::string namedImage(const std::string& imagePath, const char* rest)
{
    // "fx/boom.png" with "spark.png" gives "fx/spark.png". Without a separator the name stands
    // alone. Backslashes are turned into '/' after joining, so both the folder part and the name
    // are converted.
    size_t sep = imgPathLastSeparator(imagePath);
    std::string joined = sep == std::string::npos ? std::string(rest) : imagePath.substr(0, sep) + "/" + rest;
    std::replace(joined.begin(), joined.end(), '\\', '/');
    return joined;
}

CBaseTexture* takeRegularTexture(const char* path, int w, int h, const grPixelFormat* format)
{
    // The lookup has to come before the get, because afterwards the texture would always be found.
    // A null result means no texture of that size could be had, and callers treat it as failure.
    bool existed = grFindTexture(path) != nullptr;
    CBaseTexture* texture = grGetRegularTexture(path, w, h, format, false);
    // A new texture comes without a reference; an existing one with ours added.
    if (texture && !existed)
        texture->AddRef();
    return texture;
}

void setTexture(CSpritePiece& piece, CBaseTexture* texture)
{
    // The new texture is stored before the old one is released, so passing the same texture that
    // the caller has already AddRef'd keeps its count above zero. The piece owns exactly one
    // reference.
    CBaseTexture* previous = piece.texture;
    piece.texture = texture;
    if (previous)
        previous->Release();
}

// Numbers from descriptions can be anything: sums are taken wide and then cut back.
int clampTo(int64_t v, int lo, int hi)
{
    // For example, clampTo(70000, 0, 512) gives 512.
    return int(v < lo ? lo : (v > hi ? hi : v));
}

// One frame's time by the number of frames; an absurd product saturates.
int descriptionPeriod(int frameTime, int frames)
{
    // A frame time of 100 with 12 frames gives a period of 1200.
    return clampTo(int64_t(frameTime) * frames, INT_MIN, INT_MAX);
}

} // namespace

// Does nothing once loaded. A description with the same path and an xml extension is used when it
// parses. An empty name, a pvr name or a missing or refused description falls back to the single
// image. loaded is set even when both fail, so no retry happens until an unload.
void CBaseSprite::Load(int q)
{
    if (loaded)
        return;
    quality = q;
    // Pieces left from a caller's layout give their textures back before new ones are made.
    for (CSpriteFrame& frame : frames)
        for (CSpritePiece& piece : frame.pieces)
            grReleasePiece(piece);
    const char* name = GetName();
    std::string path = name ? name : "";
    SpriteXml doc;
    if (path.empty() || imgPathHasExtension(path, "pvr") || !doc.Load(imgPathWithExtension(path, "xml").c_str()))
        LoadPlainImage();
    else
        LoadFromDescription(doc);
    loaded = true;
    if (grTextureCacheBudgetApplies())
        grShrinkTextureCache();
}

// When the image fails to load, the failure is logged and shown, and no frames or size are set. An
// image given only as an alpha plane becomes the picture itself, with no mask.
void CBaseSprite::LoadPlainImage()
{
    const char* name = GetName();
    std::unique_ptr<cFileImage> image, alpha;
    if (imgLoadWithAlpha(name, alphaPath ? alphaPath->c_str() : nullptr, image, alpha) != 0)
    {
        appLog("Sprite file was not found: %s", name ? name : "");
        grServices().messageBox(name ? name : "", "Sprite file was not found");
        return;
    }
    cFileImage* picture = image ? image.get() : alpha.get();
    cFileImage* mask = image ? alpha.get() : nullptr;
    frames.assign(1, CSpriteFrame());
    width = fullWidth = int16_t(std::abs(picture->GetWidth()));
    height = fullHeight = int16_t(std::abs(picture->GetHeight()));

    bool fullAlpha = alpha != nullptr || picture->GetBitsPerPixel() == 32;
    bool maskAlpha = image && image->TestFlags(IMG_FLAG_COLOR_KEY);
    const grPixelFormat* format = grChooseFormat(fullAlpha, maskAlpha);
    int w = std::abs(picture->GetWidth()), h = std::abs(picture->GetHeight());
    // A nonzero result means no single texture of w by h could be had. The picture is then laid
    // out as atlas pieces instead.
    if (AddRegularPiece(name, 0, 0, format, 0, 0, w, h) != 0)
        grAddAtlasPieces(frames, 0, -1, format, {0, 0, w, h}, 1, 1, true);
    // Pixels are reduced to the format's channel bits before upload when the texture keeps fewer
    // than three bytes per pixel.
    if (picture->GetBitsPerPixel() >= 24 && format->bytesPerPixel < 3)
        picture->Dither(format->bits[0], format->bits[1], format->bits[2]);
    for (const CSpritePiece& piece : frames[0].pieces)
        UploadPiece(piece, picture, mask);
}

// Frames and pieces grow as needed to reach the indices. The piece maps the whole texture from
// texel 0, sized x1 - x0 by y1 - y0, and is drawn at x0, y0. It returns 1, leaving the piece
// untouched, when no texture is available.
int CBaseSprite::AddRegularPiece(const char* path, int frame, int pieceIndex, const grPixelFormat* format,
                                 int x0, int y0, int x1, int y1)
{
    CBaseTexture* texture = takeRegularTexture(path, x1 - x0, y1 - y0, format);
    if (!texture)
        return 1;
    if (frames.size() <= size_t(frame))
        frames.resize(size_t(frame) + 1);
    std::vector<CSpritePiece>& pieces = frames[size_t(frame)].pieces;
    if (pieces.size() <= size_t(pieceIndex))
        pieces.resize(size_t(pieceIndex) + 1);
    CSpritePiece& piece = pieces[size_t(pieceIndex)];
    piece.padX = piece.padY = 0;
    piece.x = int16_t(x0);
    piece.y = int16_t(y0);
    piece.tx0 = 0;
    piece.ty0 = 0;
    piece.tx1 = uint16_t(x1 - x0);
    piece.ty1 = uint16_t(y1 - y0);
    setTexture(piece, texture);
    return 0;
}

// Copies the picture area at piece.x, piece.y into the texels at tx0, ty0, then fills the padding
// border. SetLoaded is called even when the lock fails.
void CBaseSprite::UploadPiece(const CSpritePiece& piece, cFileImage* picture, cFileImage* mask)
{
    CBaseTexture* texture = piece.texture;
    if (!texture || !picture)
        return;
    int pitch = 0;
    uint8_t* bits = grLockTexture(texture, &pitch);
    if (bits)
    {
        const grPixelFormat* f = texture->m_format;
        // A texture without a format is written at four bytes per pixel.
        int bpp = f ? f->bytesPerPixel : 4;
        int w = piece.tx1 - piece.tx0, h = piece.ty1 - piece.ty0;
        auto copy = [&](int dx, int dy, int cw, int ch, int sx, int sy)
        { grCopyImageToTexture(f, picture, mask, dx, dy, cw, ch, bits, sx, sy, bpp, pitch); };
        copy(piece.tx0, piece.ty0, w, h, piece.x, piece.y);

        // Repeat the neighbouring picture pixels into the border so that tiles join without seams.
        int pw = std::abs(picture->GetWidth()), ph = std::abs(picture->GetHeight());
        // Each border takes the neighbouring column or row. A piece at x 64 and width 64 in a
        // 256-wide picture takes column 63 on the left and column 128 on the right. At the
        // picture's edge the piece's own edge line is repeated.
        int left = piece.x > 0 ? piece.x - 1 : piece.x;
        int right = piece.x + w < pw ? piece.x + w : pw - 1;
        int top = piece.y > 0 ? piece.y - 1 : piece.y;
        int bottom = piece.y + h < ph ? piece.y + h : ph - 1;
        if (piece.padX)
        {
            copy(piece.tx0 - 1, piece.ty0, 1, h, left, piece.y);
            copy(piece.tx1, piece.ty0, 1, h, right, piece.y);
        }
        if (piece.padY)
        {
            copy(piece.tx0, piece.ty0 - 1, w, 1, piece.x, top);
            copy(piece.tx0, piece.ty1, w, 1, piece.x, bottom);
        }
        if (piece.padX && piece.padY)
        {
            copy(piece.tx0 - 1, piece.ty0 - 1, 1, 1, left, top);
            copy(piece.tx1, piece.ty0 - 1, 1, 1, right, top);
            copy(piece.tx0 - 1, piece.ty1, 1, 1, left, bottom);
            copy(piece.tx1, piece.ty1, 1, 1, right, bottom);
        }
        grUnlockTexture(texture);
    }
    texture->SetLoaded();
}

// A texture already registered under the path is shared with one added reference and covers the
// whole texture. Otherwise the image is loaded and placed on a texture of its own size. If that
// fails and grow is set, a power-of-two texture is tried: 300 by 200 becomes 512 by 256, and the
// piece covers only the 300 by 200 corner.
bool CBaseSprite::LoadPieceImage(const char* path, CSpritePiece& piece, bool grow)
{
    if (CBaseTexture* existing = grFindTexture(path))
    {
        existing->AddRef();
        setTexture(piece, existing);
        piece.tx0 = piece.ty0 = 0;
        piece.tx1 = existing->width;
        piece.ty1 = existing->height;
        return true;
    }
    std::unique_ptr<cFileImage> image, alpha;
    if (imgLoadWithAlpha(path, nullptr, image, alpha) != 0)
        return false;
    cFileImage* picture = image ? image.get() : alpha.get();
    cFileImage* mask = image ? alpha.get() : nullptr;
    // Source images of a description take the full-alpha format only when they carry alpha of
    // their own (32 bits per pixel); a mask beside them does not count.
    const grPixelFormat* format =
        grChooseFormat(picture->GetBitsPerPixel() == 32, picture->TestFlags(IMG_FLAG_COLOR_KEY) != 0);
    int w = std::abs(picture->GetWidth()), h = std::abs(picture->GetHeight());
    piece.x = piece.y = 0;
    if (CBaseTexture* texture = takeRegularTexture(path, w, h, format))
    {
        setTexture(piece, texture);
        piece.tx0 = piece.ty0 = 0;
        piece.tx1 = texture->width;
        piece.ty1 = texture->height;
        UploadPiece(piece, picture, mask);
    }
    else if (grow)
    {
        int gw = nextPow2(w), gh = nextPow2(h);
        if (CBaseTexture* grown = takeRegularTexture(path, gw, gh, format))
        {
            setTexture(piece, grown);
            piece.tx0 = piece.ty0 = 0;
            piece.tx1 = uint16_t(w);
            piece.ty1 = uint16_t(h);
            UploadPiece(piece, picture, mask);
            appLog("Growing regular texture '%s' size from %dx%d to %dx%d", path, w, h, gw, gh);
        }
    }
    return piece.texture != nullptr;
}

// Root children are frames and their children are pieces. Root token 3 is the frame time. In a
// piece, tokens 1 and 2 are the source position, 3 and 4 the size (negative mirrors), 6 and 7 the
// draw offset, 8 and 9 the sprite size, and 10 the source. Consecutive pieces naming the same
// source share one texture, each holding its own reference.
void CBaseSprite::LoadFromDescription(const SpriteXml& doc)
{
    const SpriteXmlNode& root = doc.Root();
    auto tokenText = [&](const SpriteXmlNode& n, size_t i) -> std::string
    { return i < n.tokens.size() ? std::string(xmlToken(&doc, n.tokens[i].value)) : std::string(); };
    auto tokenInt = [&](const SpriteXmlNode& n, size_t i)
    { return i < n.tokens.size() ? xmlTokenInt(&doc, n.tokens[i].value) : 0; };

    int count = int(root.children.size());
    // A period already set on the sprite overrides the description's frame time multiplied by the
    // frame count.
    int period = animPeriod != 0 ? animPeriod : descriptionPeriod(tokenInt(root, 3), count);
    SplitFrames(period, count);

    bool named = false;
    for (const SpriteXmlNode& frame : root.children)
        for (const SpriteXmlNode& p : frame.children)
            named = named || (p.tokens.size() == 11 && tokenText(p, 10) != "0");

    const std::string own = GetName() ? GetName() : "";
    std::string previousToken;
    CBaseTexture* previousTexture = nullptr;
    int baseX = 0, baseY = 0;
    // The loaded picture's texel rectangle: pieces are kept inside it.
    int boundX1 = 0, boundY1 = 0;
    // Only frames that both SplitFrames created and the description lists are filled.
    for (size_t f = 0; f < root.children.size() && f < frames.size(); ++f)
    {
        const SpriteXmlNode& frameNode = root.children[f];
        std::vector<CSpritePiece>& pieces = frames[f].pieces;
        pieces.assign(frameNode.children.size(), CSpritePiece());
        for (size_t k = 0; k < frameNode.children.size(); ++k)
        {
            const SpriteXmlNode& p = frameNode.children[k];
            CSpritePiece& piece = pieces[k];
            // The first piece carrying a size sets the sprite's size when none is set yet.
            if (width == 0)
                width = fullWidth = int16_t(tokenInt(p, 8));
            if (height == 0)
                height = fullHeight = int16_t(tokenInt(p, 9));

            std::string source = tokenText(p, 10);
            // A new picture is loaded when the source changes, the previous load failed, or the
            // source is empty.
            if (source != previousToken || !previousTexture || previousToken.empty())
            {
                bool numbered = false;
                std::string path;
                if (!source.empty() && source[0] == '@')
                {
                    // An '@' name that fails the check leaves path empty, so the piece gets no
                    // texture.
                    if (fileIsConfinedName(source.c_str() + 1))
                        path = namedImage(own, source.c_str() + 1);
                    else
                        appLog("Refused a data file name outside the game folder: %s", source.c_str() + 1);
                }
                else if (!named)
                    path = own;
                else
                {
                    path = numberedImage(own, tokenInt(p, 10));
                    numbered = true;
                }
                bool ok = !path.empty() && LoadPieceImage(path.c_str(), piece, true);
                if (!ok && numbered)
                    grServices().messageBox(own.c_str(), "file not found");
                // After a load, tx0 and ty0 are 0 and tx1 and ty1 span the image's texels. A
                // failed load sets the bounds equal to the base, so every rectangle of that source
                // collapses to empty.
                baseX = piece.tx0;
                baseY = piece.ty0;
                boundX1 = piece.texture ? piece.tx1 : baseX;
                boundY1 = piece.texture ? piece.ty1 : baseY;
                previousTexture = piece.texture;
            }
            else
            {
                previousTexture->AddRef();
                setTexture(piece, previousTexture);
            }
            previousToken = source;

            // Sums are taken in 64 bits so that description numbers near the int limits cannot
            // wrap. With a base of 0 and a bound of 256, x = 10 and w = -20 give x0 = -10 and x1 =
            // 10, clamped to 0..10 with mirrorX set.
            int64_t x = int64_t(baseX) + tokenInt(p, 1), y = int64_t(baseY) + tokenInt(p, 2);
            int64_t w = tokenInt(p, 3), h = tokenInt(p, 4);
            int64_t x0 = w < 0 ? x + w : x, x1 = w < 0 ? x : x + w;
            int64_t y0 = h < 0 ? y + h : y, y1 = h < 0 ? y : y + h;
            piece.mirrorX = w < 0;
            piece.mirrorY = h < 0;
            // A rectangle reaching outside its picture is cut back to it.
            piece.tx0 = uint16_t(clampTo(x0, baseX, boundX1));
            piece.tx1 = uint16_t(clampTo(x1, baseX, boundX1));
            piece.ty0 = uint16_t(clampTo(y0, baseY, boundY1));
            piece.ty1 = uint16_t(clampTo(y1, baseY, boundY1));
            piece.x = int16_t(tokenInt(p, 6));
            piece.y = int16_t(tokenInt(p, 7));
            // When the texture keeps an occupancy bitmap, the piece's rectangle is marked as used
            // there, widened by its padding.
            if (piece.texture && piece.texture->m_slots.HasBitmap())
                piece.texture->m_slots.Occupy({piece.tx0 - piece.padX, piece.ty0 - piece.padY,
                                               piece.tx1 + piece.padX, piece.ty1 + piece.padY});
        }
    }
}

// Sets size and frame layout without creating textures. Without a usable description, the name
// itself or the name with a png, jpg or tga extension is looked up and only its header size is
// read. Names ending in jpg skip the description here. It returns false only when no image is
// found or its size cannot be read.
bool CBaseSprite::ProbeSize()
{
    const std::string path = GetName() ? GetName() : "";
    SpriteXml doc;
    if (path.empty() || imgPathHasExtension(path, "jpg") || imgPathHasExtension(path, "pvr") ||
        !doc.Load(imgPathWithExtension(path, "xml").c_str()))
    {
        std::string found;
        if (!imgPathHasExtension(path, "pvr") && fileExists(path.c_str()))
            found = path;
        for (const char* ext : {"png", "jpg", "tga"})
            if (found.empty() && !imgPathHasExtension(path, ext) && fileExists(imgPathWithExtension(path, ext).c_str()))
                found = imgPathWithExtension(path, ext);
        int w = 0, h = 0;
        if (found.empty() || !imgReadSize(found.c_str(), w, h))
            return false;
        width = fullWidth = int16_t(w);
        height = fullHeight = int16_t(h);
        SplitFrames(0, 1);
        return true;
    }
    const SpriteXmlNode& root = doc.Root();
    int count = int(root.children.size());
    int frameTime = root.tokens.size() > 3 ? xmlTokenInt(&doc, root.tokens[3].value) : 0;
    SplitFrames(animPeriod != 0 ? animPeriod : descriptionPeriod(frameTime, count), count);
    // The size comes from the first piece of the first frame only, and only when it has the
    // tokens.
    if (!root.children.empty() && !root.children[0].children.empty())
    {
        const SpriteXmlNode& first = root.children[0].children[0];
        if (width == 0 && first.tokens.size() > 8)
            width = fullWidth = int16_t(xmlTokenInt(&doc, first.tokens[8].value));
        if (height == 0 && first.tokens.size() > 9)
            height = fullHeight = int16_t(xmlTokenInt(&doc, first.tokens[9].value));
    }
    return true;
}
