#pragma once

#include "core/Maths.h"

#include <cstdint>

struct Vector3
{
    float x = 0;
    float y = 0;
    float z = 0;
};

// 4x4, row-major, for row vectors (v' = v M): the translation sits in m[3][0..2].
struct Matrix4
{
    float m[4][4];

    static const Matrix4& Identity();
    static Matrix4 Translation(const Vector3& v);
    static Matrix4 TranslationXYZ(float x, float y, float z);
    static Matrix4 RotationX(float angle);
    static Matrix4 RotationY(float angle);
    static Matrix4 Scale(float s);
    static Matrix4 ScaleXYZ(float x, float y, float z);
    // The left-handed perspective projection for a view of w x h at the near plane n, far plane f.
    static Matrix4 PerspectiveLH(float w, float h, float n, float f);
    // m applied about the point p: Translation(-p) m Translation(p).
    static Matrix4 AroundPoint(const Matrix4& m, const Vector3& p);
};

Matrix4 MultiplyMatrix4(const Matrix4& a, const Matrix4& b);

// 3x3, row-major, for row vectors. The identity flag is 1 only in the static identity.
struct Transform2D
{
    float m[3][3];
    uint8_t identity;

    static const Transform2D& Identity();
    static Transform2D Rotation(float angle);
    static Transform2D Scale(float s);
    static Transform2D ScaleXY(float sx, float sy);
    static Transform2D Translation(float x, float y);
    // t applied about the point p.
    static Transform2D AroundPoint(const Transform2D& t, const FloatPoint& p);
    // a, then b.
    static Transform2D Multiply(const Transform2D& a, const Transform2D& b);
};

// a then b: a point is transformed by a first.
Transform2D MultiplyTransform2D(const Transform2D& a, const Transform2D& b);
