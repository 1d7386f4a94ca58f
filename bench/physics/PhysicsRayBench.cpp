// Rays against a level of 500 static boxes with 50 moving capsules: the engine's queries and step next to the same
// work done with bare Bullet calls. Compare the per-ray and per-step times of each pair.
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::Vector3;

// One iteration of a ray benchmark casts RaysPerFrame rays, and the same constant goes into
// SetItemsProcessed, so the reported item rate is per ray.
constexpr int BoxCount = 500;
constexpr int CapsuleCount = 50;
constexpr int RaysPerFrame = 200;
constexpr float Step = 0.02f;

struct Box
{
    // Centre of the box; size holds full edge lengths, which BareLevel has to halve for Bullet.
    Vector3 position;
    Vector3 size;
};

struct Level
{
    std::vector<Box> boxes;
    std::vector<Vector3> capsules;
    std::vector<std::pair<Vector3, Vector3>> rays;  // origin, unit direction
};

// Built once, on the first call, and shared by both levels and all benchmarks here, so they meet
// the same geometry and the same rays. The seed is fixed, but the compiler picks the order of the
// draws inside a Vector3(...) call, so hit counts may differ between compilers though not between
// benchmarks of one build.
const Level& TheLevel()
{
    static const Level level = [] {
        Level made;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-100.0f, 100.0f);
        std::uniform_real_distribution<float> extent(1.0f, 4.0f);
        for (int i = 0; i < BoxCount; ++i)
            made.boxes.push_back({Vector3(across(random), extent(random) * 0.5f, across(random)),
                                  Vector3(extent(random), extent(random), extent(random))});
        for (int i = 0; i < CapsuleCount; ++i)
            made.capsules.push_back(Vector3(across(random), 1.0f, across(random)));
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        for (int i = 0; i < RaysPerFrame; ++i) {
            // Halving keeps origins within 50 units of the centre on x and z, while the boxes
            // spread to 100, so rays start among the boxes.
            const Vector3 origin(across(random) * 0.5f, 1.5f, across(random) * 0.5f);
            // The y draw shrinks to at most 0.1 before normalising, which keeps most rays nearly
            // level. Unit length matters later: BareBulletRays multiplies the direction by
            // RayLength to find the end point.
            const Vector3 direction = Vector3(unit(random), unit(random) * 0.1f, unit(random)).Normalized();
            made.rays.emplace_back(origin, direction);
        }
        return made;
    }();
    return level;
}

// Capsules walk in circles, as bodies moved by their agents do.
Vector3 CapsuleAt(Vector3 home, int index, int frame)
{
    // The circle has a radius of 2 and advances 0.05 radians a frame, so a capsule moves about 0.1
    // units per frame and comes round after about 126 frames. Adding the index spreads the
    // capsules over different phases.
    const float angle = float(frame) * 0.05f + float(index);
    return home + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * 2.0f;
}

// The engine member is initialised before the constructor body runs, so it is already alive when
// the scene objects are created. The stored transforms are plain pointers that this class does not
// own.
class EngineLevel
{
public:
    EngineLevel()
    {
        const Level& level = TheLevel();
        for (const Box& box : level.boxes) {
            engine::SceneObject* object = engine::SceneObject::Create("Box");
            object->GetTransform()->SetPosition(box.position);
            object->AddComponent<engine::BoxCollider>()->size = box.size;
        }
        for (const Vector3& home : level.capsules) {
            engine::SceneObject* object = engine::SceneObject::Create("Capsule");
            object->SetLayer(9);
            object->GetTransform()->SetPosition(home);
            object->AddComponent<engine::CapsuleCollider>();
            // Kinematic bodies follow the positions written by MoveCapsules instead of being
            // driven by forces, matching CF_KINEMATIC_OBJECT in BareLevel.
            object->AddComponent<engine::Rigidbody>()->isKinematic = true;
            capsules.push_back(object->GetTransform());
        }
        // One step before any timed loop keeps the first step after building the level out of the
        // measurements.
        engine.Step(Step);
    }

    void MoveCapsules()
    {
        // Counting up first makes the first move use frame 1. Entry i of capsules belongs to home
        // i, because the constructor filled the list in level order.
        ++frame;
        const Level& level = TheLevel();
        for (std::size_t i = 0; i < capsules.size(); ++i)
            capsules[i]->SetPosition(CapsuleAt(level.capsules[i], int(i), frame));
    }

    engine::Engine engine;
    std::vector<engine::Transform*> capsules;
    int frame = 0;
};

