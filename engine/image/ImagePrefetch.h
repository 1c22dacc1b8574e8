#pragma once
// Pictures decoded ahead of their load on threads of their own, so that a screen that loads many
// big pictures one by one does not stall its frames on the decoding. The next load of the same file
// through imgLoadFile takes the decoded picture when the file still holds the very bytes that were
// decoded; otherwise it decodes as before. Either way the pixels are the same.

#include "engine/image/FileImage.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Reads the file now and starts decoding it in the background. A file that cannot be read, or a
// name that is already waiting, adds nothing.
void imgPrefetchFile(const char* path);

// The picture decoded ahead for this name (compared without case, either slash) from exactly these
// bytes with the decoder of `kind`, waiting for its decoding to end; null when there is none. A
// picture whose decoding failed gives null too. Either way the name no longer waits.
std::unique_ptr<cFileImage> imgTakePrefetched(const char* name, const cFileImage& kind, const uint8_t* data,
                                              size_t size);

// Drops every picture that was decoded ahead and not taken, after its decoding has ended.
void imgForgetPrefetched();

// How many names wait to be taken.
size_t imgPrefetchedCount();
