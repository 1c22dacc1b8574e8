#pragma once
// World transform with a small stack, the viewport in game coordinates and the orthographic
// projection that follows it. Matrices are row-major for row vectors.

#include "core/Matrix.h"

constexpr int grTransformStackSize = 16;

int grSetTransform(const Matrix4& m);
void grGetTransform(Matrix4& m);
void grMultTransform(const Matrix4& m);
void grPushTransform();
void grPopTransform();
int grGetTransformDepth();

int grSetViewport(int x1, int y1, int x2, int y2);
int grSetViewportRaw(int x1, int y1, int x2, int y2, bool clamp);
void grGetViewport(int* x1, int* y1, int* x2, int* y2);
Matrix4 grOrthoMatrix(float left, float right, float bottom, float top, float zNear, float zFar);
