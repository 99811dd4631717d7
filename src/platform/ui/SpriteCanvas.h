#pragma once
#include <initializer_list>

#include "platform/core/Math.h"

namespace engine {

class Texture;

// Paints anti-aliased shapes into a region of a texture, for the procedural sprites. Shapes
// are composited over what is there (premultiplied alpha); coordinates are pixels of the
// region, origin bottom-left, and edges are smoothed over one pixel from signed distances.
class SpriteCanvas {
public:
    SpriteCanvas(Texture& target, int x, int y, int width, int height);

    float width() const { return static_cast<float>(width_); }
    float height() const { return static_cast<float>(height_); }

    void Circle(Vector2 center, float radius, Color color);
    // A ring whose middle runs at `radius`.
    void Ring(Vector2 center, float radius, float thickness, Color color);
    void RoundedRect(Vector2 min, Vector2 max, float radius, Color color);
    // A simple polygon (even-odd filled); `grow` widens it, for outlines drawn underneath.
    void Polygon(std::initializer_list<Vector2> points, Color color, float grow = 0);
    // A stroke with round caps.
    void Line(Vector2 a, Vector2 b, float width, Color color);
    // Clears a disc back to transparent (holes).
    void EraseCircle(Vector2 center, float radius);

private:
    template <class Distance>
    void Fill(Vector2 min, Vector2 max, Color color, bool erase, Distance distance);

    Texture& target_;
    int x_, y_, width_, height_;
};

}  // namespace engine
