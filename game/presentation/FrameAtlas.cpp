#include "game/presentation/FrameAtlas.h"

FrameAtlas::FrameAtlas() = default;

FrameAtlas::~FrameAtlas()
{
    Clear();
    page.Reset();
}

void FrameAtlas::Clear()
{
    // No region is ever placed, so there is nothing to forget.
}