// The same level held directly in Bullet. Bullet keeps raw pointers to the shapes, objects and
// bodies, so this class owns them through unique_ptr, whose targets stay put while the vectors
// grow. The world is declared after the four parts it is built from, so it is constructed last of
// them and destroyed first.
class BareLevel
{
public:
    BareLevel()
    {
        world.setGravity(btVector3(0, -9.81f, 0));
        // With this off, a step refreshes the bounding boxes of active objects only, which is why
        // the capsules below are kept from deactivating.
        world.setForceUpdateAllAabbs(false);
        const Level& level = TheLevel();
        for (const Box& box : level.boxes) {
            // btBoxShape takes half extents: a box of size 4 x 2 x 3 becomes 2, 1, 1.5.
            auto& shape = boxShapes.emplace_back(
                std::make_unique<btBoxShape>(btVector3(box.size.x * 0.5f, box.size.y * 0.5f, box.size.z * 0.5f)));
            auto& object = objects.emplace_back(std::make_unique<btCollisionObject>());
            object->setCollisionShape(shape.get());
            object->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(box.position.x, box.position.y, box.position.z)));
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(object.get());
        }
        for (const Vector3& home : level.capsules) {
            // Mass 0 fits a body that forces must not move. With no motion state, Bullet takes the
            // pose from the body's world transform, the one MoveCapsules writes.
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &capsuleShape);
            auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(info));
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A sleeping body would no longer have its bounding box refreshed, and rays could then
            // miss a capsule that had moved.
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(home.x, home.y, home.z)));
            world.addRigidBody(body.get());
        }
        // Zero substeps selects a variable time step: Bullet runs exactly one step of the given
        // length, with no accumulator that could skip or repeat work.
        world.stepSimulation(Step, 0, Step);
    }

    // Members are destroyed in reverse order, so the bodies and objects go before the world.
    // Taking them out here keeps the world's own destructor from touching freed memory.
    ~BareLevel()
    {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
        for (auto& object : objects)
            world.removeCollisionObject(object.get());
    }

    void MoveCapsules()
    {
        ++frame;
        const Level& level = TheLevel();
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const Vector3 p = CapsuleAt(level.capsules[i], int(i), frame);
            bodies[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        }
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Radius 0.5 and a cylinder of height 1, to which Bullet adds the two caps: 2 units in all.
    // Centred at y 1, a capsule reaches from 0 to 2.
    btCapsuleShape capsuleShape{0.5f, 1.0f};
    std::vector<std::unique_ptr<btBoxShape>> boxShapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    int frame = 0;
};

// Long enough to cross the level: from x = -50 straight along +x, a ray ends at x = 100, the edge
// of the area holding the box centres.
constexpr float RayLength = 150.0f;

// The level is built outside the timed loop and nothing moves inside it, so each iteration repeats
// the same 200 casts. The hits/frame counter can be held against that of BareBulletRays to see
// whether both sides find the same amount of geometry.
void EngineRays(benchmark::State& state)
{
    EngineLevel level;
    const auto& rays = TheLevel().rays;
    int hits = 0;
    for (auto _ : state) {
        for (const auto& [origin, direction] : rays)
            if (engine::Physics::Raycast(origin, direction, RayLength)) ++hits;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * RaysPerFrame);
    state.counters["hits/frame"] = double(hits) / double(state.iterations());
}
BENCHMARK(EngineRays)->Unit(benchmark::kMicrosecond);

// The same casts without a length argument, so Raycast falls back on its default reach; compare
// with EngineRays for what the limit changes.
void EngineRaysUnlimited(benchmark::State& state)
{
    EngineLevel level;
    const auto& rays = TheLevel().rays;
    int hits = 0;
    for (auto _ : state) {
        for (const auto& [origin, direction] : rays)
            if (engine::Physics::Raycast(origin, direction)) ++hits;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * RaysPerFrame);
}
BENCHMARK(EngineRaysUnlimited)->Unit(benchmark::kMicrosecond);

// The benchmark argument is the Bullet ray flag set, so one body serves both registered variants.
void BareBulletRays(benchmark::State& state)
{
    const unsigned flags = unsigned(state.range(0));
    BareLevel level;
    const auto& rays = TheLevel().rays;
    int hits = 0;
    for (auto _ : state) {
        for (const auto& [origin, direction] : rays) {
            const btVector3 from(origin.x, origin.y, origin.z);
            // Bullet wants the two ends of a segment rather than a direction and a length.
            const Vector3 end = origin + direction * RayLength;
            const btVector3 to(end.x, end.y, end.z);
            // Each ray needs a fresh callback: it remembers the closest hit fraction so far, and a
            // reused one would reject farther hits on the next ray.
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            callback.m_flags = flags;
            level.world.rayTest(from, to, callback);
            if (callback.hasHit()) ++hits;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * RaysPerFrame);
    state.counters["hits/frame"] = double(hits) / double(state.iterations());
}
// With the exact GJK ray test the engine uses, and with Bullet's default (approximate) one.
BENCHMARK(BareBulletRays)
    ->Arg(btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

// Calls the physics step directly rather than Engine::Step, leaving the rest of the engine frame
// out. Moving the capsules is timed on both sides, so it does not skew the comparison with
// BareBulletStep.
void EngineStep(benchmark::State& state)
{
    EngineLevel level;
    for (auto _ : state) {
        level.MoveCapsules();
        engine::PhysicsWorld::Get().OnFixedStep(Step);
    }
}
BENCHMARK(EngineStep)->Unit(benchmark::kMicrosecond);

void BareBulletStep(benchmark::State& state)
{
    BareLevel level;
    for (auto _ : state) {
        level.MoveCapsules();
        level.world.stepSimulation(Step, 0, Step);
    }
}
BENCHMARK(BareBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace
