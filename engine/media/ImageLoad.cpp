/*
 * Loads images by path, falling back across file extensions and adding an optional separate alpha
 * mask. imgLoadFile reads the whole file and gives it to the image made for that name.
 * imgLoadWithAlpha calls it for the picture and then for a mask, whose path comes from the caller
 * or from imgAlphaMaskPath. Problems are shown in a message box.
 */
#include "engine/media/ImageLoad.h"

#include "engine/media/Image.h"
#include "engine/media/RenderServices.h"

#include <cstdlib>
#include <cstring>

namespace
{

bool sameIgnoringCase(const std::string& a, const char* b)
{
    if (a.size() != std::strlen(b))
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        // Only a is lowered, so b must already be lowercase, as every literal passed here is.
        char c = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
        if (c != b[i])
            return false;
    }
    return true;
}

size_t lastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

// The extension after the last dot of the file name part, without the dot.
std::string extensionOf(const std::string& path)
{
    size_t dot = path.rfind('.');
    size_t sep = lastSeparator(path);
    // A dot inside a folder name is no extension, so "a.b/c" gives "".
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep))
        return "";
    return path.substr(dot + 1);
}

std::string withExtension(const std::string& path, const char* extension)
{
    size_t dot = path.rfind('.');
    size_t sep = lastSeparator(path);
    std::string stem =
        dot == std::string::npos || (sep != std::string::npos && dot < sep) ? path : path.substr(0, dot);
    return stem + "." + extension;
}

void showMessage(const char* text, const char* caption)
{
    grServices().messageBox(text, caption);
}

} // namespace

std::unique_ptr<cFileImage> imgLoadFile(const char* path, const char* extension)
{
    if (!path || !path[0])
        return nullptr;
    std::string name = extension ? withExtension(path, extension) : std::string(path);
    imgFileBuffer data;
    size_t size = 0;
    if (!imgReadWholeFile(name.c_str(), data, size))
    {
        // When the file can't be read, a name containing ".xpm" (case-sensitive) is still tried
        // with no data, which only an image carrying its own lines can load.
        if (!std::strstr(name.c_str(), ".xpm"))
            return nullptr;
        std::unique_ptr<cFileImage> builtIn = imgCreateForFile(name.c_str());
        if (!builtIn || builtIn->LoadFromMemory(nullptr, 0) != 0)
            return nullptr;
        return builtIn;
    }
    std::unique_ptr<cFileImage> image = imgCreateForFile(name.c_str());
    if (!image || image->LoadFromMemory(std::move(data), size) != 0)
        return nullptr;
    return image;
}

std::string imgAlphaMaskPath(const char* imagePath)
{
    std::string path = imagePath ? imagePath : "";
    size_t sep = lastSeparator(path);
    std::string file = sep == std::string::npos ? path : path.substr(sep + 1);
    // Without a folder the mask lies beside the image, not at the root of the file system.
    std::string folder = sep == std::string::npos ? "" : path.substr(0, sep) + "/";
    // "gfx/ship.png" and "gfx\ship.png" both give "gfx/_ship.tga", and "ship" gives "_ship.tga".
    return folder + "_" + withExtension(file, "tga");
}

int imgLoadWithAlpha(const char* imagePath, const char* alphaPath, std::unique_ptr<cFileImage>& image,
                     std::unique_ptr<cFileImage>& alpha)
{
    image.reset();
    alpha.reset();
    std::string path = imagePath ? imagePath : "";
    std::string own = extensionOf(path);
    // A .pvr path is never loaded as it stands, so "a.pvr" leads to a.png, a.jpg and a.tga in
    // turn. An extension already tried is skipped: "a.png" tries a.png, then a.jpg and a.tga.
    if (!sameIgnoringCase(own, "pvr"))
        image = imgLoadFile(path.c_str());
    for (const char* ext : {"png", "jpg", "tga"})
    {
        if (image)
            break;
        if (!sameIgnoringCase(own, ext))
            image = imgLoadFile(path.c_str(), ext);
    }
    if (image && image->GetBitsPerPixel() == 32)
        return 0;

    std::string maskPath =
        alphaPath && alphaPath[0] ? std::string(alphaPath) : imgAlphaMaskPath(path.c_str());
    alpha = imgLoadFile(maskPath.c_str());
    if (image && alpha)
    {
        // Sizes are compared without sign. A mask of the wrong size is dropped with a message, and
        // the image alone still counts as loaded.
        if (std::abs(image->GetWidth()) != std::abs(alpha->GetWidth()) ||
            std::abs(image->GetHeight()) != std::abs(alpha->GetHeight()))
        {
            showMessage(path.c_str(), "size of texture != size of alpha");
            alpha.reset();
        }
        return 0;
    }
    // Returns 1 only when neither image nor mask loaded; a mask alone counts as success.
    return image || alpha ? 0 : 1;
}

void imgReportMissingFile(const char* fileName)
{
    showMessage(fileName, "file not found");
}
