#pragma once
#include "engine/core/Subsystem.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class btBroadphaseInterface;
struct btBroadphaseProxy;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btConvexShape;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btTransform;

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
class SceneObject;
class WheelCollider;

namespace detail {
struct BodyState;
struct ColliderState;
}  // namespace detail

/// The Bullet world of one engine: every enabled collider and rigid body of the loaded scenes. It steps once per fixed
/// step, after FixedUpdate: it moves colliders to their transforms, simulates, writes dynamic bodies back to their
/// transforms and then sends the trigger and collision notifications. Game code uses Physics and the components;
/// this class is their engine side.
class PhysicsWorld final : public Subsystem
{
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of the current engine, made on first use.
    static PhysicsWorld& Get();
    /// The current engine's world if it has been made.
    static PhysicsWorld* Find();

    // Settings.
    Vector3 GetGravity() const { return gravity; }
    void SetGravity(Vector3 value);
    bool queriesHitTriggers = true;
    bool autoSyncTransforms = false;
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
    bool LayersCollide(int layer1, int layer2) const { return (layerMasks[layer1 & 31] >> (layer2 & 31)) & 1u; }

    // Membership, called by the components' OnEnable/OnDisable.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    /// The collider is being destroyed: forget its ignore pairs.
    void ForgetCollider(const Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    /// Builds the colliders and bodies added since the last step.
    void Flush();
    /// Puts the body at its transform now, without the velocity a kinematic move would give it.
    void TeleportBody(Rigidbody& body);
    /// Rebuilds the body's shape and mass at the next build (its centre of mass changed).
    void MarkBodyDirty(Rigidbody& body);
    /// Moves every collider and kinematic body to its transform and applies changed designer fields.
    void SyncTransforms();

    // Queries (see Physics), in PhysicsWorldQueries.cpp.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                      QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers);
    std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                         int layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask,
                                          QueryTriggerInteraction triggers);
    bool CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction triggers);
    bool CheckCapsule(Vector3 start, Vector3 end, float radius, int layerMask, QueryTriggerInteraction triggers);

    // The character controller's side.
    struct SweepHit
    {
        Collider* collider = nullptr;
        Vector3 point;
        Vector3 normal;
        float distance = 0.0f;
    };
    /// Sweeps the controller's capsule from its centre `from` along `delta`; hits it moves away from are skipped.
    std::optional<SweepHit> SweepController(const CharacterController& controller, Vector3 from, Vector3 delta);
    /// The normal of the surface just below `point`, looked up a little toward `inward`: the top of a step whose
    /// edge the capsule touches rather than the edge's rounded normal. None when nothing is there.
    std::optional<Vector3> ControllerSurfaceNormal(const CharacterController& controller, Vector3 point,
                                                   Vector3 inward);
    /// How far to move the capsule at centre `at` out of the fixed and kinematic colliders it overlaps.
    Vector3 ControllerPenetration(const CharacterController& controller, Vector3 at);
    /// Puts the controller's capsule at the controller's transform.
    void PlaceController(CharacterController& controller);

    /// The Bullet world, for benchmarks that compare with bare Bullet calls.
    btDiscreteDynamicsWorld& GetBulletWorld() { return *world; }

    void OnFrameStart() override;
    void OnFixedStep(float fixedDelta) override;

