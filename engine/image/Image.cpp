/*
 * Chooses a cFileImage type from a file name, serves the built-in XPM picture by name, and reads
 * image sizes by creating the type and asking it for header information only.
 */
#include "engine/image/Image.h"

#include "engine/image/JpegImage.h"
#include "engine/image/PngImage.h"
#include "engine/image/TgaImage.h"
#include "engine/image/XpmBuiltIn.h"
#include "engine/image/XpmImage.h"

#include <cstdlib>
#include <cstring>

namespace
{

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

std::unique_ptr<cFileImage> imgCreateForFile(const char* fileName)
{
    if (!fileName)
        return nullptr;
    // Names longer than the examining buffer are looked at up to its size.
    char lower[1024];
    size_t n = 0;
    for (; fileName[n] && n < sizeof(lower) - 1; ++n)
        lower[n] = lowerAscii(fileName[n]);
    lower[n] = 0;
    // strstr matches anywhere in the name and the checks run in this order, so "a.tga.png" becomes
    // a TGA image.
    if (std::strstr(lower, ".tga"))
        return std::make_unique<cTGAImage>();
    if (std::strstr(lower, ".jpg"))
        return std::make_unique<cJPGImage>();
    if (std::strstr(lower, ".png"))
        return std::make_unique<cPNGImage>();
    // The name goes on in its original case; imgCreateBuiltIn yields null for any XPM name but the
    // built-in one.
    if (std::strstr(lower, ".xpm"))
        return imgCreateBuiltIn(fileName);
    return nullptr;
}

std::unique_ptr<cFileImage> imgCreateBuiltIn(const char* name)
{
    static const char kFontPicture[] = "kqengine0.xpm";
    // Only the bare name matches, case-insensitively: a folder prefix changes the length and is
    // refused.
    if (!name || std::strlen(name) != sizeof(kFontPicture) - 1)
        return nullptr;
    for (size_t i = 0; name[i]; ++i)
        if (lowerAscii(name[i]) != kFontPicture[i])
            return nullptr;
    std::span<const char* const> lines = imgBuiltInFontPicture();
    if (lines.empty())
        return nullptr;
    return std::make_unique<cXPMImage>(lines);
}

bool imgReadSize(const char* fileName, int& width, int& height)
{
    width = height = 0;
    std::unique_ptr<cFileImage> image = imgCreateForFile(fileName);
    // ReadInfo returning 0 is failure, which is also the base class answer, so a type that does
    // not read headers fails here.
    if (!image || !image->ReadInfo(fileName))
        return false;
    width = std::abs(image->GetWidth());
    height = std::abs(image->GetHeight());
    return true;
}
