#pragma once
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/WorldSystem.h"
#include "platform/nav/NavBox.h"
#include "platform/nav/NavBuildSettings.h"

namespace engine {

class NavAgent;
class NavCrowd;
class NavMeshSource;
class World;

// The world's navigation: builds the mesh from the active NavMeshSources and moves the
// NavAgents over it. The mesh is built when a scene finishes loading, or at the first agent
// query or frame after the sources changed, or by Build(). A build already made in this
// process for the same geometry is reused (NavMeshCache).
class NavMeshSystem : public WorldSystem {
public:
    explicit NavMeshSystem(World& world);
    ~NavMeshSystem() override;

    SystemRole role() const override { return SystemRole::Navigation; }

    // Takes effect at the next Build().
    NavBuildSettings settings;

    // Builds the mesh from the sources now and puts the enabled agents back on it. Scenes may
    // call it at the end of their construction; it is never needed for correctness.
    void Build();
    bool hasMesh() const;

    void UpdateComponents(float dt) override;
    void SceneLoaded(Scene& scene) override;

private:
    friend class NavAgent;
    friend class NavMeshSource;

    void AddSource(NavMeshSource* source);
    void RemoveSource(NavMeshSource* source);
    void SourcesChanged() { dirty_ = true; }
    void AddAgent(NavAgent* agent);
    void RemoveAgent(NavAgent* agent);
    void AgentActiveChanged(const NavAgent& agent, bool active);

    bool SetDestination(const NavAgent& agent, const Vector3& target);
    bool Move(const NavAgent& agent, const Vector3& offset);
    bool IsOnMesh(const NavAgent& agent);
    float RemainingDistance(const NavAgent& agent);
    bool PathPending(const NavAgent& agent) const;
    bool HasPath(const NavAgent& agent) const;
    Vector3 Velocity(const NavAgent& agent) const;

    void BuildIfChanged();
    std::vector<unsigned char> BuildTile();
    // Puts an enabled agent into the crowd if its entity is near the mesh.
    bool TryPlace(const NavAgent& agent);
    void Unplace(const NavAgent& agent);
    bool MovedByOthers(const NavAgent& agent) const;
    void ApplyLimits(const NavAgent& agent);
    void WritePosition(const NavAgent& agent);

    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavMeshSource*> sources_;
    std::vector<NavAgent*> agents_;
    std::vector<NavBox> boxes_;
    bool dirty_ = false;
};

}  // namespace engine