private:
    struct RawContact
    {
        Vector3 pointOnA;
        Vector3 pointOnB;
        Vector3 normalOnB;  // from B toward A
        float distance;
        float impulse;
    };
    struct Pair
    {
        Collider* a;
        Collider* b;
        std::uint64_t key;
        bool trigger;
        bool touching;     // in this step
        bool wasTouching;  // in the previous step
        int firstContact;  // into `contacts`, this step
        int contactCount;
    };
    enum class EventKind
    {
        TriggerEnter,
        TriggerStay,
        TriggerExit,
        CollisionEnter,
        CollisionStay,
        CollisionExit
    };
    struct Event
    {
        EventKind kind;
        Collider* a;
        Collider* b;
        int firstContact;
        int contactCount;
    };
    /// A resting static collider as it was when it came to rest: a step compares only these bytes with the live ones,
    /// and those of watched fields only after a collider field was assigned.
    struct RestingCollider
    {
        Collider* collider;
        const std::byte* fields;  // its shape fields; none: its shape key is compared
        std::size_t size;
        bool trigger;
        std::array<std::byte, sizeof(std::array<float, 8>)> snapshot;
    };
    /// What a step reads of a registered collider, by its slot, before (and mostly instead of) the collider.
    struct ColliderSlot
    {
        SceneObject* object;
        Transform* transform;  // its object's (see FollowReplacedTransforms)
        detail::ColliderState* state;
        Vector3 scale;                 // its state's
        std::uint32_t version = 0;     // of its transform when its pose and scale were last read
        bool watched = false;          // its shape fields are ColliderFields
        bool onBodyTransform = false;  // a part of its body's shape on the body's own transform: moves with it
    };
    /// What a step needs to reach a registered body's lines, by its slot, without reading the component.
    struct BodySlot
    {
        detail::BodyState* state;
        SceneObject* object;
        Transform* transform;       // its object's (see FollowReplacedTransforms)
        std::uint32_t version = 0;  // of its transform when the body last stood where the transform shows it
        bool synced = false;        // `version` holds
    };
    class PairFilter;
    class VehicleRaycaster;

    // Building.
    void BuildBody(Rigidbody& body);
    void BuildCollider(Collider& collider);
    void AddOwnObject(Collider& collider);
    void TearDownCollider(Collider& collider);
    void RebuildBodyShape(Rigidbody& body);
    void RebuildVehicle(Rigidbody& body);
    void ApplyBodyKind(Rigidbody& body);
    Rigidbody* FindBodyFor(const Collider& collider) const;
    /// Where the collider's shape sits in the world: its transform and centre offset.
    static btTransform ColliderFrame(const Collider& collider);
    /// The body's centre-of-mass frame where its transform shows it.
    static btTransform BodyFrameOfTransform(const Rigidbody& body);
    void RemoveFromWorld(btCollisionObject& object);
    std::uint8_t KindOfProxy(const btBroadphaseProxy& proxy) const;
    void AddToWorld(btCollisionObject& object, int layerBits);
    void Refilter(btCollisionObject& object);
    void RefilterAll();

    // Stepping.
    /// When a body moved by code gets its new bounds: at once, or from the step that follows.
    enum class BodyBounds
    {
        Now,
        InStep
    };
    /// Slots keep their objects' transforms: an object whose transform was replaced gets its new one.
    void FollowReplacedTransforms();
    void SyncAll(BodyBounds bounds);
    void SyncCollider(Collider& collider);
    void SyncMovedStatics();
    void SetResting(Collider& collider, bool resting);
    static void TakeSnapshot(RestingCollider& entry);
    static bool Unchanged(const RestingCollider& entry);
    void FindChangedResting(const std::vector<RestingCollider>& entries);
    void SyncRestingColliders();
    void SyncMovingColliders();
    void SyncMovedOnBody(std::size_t slot);
    void SyncBody(std::size_t slot, bool teleport, BodyBounds bounds, bool kindWritten);
    void ApplyForces(Rigidbody& body, detail::BodyState& state, float dt);
    void DriveVehicle(Rigidbody& body, float dt);
    void WriteBack(Rigidbody& body);
    void ReadVehicle(Rigidbody& body);
    void ShowInterpolated();

    // Notifications.
    void CollectContacts();
    void AddContact(Collider& a, Collider& b, const RawContact& contact, bool swapped);
    void QueueEvents();
    void DispatchEvents();
    void DropPairsOf(const Collider& collider);
    bool IsReported(const Collider& a, const Collider& b, bool trigger) const;
    void Notify(EventKind kind, Collider& self, Collider& other, const Event& event, bool selfIsA);
    void FillCollision(EventKind kind, Collider& self, Collider& other, const Event& event, bool selfIsA);

    // Queries.
    bool HitsTriggers(QueryTriggerInteraction triggers) const;
    void PrepareQuery();
    void Overlap(const btConvexShape& shape, const btTransform& pose, int layerMask, QueryTriggerInteraction triggers,
                 std::vector<Collider*>& found, bool firstOnly);
    std::optional<float> ClipToWorld(Vector3 origin, Vector3 direction, float maxDistance) const;

    std::unique_ptr<btCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<PairFilter> pairFilter;

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> layerMasks;  // bit b of entry a: layers a and b collide
    std::unordered_set<std::uint64_t> ignoredPairs;

    std::vector<Collider*> colliders;
    std::vector<ColliderSlot> colliderSlots;        // beside `colliders`
    std::vector<std::uint8_t> collidersResting;     // by slot, dense: the step leaves these to `restingColliders`
    std::vector<RestingCollider> restingColliders;  // their fields are ColliderFields
    std::vector<RestingCollider> restingKeyed;      // the others
    std::uint64_t seenFieldWrites = 0;              // ColliderFieldWrites() when the watched ones were compared
    std::uint64_t seenMovingFieldWrites = 0;        // the same for moving colliders,
    std::uint64_t seenLayerChanges = 0;             // and LayerChanges()
    std::uint64_t seenTransformReplacements = 0;    // TransformReplacements() when the slots' transforms were read
    std::vector<Collider*> changedColliders;        // scratch of a step
    std::vector<Collider*> movingColliders;         // scratch of a step
    Transform::ChangeLog staticMoves;               // the changed transforms of resting static colliders
    std::vector<Rigidbody*> bodies;
    std::vector<BodySlot> bodySlots;        // beside `bodies`
    std::vector<Rigidbody*> afterStep;      // scratch of a step: bodies with something to do after it
    std::uint64_t seenBodyFieldWrites = 0;  // BodyFieldWrites() when the bodies' kinds were last compared
    std::vector<Collider*> pendingColliders;
    std::vector<Rigidbody*> pendingBodies;
    std::vector<Rigidbody*> dirtyBodies;
    int interpolatedBodies = 0;
    bool boundsDue = false;  // bodies moved by this step's sync wait for the step to update their bounds
    float stepDelta = 0.02f;

    std::vector<std::uint8_t> proxyKinds;  // by broadphase proxy id: what kind of object it is (see AddToWorld)

    std::vector<Pair> pairs;
    std::unordered_map<std::uint64_t, std::size_t> pairIndex;
    std::vector<RawContact> contacts;
    std::vector<Event> events;
    Collision scratch;
};

}  // namespace engine
