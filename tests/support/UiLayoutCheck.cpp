/*
 * Walks the laid-out interface in draw order and returns a list of readable faults: text too
 * small, overflowing its box or colliding with other text, touch targets too small or lying over
 * foreign text, and either of them reaching outside the window. Sizes are judged in the canvas's
 * reference pixels, positions in screen pixels, with the canvas fit scale converting between them.
 * Labels are remembered as they are met, so that panels drawn later can mark them hidden; label
 * pairs are therefore compared after the last node.
 */
#include "support/UiLayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string_view>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace testing_support {
namespace {

using engine::Entity;
using engine::Rect;
using engine::Vector2;

// Reference pixels a measurement may be off by (rounding, kerning at the last glyph).
constexpr float kSlack = 1;

// Edges in screen pixels, with y growing upwards from the bottom of the window.
struct Box {
    float left, bottom, right, top;
};

// Ancestors are put in front one by one, so the path reads from the root down, as in
// "Canvas/Panel/Title".
std::string PathOf(const Entity& e) {
    std::string path = e.name();
    for (const Entity* p = e.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// The leading space lets the result follow a path directly; Fault adds no separator.
std::string Quote(const engine::Text& label) { return " \"" + label.text + "\""; }

// The screen box covering a rectangle of element space.
Box ToScreen(const engine::Matrix4& toTarget, const Rect& r) {
    // Starts inside out, so the first corner replaces all four edges.
    Box b{1e30f, 1e30f, -1e30f, -1e30f};
    for (const Vector2 corner : {Vector2(r.x, r.y), Vector2(r.x + r.width, r.y), Vector2(r.x, r.y + r.height),
                                 Vector2(r.x + r.width, r.y + r.height)}) {
        // All four corners are needed because under a rotation any of them can be the outermost.
        const engine::Vector4 p = toTarget * engine::Vector4(corner, 0, 1);
        b = {std::min(b.left, p.x), std::min(b.bottom, p.y), std::max(b.right, p.x), std::max(b.top, p.y)};
    }
    return b;
}

// The widest line and the number of lines, broken between words as the text layout breaks a
// wrapping label.
Vector2 Measure(const engine::Text& label, const engine::Font& font, float size, float maxWidth) {
    const std::string_view text = label.text;
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    // The `<=` lets an empty paragraph count as a line: "" gives one line and "a\n" gives two, the
    // loop ending once start passes the size.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view paragraph = text.substr(start, end - start);
        size_t lineStart = 0;
        size_t space = paragraph.find(' ');
        // Greedy wrapping: `space` is the break in hand, and the line is tried up to the following
        // space. At 10 px a letter or space and a width of 55, "aa bb" (50) fits and "aa bb cc"
        // (80) does not, so the line breaks after "bb". A single word wider than the limit is not
        // split; it raises `widest`, and the label is then reported as too wide.
        while (label.wrap && space != std::string_view::npos) {
            const size_t next = paragraph.find(' ', space + 1);
            // With no further space npos is passed on as the length, which makes substr take the
            // rest of the paragraph.
            const size_t longer = next == std::string_view::npos ? next : next - lineStart;
            if (engine::TextLayout::MeasureWidth(font, paragraph.substr(lineStart, longer), size) > maxWidth) {
                const std::string_view line = paragraph.substr(lineStart, space - lineStart);
                widest = std::max(widest, engine::TextLayout::MeasureWidth(font, line, size));
                ++lines;
                lineStart = space + 1;
            }
            space = next;
        }
        // What is left after the last break, or the whole paragraph when nothing was broken.
        widest = std::max(widest, engine::TextLayout::MeasureWidth(font, paragraph.substr(lineStart), size));
        ++lines;
        start = end + 1;
    }
    return {widest, static_cast<float>(lines) * font.LineHeight(size)};
}

// The block the label's lines take, placed in its rectangle as the text layout places it.
Rect TextBlock(const engine::Text& label, const Rect& area) {
    const float size = static_cast<float>(std::max(label.fontSize, 0));
    const Vector2 block = Measure(label, label.GetFont(), size, area.width);
    // The alignment value counts through a 3 by 3 grid, top row first and left to right: 5 gives
    // row 1 and column 2, so middle right.
    const int row = static_cast<int>(label.alignment) / 3;
    const int column = static_cast<int>(label.alignment) % 3;
    const float x = column == 0 ? area.x : column == 1 ? area.x + (area.width - block.x) / 2 : area.x + area.width - block.x;
    const float y = row == 0 ? area.y + area.height - block.y : row == 1 ? area.y + (area.height - block.y) / 2 : area.y;
    return {x, y, block.x, block.y};
}

// The search starts at the parent, so a scroll view does not count as scrolling in itself.
bool ScrollsInAView(const Entity& e) {
    for (const Entity* p = e.parent(); p; p = p->parent()) {
        if (p->Get<engine::ScrollView>()) return true;
    }
    return false;
}

bool HandlesPointer(const Entity& e) {
    for (const auto& c : e.components()) {
        if (c->enabled() && dynamic_cast<const engine::PointerHandler*>(c.get())) return true;
    }
    return false;
}

struct Label {
    const engine::Text* text;
    const Entity* entity;
    // The box of the text lines themselves, not of the element's rectangle.
    Box drawn;
    // Its place in the draw order: anything opaque drawn later over it hides it.
    size_t order;
    bool hidden = false;
};

// The shared stretch must exceed the slack on both axes: boxes spanning 100 to 200 and 199 to 300
// share 1 px, which a slack of 1 forgives.
bool Overlap(const Box& a, const Box& b, float slack) {
    return std::min(a.right, b.right) - std::max(a.left, b.left) > slack &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > slack;
}

// An entity counts as inside itself.
bool Inside(const Entity& e, const Entity& ancestor) {
    for (const Entity* p = &e; p; p = p->parent()) {
        if (p == &ancestor) return true;
    }
    return false;
}

bool Covers(const Box& outer, const Box& inner) {
    return outer.left <= inner.left && outer.bottom <= inner.bottom && outer.right >= inner.right &&
           outer.top >= inner.top;
}

// A plain or sliced panel that hides what it is drawn over (a sprite may be see-through).
// `least`: the alpha from which it counts as hiding.
bool Opaque(const engine::UiNode& node, float least = 0.97f) {
    const auto* image = dynamic_cast<const engine::UiImage*>(node.graphic);
    // A filled image may draw just part of its rectangle, so it is not relied on to hide anything.
    if (!image || image->type == engine::ImageType::Filled) return false;
    if (image->sprite && image->type != engine::ImageType::Sliced) return false;
    // The three alphas multiply: a colour of 0.8 in a group at 0.9 gives 0.72, too clear to hide
    // text as a panel but enough to count as dimming.
    return image->color.a * image->stateTint().a * node.alpha >= least;
}

// A screen dimmed all over (a pause, a menu over the match) puts what lies under it out of
// play: its text is background, and its controls cannot be reached.
constexpr float kDimmingAlpha = 0.6f;

// Nodes must be fed in draw order, followed by a single Finish, which moves the fault list out.
class Checker {
public:
    Checker(const UiLayoutRules& rules, Vector2 screen)
        : rules_(rules), screen_(screen), fit_(engine::Canvas::FitScale(screen)) {}

    void Node(const engine::UiNode& node, size_t order) {
        // A nearly solid panel hides what it covers at any size; a merely dimming one does so only
        // if it spans the whole window.
        if (Opaque(node) || (Opaque(node, kDimmingAlpha) && Covers(ToScreen(node.toTarget, node.rect), Window()))) {
            const Box box = ToScreen(node.toTarget, node.rect);
            // One panel has to cover the whole text; a partly covered label stays visible and is
            // still checked.
            for (Label& label : labels_) label.hidden = label.hidden || (label.order < order && Covers(box, label.drawn));
        }
        order_ = order;
        // The length of a matrix column is the screen pixels per element unit. Divided by the fit
        // scale it gives reference pixels: a length of 3 at a fit of 1.5 is 2, so a font size of
        // 20 counts as 40.
        const float unitsX = glm::length(engine::Vector3(node.toTarget[0])) / fit_;
        const float unitsY = glm::length(engine::Vector3(node.toTarget[1])) / fit_;
        if (const auto* text = dynamic_cast<const engine::Text*>(node.graphic)) {
            if (!text->text.empty() && text->color.a * node.alpha > 0) CheckLabel(*text, node, unitsX, unitsY);
        }
        // The insert stands last so that only entities passing the other tests are recorded; an
        // entity with several nodes is checked once.
        if (node.raycast && HandlesPointer(*node.entity) && targets_.insert(node.entity).second) {
            CheckTarget(node, unitsX, unitsY);
        }
    }

    std::vector<std::string> Finish() {
        for (size_t i = 0; i < labels_.size(); ++i) {
            for (size_t j = i + 1; j < labels_.size(); ++j) {
                if (labels_[i].hidden || labels_[j].hidden) continue;
                // The slack is in reference pixels and the boxes are in screen pixels, hence the
                // factor.
                if (Overlap(labels_[i].drawn, labels_[j].drawn, kSlack * fit_)) {
                    Fault(*labels_[i].entity, Quote(*labels_[i].text) + " collides with " + PathOf(*labels_[j].entity) +
                                                  Quote(*labels_[j].text));
                }
            }
        }
        return std::move(faults_);
    }

private:
    void CheckLabel(const engine::Text& text, const engine::UiNode& node, float unitsX, float unitsY) {
        const float size = static_cast<float>(text.fontSize) * unitsY;
        // The 0.01 absorbs float rounding in the scale, so a size that comes out a hair under the
        // minimum passes.
        if (size < rules_.minTextSize - 0.01f) Fault(*node.entity, Quote(text) + " is " + Number(size) + " px");
        const Rect block = TextBlock(text, node.rect);
        // The larger overhang of the two sides. A centred line of 103 in a box of 100 sticks out
        // by 1.5 at either end and is reported; one of 101.5 sticks out by 0.75 and passes.
        const float overX = std::max(node.rect.x - block.x, block.x + block.width - node.rect.x - node.rect.width) * unitsX;
        const float overY = std::max(node.rect.y - block.y, block.y + block.height - node.rect.y - node.rect.height) * unitsY;
        if (overX > kSlack) {
            Fault(*node.entity, Quote(text) + " needs " + Number(block.width * unitsX) + " px, its box is " +
                                    Number(node.rect.width * unitsX));
        }
        if (overY > kSlack) {
            Fault(*node.entity, Quote(text) + " needs " + Number(block.height * unitsY) + " px of height, its box is " +
                                    Number(node.rect.height * unitsY));
        }
        const Box drawn = ToScreen(node.toTarget, block);
        // Scrolled content may lie outside the window, since the player can bring it into view.
        if (!ScrollsInAView(*node.entity)) InWindow(*node.entity, drawn, Quote(text));
        labels_.push_back({&text, node.entity, drawn, order_});
    }

    void CheckTarget(const engine::UiNode& node, float unitsX, float unitsY) {
        const float width = node.rect.width * unitsX;
        const float height = node.rect.height * unitsY;
        if (std::min(width, height) < rules_.minTouchTarget - 0.01f) {
            Fault(*node.entity, " is a touch target of " + Number(width) + " x " + Number(height) + " px");
        }
        const Box box = ToScreen(node.toTarget, node.rect);
        if (!ScrollsInAView(*node.entity)) InWindow(*node.entity, box, " (touch target)");
        // A target over another element's text takes the touches meant for what it covers. An
        // invisible one (a control's touch area) hides nothing, so only a button's label counts.
        const auto* image = node.entity->Get<engine::UiImage>();
        const bool invisible = image && image->color.a <= 0;
        // The list holds labels met so far, so a target is compared with text drawn beneath it,
        // not with text drawn later on top.
        for (const Label& label : labels_) {
            if (invisible && !label.entity->GetInParent<engine::Button>()) continue;
            // Text inside the target is its own caption and may be covered.
            if (!label.hidden && !Inside(*label.entity, *node.entity) && !ScrollsInAView(*label.entity) &&
                Overlap(box, label.drawn, kSlack * fit_)) {
                Fault(*node.entity, " (touch target) covers " + PathOf(*label.entity) + Quote(*label.text));
            }
        }
    }

    Box Window() const { return {0, 0, screen_.x, screen_.y}; }

    void InWindow(const Entity& e, const Box& b, const std::string& what) {
        const float slack = kSlack * fit_;
        if (b.left < -slack || b.bottom < -slack || b.right > screen_.x + slack || b.top > screen_.y + slack) {
            Fault(e, what + " lies partly outside the window");
        }
    }

    static std::string Number(float v) {
        std::ostringstream s;
        // Rounded to a tenth to keep messages short: 12.345 prints as 12.3 and 23.96 as 24.
        s << std::round(v * 10) / 10;
        return s.str();
    }

    void Fault(const Entity& e, const std::string& what) { faults_.push_back(PathOf(e) + what); }

    UiLayoutRules rules_;
    Vector2 screen_;
    float fit_;
    size_t order_ = 0;
    std::set<const Entity*> targets_;
    std::vector<Label> labels_;
    std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> CheckUiLayout(engine::World& world, const UiLayoutRules& rules) {
    engine::UiSystem& ui = world.System<engine::UiSystem>();
    // Brings the layout up to date first, so changes made since the last frame are judged too.
    ui.UpdateLayout();
    Checker checker(rules, {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
    const engine::CanvasLayout& layout = ui.layout();
    for (const engine::CanvasPass& pass : layout.passes()) {
        // Canvases placed in the world have no fixed place on the screen, so the window and size
        // rules are not applied to them.
        if (pass.world) continue;
        // The node's index doubles as its draw order, comparable across passes because they share
        // one node list.
        for (size_t i = pass.first; i < pass.first + pass.count; ++i) checker.Node(layout.nodes()[i], i);
    }
    return checker.Finish();
}

}  // namespace testing_support
