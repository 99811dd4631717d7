/*
 * Paints each named picture from a few flat shapes and lists the painters in one constant table,
 * which Entries exposes. A painter receives a canvas and draws back to front: dark outline shapes
 * first, then slightly smaller coloured ones, then highlights, so the order of calls decides what
 * stays visible. Some painters are thin wrappers that pass a colour, count or angle to a shared
 * one, because a table entry holds a plain function pointer taking only the canvas.
 */
#include "platform/ui/SpriteArt.h"

#include <array>
#include <cmath>

#include "platform/ui/SpriteCanvas.h"

namespace engine {
namespace {

// Centre of a 128 by 128 picture. Most painters use absolute coordinates on that grid, so another
// canvas size would crop or misplace them rather than scale them.
constexpr Vector2 kCenter{64, 64};
constexpr float kFullTurn = 6.2831853f;

// Components are not premultiplied; SpriteCanvas multiplies colour by alpha when it blends.
Color Rgb(float r, float g, float b, float a = 1) { return {r, g, b, a}; }
const Color kOutline = Rgb(0.12f, 0.10f, 0.10f);
const Color kGold = Rgb(1.0f, 0.78f, 0.16f);
const Color kGoldDark = Rgb(0.80f, 0.52f, 0.05f);
const Color kSteel = Rgb(0.70f, 0.74f, 0.78f);
const Color kSteelDark = Rgb(0.38f, 0.42f, 0.47f);

// Angles are in turns, counter-clockwise from the right because y grows upwards: Polar(46, 0.25f)
// is (64, 110), straight above the centre.
Vector2 Polar(float radius, float turns) {
    return kCenter + radius * Vector2(std::cos(turns * kFullTurn), std::sin(turns * kFullTurn));
}

// Follows the canvas's own size. The outermost pixel centres lie half a pixel inside the edge,
// which still counts as full coverage, so the border is not faded.
void White(SpriteCanvas& c) { c.RoundedRect({0, 0}, {c.width(), c.height()}, 0, Rgb(1, 1, 1)); }
void Circle(SpriteCanvas& c) { c.Circle(kCenter, 60, Rgb(1, 1, 1)); }
// The inset of 2 plus the corner radius of 28 ends the curve 30 pixels in, inside the 40-pixel
// border given in the table, so nine-slicing stretches only straight edges.
void Panel(SpriteCanvas& c) { c.RoundedRect({2, 2}, {c.width() - 2, c.height() - 2}, 28, Rgb(1, 1, 1)); }

void Coin(SpriteCanvas& c) {
    // Shrinking discs leave rims: 60 over 55 shows 5 pixels of outline, 55 over 47 shows 8 of dark
    // gold.
    c.Circle(kCenter, 60, kOutline);
    c.Circle(kCenter, 55, kGoldDark);
    c.Circle(kCenter, 47, kGold);
    c.Ring(kCenter, 38, 4, kGoldDark);
    c.RoundedRect({56, 40}, {72, 88}, 6, kGoldDark);
    c.Circle({48, 82}, 7, Rgb(1, 0.95f, 0.7f, 0.8f));
}

void Energy(SpriteCanvas& c) {
    // Deduced as an initializer_list, whose points live as long as this variable, so both passes
    // can use the same shape.
    const auto bolt = {Vector2(76, 124), Vector2(26, 58), Vector2(60, 58), Vector2(48, 4), Vector2(104, 74),
                       Vector2(68, 74)};
    // Growing the shape by 5 pixels makes the outline that the second pass leaves uncovered.
    c.Polygon(bolt, kOutline, 5);
    c.Polygon(bolt, Rgb(1.0f, 0.86f, 0.10f));
    c.Polygon({Vector2(72, 112), Vector2(38, 64), Vector2(52, 64)}, Rgb(1, 0.97f, 0.7f));
}

void Key(SpriteCanvas& c) {
    // All dark strokes come before any gold one; outlining part by part would draw dark lines
    // across the gold where the parts join.
    c.Ring({36, 84}, 22, 16, kOutline);
    c.Line({52, 68}, {112, 18}, 20, kOutline);
    c.Line({84, 42}, {102, 62}, 18, kOutline);
    c.Line({100, 28}, {114, 44}, 16, kOutline);
    c.Ring({36, 84}, 22, 10, kGold);
    c.Line({52, 68}, {112, 18}, 12, kGold);
    c.Line({84, 42}, {100, 60}, 10, kGold);
    c.Line({100, 28}, {112, 42}, 8, kGold);
}

void Chest(SpriteCanvas& c) {
    const Color wood = Rgb(0.62f, 0.36f, 0.16f);
    const Color woodDark = Rgb(0.42f, 0.22f, 0.09f);
    c.RoundedRect({6, 14}, {122, 110}, 14, kOutline);
    c.RoundedRect({12, 20}, {116, 66}, 6, wood);
    // The lid starts at 70 and the body ends at 66, so 4 pixels of outline remain as the seam
    // between them.
    c.RoundedRect({12, 70}, {116, 104}, 10, woodDark);
    c.RoundedRect({24, 20}, {36, 104}, 2, kGoldDark);
    c.RoundedRect({92, 20}, {104, 104}, 2, kGoldDark);
    c.RoundedRect({52, 50}, {76, 80}, 5, kGold);
    c.Circle({64, 68}, 4, kOutline);
    c.RoundedRect({62, 56}, {66, 66}, 1, kOutline);
}

void Heart(SpriteCanvas& c) {
    const Color red = Rgb(0.93f, 0.16f, 0.22f);
    // Two discs form the lobes and a triangle the point; the red copies are smaller, and their
    // overlaps vanish because the colour is opaque.
    c.Circle({42, 80}, 32, kOutline);
    c.Circle({86, 80}, 32, kOutline);
    c.Polygon({Vector2(12, 72), Vector2(116, 72), Vector2(64, 10)}, kOutline, 3);
    c.Circle({42, 80}, 26, red);
    c.Circle({86, 80}, 26, red);
    c.Polygon({Vector2(18, 74), Vector2(110, 74), Vector2(64, 20)}, red);
    c.Circle({38, 88}, 8, Rgb(1, 0.7f, 0.7f, 0.8f));
}

void Lock(SpriteCanvas& c) {
    // The shackle is a whole ring drawn first; the body, whose top is at the ring's centre height
    // of 76, then hides its lower half.
    c.Ring({64, 76}, 28, 18, kOutline);
    c.Ring({64, 76}, 28, 10, kSteel);
    c.RoundedRect({18, 8}, {110, 76}, 12, kOutline);
    c.RoundedRect({24, 14}, {104, 70}, 8, kGold);
    c.Circle({64, 48}, 9, kOutline);
    c.Polygon({Vector2(58, 48), Vector2(70, 48), Vector2(67, 26), Vector2(61, 26)}, kOutline);
}

// Rotates an upward arrow counter-clockwise about the centre by `turn` turns: at 0.25 the tip (64,
// 122) moves to (6, 64), pointing left.
void Arrow(SpriteCanvas& c, float turn) {
    auto p = [&](float x, float y) {
        const Vector2 d(x - 64, y - 64);
        const float a = turn * kFullTurn;
        return kCenter + Vector2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
    };
    const auto shape = {p(64, 122), p(10, 62), p(42, 62), p(42, 8), p(86, 8), p(86, 62), p(118, 62)};
    c.Polygon(shape, kOutline, 4);
    c.Polygon(shape, Rgb(1, 1, 1));
}
void ArrowUp(SpriteCanvas& c) { Arrow(c, 0); }
void ArrowLeft(SpriteCanvas& c) { Arrow(c, 0.25f); }
void ArrowRight(SpriteCanvas& c) { Arrow(c, -0.25f); }

void SteeringWheel(SpriteCanvas& c) {
    const Color rim = Rgb(0.16f, 0.17f, 0.20f);
    c.Ring(kCenter, 50, 20, rim);
    c.Ring(kCenter, 50, 6, Rgb(0.35f, 0.37f, 0.42f));
    // Three spokes a third of a turn apart, the first straight up. They end at radius 46, within
    // the rim's 40 to 60, so no gap shows.
    c.Line(kCenter, Polar(46, 0.25f), 14, rim);
    c.Line(kCenter, Polar(46, 0.25f + 1.0f / 3), 14, rim);
    c.Line(kCenter, Polar(46, 0.25f + 2.0f / 3), 14, rim);
    c.Circle(kCenter, 16, rim);
    c.Circle(kCenter, 8, Rgb(0.85f, 0.2f, 0.2f));
}

void JoystickBase(SpriteCanvas& c) {
    c.Circle(kCenter, 62, Rgb(0, 0, 0, 0.35f));
    c.Ring(kCenter, 58, 5, Rgb(1, 1, 1, 0.8f));
    // Four small arrowheads, up, down, right and left, each with its tip at radius 48 and its base
    // at 40.
    c.Polygon({Polar(48, 0.25f), Polar(40, 0.27f), Polar(40, 0.23f)}, Rgb(1, 1, 1, 0.8f));
    c.Polygon({Polar(48, 0.75f), Polar(40, 0.77f), Polar(40, 0.73f)}, Rgb(1, 1, 1, 0.8f));
    c.Polygon({Polar(48, 0.0f), Polar(40, 0.02f), Polar(40, -0.02f)}, Rgb(1, 1, 1, 0.8f));
    c.Polygon({Polar(48, 0.5f), Polar(40, 0.52f), Polar(40, 0.48f)}, Rgb(1, 1, 1, 0.8f));
}

void JoystickKnob(SpriteCanvas& c) {
    c.Circle(kCenter, 60, Rgb(0.1f, 0.1f, 0.12f, 0.6f));
    c.Circle(kCenter, 54, Rgb(0.92f, 0.93f, 0.96f));
    c.Circle({58, 70}, 36, Rgb(1, 1, 1));
}

void Gear(SpriteCanvas& c) {
    const Color metal = Rgb(0.85f, 0.87f, 0.9f);
    for (int i = 0; i < 8; ++i) {
        const float t = i / 8.0f;
        // Teeth start at radius 40, under the 44-pixel disc drawn next, so tooth and disc join
        // without a seam.
        c.Polygon({Polar(40, t - 0.045f), Polar(60, t - 0.03f), Polar(60, t + 0.03f), Polar(40, t + 0.045f)},
                  metal);
    }
    c.Circle(kCenter, 44, metal);
    // Must come last, since it clears whatever was painted there to make the hole.
    c.EraseCircle(kCenter, 18);
}

void Saw(SpriteCanvas& c, int teeth, Color blade, Color hub) {
    for (int i = 0; i < teeth; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(teeth);
        // Half the spacing between teeth. With 12 teeth it is about 0.042 turn, and the tip sits
        // only a fifth of that past the tooth's first corner, so the teeth lean to one side.
        const float w = 0.5f / static_cast<float>(teeth);
        c.Polygon({Polar(44, t), Polar(62, t + w * 0.2f), Polar(44, t + w * 1.6f)}, blade, 1);
    }
    c.Circle(kCenter, 48, blade);
    c.Ring(kCenter, 36, 3, Rgb(1, 1, 1, 0.35f));
    c.Circle(kCenter, 16, hub);
    c.EraseCircle(kCenter, 6);
}
void Saw1(SpriteCanvas& c) { Saw(c, 12, kSteelDark, kOutline); }
void Saw2(SpriteCanvas& c) { Saw(c, 16, kSteel, Rgb(0.15f, 0.45f, 0.9f)); }
void Saw3(SpriteCanvas& c) { Saw(c, 20, Rgb(0.95f, 0.75f, 0.2f), Rgb(0.85f, 0.15f, 0.15f)); }

// Places a rivet near each corner, mirrored on the 128-pixel grid: inset 28 gives coordinates 28
// and 100.
void Rivets(SpriteCanvas& c, float inset) {
    for (Vector2 p : {Vector2(inset, inset), Vector2(128 - inset, inset), Vector2(inset, 128 - inset),
                      Vector2(128 - inset, 128 - inset)}) {
        c.Circle(p, 6, kOutline);
        c.Circle(p, 4, Rgb(0.9f, 0.9f, 0.9f));
    }
}
void SideArmor1(SpriteCanvas& c) {
    c.RoundedRect({10, 22}, {118, 106}, 14, kOutline);
    c.RoundedRect({16, 28}, {112, 100}, 10, kSteelDark);
    Rivets(c, 28);
}
void SideArmor2(SpriteCanvas& c) {
    c.RoundedRect({6, 16}, {122, 112}, 16, kOutline);
    c.RoundedRect({12, 22}, {116, 106}, 12, Rgb(0.30f, 0.50f, 0.80f));
    // The two stripes are half-turn images of each other about the centre: (12, 44) matches (116,
    // 84).
    c.Polygon({Vector2(12, 44), Vector2(40, 22), Vector2(60, 22), Vector2(12, 64)}, Rgb(1, 0.85f, 0.2f));
    c.Polygon({Vector2(116, 84), Vector2(88, 106), Vector2(68, 106), Vector2(116, 64)}, Rgb(1, 0.85f, 0.2f));
    Rivets(c, 24);
}

// Approximates an arc with 16 straight strokes whose round caps close the joints. Neighbouring
// strokes overlap there, so a translucent colour would show darker spots; callers pass opaque
// ones.
void Arc(SpriteCanvas& c, Vector2 center, float radius, float width, float fromTurn, float toTurn, Color color) {
    constexpr int kSegments = 16;
    for (int i = 0; i < kSegments; ++i) {
        const float a = fromTurn + (toTurn - fromTurn) * static_cast<float>(i) / kSegments;
        const float b = fromTurn + (toTurn - fromTurn) * static_cast<float>(i + 1) / kSegments;
        c.Line(center + radius * Vector2(std::cos(a * kFullTurn), std::sin(a * kFullTurn)),
               center + radius * Vector2(std::cos(b * kFullTurn), std::sin(b * kFullTurn)), width, color);
    }
}

void WheelShield(SpriteCanvas& c, Color shield) {
    const Vector2 wheel{64, 48};
    c.Circle(wheel, 40, kOutline);
    c.Circle(wheel, 34, Rgb(0.2f, 0.2f, 0.22f));
    c.Circle(wheel, 16, kSteel);
    c.Circle(wheel, 6, kOutline);
    // Spans almost the upper half turn. At radius 52 and width 20 it begins at 42, just clear of
    // the 40-pixel wheel.
    Arc(c, wheel, 52, 20, 0.02f, 0.48f, kOutline);
    Arc(c, wheel, 52, 13, 0.02f, 0.48f, shield);
}
void WheelShield1(SpriteCanvas& c) {
    WheelShield(c, kSteelDark);
}
void WheelShield2(SpriteCanvas& c) {
    WheelShield(c, Rgb(0.85f, 0.25f, 0.2f));
    // A thin trim along the middle of the shield, stopping 0.04 turn short of each end.
    Arc(c, {64, 48}, 52, 4, 0.06f, 0.44f, kGold);
}

void Gun(SpriteCanvas& c, bool twin) {
    const Color body = Rgb(0.28f, 0.32f, 0.26f);
    // Barrels go first so that the housing, which reaches up to 72, covers their lower ends at 56.
    // The twin barrels are centred on 47 and 81, evenly about 64.
    if (twin) {
        c.RoundedRect({38, 56}, {56, 124}, 5, kOutline);
        c.RoundedRect({72, 56}, {90, 124}, 5, kOutline);
        c.RoundedRect({42, 60}, {52, 120}, 3, kSteel);
        c.RoundedRect({76, 60}, {86, 120}, 3, kSteel);
    } else {
        c.RoundedRect({52, 56}, {76, 124}, 6, kOutline);
        c.RoundedRect({57, 60}, {71, 120}, 4, kSteel);
    }
    c.RoundedRect({18, 8}, {110, 72}, 18, kOutline);
    c.RoundedRect({24, 14}, {104, 66}, 14, twin ? Rgb(0.55f, 0.2f, 0.2f) : body);
    c.Circle({64, 40}, 12, kSteelDark);
}
void Gun1(SpriteCanvas& c) { Gun(c, false); }
void Gun2(SpriteCanvas& c) { Gun(c, true); }

// Only Panel has a border; the other pictures scale as a whole.
constexpr std::array kEntries = {
    SpriteArt::Entry{"White", White, 0},
    SpriteArt::Entry{"Circle", Circle, 0},
    SpriteArt::Entry{"Panel", Panel, 40},
    SpriteArt::Entry{"Coin", Coin, 0},
    SpriteArt::Entry{"Energy", Energy, 0},
    SpriteArt::Entry{"Key", Key, 0},
    SpriteArt::Entry{"Chest", Chest, 0},
    SpriteArt::Entry{"Heart", Heart, 0},
    SpriteArt::Entry{"Lock", Lock, 0},
    SpriteArt::Entry{"ArrowUp", ArrowUp, 0},
    SpriteArt::Entry{"ArrowLeft", ArrowLeft, 0},
    SpriteArt::Entry{"ArrowRight", ArrowRight, 0},
    SpriteArt::Entry{"SteeringWheel", SteeringWheel, 0},
    SpriteArt::Entry{"JoystickBase", JoystickBase, 0},
    SpriteArt::Entry{"JoystickKnob", JoystickKnob, 0},
    SpriteArt::Entry{"Gear", Gear, 0},
    SpriteArt::Entry{"Saw1", Saw1, 0},
    SpriteArt::Entry{"Saw2", Saw2, 0},
    SpriteArt::Entry{"Saw3", Saw3, 0},
    SpriteArt::Entry{"SideArmor1", SideArmor1, 0},
    SpriteArt::Entry{"SideArmor2", SideArmor2, 0},
    SpriteArt::Entry{"WheelShield1", WheelShield1, 0},
    SpriteArt::Entry{"WheelShield2", WheelShield2, 0},
    SpriteArt::Entry{"Gun1", Gun1, 0},
    SpriteArt::Entry{"Gun2", Gun2, 0},
};

}  // namespace

// The span views a table with static storage, so it stays valid for the whole run.
std::span<const SpriteArt::Entry> SpriteArt::Entries() { return kEntries; }

}  // namespace engine
