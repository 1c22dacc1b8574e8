/*
 * Tests the Matrix4 and Transform2D builders, which follow the row-vector convention: a point
 * multiplies the matrix from the left, so translation sits in the last row. The Apply helpers do
 * that multiplication, and the 3D one divides by w so that perspective results come out as
 * normalized coordinates. MultiplyMatrix4 is checked to apply its left matrix first, and
 * AroundPoint to keep its pivot fixed.
 */
#include "core/Matrix.h"

#include <gtest/gtest.h>

namespace
{
Vector3 Apply(const Vector3& v, const Matrix4& m)
{
    const float in[4] = {v.x, v.y, v.z, 1.0f};
    float out[4] = {};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k)
            out[c] += in[k] * m.m[k][c];
    // Dividing by w turns the perspective result into normalized x, y and depth.
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

FloatPoint Apply(const FloatPoint& p, const Transform2D& t)
{
    // Translation comes from row 2; the third column is not used.
    return {p.x * t.m[0][0] + p.y * t.m[1][0] + t.m[2][0], p.x * t.m[0][1] + p.y * t.m[1][1] + t.m[2][1]};
}

void ExpectNear(const Vector3& a, const Vector3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Matrix4, BuildersPlaceTheirTermsForRowVectors)
{
    const Matrix4& id = Matrix4::Identity();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(id.m[r][c], r == c ? 1.0f : 0.0f);

    const Matrix4 t = Matrix4::TranslationXYZ(1, 2, 3);
    EXPECT_EQ(t.m[3][0], 1.0f);
    EXPECT_EQ(t.m[3][2], 3.0f);
    ExpectNear(Apply({1, 1, 1}, Matrix4::Translation({1, 2, 3})), {2, 3, 4});
    ExpectNear(Apply({1, 2, 3}, Matrix4::Scale(2)), {2, 4, 6});
    ExpectNear(Apply({1, 2, 3}, Matrix4::ScaleXYZ(2, 3, 4)), {2, 6, 12});
    // A quarter turn: about x, y goes to z; about y, z goes to x.
    ExpectNear(Apply({0, 1, 0}, Matrix4::RotationX(kHalfPi)), {0, 0, 1});
    ExpectNear(Apply({0, 0, 1}, Matrix4::RotationY(kHalfPi)), {1, 0, 0});

    // The near plane maps to depth 0, the far plane to 1; the view's half-width to x = 1.
    const Matrix4 p = Matrix4::PerspectiveLH(4, 2, 1, 11);
    // m[2][3] = 1 copies z into w, so the perspective divide divides by depth.
    EXPECT_EQ(p.m[2][3], 1.0f);
    EXPECT_EQ(p.m[3][3], 0.0f);
    // At z = 1, x = 2 * (2 * 1 / 4) = 1 and depth = 1.1 - 1.1 = 0; at z = 11 depth = (12.1 - 1.1)
    // / 11 = 1.
    ExpectNear(Apply({2, 1, 1}, p), {1, 1, 0});
    ExpectNear(Apply({0, 0, 11}, p), {0, 0, 1});
}

TEST(Matrix4, MultiplyAppliesTheLeftMatrixFirst)
{
    const Matrix4 m = MultiplyMatrix4(Matrix4::Scale(2), Matrix4::TranslationXYZ(5, 0, 0));
    // The point is scaled first to (2, 2, 2) and then moved to (7, 2, 2); in the reverse order it
    // moves to (6, 1, 1) and then scales to (12, 2, 2).
    ExpectNear(Apply({1, 1, 1}, m), {7, 2, 2});
    const Matrix4 n = MultiplyMatrix4(Matrix4::TranslationXYZ(5, 0, 0), Matrix4::Scale(2));
    ExpectNear(Apply({1, 1, 1}, n), {12, 2, 2});
}

TEST(Matrix4, AroundPointKeepsThePivot)
{
    const Vector3 pivot{3, -2, 5};
    for (float angle : {0.3f, kHalfPi, 2.5f})
    {
        const Matrix4 m = Matrix4::AroundPoint(Matrix4::RotationY(angle), pivot);
        ExpectNear(Apply(pivot, m), pivot);
    }
    const Matrix4 s = Matrix4::AroundPoint(Matrix4::Scale(2), pivot);
    // A point 1 unit from the pivot along x ends 2 units away, at x = 5.
    ExpectNear(Apply({4, -2, 5}, s), {5, -2, 5});
}

TEST(Transform2D, RotationScaleAndAroundPoint)
{
    // The identity flag is 1 only for the identity; every other builder result checked here sets
    // it to 0.
    EXPECT_EQ(Transform2D::Identity().identity, 1);
    EXPECT_EQ(Transform2D::Identity().m[2][2], 1.0f);
    const Transform2D r = Transform2D::Rotation(kHalfPi);
    EXPECT_EQ(r.identity, 0);
    const FloatPoint q = Apply({1, 0}, r);
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(q.y, 1.0f, 1e-6f);

    const Transform2D around = Transform2D::AroundPoint(Transform2D::Scale(3), {10, 20});
    EXPECT_EQ(around.identity, 0);
    const FloatPoint pivot = Apply({10, 20}, around);
    EXPECT_FLOAT_EQ(pivot.x, 10.0f);
    EXPECT_FLOAT_EQ(pivot.y, 20.0f);
    const FloatPoint moved = Apply({11, 20}, around);
    EXPECT_FLOAT_EQ(moved.x, 13.0f);
    EXPECT_FLOAT_EQ(moved.y, 20.0f);
    // A quarter turn takes the offset (1, 0) to (0, 1), so (11, 20) goes to (10, 21).
    const FloatPoint turned = Apply({11, 20}, Transform2D::AroundPoint(r, {10, 20}));
    EXPECT_NEAR(turned.x, 10.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 21.0f, 1e-5f);
}
} // namespace
