/*
 * Flattens the canvas trees into one list of graphics with their final transforms, then answers
 * pointer queries from that list. Run sorts the active canvases and walks each tree from the root
 * down, passing the parent's transform, rect, alpha and raycast flag by parameter, so a group
 * affects its own subtree and not its siblings. Each canvas owns a contiguous range of nodes_,
 * described by a CanvasPass. Raycast reads both lists backwards, so it needs a Run before it and
 * sees the layout as it was then.
 */
#include "platform/ui/CanvasLayout.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace engine {
namespace {

// Translate(pivot + position) * rotate * scale, built directly: one per element per frame, and
// three matrix products each were a large share of the layout.
Matrix4 LocalPose(const Transform& t, Vector2 pivotPosition) {
    // Scaling the columns of the rotation matrix equals rotate * scale, and the last column can
    // then be set directly because translation is applied last.
    Matrix4 m = glm::mat4_cast(t.localRotation());
    const Vector3 scale = t.localScale();
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(Vector3(pivotPosition, 0) + t.localPosition(), 1);
    return m;
}

}  // namespace

void CanvasLayout::MakeRoom(const std::vector<Canvas*>& canvases) {
    // Remembered so that Run counts again only when the number of canvases differs.
    canvasesCounted_ = canvases.size();
    size_t graphics = 0;
    for (const Canvas* c : canvases) {
        // Graphics under a nested canvas can be counted for the outer canvas as well, which only
        // makes the reservation larger.
        c->entity().ForEachInChildren<Component>(
            [&graphics](Component& component) {
                const UiElement* element = UiElement::From(&component);
                graphics += element && element->role() == UiRole::Graphic;
            },
            true);
    }
    order_.reserve(canvases.size());
    passes_.reserve(canvases.size());
    nodes_.reserve(graphics);
}

void CanvasLayout::Run(const std::vector<Canvas*>& canvases, Vector2 screenSize) {
    if (canvases.size() != canvasesCounted_) MakeRoom(canvases);
    // clear() keeps the capacity, so the room made above is reused from frame to frame.
    nodes_.clear();
    passes_.clear();
    order_.clear();
    for (Canvas* c : canvases) {
        if (c->isActiveAndEnabled()) order_.push_back(c);
    }
    // Insertion sort: stable, allocation-free, and the canvases are few.
    auto before = [](const Canvas* a, const Canvas* b) {
        // World canvases come first whatever their sortingOrder. For example, screen 0, world 5,
        // screen -1 becomes world 5, screen -1, screen 0. Equal canvases compare false both ways
        // and keep their registration order.
        const bool aWorld = a->renderMode == CanvasRenderMode::WorldSpace;
        const bool bWorld = b->renderMode == CanvasRenderMode::WorldSpace;
        if (aWorld != bWorld) return aWorld;
        return a->sortingOrder < b->sortingOrder;
    };
    for (size_t i = 1; i < order_.size(); ++i) {
        for (size_t j = i; j > 0 && before(order_[j], order_[j - 1]); --j) std::swap(order_[j], order_[j - 1]);
    }
    for (Canvas* c : order_) VisitCanvas(*c, screenSize);
}

void CanvasLayout::VisitCanvas(Canvas& canvas, Vector2 screenSize) {
    // A canvas inside another canvas's tree is laid out as part of that tree.
    for (Entity* e = canvas.entity().parent(); e; e = e->parent()) {
        // A disabled outer canvas does not count, so the inner one is then laid out as a root of
        // its own.
        if (const UiElement* outer = UiElement::Find(*e, UiRole::Canvas); outer && outer->isActiveAndEnabled()) return;
    }
    // The range starts at the current end of nodes_; its count is filled in once the whole tree
    // has been added.
    CanvasPass pass{&canvas, canvas.renderMode == CanvasRenderMode::WorldSpace, nodes_.size(), 0};
    Entity& root = canvas.entity();
    auto* rt = static_cast<RectTransform*>(UiElement::Find(root, UiRole::Rect));
    Rect rect;
    Matrix4 toTarget;
    if (pass.world) {
        const Vector2 size = rt ? rt->sizeDelta : Vector2(100);
        const Vector2 pivot = rt ? rt->pivot : Vector2(0.5f);
        // Puts the pivot at the entity's origin: a 200 by 100 canvas with pivot 0.5, 0.5 gets a
        // rect starting at -100, -50.
        rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        // Mirrored in x so the face the canvas's forward points at reads left to right.
        toTarget = root.transform().localToWorld() * glm::scale(Matrix4(1), Vector3(-1, 1, 1));
    } else {
        // The rect is the window measured in canvas units, so scaling it back covers the window
        // exactly. With Expand, a 540x1920 window and the 1080x1920 reference, the scale is 0.5
        // and the rect is 1080 by 3840. The root's own transform and sizeDelta play no part here.
        const float scale = canvas.ScaleFactor(screenSize);
        const Vector2 size = screenSize / scale;
        rect = {0, 0, size.x, size.y};
        toTarget = glm::scale(Matrix4(1), Vector3(scale, scale, 1));
    }
    if (rt) {
        rt->rect_ = rect;
        rt->localToTarget_ = toTarget;
        rt->onWorldCanvas_ = pass.world;
    }
    float alpha = 1;
    bool raycasts = true;
    // The root entity does not go through Visit, so its group has to be read here.
    if (const auto* group = static_cast<const CanvasGroup*>(UiElement::Find(root, UiRole::Group));
        group && group->enabled()) {
        alpha = std::clamp(group->alpha, 0.0f, 1.0f);
        raycasts = group->blocksRaycasts;
    }
    // An entity's own graphics are added before its children's, which therefore draw on top and
    // are hit first.
    AddGraphics(root, toTarget, rect, alpha, raycasts);
    VisitChildren(root, toTarget, rect, alpha, raycasts, pass.world, 1);
    pass.count = nodes_.size() - pass.first;
    passes_.push_back(pass);
}

