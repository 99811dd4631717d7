/*
 * Checks the geometry that ImageFill produces for linear, radial and sliced images, and that
 * UiImage uses it for its filled type. Fill builds one image over kRect with the full texture, and
 * small helpers read corners and areas back from the mesh. The rect is twice as wide as it is
 * tall, so swapped axes would change the results.
 */
#include <gtest/gtest.h>

#include "platform/render/Texture.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/ImageFill.h"
#include "platform/ui/UiMesh.h"

namespace engine {
namespace {

const Rect kRect{0, 0, 200, 100};

// The meaning of origin depends on the method: 0 and 1 are left and right for Horizontal, bottom
// and top for Vertical, while Radial360 starts from the bottom at 0 and from the right at 1.
UiMesh Fill(FillMethod method, int origin, bool clockwise, float amount) {
    UiMesh mesh;
    ImageFill::Build(Texture::White(), kRect, {0, 0}, {1, 1}, method, origin, clockwise, amount, 0xffffffffu, mesh);
    return mesh;
}

Vector2 P(const UiQuad& q, int i) { return Vector2(q.corners[i].position); }
Vector2 Uv(const UiQuad& q, int i) { return q.corners[i].uv; }

// Twice the area of a quad (as two triangles from corner 0); degenerate corners add nothing.
float QuadArea(const UiQuad& q) {
    auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
    const Vector2 o = P(q, 0);
    // Each triangle adds half its cross product, so a full 200x100 quad gives 10000 + 10000 =
    // 20000.
    return std::abs(cross(P(q, 1) - o, P(q, 2) - o)) * 0.5f + std::abs(cross(P(q, 2) - o, P(q, 3) - o)) * 0.5f;
}

float TotalArea(const UiMesh& m) {
    float a = 0;
    for (const UiQuad& q : m.quads()) a += QuadArea(q);
    return a;
}

// min and max bound the part of kRect that is still drawn at an amount of 0.25.
struct LinearCase {
    FillMethod method;
    int origin;
    Vector2 min, max;
};

TEST(ImageFill, LinearFillsCutTheRectAndItsTextureFromTheOrigin) {
    const LinearCase cases[] = {
        {FillMethod::Horizontal, 0, {0, 0}, {50, 100}},
        {FillMethod::Horizontal, 1, {150, 0}, {200, 100}},
        {FillMethod::Vertical, 0, {0, 0}, {200, 25}},
        {FillMethod::Vertical, 1, {0, 75}, {200, 100}},
    };
    for (const LinearCase& c : cases) {
        const UiMesh mesh = Fill(c.method, c.origin, true, 0.25f);
        ASSERT_EQ(mesh.quads().size(), 1u);
        const UiQuad& q = mesh.quads()[0];
        EXPECT_EQ(P(q, 0), c.min);
        EXPECT_EQ(P(q, 2), c.max);
        // The texture is cropped along with the rect, not squeezed into it: (50, 100) / (200, 100)
        // gives u = 0.25 and v = 1.
        EXPECT_EQ(Uv(q, 2), c.max / kRect.size());
    }
}

TEST(ImageFill, EmptyAndInvalidAmountsDrawNothingAndFullCoversTheRect) {
    EXPECT_TRUE(Fill(FillMethod::Horizontal, 0, true, 0).quads().empty());
    EXPECT_TRUE(Fill(FillMethod::Radial360, 0, true, -1).quads().empty());
    // NaN compares false with everything, so a plain "amount <= 0" check would let it through.
    EXPECT_TRUE(Fill(FillMethod::Radial360, 0, true, std::nanf("")).quads().empty());
    EXPECT_NEAR(TotalArea(Fill(FillMethod::Radial360, 2, false, 1.0f)), 200 * 100, 1e-2f);
    EXPECT_NEAR(TotalArea(Fill(FillMethod::Horizontal, 0, true, 3.0f)), 200 * 100, 1e-2f);
}

TEST(ImageFill, RadialQuarterCoversExactlyTheQuadrantItSweepsInto) {
    // From the bottom, clockwise (y up): the sweep runs into the bottom-left quadrant.
    const UiMesh cw = Fill(FillMethod::Radial360, 0, true, 0.25f);
    ASSERT_EQ(cw.quads().size(), 1u);
    const UiQuad& q = cw.quads()[0];
    // Corner 0 is the rect's centre, 1 the start of the sweep on the edge, 2 the rect's corner and
    // 3 the point where the sweep ends.
    EXPECT_EQ(P(q, 0), Vector2(100, 50));
    EXPECT_EQ(P(q, 1), Vector2(100, 0));
    EXPECT_EQ(P(q, 2), Vector2(0, 0));
    EXPECT_NEAR(P(q, 3).x, 0, 1e-4f);
    EXPECT_NEAR(P(q, 3).y, 50, 1e-4f);

    const UiMesh ccw = Fill(FillMethod::Radial360, 0, false, 0.25f);
    EXPECT_EQ(P(ccw.quads()[0], 2), Vector2(200, 0));
}

TEST(ImageFill, RadialAreaGrowsWithTheAmountInTheRectsProportions) {
    // An eighth ends on the quadrant's diagonal: half of it, a triangle without the corner.
    const UiMesh eighth = Fill(FillMethod::Radial360, 1, true, 0.125f);
    ASSERT_EQ(eighth.quads().size(), 1u);
    EXPECT_NEAR(TotalArea(eighth), 100 * 50 / 2.0f, 1e-2f);
    // The sweep ends exactly in the rect's corner. A true 45 degree ray from the centre (100, 50)
    // would meet the bottom edge at x = 150, so the angle is fitted to the rect's proportions.
    EXPECT_NEAR(P(eighth.quads()[0], 3).x, 200, 1e-3f);
    EXPECT_NEAR(P(eighth.quads()[0], 3).y, 0, 1e-3f);

    const UiMesh most = Fill(FillMethod::Radial360, 3, false, 0.625f);
    // 0.625 is two and a half quadrants, which takes one quad for each quadrant touched.
    EXPECT_EQ(most.quads().size(), 3u);
    EXPECT_NEAR(TotalArea(most), 200 * 100 * 0.625f, 1e-1f);
}

TEST(ImageFill, SlicedKeepsCornersAndShrinksThemWhenTheRectIsSmall) {
    UiMesh mesh;
    ImageFill::BuildSliced(Texture::White(), kRect, {0, 0}, {1, 1}, Vector4(20), Vector4(0.25f), 0xffffffffu, mesh);
    ASSERT_EQ(mesh.quads().size(), 9u);
    // Quads 0 and 8 are the bottom-left and top-right corners, so 20 unit borders end at (20, 20)
    // and begin at (180, 80).
    EXPECT_EQ(P(mesh.quads()[0], 2), Vector2(20, 20));
    EXPECT_EQ(Uv(mesh.quads()[0], 2), Vector2(0.25f, 0.25f));
    EXPECT_EQ(P(mesh.quads()[8], 0), Vector2(180, 80));

    mesh.Clear();
    ImageFill::BuildSliced(Texture::White(), {0, 0, 20, 100}, {0, 0}, {1, 1}, Vector4(20), Vector4(0.25f), 0xffffffffu,
                           mesh);
    // Two 20 unit borders do not fit into a width of 20, so each shrinks to 10. The height of 100
    // has room and keeps 20.
    EXPECT_EQ(P(mesh.quads()[0], 2), Vector2(10, 20));
}

TEST(ImageFill, ImageWithoutSpriteDrawsItsColourAndFilledTypeUsesTheFill) {
    UiImage image;
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Horizontal;
    image.fillAmount = 0.5f;
    UiMesh mesh;
    image.BuildGeometry(kRect, Color{1, 0, 0, 1}, 1, mesh);
    ASSERT_EQ(mesh.quads().size(), 1u);
    EXPECT_EQ(mesh.quads()[0].texture, &Texture::White());
    EXPECT_EQ(P(mesh.quads()[0], 2), Vector2(100, 100));
    EXPECT_EQ(mesh.quads()[0].corners[0].color, 0xff0000ffu);
}

}  // namespace
}  // namespace engine
