/*
 * Carries a dragged garage part from the finger to the car or back to rest, and charges for it.
 * OnFrame tracks press and lift and hands the outcome on: MoveCorrectPoint pays, snaps and saves,
 * while RefuseForEnergy shows the warning and sends the part home through MoveToEndPoint, which
 * also runs once at start. Following needs the press, the arming and draggedcond_, which both
 * flights hold false until they end. Energy is kept in Prefs under the Coin key, and a purchase is
 * committed only after the snap.
 */
#include "garage/UpgradeFollowFinger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "flow/PrefsKeys.h"
#include "flow/SaturatingAdd.h"
#include "flow/SoundManager.h"
#include "garage/PartKind.h"
#include "garage/PartRenderers.h"
#include "garage/UpgradeButtonEvent.h"
#include "garage/WarningPopUp.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/Ray.h"
#include "platform/render/Screen.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/services/Prefs.h"

namespace game {

using engine::Entity;
using engine::Prefs;

namespace {

constexpr engine::Color kGreen{0, 1, 0, 1};

// The flights pass elapsed seconds, not a fraction of the move, so over 0.5 s the share of the
// remaining gap closed per frame grows from 0 to about a half.
float Step(float t) { return engine::math::Clamp01(t); }

}  // namespace

void UpgradeFollowFinger::OnStart() {
    CheckReal();
    StartRoutine(MoveToEndPoint());
    StartedRenderCheck();
}

float UpgradeFollowFinger::LiftPixels() {
    // On a 1080 by 1920 screen this is 0.14 * 1080, about 151 pixels; taking the shorter side
    // gives the same lift in portrait and landscape.
    return kLiftOfShorterSide * static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height()));
}

// Following runs in the frame, after the input is read, so the part keeps up with the finger.
void UpgradeFollowFinger::OnFrame() {
    if (engine::Input::GetMouseButtonDown(0)) isFingerPressed_ = true;
    // The frame of the lift does not move the part, so a flight starts from where the last drag
    // frame left it. A lift while the part is not armed starts nothing.
    if (!engine::Input::GetMouseButtonUp(0) || !_buttonPressed) {
        if (isFingerPressed_ && draggedcond_ && _buttonPressed) FollowFinger();
        return;
    }
    isFingerPressed_ = false;
    if (OnItsPlace()) {
        // The stored active price counts towards the new one: at price 5 with 3 stored, 2 energy
        // suffices, the same net amount MoveCorrectPoint takes.
        const int need = static_cast<int>(static_cast<int64_t>(price) - Prefs::GetInt(_activePrice));
        if (Prefs::GetInt(keys::Coin) < need) RefuseForEnergy();
        else StartRoutine(MoveCorrectPoint());
    } else {
        StartRoutine(MoveToEndPoint());
    }
    _buttonPressed = false;
}

void UpgradeFollowFinger::FollowFinger() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 finger = engine::Input::mousePosition();
    const engine::Ray ray = camera->ScreenPointToRay({finger.x, finger.y + LiftPixels()});
    const float z = transform().position().z;
    // A ray almost parallel to the drag plane would make the division below blow up, so the part
    // stays put. With the ray starting at z -10, direction z 0.5 and the part at z 0, along is 20.
    if (std::abs(ray.direction.z) < 1e-6f) return;
    const float along = (z - ray.origin.z) / ray.direction.z;
    // Zero or less means the plane is not in front of the ray's origin.
    if (along <= 0) return;
    transform().SetPosition({ray.origin.x + ray.direction.x * along, ray.origin.y + ray.direction.y * along, z});
}

// The outline colour is read back exactly as the probe set it; green means within reach.
bool UpgradeFollowFinger::OnItsPlace() const {
    Entity* outlined = _outlineObject.get();
    auto* outline = outlined ? outlined->Get<engine::Outline>() : nullptr;
    if (!outline) return false;
    const engine::Color c = outline->outlineColor();
    const float d = (c.r - kGreen.r) * (c.r - kGreen.r) + (c.g - kGreen.g) * (c.g - kGreen.g) +
                    (c.b - kGreen.b) * (c.b - kGreen.b) + (c.a - kGreen.a) * (c.a - kGreen.a);
    // d is a squared distance, so the two colours count as equal when they lie less than 1e-5
    // apart.
    return d < 1e-10f;
}

