// One battle-sized scene built twice in one program, through the engine's components and with bare Bullet calls:
// a 100 x 100 m floor, 500 static boxes (0.5-4 m a side, random yaw) and 50 kinematic capsules (radius 0.4 m,
// height 1.8 m) walking circles in two teams of 25. A frame is one 0.02 s step and 200 rays of 100 m from random
// points at 1.6 m in random horizontal directions, masked to leave out one team. Each side's step and rays are timed
// separately, the two worlds taking turns frame by frame; the counters give the engine / bare ratios (run with
// --benchmark_repetitions for medians).
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include "bench/SecondsOf.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr int BoxCount = 500;
constexpr int TeamSize = 25;
constexpr int RayCount = 200;
constexpr float RayLength = 100.0f;
constexpr float Step = 0.02f;
constexpr float CapsuleRadius = 0.4f;
constexpr float CapsuleHeight = 1.8f;
constexpr int FloorLayer = 0, TeamALayer = 9, TeamBLayer = 10;
constexpr int RayMask = ~(1 << TeamBLayer);
// Bare Bullet's filter for the same rules: walkers take part in rays only (the engine drops kinematic-static and
// kinematic-kinematic pairs too), rays belong to a group every object accepts.
constexpr int RayGroup = 1 << 31;

struct Box
{
    Vector3 position;
    Vector3 size;
    float yaw;
};

struct Walker
{
    Vector3 centre;
    float radius;
    float phase;
    int layer;
};

struct Scene
{
    std::vector<Box> boxes;
    std::vector<Walker> walkers;
    std::vector<std::pair<Vector3, Vector3>> rays;  // origin, unit direction
};

const Scene& TheScene()
{
    static const Scene scene = [] {
        Scene made;
        std::mt19937 random(20261227);
        std::uniform_real_distribution<float> across(-48.0f, 48.0f);
        std::uniform_real_distribution<float> side(0.5f, 4.0f);
        std::uniform_real_distribution<float> turn(0.0f, 360.0f);
        for (int i = 0; i < BoxCount; ++i) {
            const Vector3 size(side(random), side(random), side(random));
            made.boxes.push_back({Vector3(across(random), size.y * 0.5f, across(random)), size, turn(random)});
        }
        std::uniform_real_distribution<float> circle(2.0f, 6.0f);
        for (int i = 0; i < 2 * TeamSize; ++i)
            made.walkers.push_back({Vector3(across(random), CapsuleHeight * 0.5f, across(random)), circle(random),
                                    turn(random), i < TeamSize ? TeamALayer : TeamBLayer});
        for (int i = 0; i < RayCount; ++i) {
            const float heading = turn(random) * engine::Mathf::Deg2Rad;
            made.rays.emplace_back(Vector3(across(random), 1.6f, across(random)),
                                   Vector3(std::sin(heading), 0.0f, std::cos(heading)));
        }
        return made;
    }();
    return scene;
}

Vector3 WalkerAt(const Walker& walker, int frame)
{
    const float angle = walker.phase + float(frame) * 0.05f;
    return walker.centre + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * walker.radius;
}

class EngineScene
{
public:
    EngineScene()
    {
        Add("Floor", Vector3(0, -0.5f, 0), Vector3(100, 1, 100), 0.0f);
        for (const Box& box : TheScene().boxes)
            Add("Box", box.position, box.size, box.yaw);
        for (const Walker& walker : TheScene().walkers) {
            engine::SceneObject* object = engine::SceneObject::Create("Walker");
            object->SetLayer(walker.layer);
            object->GetTransform()->SetPosition(WalkerAt(walker, 0));
            auto* capsule = object->AddComponent<engine::CapsuleCollider>();
            capsule->radius = CapsuleRadius;
            capsule->height = CapsuleHeight;
            object->AddComponent<engine::Rigidbody>()->isKinematic = true;
            walkers.push_back(object->GetTransform());
        }
        engine.Step(Step);
    }

    void StepFrame()
    {
        ++frame;
        for (std::size_t i = 0; i < walkers.size(); ++i)
            walkers[i]->SetPosition(WalkerAt(TheScene().walkers[i], frame));
        engine::PhysicsWorld::Get().OnFixedStep(Step);
    }

    int CastRays() const
    {
        int hits = 0;
        for (const auto& [origin, direction] : TheScene().rays)
            if (engine::Physics::Raycast(origin, direction, RayLength, RayMask)) ++hits;
        return hits;
    }

private:
    static void Add(const char* name, Vector3 position, Vector3 size, float yaw)
    {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->SetLayer(FloorLayer);
        object->GetTransform()->SetPositionAndRotation(position, Quaternion::Euler(0, yaw, 0));
        object->AddComponent<engine::BoxCollider>()->size = size;
    }

