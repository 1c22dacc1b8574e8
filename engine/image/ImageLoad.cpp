/*
 * Loads images by path: reads the whole file, picks the type from the name and decodes it, falling
 * back to the built-in XPM picture when no file exists. imgLoadWithAlpha builds on imgLoadFile to
 * find a picture under other extensions and pair it with a separate alpha mask whose size must
 * match.
 */
#include "engine/image/ImageLoad.h"

#include "engine/image/Image.h"
#include "engine/image/ImagePath.h"
#include "engine/image/ImagePrefetch.h"
#include "engine/render/RenderServices.h"

#include <cstdlib>
#include <cstring>

namespace
{

void showMessage(const char* text, const char* caption)
{
    grServices().messageBox(text, caption);
}

} // namespace

std::unique_ptr<cFileImage> imgLoadFile(const char* path, const char* extension)
{
    if (!path || !path[0])
        return nullptr;
    std::string name = extension ? imgPathWithExtension(path, extension) : std::string(path);
    imgFileBuffer data;
    size_t size = 0;
    if (!imgReadWholeFile(name.c_str(), data, size))
    {
        // Only XPM names may go without a file; the built-in image decodes from no data, so null
        // and 0 are passed.
        if (!std::strstr(name.c_str(), ".xpm"))
            return nullptr;
        std::unique_ptr<cFileImage> builtIn = imgCreateForFile(name.c_str());
        if (!builtIn || builtIn->LoadFromMemory(nullptr, 0) != 0)
            return nullptr;
        return builtIn;
    }
    std::unique_ptr<cFileImage> image = imgCreateForFile(name.c_str());
    if (!image)
        return nullptr;
    // The bytes stay owned by data during this call; an image from the prefetch step replaces
    // decoding, else the bytes move into LoadFromMemory.
    if (std::unique_ptr<cFileImage> ahead = imgTakePrefetched(name.c_str(), *image, data.get(), size))
        return ahead;
    if (image->LoadFromMemory(std::move(data), size) != 0)
        return nullptr;
    return image;
}

std::string imgAlphaMaskPath(const char* imagePath)
{
    std::string path = imagePath ? imagePath : "";
    size_t sep = imgPathLastSeparator(path);
    std::string file = sep == std::string::npos ? path : path.substr(sep + 1);
    // Without a folder the mask lies beside the image, not at the root of the file system.
    std::string folder = sep == std::string::npos ? "" : path.substr(0, sep) + "/";
    // Example: "tree.png" with no folder gives "_tree.tga".
    return folder + "_" + imgPathWithExtension(file, "tga");
}

int imgLoadWithAlpha(const char* imagePath, const char* alphaPath, std::unique_ptr<cFileImage>& image,
                     std::unique_ptr<cFileImage>& alpha)
{
    image.reset();
    alpha.reset();
    std::string path = imagePath ? imagePath : "";
    // A PVR path is never loaded as given; the loop below tries it with the other extensions.
    if (!imgPathHasExtension(path, "pvr"))
        image = imgLoadFile(path.c_str());
    for (const char* ext : {"png", "jpg", "tga"})
    {
        if (image)
            break;
        // An extension the path already has was tried above, so it is skipped: a missing
        // "tree.png" leads to tree.jpg, then tree.tga.
        if (!imgPathHasExtension(path, ext))
            image = imgLoadFile(path.c_str(), ext);
    }
    // A 32-bit image has its own alpha channel, so no mask is sought.
    if (image && image->GetBitsPerPixel() == 32)
        return 0;

    std::string maskPath =
        alphaPath && alphaPath[0] ? std::string(alphaPath) : imgAlphaMaskPath(path.c_str());
    // The mask is loaded even when no picture was found.
    alpha = imgLoadFile(maskPath.c_str());
    if (image && alpha)
    {
        if (std::abs(image->GetWidth()) != std::abs(alpha->GetWidth()) ||
            std::abs(image->GetHeight()) != std::abs(alpha->GetHeight()))
        {
            showMessage(path.c_str(), "size of texture != size of alpha");
            alpha.reset();
        }
        return 0;
    }
    // Without both, either one alone counts as success.
    return image || alpha ? 0 : 1;
}

void imgReportMissingFile(const char* fileName)
{
    showMessage(fileName, "file not found");
}
