#pragma once
// The graphics device's life: creation for a logical screen, the letter-box, the frame bracket
// with recovery from a lost device, and shutdown.

#include "host/GpuDevice.h"

#include <cstdint>

class grDrawableSprite;
class CRenderTarget;

struct grPixelFormat
{
    int format = 0;         // 0: never filled
    uint8_t bits[4] = {};   // red, green, blue, alpha
    uint8_t shifts[4] = {}; // red, green, blue, alpha
    int bytesPerPixel = 0;
};

extern grPixelFormat grFormatOpaque;
extern grPixelFormat grFormatAlpha;
extern grPixelFormat grFormatMask;
extern int SpriteQuality;

// Chooses the device the renderer uses (not owned). Without one, the OpenGL device is made.
void grSetDevice(host::GpuDevice* device);
host::GpuDevice* grGetDevice();

int grInit(int width, int height, int bpp, bool fullScreen, int sync, void* hwnd);
void grDone(bool keepSprites);
bool grIsInited();
bool grBeginScene();
void grEndScene(grDrawableSprite* leftSprite, grDrawableSprite* rightSprite);
void grCloseScene();
void grClear(CRenderTarget* target, const uint32_t* colour);
void grGetMode(int* width, int* height, int* bpp, bool* fullScreen);
void grGetDesktopSize(int* w, int* h);
void grSetLogicalSize(int width, int height);
struct grPoint
{
    int x = 0;
    int y = 0;
};
void grWindowToGame(grPoint* out, const grPoint* in, bool clamp);
void grFitWindow(int width, int height);
void grDumpStatistics();

bool grCreateDirect3D();
bool grCreateDevice();
void grProbeTextureFormat(int format, int bytes, const uint8_t bits[4], const uint8_t shifts[4],
                          grPixelFormat* t0, grPixelFormat* t1, grPixelFormat* t2);
grPixelFormat* grChooseFormat(bool fullAlpha, bool maskAlpha);
float grGetWindowScale(void* hwnd);
void grQueryDesktopMode(int* w, int* h);

// Letter-box, texture page and scene facts other modules read.
struct grLetterBox
{
    int logicalWidth = 0;
    int logicalHeight = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int offsetX = 0;
    int offsetY = 0;
};
const grLetterBox& grGetLetterBox();
void grGetBackBufferSize(int* w, int* h);
int grGetTexturePageSize();
int grGetAtlasRowShift();
int grGetFrameParity();
bool grIsSceneOpen();
// The device's capabilities as read by the last grInit.
const host::GpuCaps& grGetCaps();