    engine::Engine engine;
    std::vector<engine::Transform*> walkers;
    int frame = 0;
};

btTransform BulletPose(Vector3 position, float yaw)
{
    const Quaternion q = Quaternion::Euler(0, yaw, 0);
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(position.x, position.y, position.z));
}

class BareScene
{
public:
    BareScene()
    {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        Add(Vector3(0, -0.5f, 0), Vector3(100, 1, 100), 0.0f);
        for (const Box& box : TheScene().boxes)
            Add(box.position, box.size, box.yaw);
        for (const Walker& walker : TheScene().walkers) {
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &capsuleShape);
            auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(info));
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setWorldTransform(BulletPose(WalkerAt(walker, 0), 0.0f));
            world.addRigidBody(body.get(), 1 << walker.layer, RayGroup);
        }
        world.stepSimulation(Step, 0, Step);
    }

    ~BareScene()
    {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
        for (auto& object : objects)
            world.removeRigidBody(object.get());
    }

    void StepFrame()
    {
        ++frame;
        for (std::size_t i = 0; i < bodies.size(); ++i)
            bodies[i]->setWorldTransform(BulletPose(WalkerAt(TheScene().walkers[i], frame), 0.0f));
        world.stepSimulation(Step, 0, Step);
    }

    int CastRays()
    {
        int hits = 0;
        for (const auto& [origin, direction] : TheScene().rays) {
            const Vector3 end = origin + direction * RayLength;
            const btVector3 from(origin.x, origin.y, origin.z), to(end.x, end.y, end.z);
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            callback.m_collisionFilterGroup = RayGroup;
            callback.m_collisionFilterMask = RayMask;
            world.rayTest(from, to, callback);
            if (callback.hasHit()) ++hits;
        }
        return hits;
    }

private:
    void Add(Vector3 position, Vector3 size, float yaw)
    {
        auto& shape = boxShapes.emplace_back(
            std::make_unique<btBoxShape>(btVector3(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f)));
        // Static geometry as Bullet's samples make it: massless bodies, which the world puts to sleep.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape.get());
        info.m_startWorldTransform = BulletPose(position, yaw);
        auto& object = objects.emplace_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(object.get(), 1 << FloorLayer, -1);
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btCapsuleShape capsuleShape{CapsuleRadius, CapsuleHeight - 2.0f * CapsuleRadius};
    std::vector<std::unique_ptr<btBoxShape>> boxShapes;
    std::vector<std::unique_ptr<btRigidBody>> objects;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    int frame = 0;
};

void PhysicsLikeForLike(benchmark::State& state)
{
    EngineScene engineScene;
    BareScene bareScene;
    double engineStep = 0, bareStep = 0, engineRays = 0, bareRays = 0;
    int engineHits = 0, bareHits = 0;
    const auto engineFrame = [&] {
        engineStep += bench::SecondsOf([&] { engineScene.StepFrame(); });
        engineRays += bench::SecondsOf([&] { engineHits += engineScene.CastRays(); });
    };
    const auto bareFrame = [&] {
        bareStep += bench::SecondsOf([&] { bareScene.StepFrame(); });
        bareRays += bench::SecondsOf([&] { bareHits += bareScene.CastRays(); });
    };
    // The worlds take turns going first: in a fixed order each step would always follow the other world's rays,
    // and the bare rays, four times as long, leave the cache colder for the engine's step than the engine's rays
    // leave it for the bare one.
    bool engineFirst = true;
    for (auto _ : state) {
        if (engineFirst) {
            engineFrame();
            bareFrame();
        } else {
            bareFrame();
            engineFrame();
        }
        engineFirst = !engineFirst;
    }
    const double frames = double(state.iterations());
    state.counters["engine_step_us"] = engineStep / frames * 1e6;
    state.counters["bare_step_us"] = bareStep / frames * 1e6;
    state.counters["step_ratio"] = engineStep / bareStep;
    state.counters["engine_rays_us"] = engineRays / frames * 1e6;
    state.counters["bare_rays_us"] = bareRays / frames * 1e6;
    state.counters["rays_ratio"] = engineRays / bareRays;
    state.counters["engine_hits"] = double(engineHits) / frames;
    state.counters["bare_hits"] = double(bareHits) / frames;
}
BENCHMARK(PhysicsLikeForLike)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