// Takes no energy and leaves _possibleCoin set, as nothing has been paid. The flight home runs
// beside the timers, so the warning outlasts it.
void UpgradeFollowFinger::RefuseForEnergy() {
    SoundManager::Play(GameSound::DropRefused);
    if (weaponName == "connecter1" || weaponName == "saw1") {
        if (Entity* tip = _addtip.get()) tip->SetActive(true);
        StartRoutine(DelayTipDisable());
    }
    WarningPopUp::Show(_warningText.get(), "Not Enough Energy");
    StartRoutine(DelayWarningFalse());
    StartRoutine(MoveToEndPoint());
    if (auto* shake = _collectable ? _collectable->Get<engine::Animator>() : nullptr) shake->SetBool("Shake", true);
    StartRoutine(DelayAnimatorTrue());
}

engine::Routine UpgradeFollowFinger::MoveToEndPoint() {
    // Keeps FollowFinger from pulling the part against this routine while it flies.
    draggedcond_ = false;
    engine::Transform& self = transform();
    float t = 0;
    while (t < kMoveSeconds) {
        if (Entity* target = _target.get()) {
            self.SetPosition(self.position() + (target->transform().position() - self.position()) * Step(t));
        }
        self.SetLocalScale(self.localScale() - self.localScale() * Step(t));
        t += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The loop closes only a share of the gap each frame, so the exact rest position and the zero
    // scale are set here.
    if (Entity* target = _target.get()) self.SetPosition(target->transform().position());
    self.SetLocalScale(engine::Vector3(0));
    // The first match wins: a skinned renderer is switched off, else a mesh renderer, and an
    // entity with neither is deactivated whole.
    if (Entity* black = _blackRenderer.get()) {
        if (auto* skinned = black->Get<engine::SkinnedMeshRenderer>()) skinned->SetEnabled(false);
        else if (auto* mesh = black->Get<engine::MeshRenderer>()) mesh->SetEnabled(false);
        else black->SetActive(false);
    }
    draggedcond_ = true;
    if (PartRenderers::HasChildren(_correctTarget.get())) PartRenderers::SetChild(_correctTarget.get(), 0, false);
    if (UpgradeButtonEvent* garage = _upButtonEvent.get()) garage->checkPress = true;
    CheckReal();
    TurnParentToRest();
}

engine::Routine UpgradeFollowFinger::MoveCorrectPoint() {
    // Clearing _possibleCoin with the charge keeps a second run from charging again before it is
    // set anew. With Coin 10, credit 3 and price 5, Coin becomes 8. The credit is read before
    // PrefsSaver stores the new active price.
    if (_possibleCoin) {
        const int credit = Prefs::GetInt(_activePrice);
        Prefs::SetInt(keys::Coin, SaturatingAdd(SaturatingAdd(Prefs::GetInt(keys::Coin), credit), -price));
        if (Prefs::GetInt(keys::startedBuy) == 0) Prefs::SetInt(keys::startedBuy, 1);
        _possibleCoin = false;
    }
    draggedcond_ = false;
    float t = 0;
    while (t < kMoveSeconds) {
        Entity* moving = _correctChildobject.get();
        Entity* place = _correctTarget.get();
        if (moving && place) {
            engine::Transform& m = moving->transform();
            m.SetPosition(m.position() + (place->transform().position() - m.position()) * Step(t));
        }
        t += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // Both are looked up again after the last wait, since either may have gone during the flight.
    Entity* moving = _correctChildobject.get();
    Entity* place = _correctTarget.get();
    if (moving && place) moving->transform().SetPosition(place->transform().position());
    SoundManager::Play(GameSound::PartSnap);
    draggedcond_ = true;
    if (UpgradeButtonEvent* garage = _upButtonEvent.get()) garage->checkPress = true;
    if (auto* outline = _outlineObject ? _outlineObject->Get<engine::Outline>() : nullptr) outline->SetEnabled(false);
    // The commit comes after PrefsSaver, so it covers the charge, the part's own key and its level
    // together.
    PrefsSaver();
    Prefs::Commit();
    if (place) place->SetActive(false);
    bought = true;
    PartRenderers::Set(&entity(), false);
    if (PartRenderers::HasChildren(&entity())) PartRenderers::SetChild(&entity(), 0, false);
    if (PartRenderers::HasChildren(place)) PartRenderers::SetChild(place, 0, false);
    TurnParentToRest();
}

// The part's own key is written even when the entity's name gives no known kind; level and active
// price need one. Committing is left to the caller.
void UpgradeFollowFinger::PrefsSaver() {
    if (!weaponName.empty()) Prefs::SetInt(weaponName, 1);
    const PartKind kind = PartKind::FromName(entity().name());
    if (!kind.known()) return;
    Prefs::SetInt(kind.levelKey, _weaponLevel);
    Prefs::SetInt(kind.activePriceKey, price);
}

// Only raises bought: a stored 0 does not reset it to false.
void UpgradeFollowFinger::CheckReal() {
    if (!weaponName.empty() && Prefs::GetInt(weaponName) >= 1) bought = true;
}

// Nothing writes "LeftSideArmor", "RightSideArmor" or "BehindArmor", so those parts get their
// children back after 0.5 s; a front part that starts while a front part is installed keeps
// them hidden.
void UpgradeFollowFinger::StartedRenderCheck() {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kHidden = {{
        {"Sid", keys::LeftSideArmor},
        {"Fro", keys::FrontArmor},
        {"rig", keys::RightSideArmor},
        {"Beh", keys::BehindArmor},
    }};
    // The match is case-sensitive, and as the four prefixes differ at most one entry applies. A
    // name shorter than three characters is compared whole and matches none.
    const std::string_view prefix = std::string_view(entity().name()).substr(0, 3);
    for (const auto& [namePrefix, key] : kHidden) {
        if (prefix != namePrefix) continue;
        PartRenderers::SetChildren(&entity(), false);
        if (Prefs::GetInt(key) <= 0) StartRoutine(DelayMeshRendererEnable());
    }
}

void UpgradeFollowFinger::TurnParentToRest() {
    Entity* parent = _parent.get();
    if (!parent) return;
    const engine::Quaternion rest = engine::math::Euler(0, kRestYaw, 0);
    // For unit rotations the dot is the cosine of half the angle between them, so a parent within
    // about 0.16 degrees of rest is left alone; one at yaw 0 gives about 0.71 and is turned.
    if (glm::dot(parent->transform().rotation(), rest) <= 0.999999f) parent->transform().SetRotation(rest);
}

engine::Routine UpgradeFollowFinger::DelayWarningFalse() {
    co_await engine::WaitSeconds(kWarningSeconds);
    if (Entity* popUp = _warningText.get()) popUp->SetActive(false);
}

engine::Routine UpgradeFollowFinger::DelayTipDisable() {
    co_await engine::WaitSeconds(kTipSeconds);
    if (Entity* tip = _addtip.get()) tip->SetActive(false);
}

engine::Routine UpgradeFollowFinger::DelayAnimatorTrue() {
    co_await engine::WaitSeconds(kShakeSeconds);
    if (auto* shake = _collectable ? _collectable->Get<engine::Animator>() : nullptr) shake->SetBool("Shake", false);
}

engine::Routine UpgradeFollowFinger::DelayMeshRendererEnable() {
    co_await engine::WaitSeconds(0.5f);
    PartRenderers::SetChildren(&entity(), true);
}

// The two private flags are visited without their trailing underscore, so those names differ from
// the members.
void UpgradeFollowFinger::Fields(engine::FieldVisitor& v) {
    v("_target", _target);
    v("_upButtonEvent", _upButtonEvent);
    v("_weaponLevel", _weaponLevel);
    v("draggedcond", draggedcond_);
    v("isFingerPressed", isFingerPressed_);
    v("_outlineObject", _outlineObject);
    v("_correctTarget", _correctTarget);
    v("_correctChildobject", _correctChildobject);
    v("_blackRenderer", _blackRenderer);
    v("_possibleCoin", _possibleCoin);
    v("_collectable", _collectable);
    v("bought", bought);
    v("_buttonPressed", _buttonPressed);
    v("weaponName", weaponName);
    v("_addtip", _addtip);
    v("price", price);
    v("_parent", _parent);
    v("_activePrice", _activePrice);
    v("_warningText", _warningText);
}

}  // namespace game
