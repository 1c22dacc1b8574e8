#pragma once
// The render queue's atlas: one render-target page, cleared after screen switches, video-mode
// changes and the data release. Nothing places a region on it (animation frames, glyphs and
// untextured quads draw from their own images), so the page is never made: the atlas keeps only
// its life cycle and its size.

#include "game/presentation/ImageResource.h"

class FrameAtlas
{
public:
    FrameAtlas();
    ~FrameAtlas();
    FrameAtlas(const FrameAtlas&) = delete;
    FrameAtlas& operator=(const FrameAtlas&) = delete;

    // Empties the atlas; the page stays.
    void Clear();
    // A counted reference to the page (none: the page is not made).
    ImageRef GetPage() const { return page; }
    // Empties the page reference (the data release).
    void ReleasePage() { page.Reset(); }

    ImageRef page;
    // Whether regions may be placed this frame; the level switches it off once its layers are drawn.
    bool accepting = true;
    int32_t pageWidth = 2048;
    int32_t pageHeight = 2048;
};
