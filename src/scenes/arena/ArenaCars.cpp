#include "scenes/arena/ArenaCars.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "combat/CarUIManager.h"
#include "combat/DamageCanvas.h"
#include "combat/Detail.h"
#include "combat/ParentCalculater.h"
#include "garage/MainCarmanager.h"
#include "movement/BothMovingV2.h"
#include "platform/physics/CarBody.h"
#include "platform/physics/PhysicsBody.h"
#include "scenes/arena/ArenaLayers.h"
#include "scenes/arena/ArenaRoads.h"
#include "scenes/arena/ArenaWeapons.h"
#include "scenes/cars/CarTemplates.h"

namespace game {

using engine::Entity;
using engine::Ref;
using engine::Vector3;
using cars::CarTemplates;

namespace {

constexpr float kBotRing = 22;
// Clear of every layout's obstacles: the lane west of the middle.
const engine::Vector2 kPlayerStart{-6, -24};
// A hair above the floor, so no car starts inside it.
constexpr float kDrop = 0.05f;

// The player's car is a nippy arcade car, but the arena is small and the bots cruise at 3.5.
engine::CarTuning PlayerTuning() {
    engine::CarTuning tuning;
    tuning.maxSpeed = 9;
    tuning.maxReverseSpeed = 5;
    tuning.acceleration = 9;
    tuning.turnRate = 140;
    return tuning;
}

}  // namespace

engine::Vector2 ArenaCars::StartSpot(int car) {
    if (car == 0) return kPlayerStart;
    const float angle = (30.0f + 60.0f * static_cast<float>(car - 1)) * engine::math::kDegToRad;
    return {kBotRing * std::sin(angle), kBotRing * std::cos(angle)};
}

float ArenaCars::StartYaw(int car) { return car == 0 ? 0.0f : 210.0f + 60.0f * static_cast<float>(car - 1); }

// The first letter of each car's name that no earlier car has: the player's "Y", "R" for Rusty,
// "O" for Bolt after Blaze took the "B". A name without a free letter gets a digit.
void ArenaCars::GiveCues(const std::vector<ParentCalculater*>& cars) {
    std::string taken;
    for (size_t i = 0; i < cars.size(); ++i) {
        CarUIManager* bar = cars[i]->_caruimanager.get();
        if (!bar) continue;
        char cue = static_cast<char>('1' + i % 9);
        for (char c : cars[i]->thisname) {
            const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (std::isalpha(static_cast<unsigned char>(letter)) && taken.find(letter) == std::string::npos) {
                cue = letter;
                break;
            }
        }
        taken.push_back(cue);
        bar->cue.assign(1, cue);
    }
}

void ArenaCars::PutOnLayer(Entity& e, int layer) {
    e.SetLayer(layer);
    for (engine::Transform* child : e.transform().children()) PutOnLayer(child->entity(), layer);
}

void ArenaCars::FaceCamera(ParentCalculater& car, Entity* camera) {
    if (CarUIManager* bar = car._caruimanager.get()) bar->_mainCamera = camera;
    for (Entity* popUp : {car.damageCanvas.get(), car.criticalCanvas.get()}) {
        if (auto* canvas = popUp ? popUp->Get<DamageCanvas>() : nullptr) canvas->mainCamera = camera;
    }
}

engine::CarController* ArenaCars::MakeDrivable(Entity& body) {
    auto* controller = body.Add<engine::CarController>();
    controller->carBody = body.Get<engine::CarBody>();
    controller->tuning = PlayerTuning();
    return controller;
}

ArenaCarSet ArenaCars::Build(engine::Scene& scene, const Shared& shared) {
    std::vector<CarStart> lineUp;
    lineUp.push_back({CarTemplates::BuildPlayerCar(scene, shared.explosion), StartSpot(0), StartYaw(0)});
    for (int i = 1; i <= kBots; ++i) {
        lineUp.push_back({CarTemplates::BuildBotCar(scene, i - 1, shared.explosion), StartSpot(i), StartYaw(i)});
    }
    return Build(scene, shared, lineUp);
}

ArenaCarSet ArenaCars::Build(engine::Scene& scene, const Shared& shared, const std::vector<CarStart>& lineUp) {
    ArenaCarSet set;
    if (lineUp.empty()) return set;
    std::vector<ParentCalculater*> damage;
    const int cars = std::min(static_cast<int>(lineUp.size()), ArenaLayers::kCars);
    for (int i = 0; i < cars; ++i) {
        const CarStart& start = lineUp[static_cast<size_t>(i)];
        const Vector3 position{start.spot.x, ArenaRoads::kFloorHeight + kDrop, start.spot.y};
        Entity* root = scene.Instantiate(*start.original, position, engine::math::Euler(0, start.yaw, 0));
        PutOnLayer(*root, ArenaLayers::Car(i));
        auto* car = root->Get<ParentCalculater>();
        FaceCamera(*car, shared.camera);
        if (Entity* saw = car->_saw.get(); saw && i > 0) ArenaWeapons::ArmSaw(*saw, *root, false);
        set.roots.push_back(root);
        damage.push_back(car);
    }
    GiveCues(damage);
    set.player = set.roots.front();
    set.playerCar = damage.front();
    set.playerBody = set.playerCar->body.get();
    set.controller = MakeDrivable(*set.playerBody);
    // Coins take the player's car by this tag.
    if (Entity* second = set.playerCar->detCollider.get()) second->SetTag("Player");
    ArmPlayerParts(scene, set, shared);
    for (int i = 1; i < cars; ++i) MakeBot(*set.roots[i], *damage[i], set, i, shared);
    ReserveFlights(scene, damage);
    return set;
}

// Deaths overlap and knocked-off details shrink for seconds, so every detail of the line-up may
// be in motion at once: room for their routines (a task and its frames each) is made while the
// arena loads, not in its first frame.
void ArenaCars::ReserveFlights(engine::Scene& scene, const std::vector<ParentCalculater*>& cars) {
    size_t details = 0;
    Detail* sample = nullptr;
    for (const ParentCalculater* car : cars) {
        const Entity* container = car->_mainParent.get();
        if (!container || container->childCount() == 0) continue;
        details += static_cast<size_t>(container->childCount());
        if (!sample) sample = container->child(0)->Get<Detail>();
    }
    if (sample) sample->ReserveFlights(details);
    scene.world().routines().Reserve(details);
}

// Every part the garage can install is armed; MainCarmanager switches on the saved ones.
void ArenaCars::ArmPlayerParts(engine::Scene& scene, const ArenaCarSet& set, const Shared& shared) {
    auto* assembly = set.player->Get<MainCarmanager>();
    if (!assembly) return;
    for (const Ref<Entity>& saw : assembly->frontArmors) {
        if (Entity* e = saw.get()) ArenaWeapons::ArmSaw(*e, *set.player, true);
    }
    std::vector<Ref<Entity>> bots;
    for (size_t j = 1; j < set.roots.size(); ++j) bots.emplace_back(set.roots[j]->Get<ParentCalculater>()->body.get());
    ArenaWeapons::ArmBotWeapons(scene, assembly->Gun, *set.player, bots, ArenaLayers::GunMask(0), shared.bullet,
                                ArenaWeapons::kGunRange);
}

void ArenaCars::MakeBot(Entity& root, ParentCalculater& car, const ArenaCarSet& set, int index, const Shared& shared) {
    Entity* body = car.body.get();
    if (!body) return;
    // The agent carries the body over the mesh. A dynamic body would be pushed by every
    // contact (a pillar, a ramp, another car), and an agent moved by others is put back into
    // its crowd at rest: the bot would crawl. Kinematic, it pushes the player's car instead.
    if (auto* physics = body->Get<engine::PhysicsBody>()) physics->SetKinematic(true);
    std::vector<Ref<Entity>> others, otherBots;
    for (size_t j = 0; j < set.roots.size(); ++j) {
        if (static_cast<int>(j) == index) continue;
        Entity* otherBody = set.roots[j]->Get<ParentCalculater>()->body.get();
        others.emplace_back(otherBody);
        if (j > 0) otherBots.emplace_back(otherBody);
    }
    auto* movement = body->Add<BothMovingV2>();
    movement->targetParent = shared.waypoints;
    movement->_players = others;
    movement->_thisParent = &root;
    if (Entity* connector = car.connecterSaw.get()) {
        if (Entity* cylinder = connector->child(0)) ArenaWeapons::ArmSaw(*cylinder, root, false);
    }
    ArenaWeapons::ArmBotWeapons(root.scene(), car.weapons, root, otherBots, ArenaLayers::GunMask(index),
                                shared.bullet, ArenaWeapons::kBotGunRange);
}

}  // namespace game
