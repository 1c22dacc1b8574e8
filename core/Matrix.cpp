/*
 * Builds row-vector 4x4 and 3x3 transforms: identities, translations, rotations, scales, a
 * left-handed perspective projection and their products. Products compose left to right, so a
 * point is moved by the first factor first. AroundPoint wraps a transform between a move of p to
 * the origin and a move back. Only the shared 2D identity has its flag set; every built or
 * multiplied 2D transform carries 0, even when its values equal the identity.
 */
#include "core/Matrix.h"

namespace
{
constexpr Matrix4 MakeIdentity4()
{
    Matrix4 r{};
    for (int i = 0; i < 4; ++i)
        r.m[i][i] = 1.0f;
    return r;
}

Transform2D Make2D(float a, float b, float c, float d, float x, float y)
{
    // A point (px, py, 1) maps to (a px + c py + x, b px + d py + y).
    return Transform2D{{{a, b, 0.0f}, {c, d, 0.0f}, {x, y, 1.0f}}, 0};
}

Transform2D Multiply2D(const Transform2D& a, const Transform2D& b)
{
    Transform2D r{};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
        {
            float sum = 0.0f;
            for (int k = 0; k < 3; ++k)
                sum += a.m[row][k] * b.m[k][col];
            r.m[row][col] = sum;
        }
    r.identity = 0;
    return r;
}

// Constant-initialised, so Identity() is usable from other static constructors.
constexpr Matrix4 gIdentity4 = MakeIdentity4();
constexpr Transform2D gIdentity2D = {{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}, 1};
} // namespace

const Matrix4& Matrix4::Identity()
{
    return gIdentity4;
}

Matrix4 Matrix4::Translation(const Vector3& v)
{
    return TranslationXYZ(v.x, v.y, v.z);
}

Matrix4 Matrix4::TranslationXYZ(float x, float y, float z)
{
    Matrix4 r = MakeIdentity4();
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Matrix4 Matrix4::RotationX(float angle)
{
    const float c = mathCos(angle);
    const float s = mathSin(angle);
    // For row vectors this turns y toward z: (0, 1, 0) becomes (0, c, s).
    return Matrix4{{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}};
}

Matrix4 Matrix4::RotationY(float angle)
{
    const float c = mathCos(angle);
    const float s = mathSin(angle);
    return Matrix4{{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
}

Matrix4 Matrix4::Scale(float s)
{
    return ScaleXYZ(s, s, s);
}

Matrix4 Matrix4::ScaleXYZ(float x, float y, float z)
{
    return Matrix4{{{x, 0, 0, 0}, {0, y, 0, 0}, {0, 0, z, 0}, {0, 0, 0, 1}}};
}

Matrix4 Matrix4::PerspectiveLH(float w, float h, float n, float f)
{
    Matrix4 r{};
    r.m[0][0] = 2.0f * n / w;
    r.m[1][1] = 2.0f * n / h;
    // After the divide by w, which m[2][3] sets to the input z, depth n maps to 0 and f to 1.
    r.m[2][2] = f / (f - n);
    r.m[2][3] = 1.0f;
    r.m[3][2] = n * f / (n - f);
    return r;
}

Matrix4 Matrix4::AroundPoint(const Matrix4& m, const Vector3& p)
{
    // With m a scale of 2 about p = (1, 0, 0), the point p stays fixed and (2, 0, 0) goes to (3,
    // 0, 0).
    return MultiplyMatrix4(MultiplyMatrix4(TranslationXYZ(-p.x, -p.y, -p.z), m), Translation(p));
}

Matrix4 MultiplyMatrix4(const Matrix4& a, const Matrix4& b)
{
    Matrix4 r{};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[row][k] * b.m[k][col];
            r.m[row][col] = sum;
        }
    return r;
}

const Transform2D& Transform2D::Identity()
{
    return gIdentity2D;
}

Transform2D Transform2D::Rotation(float angle)
{
    const float c = mathCos(angle);
    const float s = mathSin(angle);
    // Angle pi/2 sends (1, 0) to (0, 1).
    return Make2D(c, s, -s, c, 0.0f, 0.0f);
}

Transform2D Transform2D::Scale(float s)
{
    return Make2D(s, 0.0f, 0.0f, s, 0.0f, 0.0f);
}

Transform2D Transform2D::ScaleXY(float sx, float sy)
{
    return Make2D(sx, 0.0f, 0.0f, sy, 0.0f, 0.0f);
}

Transform2D Transform2D::Translation(float x, float y)
{
    return Make2D(1.0f, 0.0f, 0.0f, 1.0f, x, y);
}

Transform2D MultiplyTransform2D(const Transform2D& a, const Transform2D& b)
{
    return Multiply2D(a, b);
}

Transform2D Transform2D::AroundPoint(const Transform2D& t, const FloatPoint& p)
{
    return Multiply2D(Multiply2D(Make2D(1, 0, 0, 1, -p.x, -p.y), t), Make2D(1, 0, 0, 1, p.x, p.y));
}

Transform2D Transform2D::Multiply(const Transform2D& a, const Transform2D& b)
{
    return Multiply2D(a, b);
}
