#pragma once

#include "host/particles/PyroLibrary.h"

namespace PyroParticles
{
class CPyroGraphics;
}

// The particle library and the graphics device it draws through, between pyroInit and
// pyroDone; null otherwise.
extern host::PyroParticleLibrary* gPyroLibrary;
extern PyroParticles::CPyroGraphics* gPyroGraphics;

// Creates the particle library (interface version 0x0001010F, option value 2) and its
// graphics device. The library's exceptions (a version mismatch, no vertex buffer) pass to
// the caller, with nothing left behind.
void pyroInit();
// Shuts the library down (every file still loaded goes with it), then deletes the device.
void pyroDone();
