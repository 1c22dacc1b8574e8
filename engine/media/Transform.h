#pragma once
// World transform with a small stack, the viewport in game coordinates and the orthographic
// projection that follows it.

struct grMatrix
{
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // row-major, row vectors

    float& at(int row, int col) { return m[row * 4 + col]; }
    float at(int row, int col) const { return m[row * 4 + col]; }
    // a × b: a acts first on a row vector.
    friend grMatrix operator*(const grMatrix& a, const grMatrix& b);
    bool operator==(const grMatrix& o) const;
};

constexpr int grTransformStackSize = 16;

int grSetTransform(const grMatrix& m);
void grGetTransform(grMatrix& m);
void grMultTransform(const grMatrix& m);
void grPushTransform();
void grPopTransform();
int grGetTransformDepth();

int grSetViewport(int x1, int y1, int x2, int y2);
int grSetViewportRaw(int x1, int y1, int x2, int y2, bool clamp);
void grGetViewport(int* x1, int* y1, int* x2, int* y2);
grMatrix grOrthoMatrix(float left, float right, float bottom, float top, float zNear, float zFar);