void CanvasLayout::VisitChildren(Entity& entity, const Matrix4& toTarget, const Rect& rect, float alpha,
                                 bool raycasts, bool world, int depth) {
    for (int i = 0; i < entity.childCount(); ++i) {
        Entity* child = entity.child(i);
        if (child && child->activeInHierarchy()) Visit(*child, toTarget, rect, alpha, raycasts, world, depth);
    }
}

void CanvasLayout::Visit(Entity& entity, const Matrix4& parentToTarget, const Rect& parentRect, float alpha,
                         bool raycasts, bool world, int depth) {
    // The root's children have depth 1, so level 64 is still laid out and anything below it is
    // dropped with its subtree. The warning is logged once per CanvasLayout, not every frame.
    if (depth > kMaxDepth) {
        if (!warnedDepth_) Log::Warning("UI: hierarchy deeper than 64 levels is not drawn: " + entity.name());
        warnedDepth_ = true;
        return;
    }
    RectTransform* rt = nullptr;
    for (const auto& c : entity.components()) {
        UiElement* element = UiElement::From(c.get());
        if (!element) continue;
        switch (element->role()) {
            // A nested canvas adds nothing of its own: its scale, render mode and sorting order
            // are not used inside another tree.
            case UiRole::Canvas: break;
            case UiRole::Rect:
                if (!rt) rt = static_cast<RectTransform*>(element);
                break;
            case UiRole::Group:
                if (const auto* group = static_cast<CanvasGroup*>(element); group->enabled()) {
                    // alpha is this call's own copy, already holding the product of the groups
                    // above: 0.5 inside 0.5 gives 0.25.
                    alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
                    raycasts = raycasts && group->blocksRaycasts;
                }
                break;
            case UiRole::Slider:
                // Runs before the children are visited, so what it changes below this entity
                // counts in the same layout.
                if (element->enabled()) static_cast<Slider*>(element)->ApplyValue();
                break;
            case UiRole::Button:
                if (element->enabled()) static_cast<Button*>(element)->ApplyVisualState();
                break;
            case UiRole::Graphic: break;
        }
    }
    // Without a RectTransform the entity passes its parent's rect on unchanged and is placed by
    // its local transform alone.
    Rect rect = parentRect;
    Vector2 pivotPosition(0);
    if (rt) {
        RectTransform::Layout(parentRect, rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta,
                              rect, pivotPosition);
    }
    const Matrix4 toTarget = parentToTarget * LocalPose(entity.transform(), pivotPosition);
    if (rt) {
        rt->rect_ = rect;
        rt->localToTarget_ = toTarget;
        rt->onWorldCanvas_ = world;
    }
    AddGraphics(entity, toTarget, rect, alpha, raycasts);
    VisitChildren(entity, toTarget, rect, alpha, raycasts, world, depth + 1);
}

void CanvasLayout::AddGraphics(Entity& entity, const Matrix4& toTarget, const Rect& rect, float alpha, bool raycasts) {
    for (const auto& c : entity.components()) {
        UiElement* element = UiElement::From(c.get());
        if (!element || element->role() != UiRole::Graphic || !element->isActiveAndEnabled()) continue;
        auto* g = static_cast<Graphic*>(element);
        // A fully transparent graphic is still listed, but it cannot be hit and so does not block
        // what lies under it.
        nodes_.push_back({g, &entity, toTarget, rect, alpha, raycasts && alpha > 0 && g->raycastTarget});
    }
}

Entity* CanvasLayout::Raycast(Vector2 screenPoint, const Camera* camera) const {
    // Last drawn is tested first, so screen canvases come before world ones. World canvases follow
    // draw order too, not distance from the camera.
    for (auto pass = passes_.rbegin(); pass != passes_.rend(); ++pass) {
        if (pass->world && !camera) continue;
        // For a screen canvas the ray runs straight along z through the pixel.
        Vector3 origin(screenPoint, -1.0f);
        Vector3 direction(0, 0, 1);
        if (pass->world) {
            const Ray ray = camera->ScreenPointToRay(screenPoint);
            origin = ray.origin;
            direction = ray.direction;
        }
        // Counts down without the unsigned index passing below the start: first 3 and count 2
        // visit 4, then 3, and an empty pass visits nothing.
        for (size_t i = pass->first + pass->count; i-- > pass->first;) {
            const UiNode& node = nodes_[i];
            if (!node.raycast) continue;
            const Matrix4 inverse = glm::inverse(node.toTarget);
            // The ray is moved into element space, where the element lies in the plane z = 0. The
            // w of 1 applies the translation to the origin; the w of 0 keeps it out of the
            // direction.
            const Vector3 o(inverse * Vector4(origin, 1));
            const Vector3 d(inverse * Vector4(direction, 0));
            // The element is seen edge-on, so the ray has no usable crossing point and the
            // division below would blow up.
            if (std::abs(d.z) < 1e-9f) continue;
            const float t = -o.z / d.z;
            // Behind the ray's start on a world canvas. Screen canvases accept a negative t, so an
            // element moved to z = -5 can still be hit.
            if (pass->world && t < 0) continue;
            const Vector3 local = o + d * t;
            if (node.rect.Contains({local.x, local.y})) return node.entity;
        }
    }
    return nullptr;
}

}  // namespace engine
