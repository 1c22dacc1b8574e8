#pragma once

#include "engine/image/FileImage.h"

#include <memory>
#include <string>

// An image read whole through the file manager and decoded, or null. With `extension` the
// path's extension is replaced first. A path naming the built-in XPM picture needs no file.
std::unique_ptr<cFileImage> imgLoadFile(const char* path, const char* extension = nullptr);

// Loads an image and its alpha mask (the mask path when given and non-empty, else the mask
// path of the image). A missing image is sought with the extensions png, jpg and tga; a 32-bit
// image takes no mask; a mask of another size is dropped with a message. Returns 0 when either
// was loaded (a mask alone then stands for the picture), 1 when neither was.
int imgLoadWithAlpha(const char* imagePath, const char* alphaPath, std::unique_ptr<cFileImage>& image,
                     std::unique_ptr<cFileImage>& alpha);

// The alpha mask beside an image: data/a/tree.png -> data/a/_tree.tga.
std::string imgAlphaMaskPath(const char* imagePath);

// Tells the user that an image file could not be read.
void imgReportMissingFile(const char* fileName);
