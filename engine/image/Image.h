#pragma once

#include "engine/image/FileImage.h"

#include <memory>

// The image type for a file name, by the first of ".tga", ".jpg", ".png", ".xpm" found in
// its lower-cased form; null for any other name. The image is empty until loaded.
std::unique_ptr<cFileImage> imgCreateForFile(const char* fileName);

// The program's built-in XPM pictures by name; XPM files are never read from disk.
std::unique_ptr<cFileImage> imgCreateBuiltIn(const char* name);

// Width and height of an image file read from its header alone; both 0 on failure.
bool imgReadSize(const char* fileName, int& width, int& height);
