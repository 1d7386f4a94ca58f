/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies. Adding a component
 * queues it; Flush builds the Bullet side later, compound shapes last. A fixed step syncs changed
 * transforms and fields into Bullet, applies forces, steps, writes poses back and turns contact
 * manifolds into callbacks, which run last because they may change the scene. The lists colliders,
 * colliderSlots and collidersResting share one index, as do bodies and bodySlots; the component's
 * state holds it, and the lists must change together. Static colliders rest: a transform change
 * log and field snapshots report them, so a step need not visit them all.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerChanges.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformReplacements.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine {

using detail::BodyState;
using detail::ColliderRole;
using detail::ColliderState;
using detail::FromBullet;
using detail::MakeTransform;
using detail::ToBullet;

namespace {

constexpr float ContactOffset = 0.01f;  // shapes this close count as touching
// A floor for masses. Bullet reads a mass of zero as immovable, and the suspension divides by the
// mass, so a dynamic body with mass 0 is given this much instead.
constexpr float MinimumMass = 1e-7f;
constexpr float BounceThreshold = 2.0f;  // m/s: slower hits do not bounce

// The layer is cut to five bits, so 33 lands on bit 1. Layer 31 sets the sign bit of the int,
// which is why LayerBitsCollide goes back to unsigned before it walks the bits.
int LayerBit(int layer) { return int(1u << (layer & 31)); }

std::uint64_t PairKey(const Object& a, const Object& b)
{
    // The smaller id goes into the upper half, so (a, b) and (b, a) share a key: ids 7 and 3 give
    // 0x0000000300000007 either way. ForgetCollider relies on each half being a whole id.
    const auto x = std::uint32_t(a.GetInstanceID());
    const auto y = std::uint32_t(b.GetInstanceID());
    return x < y ? (std::uint64_t(x) << 32) | y : (std::uint64_t(y) << 32) | x;
}

// A loop over objects spread on the heap stalls on each in turn: it asks for the lines of those a little ahead.
void PrefetchLines(const void* at, std::size_t bytes)
{
    const char* first = static_cast<const char*>(at);
    // Steps of 64 bytes: 192 bytes ask for three lines. A prefetch is a hint and does not fault on
    // a bad address, so callers need not check what they pass.
    for (std::size_t offset = 0; offset < bytes; offset += 64)
        __builtin_prefetch(first + offset);
}

// Fixed sizes compile to a few loads instead of a call: the colliders' shape fields take 16 or 24 bytes.
bool SameBytes(const std::byte* a, const std::byte* b, std::size_t size)
{
    switch (size) {
    case 16:
        return std::memcmp(a, b, 16) == 0;
    case 24:
        return std::memcmp(a, b, 24) == 0;
    default:
        return std::memcmp(a, b, size) == 0;
    }
}

// Whether the eight flags at `flags` (each 0 or 1) are all set.
bool AllResting(const std::uint8_t* flags)
{
    std::uint64_t word;
    // Copied rather than read through a cast pointer, which would break the alignment and aliasing
    // rules. A flag must be exactly 1 to match; eight bytes must be readable from `flags`, which
    // the caller checks.
    std::memcpy(&word, flags, sizeof(word));
    return word == 0x0101010101010101u;
}

// The lines of a body's state that every step reads.
constexpr std::size_t HotBodyBytes = 3 * 64;

// Exact comparisons: a transform that creeps by tiny steps must still be followed.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Used on scales. Stored and current scales are both taken without sign, so going from 1 to -1
// does not count as a new scale; the sign still matters for the centre offset in ColliderFrame.
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Within rounding: a part's pose on its body, recomputed each step from two transforms, jitters in the last bits.
bool NearlySame(const btTransform& a, const btTransform& b)
{
    // The squared length stands for a distance below 1e-5. The dot product is taken without sign
    // because q and -q describe the same rotation.
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::fabs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-6f;
}

// What the pair filter knows of each of our proxies, by its id, so that it turns most candidates down (a walker
// passing boxes) without reading the objects.
constexpr std::uint8_t KindOurs = 1;
constexpr std::uint8_t KindMoving = 2;   // not a static collider
constexpr std::uint8_t KindDynamic = 4;  // a body that is not kinematic
constexpr std::uint8_t KindTrigger = 8;

// A body's kinematic flag follows its Rigidbody; a collider's own object is kinematic unless the collider is static,
// and ignores contacts when it is a trigger.
std::uint8_t KindOf(const btCollisionObject& object)
{
    // The result is cached in proxyKinds when the object is added, so a later change of these
    // flags takes effect in the filter only after Refilter. A static collider gives 1, a dynamic
    // body 1 + 2 + 4 = 7, and a trigger that follows a body 1 + 2 + 8 = 11.
    const int flags = object.getCollisionFlags();
    if (object.getUserIndex() == detail::BodyObject)
        return KindOurs | KindMoving | (flags & btCollisionObject::CF_KINEMATIC_OBJECT ? 0 : KindDynamic);
    return KindOurs | (flags & btCollisionObject::CF_KINEMATIC_OBJECT ? KindMoving : 0) |
           (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE ? KindTrigger : 0);
}

}  // namespace

// Decides which pairs of Bullet objects are worth a narrow phase: the rules of what may collide or trigger.
class PhysicsWorld::PairFilter final : public btOverlapFilterCallback
{
public:
    explicit PairFilter(PhysicsWorld& owner) : owner(owner) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        const auto& a = *static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto& b = *static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        std::uint8_t kind0 = owner.KindOfProxy(*proxy0);
        std::uint8_t kind1 = owner.KindOfProxy(*proxy1);
        // The kinds of both sides must carry KindOurs. A table entry of 0 means an object that is
        // foreign or not entered yet, so the tags on the objects decide, and foreign ones fall
        // back to Bullet's usual group and mask test.
        if (!(kind0 & kind1 & KindOurs)) {
            if (!detail::IsOurs(a) || !detail::IsOurs(b))
                return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) &&
                       (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask);
            // An object being added is paired before the table knows it.
            kind0 = KindOf(a);
            kind1 = KindOf(b);
        }
        const int kinds = kind0 | kind1;
        // The tests run from cheap to costly: these two need just the cached bytes, the layer test
        // the proxies, and the rest reads the objects and colliders. Two static colliders end
        // here, since neither side has KindMoving.
        if (!(kinds & KindMoving)) return false;
        // Kinematic and static shapes only matter to each other when a trigger is involved.
        if (!(kinds & (KindDynamic | KindTrigger))) return false;
        if (!LayerBitsCollide(proxy0->m_collisionFilterGroup, proxy1->m_collisionFilterGroup)) return false;
        // Triggers and meshes of a body have objects of their own but name the same body, so they
        // must not pair with its main shape. A body with a real compound has no collider on its
        // side: the tests by collider are then left to ChildShapesMayCollide, part by part.
        const Side sideA = Describe(a);
        const Side sideB = Describe(b);
        if (sideA.body && sideA.body == sideB.body) return false;
        if (sideA.collider && sideB.collider) {
            if (sideA.collider->GetSceneObject() == sideB.collider->GetSceneObject()) return false;
            if (!owner.ignoredPairs.empty() && owner.ignoredPairs.count(PairKey(*sideA.collider, *sideB.collider)))
                return false;
        }
        return true;
    }

private:
    struct Side
    {
        Collider* collider = nullptr;  // none for a body's compound
        Rigidbody* body = nullptr;
    };

    static Side Describe(const btCollisionObject& object)
    {
        if (object.getUserIndex() == detail::BodyObject)
            // A body of one centred collider is that collider's own shape.
            return {static_cast<Collider*>(object.getCollisionShape()->getUserPointer()),
                    static_cast<Rigidbody*>(object.getUserPointer())};
        auto* collider = static_cast<Collider*>(object.getUserPointer());
        return {collider, collider->physics->body};
    }

    bool LayerBitsCollide(int bitsA, int bitsB) const
    {
        // Clears the lowest set bit on each round: group 0b1001 tests the masks of layers 0 and 3.
        // A body's group holds the layers of all its parts, so true means that some pair of layers
        // may meet, not that all do. One direction is enough because the layer matrix is
        // symmetric.
        for (auto bits = std::uint32_t(bitsA); bits; bits &= bits - 1)
            if (owner.layerMasks[std::countr_zero(bits)] & std::uint32_t(bitsB)) return true;
        return false;
    }

    PhysicsWorld& owner;
};

namespace {

// Compound children of different layers: Bullet pairs whole bodies, this filters their parts.
bool ChildShapesMayCollide(const btCollisionShape* shape0, const btCollisionShape* shape1)
{
    auto* a = static_cast<const Collider*>(shape0->getUserPointer());
    auto* b = static_cast<const Collider*>(shape1->getUserPointer());
    // A shape without a collider pointer is not one of our parts, so no rule here can forbid it.
    // The same answer is given when no physics world exists.
    if (!a || !b) return true;
    // Bullet takes a plain function pointer without context, so the world has to be looked up.
    // Find gives null where Get would need an engine.
    PhysicsWorld* owner = PhysicsWorld::Find();
    if (!owner) return true;
    return owner->LayersCollide(a->GetSceneObject()->GetLayer(), b->GetSceneObject()->GetLayer()) &&
           !owner->GetIgnoreCollision(*a, *b);
}

bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                      const btCollisionObjectWrapper* wrapper1, int, int)
{
    // Bullet calls this for contacts of objects that carry CF_CUSTOM_MATERIAL_CALLBACK, which
    // AddOwnObject and ApplyBodyKind set. Without that flag the contact would keep the friction
    // and restitution of the Bullet objects, and the materials would have no effect.
    const Collider* a = detail::ColliderOfShape(*wrapper0);
    const Collider* b = detail::ColliderOfShape(*wrapper1);
    if (!a || !b) return false;
    const PhysicMaterial& ma = a->material;
    const PhysicMaterial& mb = b->material;
    // The friction of the contact comes from the dynamic values alone; friction and bounce are
    // combined by their own modes.
    point.m_combinedFriction =
        PhysicMaterial::Combine(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction, mb.frictionCombine);
    point.m_combinedRestitution =
        PhysicMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
    return true;
}

}  // namespace

// ---- construction

PhysicsWorld::PhysicsWorld()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()), solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get())),
      pairFilter(std::make_unique<PairFilter>(*this))
{
    // All bits set: every layer collides with every layer until IgnoreLayerCollision clears a
    // pair.
    layerMasks.fill(~0u);
    world->setGravity(ToBullet(gravity));
    world->getPairCache()->setOverlapFilterCallback(pairFilter.get());
    // Static colliders are updated one by one when they move; a full pass over them every step is wasted.
    world->setForceUpdateAllAabbs(false);
    world->getSolverInfo().m_restitutionVelocityThreshold = BounceThreshold;
    // These three hooks are global to Bullet rather than part of one world, so the functions
    // behind them must cope with objects and shapes that are not ours.
    gCompoundChildShapePairCallback = &ChildShapesMayCollide;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayCollide;
    gContactAddedCallback = &CombineMaterials;
}

PhysicsWorld::~PhysicsWorld()
{
    // Objects are gone before subsystems; whatever is left belongs to components that never unregistered.
    for (Collider* collider : colliders) {
        // With the pointer cleared, a later RemoveCollider or RemoveBody from the component sees a
        // foreign world and returns, instead of touching lists that are gone.
        collider->physics->world = nullptr;
        // A resting collider's transform points at the staticMoves log, which dies with this
        // world; a later move must not write to it.
        if (collider->resting) collider->GetTransform()->SetChangeLog(nullptr);
        collider->resting = false;
    }
    for (Rigidbody* body : bodies)
        body->physics->world = nullptr;
    // The Bullet objects are owned by the components' states and may outlive the world, so they
    // are taken out here and not deleted. The array shrinks with each removal, hence index 0 every
    // time.
    while (world->getNumCollisionObjects() > 0)
        world->removeCollisionObject(world->getCollisionObjectArray()[0]);
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().GetSubsystem<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find()
{
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSubsystem<PhysicsWorld>() : nullptr;
}

// ---- settings

void PhysicsWorld::SetGravity(Vector3 value)
{
    gravity = value;
    world->setGravity(ToBullet(value));
    // Bullet's own setGravity passes over sleeping bodies. Without this loop a crate asleep on the
    // floor would stay there when gravity is turned upward, so bodies that use gravity get the
    // value and are woken. Kinematic bodies and those without gravity keep their zero.
    for (Rigidbody* body : bodies) {
        BodyState& state = *body->physics;
        if (state.body && state.gravity && !state.kinematic) {
            state.body->setGravity(ToBullet(value));
            state.body->activate(true);
        }
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("IgnoreLayerCollision: layers must be 0..31; nothing changed.");
        return;
    }
    // Read before the change, so that a call that alters nothing skips the costly RefilterAll at
    // the end.
    const bool wasIgnored = !LayersCollide(layer1, layer2);
    if (ignore) {
        // Both rows change together: the filter reads the row of one side only and relies on the
        // matrix being symmetric. With equal layers the two lines touch the same bit.
        layerMasks[layer1] &= ~(1u << layer2);
        layerMasks[layer2] &= ~(1u << layer1);
    } else {
        layerMasks[layer1] |= 1u << layer2;
        layerMasks[layer2] |= 1u << layer1;
    }
    // Bullet asks the filter when a pair forms and then keeps the pair, so objects that already
    // overlap would go on by the old rule until they are added again.
    if (wasIgnored != ignore) RefilterAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const { return !LayersCollide(layer1, layer2); }

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore)
{
    const std::uint64_t key = PairKey(a, b);
    // Returns when nothing changed: insert reports false for a pair that was already ignored, and
    // erase gives 0 for one that was not.
    if (ignore ? !ignoredPairs.insert(key).second : ignoredPairs.erase(key) == 0) return;
    for (Collider* collider : {&a, &b}) {
        // A collider outside the world needs nothing now, since the stored pair is consulted once
        // it is built. One without its own object is part of a body, so the body's object is
        // filtered again instead.
        ColliderState& state = *collider->physics;
        if (state.world != this) continue;
        if (state.object)
            Refilter(*state.object);
        else if (state.body && state.body->physics->body)
            Refilter(*state.body->physics->body);
    }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const
{
    return !ignoredPairs.empty() && ignoredPairs.count(PairKey(a, b)) > 0;
}

// ---- membership

void PhysicsWorld::AddCollider(Collider& collider)
{
    ColliderState& state = *collider.physics;
    // A second add is ignored; another entry would break the rule of one slot for each collider.
    if (state.world) return;
    state.world = this;
    state.slot = colliders.size();
    colliders.push_back(&collider);
    colliderSlots.push_back(ColliderSlot{collider.GetSceneObject(), collider.GetTransform(), &state, {}});
    // Colliders that expose their shape fields are noticed through the global write counter. The
    // others are unwatched, and unless they rest SyncMovingColliders reads them at each sync.
    colliderSlots.back().watched = !collider.GetShapeFields().empty();
    collidersResting.push_back(0);
    // No Bullet object exists yet. Building waits for Flush, by which time the collider's fields
    // and its parents can be set up.
    state.pending = true;
    pendingColliders.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider)
{
    ColliderState& state = *collider.physics;
    if (state.world != this) return;
    // Must come before the swap below: tearing down still uses this collider's slot in
    // colliderSlots and collidersResting.
    TearDownCollider(collider);
    DropPairsOf(collider);
    std::erase(pendingColliders, &collider);
    // The last entry fills the gap in all three lists and learns its new slot: removing slot 1 of
    // 4 moves the collider of slot 3 to slot 1. When the removed collider is itself the last, the
    // copies change nothing.
    Collider* last = colliders.back();
    colliders[state.slot] = last;
    colliderSlots[state.slot] = colliderSlots.back();
    collidersResting[state.slot] = collidersResting.back();
    last->physics->slot = state.slot;
    colliders.pop_back();
    colliderSlots.pop_back();
    collidersResting.pop_back();
    state.world = nullptr;
    state.pending = false;
}

void PhysicsWorld::ForgetCollider(const Collider& collider)
{
    if (ignoredPairs.empty()) return;
    // RemoveCollider leaves ignored pairs in place, so they survive disabling and enabling. Here
    // they go for good, and the id may sit in either half of a key.
    const auto id = std::uint32_t(collider.GetInstanceID());
    std::erase_if(ignoredPairs, [id](std::uint64_t key) { return std::uint32_t(key) == id || (key >> 32) == id; });
}

void PhysicsWorld::AddBody(Rigidbody& body)
{
    BodyState& state = *body.physics;
    if (state.world) return;
    state.world = this;
    state.slot = bodies.size();
    bodies.push_back(&body);
    bodySlots.push_back(BodySlot{&state, body.GetSceneObject(), body.GetTransform()});
    state.pending = true;
    pendingBodies.push_back(&body);
    // Colliders below it now belong to it.
    for (Collider* collider : body.GetSceneObject()->GetComponentsInChildren<Collider>(true)) {
        ColliderState& colliderState = *collider->physics;
        // Pending colliders are queued already and find the body by themselves. Built ones are
        // taken apart and queued again; FindBodyFor picks the nearest body, so those below a
        // nested body go back to that one.
        if (colliderState.world != this || colliderState.pending) continue;
        TearDownCollider(*collider);
        DropPairsOf(*collider);
        colliderState.pending = true;
        pendingColliders.push_back(collider);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& body)
{
    BodyState& state = *body.physics;
    if (state.world != this) return;
    // Its colliders go back to static, or to a body further up, at the next build.
    std::vector<Collider*> owned = state.children;
    // The loop works on a copy because TearDownCollider erases from these very lists.
    owned.insert(owned.end(), state.followers.begin(), state.followers.end());
    owned.insert(owned.end(), state.wheels.begin(), state.wheels.end());
    for (Collider* collider : owned) {
        TearDownCollider(*collider);
        DropPairsOf(*collider);
        collider->physics->pending = true;
        pendingColliders.push_back(collider);
    }
    // The vehicle holds a pointer to the Bullet body as its chassis, so it goes first.
    state.vehicle.reset();
    if (state.body) {
        // Kept so that a body that is removed and added again goes on with its speed;
        // RebuildBodyShape hands the values to the new Bullet body.
        state.velocity = FromBullet(state.body->getLinearVelocity());
        state.angularVelocity = FromBullet(state.body->getAngularVelocity());
        RemoveFromWorld(*state.body);
        state.body.reset();
    }
    // Freed after the Bullet body, which may still point at the compound or at one of its parts.
    state.compound.reset();
    if (state.showing) --interpolatedBodies;
    state.showing = false;
    // Comes after the loop over the owned colliders because tearing them down queues this body as
    // dirty, possibly several times. Erasing by value removes all of those entries, so Flush does
    // not meet a body that has left.
    std::erase(pendingBodies, &body);
    std::erase(dirtyBodies, &body);
    Rigidbody* last = bodies.back();
    bodies[state.slot] = last;
    bodySlots[state.slot] = bodySlots.back();
    last->physics->slot = state.slot;
    bodies.pop_back();
    bodySlots.pop_back();
    state.world = nullptr;
    state.pending = false;
}

void PhysicsWorld::Flush()
{
    if (pendingBodies.empty() && pendingColliders.empty() && dirtyBodies.empty()) return;
    // The queues are emptied from the back, and the flags guard against stale or repeated entries:
    // whoever handles one first clears its flag.
    while (!pendingBodies.empty()) {
        Rigidbody* body = pendingBodies.back();
        pendingBodies.pop_back();
        if (body->physics->world == this && body->physics->pending) BuildBody(*body);
    }
    while (!pendingColliders.empty()) {
        Collider* collider = pendingColliders.back();
        pendingColliders.pop_back();
        if (collider->physics->world == this && collider->physics->pending) BuildCollider(*collider);
    }
    // Compounds come last because their parts need shapes first. A new body with 10 parts is
    // listed here 11 times, once by BuildBody and once by each part, but is rebuilt once, since
    // the first pass clears shapeDirty.
    while (!dirtyBodies.empty()) {
        Rigidbody* body = dirtyBodies.back();
        dirtyBodies.pop_back();
        if (body->physics->world == this && body->physics->shapeDirty) RebuildBodyShape(*body);
    }
}

// ---- building

void PhysicsWorld::BuildBody(Rigidbody& body)
{
    BodyState& state = *body.physics;
    state.pending = false;
    const Transform& transform = *body.GetTransform();
    state.position = transform.GetPosition();
    state.rotation = transform.GetRotation();
    // The pose before equals the pose now, so interpolation does not sweep in from the origin.
    state.previousPosition = state.position;
    state.previousRotation = state.rotation;
    // The Bullet body itself is made in RebuildBodyShape. Marking it here makes sure that a body
    // without any collider gets one too.
    state.shapeDirty = true;
    dirtyBodies.push_back(&body);
}

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& collider) const
{
    // The search starts at the collider's own object and goes up, so the nearest body wins. Bodies
    // that are not registered in this world are passed over, and a body further up may then take
    // the collider.
    for (Transform* at = collider.GetTransform(); at; at = at->GetParent())
        for (Rigidbody* body : at->GetSceneObject()->GetComponents<Rigidbody>())
            if (body->physics->world == this) return body;
    return nullptr;
}

void PhysicsWorld::BuildCollider(Collider& collider)
{
    ColliderState& state = *collider.physics;
    state.pending = false;
    const Transform& transform = *collider.GetTransform();
    // What the build reads is stored before any early return. SyncCollider compares against these
    // values, so a collider without a usable shape is not built, and its error not logged, again
    // at each sync.
    state.scale = Abs(transform.GetLossyScale());
    colliderSlots[state.slot].scale = state.scale;
    state.key = collider.GetShapeKey();
    state.layer = collider.GetSceneObject()->GetLayer();
    state.trigger = collider.isTrigger;
    state.body = collider.IsStandalone() ? nullptr : FindBodyFor(collider);

    if (auto* wheel = dynamic_cast<WheelCollider*>(&collider)) {
        state.role = ColliderRole::Wheel;
        if (!state.body) {
            Log::Error("WheelCollider on '" + collider.GetSceneObject()->GetPath() +
                       "' has no Rigidbody above it; the wheel does nothing.");
            return;
        }
        // A wheel has no shape. It reaches Bullet through RebuildVehicle, which runs at the end of
        // RebuildBodyShape, so marking the body dirty is all that is needed.
        state.body->physics->wheels.push_back(wheel);
        state.body->physics->shapeDirty = true;
        dirtyBodies.push_back(state.body);
        return;
    }

    detail::BuiltShape built;
    // Taken from the component's field and not from the stored state, which may not have been
    // brought up to date before the first build.
    const bool dynamicBody = state.body && !state.body->isKinematic;
    if (dynamicBody && collider.IsConcave() && !state.trigger) {
        Log::Error("MeshCollider on '" + collider.GetSceneObject()->GetPath() +
                   "' is not convex but its Rigidbody is not kinematic; its convex hull is used instead.");
        // The cast assumes that whatever reports IsConcave is a MeshCollider; another concave type
        // would need a branch of its own.
        built = static_cast<MeshCollider&>(collider).MakeHull(state.scale);
    } else {
        built = collider.MakeShape(state.scale);
    }
    if (!built.shape) {
        Log::Error("Collider on '" + collider.GetSceneObject()->GetPath() + "' has no usable shape; it is ignored.");
        return;
    }
    state.shape = std::move(built.shape);
    state.keepAlive = std::move(built.keepAlive);
    // Contacts and the filters for compound parts find the collider through this pointer. For a
    // part it is the sole link, because the Bullet object carries the body.
    state.shape->setUserPointer(&collider);
    state.position = transform.GetPosition();
    state.rotation = transform.GetRotation();
    colliderSlots[state.slot].version = transform.GetVersion();

    // Bullet's no-response flag belongs to a whole object, so a trigger cannot be a part of a
    // solid compound and follows the body with its own object. So does a triangle mesh on a
    // kinematic body.
    if (collider.IsStandalone())
        state.role = ColliderRole::Controller;
    else if (!state.body)
        state.role = ColliderRole::Static;
    else if (state.trigger || (collider.IsConcave() && !dynamicBody))
        state.role = ColliderRole::Follower;
    else
        state.role = ColliderRole::Child;

    if (state.role == ColliderRole::Child) {
        // Lets SyncMovingColliders skip this part when the body's own transform moves: its place
        // within the body is unchanged.
        colliderSlots[state.slot].onBodyTransform = state.body->GetSceneObject() == collider.GetSceneObject();
        state.body->physics->children.push_back(&collider);
        state.body->physics->shapeDirty = true;
        dirtyBodies.push_back(state.body);
        return;
    }

    AddOwnObject(collider);
}

void PhysicsWorld::AddOwnObject(Collider& collider)
{
    ColliderState& state = *collider.physics;
    state.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *state.object;
    object.setCollisionShape(state.shape.get());
    object.setUserPointer(&collider);
    object.setUserIndex(detail::ColliderObject);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (state.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (state.role == ColliderRole::Static) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Bullet refreshes the bounds of active objects alone, as full updates are turned off, so
        // a sleeping static costs nothing per step. In return, SyncCollider must update its bounds
        // when it moves.
        object.setActivationState(ISLAND_SLEEPING);
        SetResting(collider, true);
    } else {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // A kinematic object that fell asleep would no longer have its bounds refreshed or wake
        // what it touches.
        object.setActivationState(DISABLE_DEACTIVATION);
    }
    object.setCollisionFlags(flags);
    object.setWorldTransform(ColliderFrame(collider));
    object.setInterpolationWorldTransform(object.getWorldTransform());
    if (state.role == ColliderRole::Follower) {
        state.body->physics->followers.push_back(&collider);
        state.body->physics->hasFollowers = true;
    }
    // Last, because adding reads the shape, transform and flags set above: the broadphase computes
    // the bounds and KindOf records the kind.
    AddToWorld(object, LayerBit(state.layer));
}

btTransform PhysicsWorld::ColliderFrame(const Collider& collider)
{
    const Transform& transform = *collider.GetTransform();
    const Vector3 position = transform.GetPosition();
    const Quaternion rotation = transform.GetRotation();
    // The centre is given in the object's space: with a centre of (0, 1, 0), a scale of 2 and no
    // rotation, the shape sits 2 units above the object's position.
    const Vector3 offset = rotation * Vector3::Scale(transform.GetLossyScale(), collider.GetShapeCenter());
    // The controller's capsule stays upright whichever way its object turns.
    if (collider.IsStandalone()) return MakeTransform(position + offset, Quaternion::Identity());
    return MakeTransform(position + offset, rotation);
}

btTransform PhysicsWorld::BodyFrameOfTransform(const Rigidbody& body)
{
    const Transform& transform = *body.GetTransform();
    const Vector3 centerOfMass = body.physics->centerOfMass.value_or(body.physics->autoCenterOfMass);
    // Bullet places a body by its centre of mass while a transform is placed by its origin, so the
    // rotated centre is added here. WriteBack subtracts it again. A centre set by code wins over
    // the automatic one.
    return MakeTransform(transform.GetPosition() + transform.GetRotation() * centerOfMass, transform.GetRotation());
}

void PhysicsWorld::SetResting(Collider& collider, bool resting)
{
    // Without this test a repeated call would add a second entry or remove an entry that is not
    // this collider's.
    if (collider.resting == resting) return;
    collider.resting = resting;
    collidersResting[collider.physics->slot] = resting;
    if (resting) {
        const std::span<const std::byte> fields = collider.GetShapeFields();
        // Colliders whose fields fit the snapshot are compared as raw bytes and only after some
        // field was written. The rest go to a second list, whose shape keys are computed and
        // compared at each sync.
        const bool fits = !fields.empty() && fields.size() <= sizeof(RestingCollider::snapshot);
        collider.restingKeyed = !fits;
        std::vector<RestingCollider>& entries = fits ? restingColliders : restingKeyed;
        collider.restingSlot = std::uint32_t(entries.size());
        RestingCollider& entry = entries.emplace_back(
            RestingCollider{&collider, fits ? fields.data() : nullptr, fits ? fields.size() : 0, false, {}});
        TakeSnapshot(entry);
    } else {
        std::vector<RestingCollider>& entries = collider.restingKeyed ? restingKeyed : restingColliders;
        RestingCollider& entry = entries[collider.restingSlot];
        // The last entry moves into the gap and is told its new slot. For the last entry itself
        // both steps have no effect, and pop_back then drops it.
        entry = entries.back();
        entry.collider->restingSlot = collider.restingSlot;
        entries.pop_back();
    }
    Transform& transform = *collider.GetTransform();
    bool watched = resting;
    // Several colliders on one object share its transform, so the log stays attached while any of
    // them rests. This collider's own flag is already updated and does not hold the log when it
    // stops resting.
    for (const auto& component : collider.GetSceneObject()->GetAllComponents())
        if (auto* other = dynamic_cast<Collider*>(component.get()); other && other->resting) watched = true;
    transform.SetChangeLog(watched ? &staticMoves : nullptr);
}

void PhysicsWorld::TearDownCollider(Collider& collider)
{
    // First, while the slot and the resting entry are still valid.
    SetResting(collider, false);
    ColliderState& state = *collider.physics;
    if (state.object) {
        RemoveFromWorld(*state.object);
        state.object.reset();
    }
    if (state.body) {
        BodyState& body = *state.body->physics;
        std::erase(body.followers, &collider);
        body.hasFollowers = !body.followers.empty();
        if (state.role == ColliderRole::Wheel) {
            std::erase(body.wheels, static_cast<WheelCollider*>(&collider));
            // The wheel is blanked and not erased, because the list runs parallel to Bullet's
            // wheels and the later ones would shift. DriveVehicle and ReadVehicle skip the null
            // until the vehicle is built again.
            if (body.vehicle)
                std::replace(body.vehicle->wheels.begin(), body.vehicle->wheels.end(),
                             static_cast<WheelCollider*>(&collider), static_cast<WheelCollider*>(nullptr));
            body.shapeDirty = true;
            dirtyBodies.push_back(state.body);
        }
        if (state.role == ColliderRole::Child && state.childIndex >= 0) {
            // The compound points at this shape: take it out now, the mass follows at the next build.
            std::erase(body.children, &collider);
            // A body with one centred part uses that part's shape directly. It must switch to the
            // compound before the shape is freed below.
            if (body.body && body.body->getCollisionShape() == state.shape.get())
                body.body->setCollisionShape(body.compound.get());
            if (body.compound) {
                body.compound->removeChildShape(state.shape.get());
                // Bullet fills the gap with the last child, so indices held by the remaining
                // colliders may be stale: removing child 0 of 3 puts child 2 at index 0.
                for (int i = 0; i < body.compound->getNumChildShapes(); ++i)
                    static_cast<Collider*>(body.compound->getChildShape(i)->getUserPointer())->physics->childIndex = i;
                if (body.body) {
                    // Existing pairs may hold per-child data that still refers to the removed
                    // shape. Cleaning them forces fresh data at the next collision pass.
                    world->getPairCache()->cleanProxyFromPairs(body.body->getBroadphaseHandle(), dispatcher.get());
                    world->updateSingleAabb(body.body.get());
                }
            }
            body.shapeDirty = true;
            dirtyBodies.push_back(state.body);
        } else if (state.role == ColliderRole::Child) {
            // The part was queued but has not reached a compound yet, so leaving the body's list
            // is enough.
            std::erase(body.children, &collider);
        }
    }
    state.childIndex = -1;
    colliderSlots[state.slot].onBodyTransform = false;
    state.body = nullptr;
    // The shape goes before keepAlive because a triangle mesh shape points into the arrays that
    // keepAlive owns.
    state.shape.reset();
    state.keepAlive.reset();
    state.role = ColliderRole::Static;
}

void PhysicsWorld::RebuildBodyShape(Rigidbody& body)
{
    BodyState& state = *body.physics;
    state.shapeDirty = false;
    // Parts are placed against the body's transform, which they move with; the body itself goes where its pose is
    // (an interpolating body's transform lags it).
    const Transform& transform = *body.GetTransform();
    const btTransform toObject = MakeTransform(transform.GetPosition(), transform.GetRotation()).inverse();
    const bool showing = state.body && state.showing;
    const Vector3 position = showing ? state.position : transform.GetPosition();
    const Quaternion rotation = showing ? state.rotation : transform.GetRotation();

    // The automatic centre of mass: the colliders' centres weighted by volume.
    Vector3 weighted;
    float volume = 0.0f;
    for (Collider* child : state.children) {
        // The floor lets parts without volume still count, and keeps the sum above zero whenever
        // there is a part.
        const float v = std::max(child->GetVolume(child->physics->scale), 1e-6f);
        // Each part's centre is brought into the object's space and weighted: volume 1 at x = 0
        // and volume 3 at x = 4 give (0 + 12) / 4 = 3.
        weighted += FromBullet((toObject * ColliderFrame(*child)).getOrigin()) * v;
        volume += v;
    }
    state.autoCenterOfMass = volume > 0.0f ? weighted / volume : Vector3::Zero();
    const Vector3 centerOfMass = state.centerOfMass.value_or(state.autoCenterOfMass);
    const btTransform bodyFrame = MakeTransform(position + rotation * centerOfMass, rotation);
    // Goes from world space to the object's space and then shifts by the centre of mass, so the
    // parts are placed around Bullet's origin for the body.
    const btTransform toBody = MakeTransform(centerOfMass, Quaternion::Identity()).inverse() * toObject;

    auto compound = std::make_unique<btCompoundShape>(true, int(state.children.size()));
    for (std::size_t i = 0; i < state.children.size(); ++i) {
        Collider* child = state.children[i];
        compound->addChildShape(toBody * ColliderFrame(*child), child->physics->shape.get());
        // Matches the order of state.children at this moment; contacts report a part by this
        // index.
        child->physics->childIndex = int(i);
    }

    if (state.body) {
        // An existing Bullet body is kept, so pointers to it stay good. It leaves the world while
        // its shape, mass and pose change and is added again below; its velocity is saved here and
        // restored afterwards.
        state.velocity = FromBullet(state.body->getLinearVelocity());
        state.angularVelocity = FromBullet(state.body->getAngularVelocity());
        RemoveFromWorld(*state.body);
    } else {
        // The mass of 1 is a placeholder that makes Bullet treat the body as dynamic until
        // ApplyBodyKind sets the real one.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get());
        state.body = std::make_unique<btRigidBody>(info);
        state.body->setUserPointer(&body);
        state.body->setUserIndex(detail::BodyObject);
        state.body->setDamping(0.0f, 0.0f);  // drag is applied before each step, per second of step
    }
    btRigidBody& rigid = *state.body;
    // A lone collider centred on the centre of mass is the body's shape itself: Bullet sweeps only convex shapes
    // for continuous detection, and a compound of one is slower anyway.
    btCollisionShape* shape = compound.get();
    if (compound->getNumChildShapes() == 1 && NearlySame(compound->getChildTransform(0), btTransform::getIdentity()))
        shape = compound->getChildShape(0);
    // The body is pointed at its new shape before the move below destroys the old compound.
    rigid.setCollisionShape(shape);
    state.compound = std::move(compound);
    rigid.setWorldTransform(bodyFrame);
    // Bullet derives a kinematic body's velocity from the difference of these two transforms, so
    // both are set and the rebuild does not look like motion.
    rigid.setInterpolationWorldTransform(bodyFrame);
    state.position = position;
    state.rotation = rotation;
    state.mass = -1.0f;  // ApplyBodyKind sets the mass and inertia
    ApplyBodyKind(body);
    rigid.setLinearVelocity(ToBullet(state.kinematic ? Vector3::Zero() : state.velocity));
    rigid.setAngularVelocity(ToBullet(state.kinematic ? Vector3::Zero() : state.angularVelocity));

    // The group collects the layers of the object and all parts: layers 0 and 3 give 0b1001 = 9.
    // The pair filter lets a pair through when any of these layers may meet the other side.
    int layerBits = LayerBit(body.GetSceneObject()->GetLayer());
    for (Collider* child : state.children)
        layerBits |= LayerBit(child->physics->layer);
    AddToWorld(rigid, layerBits);
    rigid.activate(true);
    // After the pose and centre of mass are final, because the wheels are attached at points
    // measured from them.
    RebuildVehicle(body);
}

void PhysicsWorld::ApplyBodyKind(Rigidbody& body)
{
    BodyState& state = *body.physics;
    btRigidBody& rigid = *state.body;
    const float mass = std::max(body.mass.Get(), MinimumMass);
    // A negative mass marks a body that was just rebuilt and counts as changed, whatever the
    // kinematic flag was before.
    const bool kinematicChanged = state.kinematic != body.isKinematic || state.mass < 0.0f;
    state.kinematic = body.isKinematic;
    state.gravity = body.useGravity;
    state.constraints = body.constraints;
    state.detection = body.collisionDetectionMode;

    int flags = rigid.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (state.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        rigid.setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
        btVector3 inertia(0, 0, 0);
        // A single part supplies its own inertia, while Bullet estimates a compound's from its
        // bounding box. Without parts a sphere's 0.4 * m * r * r is used, so that the body can
        // still be turned.
        if (state.children.size() == 1)
            state.children.front()->physics->shape->calculateLocalInertia(mass, inertia);
        else if (state.children.size() > 1)
            state.compound->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.25f);  // a 0.5 m sphere stands in for no shape
        rigid.setMassProps(mass, inertia);
        // Left over from a kinematic phase. The plain setter refuses to leave this state, so it
        // has to be forced, or the body could never sleep.
        if (rigid.getActivationState() == DISABLE_DEACTIVATION) rigid.forceActivationState(ACTIVE_TAG);
    }
    rigid.setCollisionFlags(flags);
    rigid.updateInertiaTensor();
    state.mass = mass;

    // The flag keeps Bullet from handing its world gravity to the body when it is added or when
    // the world's gravity changes.
    rigid.setFlags(state.gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(state.gravity && !state.kinematic ? ToBullet(gravity) : btVector3(0, 0, 0));

    // A frozen axis gets factor 0 and a free one 1: freezing X alone gives (0, 1, 1), which
    // cancels forces and impulses along X.
    const auto freeze = [&](RigidbodyConstraints flag) { return HasFlag(state.constraints, flag) ? 0.0f : 1.0f; };
    rigid.setLinearFactor(btVector3(freeze(RigidbodyConstraints::FreezePositionX),
                                    freeze(RigidbodyConstraints::FreezePositionY),
                                    freeze(RigidbodyConstraints::FreezePositionZ)));
    rigid.setAngularFactor(btVector3(freeze(RigidbodyConstraints::FreezeRotationX),
                                     freeze(RigidbodyConstraints::FreezeRotationY),
                                     freeze(RigidbodyConstraints::FreezeRotationZ)));

    // The threshold is read as kinetic energy per kilogram, v * v / 2: 0.005 gives a speed of
    // sqrt(0.01) = 0.1. The same number serves for linear and angular speed.
    const float sleepSpeed = std::sqrt(2.0f * std::max(body.sleepThreshold, 0.0f));
    rigid.setSleepingThresholds(sleepSpeed, sleepSpeed);

    if (state.detection != CollisionDetectionMode::Discrete && rigid.getCollisionShape()) {
        btVector3 center;
        btScalar radius = 0.0f;
        rigid.getCollisionShape()->getBoundingSphere(center, radius);
        // The sweep starts once a step moves the body further than half its bounding radius, and
        // uses a smaller sphere: radius 0.5 gives a threshold of 0.25 and a sphere of 0.2. A
        // threshold of 0 turns the sweep off.
        rigid.setCcdMotionThreshold(radius * 0.5f);
        rigid.setCcdSweptSphereRadius(radius * 0.4f);
    } else {
        rigid.setCcdMotionThreshold(0.0f);
    }
    // The pair filter works from a cached kind, which is stale once the kinematic flag changes.
    // During a rebuild the body is out of the world and has no proxy; AddToWorld then records the
    // kind.
    if (kinematicChanged && rigid.getBroadphaseHandle()) Refilter(rigid);
}

// Drives the body's wheels with Bullet's ray-cast vehicle; its rays skip the body's own shapes, triggers and what
// the casting wheel ignores.
class PhysicsWorld::VehicleRaycaster final : public btVehicleRaycaster
{
public:
    // The wheel list is held by reference and is filled after this object is built, so it must
    // stay at its address for as long as the raycaster lives.
    VehicleRaycaster(btDiscreteDynamicsWorld& world, Rigidbody& body, const std::vector<WheelCollider*>& wheels)
        : world(world), body(body), wheels(wheels)
    {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override
    {
        struct Callback final : btCollisionWorld::ClosestRayResultCallback
        {
            Callback(const btVector3& from, const btVector3& to, const Rigidbody& body, int layer,
                     const WheelCollider* wheel)
                : ClosestRayResultCallback(from, to), body(body), layer(layer), wheel(wheel)
            {
                m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            }
            bool needsCollision(btBroadphaseProxy* proxy) const override
            {
                const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
                // This override replaces Bullet's group and mask test, so the rules are applied
                // here: foreign objects and triggers are no ground, and neither is the casting
                // body or its parts.
                if (!detail::IsOurs(object)) return false;
                if (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
                if (object.getUserIndex() == detail::BodyObject)
                    return object.getUserPointer() != &body && !IgnoresBody(object);
                const Collider& collider = *static_cast<const Collider*>(object.getUserPointer());
                const ColliderState& state = *collider.physics;
                return state.body != &body && state.world &&
                       state.world->LayersCollide(layer, collider.GetSceneObject()->GetLayer()) && !Ignores(collider);
            }
            bool Ignores(const Collider& collider) const
            {
                return wheel && collider.physics->world &&
                       collider.physics->world->GetIgnoreCollision(*wheel, collider);
            }
            // A body is passed over when the wheel ignores every collider of its shape.
            bool IgnoresBody(const btCollisionObject& object) const
            {
                const btCollisionShape* shape = object.getCollisionShape();
                // A body that uses its lone collider's shape directly has no compound, so it
                // counts as one child; ColliderOf ignores the index in that case.
                const int count = shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE
                                      ? static_cast<const btCompoundShape*>(shape)->getNumChildShapes()
                                      : 1;
                for (int child = 0; child < count; ++child) {
                    const Collider* collider = detail::ColliderOf(object, child);
                    if (!collider || !Ignores(*collider)) return false;
                }
                return count > 0;
            }
            const Rigidbody& body;
            int layer;
            const WheelCollider* wheel;
        } callback(from, to, body, body.GetSceneObject()->GetLayer(),
                   hits.size() < wheels.size() ? wheels[hits.size()] : nullptr);
        world.rayTest(from, to, callback);
        // An entry is pushed even for a miss. The number of entries tells which wheel casts next,
        // so leaving one out would shift all later wheels.
        hits.push_back(nullptr);
        if (!callback.hasHit()) return nullptr;
        const int child = callback.m_collisionObject->getUserIndex() == detail::BodyObject ? 0 : -1;
        hits.back() = detail::ColliderOf(*callback.m_collisionObject, child);
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        result.m_distFraction = callback.m_closestHitFraction;
        // Bullet needs just a non-null pointer to count the wheel as touching the ground; null
        // means no contact.
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }

    // The collider under each wheel, in the order the vehicle cast its rays this step (the wheels' order).
    std::vector<Collider*> hits;

private:
    btDiscreteDynamicsWorld& world;
    Rigidbody& body;
    const std::vector<WheelCollider*>& wheels;
};

void PhysicsWorld::RebuildVehicle(Rigidbody& body)
{
    BodyState& state = *body.physics;
    state.vehicle.reset();
    if (state.wheels.empty() || !state.body) return;
    auto vehicle = std::make_unique<detail::VehicleState>();
    // The raycaster refers to the wheel list inside the VehicleState. That state lives on the
    // heap, so handing over its unique_ptr at the end does not move the list.
    vehicle->raycaster = std::make_unique<VehicleRaycaster>(*world, body, vehicle->wheels);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle->vehicle = std::make_unique<btRaycastVehicle>(tuning, state.body.get(), vehicle->raycaster.get());
    vehicle->vehicle->setCoordinateSystem(0, 1, 2);
    const btTransform toBody = state.body->getWorldTransform().inverse();
    for (WheelCollider* wheel : state.wheels) {
        const Transform& transform = *wheel->GetTransform();
        const btVector3 connection = toBody * ToBullet(transform.TransformPoint(wheel->center));
        // The rest length follows the spring's target position: a distance of 0.3 with a target of
        // 0.5 leaves 0.15, and a target of 1 leaves 0, which is raised to 0.001.
        const float rest = wheel->suspensionDistance * (1.0f - Mathf::Clamp01(wheel->suspensionSpring.targetPosition));
        // Axle -X with the wheel pointing down makes Bullet's forward +Z and positive steering turn toward +X.
        btWheelInfo& info = vehicle->vehicle->addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                       std::max(rest, 0.001f), wheel->radius, tuning, false);
        // Bullet takes this value in centimetres: a suspension distance of 0.3 becomes 30.
        info.m_maxSuspensionTravelCm = std::max(wheel->suspensionDistance, 0.001f) * 100.0f;
        info.m_maxSuspensionForce = 1e7f;
        vehicle->wheels.push_back(wheel);
    }
    // The chassis must not fall asleep, or engine force and steering set later would not move it.
    state.body->setActivationState(DISABLE_DEACTIVATION);
    state.vehicle = std::move(vehicle);
}

std::uint8_t PhysicsWorld::KindOfProxy(const btBroadphaseProxy& proxy) const
{
    const auto id = std::size_t(proxy.m_uniqueId);
    // An id beyond the table gives 0, which the pair filter reads as not known yet.
    return id < proxyKinds.size() ? proxyKinds[id] : 0;
}

void PhysicsWorld::RemoveFromWorld(btCollisionObject& object)
{
    if (!object.getBroadphaseHandle()) return;
    // Cleared before the removal, which destroys the proxy and with it the id.
    proxyKinds[std::size_t(object.getBroadphaseHandle()->m_uniqueId)] = 0;
    if (btRigidBody* rigid = btRigidBody::upcast(&object))
        world->removeRigidBody(rigid);
    else
        world->removeCollisionObject(&object);
}

void PhysicsWorld::AddToWorld(btCollisionObject& object, int layerBits)
{
    // The mask accepts everything because PairFilter decides from the groups and layerMasks. Rigid
    // bodies need their own call so that Bullet also enters them into its list of bodies to
    // simulate.
    if (btRigidBody* rigid = btRigidBody::upcast(&object))
        world->addRigidBody(rigid, layerBits, -1);
    else
        world->addCollisionObject(&object, layerBits, -1);
    // Ids are not reused: the table grows by a byte for each object ever added.
    const auto id = std::size_t(object.getBroadphaseHandle()->m_uniqueId);
    if (id >= proxyKinds.size()) proxyKinds.resize(id + 1, 0);
    // The id exists only after the add, but Bullet may pair the object during it. That is why the
    // filter can work out the kind by itself.
    proxyKinds[id] = KindOf(object);
}

void PhysicsWorld::Refilter(btCollisionObject& object)
{
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    // The layer bits live in the proxy, so they are read before it is removed. Taking the object
    // out drops its pairs, and adding it finds them anew under the current rules.
    const int layerBits = proxy->m_collisionFilterGroup;
    RemoveFromWorld(object);
    if (btRigidBody* rigid = btRigidBody::upcast(&object)) {
        // addRigidBody resets the gravity of a dynamic body.
        const btVector3 bodyGravity = rigid->getGravity();
        AddToWorld(object, layerBits);
        rigid->setGravity(bodyGravity);
    } else {
        AddToWorld(object, layerBits);
    }
}

void PhysicsWorld::RefilterAll()
{
    // Refilter removes and adds objects and so reorders Bullet's array; the walk uses a copy.
    std::vector<btCollisionObject*> objects;
    for (int i = 0; i < world->getNumCollisionObjects(); ++i)
        objects.push_back(world->getCollisionObjectArray()[i]);
    for (btCollisionObject* object : objects)
        Refilter(*object);
}

// ---- syncing

void PhysicsWorld::SyncTransforms() { SyncAll(BodyBounds::Now); }

void PhysicsWorld::FollowReplacedTransforms()
{
    // The slots cache raw transform pointers. A global counter tells whether any transform was
    // replaced, so the usual case costs one comparison.
    const std::uint64_t replacements = TransformReplacements();
    if (replacements == seenTransformReplacements) return;
    seenTransformReplacements = replacements;
    for (ColliderSlot& slot : colliderSlots)
        slot.transform = slot.object->GetTransform();
    for (BodySlot& slot : bodySlots) {
        slot.transform = slot.object->GetTransform();
        // The stored version belongs to the old transform and says nothing about the new one, so
        // the next SyncBody must read the pose.
        slot.synced = false;
    }
}

void PhysicsWorld::SyncAll(BodyBounds bounds)
{
    // The order matters: transform pointers are refreshed before anything reads them, then new
    // components are built so that there is something to sync. The second Flush rebuilds bodies
    // whose parts were torn down or changed by the three collider passes, before the bodies
    // themselves are compared.
    FollowReplacedTransforms();
    Flush();
    SyncMovedStatics();
    SyncRestingColliders();
    SyncMovingColliders();
    Flush();
    // The bodies' kinds are compared only after one of their fields was assigned.
    const std::uint64_t kindWrites = BodyFieldWrites();
    const bool kindWritten = kindWrites != seenBodyFieldWrites;
    seenBodyFieldWrites = kindWrites;
    // Each body's lines are asked for a few bodies ahead: its state and object first, then what they point at.
    constexpr std::size_t Near = 2, Far = 4;
    const std::size_t count = bodySlots.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + Far < count) {
            PrefetchLines(bodySlots[i + Far].state, HotBodyBytes);
            PrefetchLines(bodySlots[i + Far].transform, sizeof(Transform));
        }
        if (i + Near < count)
            if (const btRigidBody* next = bodySlots[i + Near].state->body.get())
                PrefetchLines(next, sizeof(btCollisionObject));
        SyncBody(i, false, bounds, kindWritten);
    }
}

void PhysicsWorld::SyncMovingColliders()
{
    // Unless some collider field or layer changed since the last step, a collider whose transform stood still is
    // not read at all, and a part of a body on the body's own transform only for its scale.
    const std::uint64_t writes = ColliderFieldWrites();
    const std::uint64_t layers = LayerChanges();
    // The write counter is global, so one assignment to any collider makes this pass look at all
    // colliders that do not rest.
    const bool recheck = writes != seenMovingFieldWrites || layers != seenLayerChanges;
    seenMovingFieldWrites = writes;
    seenLayerChanges = layers;
    movingColliders.clear();
    const std::size_t slots = colliders.size();
    for (std::size_t i = 0; i < slots; ++i) {
        // Resting colliders are most of a level: eight of them are passed over at once.
        if (i % 8 == 0 && i + 8 <= slots && AllResting(&collidersResting[i])) {
            // Together with the loop's own increment this skips the group: at i = 8 it becomes 15
            // and then 16. Groups start at multiples of eight, and a shorter tail is checked one
            // by one.
            i += 7;
            continue;
        }
        if (collidersResting[i]) continue;
        const ColliderSlot& slot = colliderSlots[i];
        // Colliders are gathered first and synced in a second loop, which can then prefetch a
        // known list and may rebuild colliders without disturbing this walk.
        if (recheck || !slot.watched) {
            movingColliders.push_back(colliders[i]);
        } else if (slot.transform->GetVersion() != slot.version) {
            if (slot.onBodyTransform)
                SyncMovedOnBody(i);
            else
                movingColliders.push_back(colliders[i]);
        }
    }
    // As with bodies: the collider's lines a few ahead, then its state and object, then its transform.
    constexpr std::size_t Near = 2, Far = 4;
    const std::size_t count = movingColliders.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + Far < count) PrefetchLines(movingColliders[i + Far], sizeof(Collider) + 32);
        if (i + Near < count) {
            const Collider& next = *movingColliders[i + Near];
            PrefetchLines(next.physics.get(), sizeof(ColliderState));
            PrefetchLines(next.GetSceneObject(), sizeof(SceneObject));
        }
        if (i + 1 < count) PrefetchLines(movingColliders[i + 1]->GetTransform(), sizeof(Transform));
        SyncCollider(*movingColliders[i]);
    }
}

void PhysicsWorld::SyncMovedOnBody(std::size_t slot)
{
    ColliderSlot& entry = colliderSlots[slot];
    const Transform& transform = *entry.transform;
    // Its place in the body holds (see SyncCollider); only a new scale rebuilds it (a pending one is built later).
    if (!Same(Abs(transform.GetLossyScale()), entry.scale)) {
        SyncCollider(*colliders[slot]);
        return;
    }
    entry.version = transform.GetVersion();
}

void PhysicsWorld::TakeSnapshot(RestingCollider& entry)
{
    // The trigger flag is no part of the shape fields or key, so it is stored beside them.
    entry.trigger = entry.collider->isTrigger;
    if (entry.fields) {
        std::memcpy(entry.snapshot.data(), entry.fields, entry.size);
    } else {
        const Collider::ShapeKey key = entry.collider->GetShapeKey();
        std::memcpy(entry.snapshot.data(), key.data(), sizeof(key));
    }
}

bool PhysicsWorld::Unchanged(const RestingCollider& entry)
{
    if (entry.collider->isTrigger != entry.trigger) return false;
    // With `fields` set the collider's memory is compared directly, without a virtual call. The
    // pointer leads into the collider, so the entry must go before the collider does; SetResting
    // takes care of that.
    if (entry.fields) return SameBytes(entry.snapshot.data(), entry.fields, entry.size);
    const Collider::ShapeKey key = entry.collider->GetShapeKey();
    return std::memcmp(entry.snapshot.data(), key.data(), sizeof(key)) == 0;
}

void PhysicsWorld::FindChangedResting(const std::vector<RestingCollider>& entries)
{
    constexpr std::size_t Ahead = 8;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The colliders lie all over the heap: ask for the next ones early so that their reads overlap.
        if (i + Ahead < count) {
            const auto* next = reinterpret_cast<const char*>(&entries[i + Ahead].collider->isTrigger);
            __builtin_prefetch(next);
            __builtin_prefetch(next + 32);
        }
        // Changes are collected and not handled here, because SyncCollider may tear the collider
        // down and so reorder the very list being walked.
        if (!Unchanged(entries[i])) changedColliders.push_back(entries[i].collider);
    }
}

void PhysicsWorld::SyncRestingColliders()
{
    // Moves of resting colliders come through the change log; here only their own fields are compared (those held
    // in ColliderFields only after one was assigned), and a collider is read again only when they changed.
    changedColliders.clear();
    if (const std::uint64_t writes = ColliderFieldWrites(); writes != seenFieldWrites) {
        seenFieldWrites = writes;
        FindChangedResting(restingColliders);
    }
    FindChangedResting(restingKeyed);
    for (Collider* collider : changedColliders) {
        // May rebuild the collider, which can end its rest or give it another entry; the flag and
        // slot are therefore read again afterwards.
        SyncCollider(*collider);
        // Bytes that changed without changing the key (a zero's sign) are not read again each step.
        if (collider->resting)
            TakeSnapshot((collider->restingKeyed ? restingKeyed : restingColliders)[collider->restingSlot]);
    }
}

void PhysicsWorld::SyncMovedStatics()
{
    // Taking the log empties it. It names transforms, so the resting colliders are looked up on
    // each object, and the world is checked because the collider may have left since.
    for (Transform* transform : staticMoves.Take())
        for (const auto& component : transform->GetSceneObject()->GetAllComponents())
            if (auto* collider = dynamic_cast<Collider*>(component.get());
                collider && collider->resting && collider->physics->world == this)
                SyncCollider(*collider);
}

void PhysicsWorld::TeleportBody(Rigidbody& body)
{
    if (body.physics->world != this) return;
    FollowReplacedTransforms();
    // The body may still be waiting for its Bullet body, and SyncBody does nothing without one.
    Flush();
    SyncBody(body.physics->slot, true, BodyBounds::Now, true);
}

void PhysicsWorld::MarkBodyDirty(Rigidbody& body)
{
    BodyState& state = *body.physics;
    // One entry in the queue is enough, and a body outside the world has nothing to rebuild.
    if (state.world != this || state.shapeDirty) return;
    state.shapeDirty = true;
    dirtyBodies.push_back(&body);
}

void PhysicsWorld::SyncCollider(Collider& collider)
{
    ColliderState& state = *collider.physics;
    // A pending collider will be built from its current fields and transform, so comparing it now
    // would be wasted.
    if (state.pending) return;
    const Transform& transform = *collider.GetTransform();
    // A transform that has not changed since it was last read is not read again: static colliders cost little.
    std::uint32_t& version = colliderSlots[state.slot].version;
    const bool moved = transform.GetVersion() != version;
    if (collider.GetShapeKey() != state.key || collider.isTrigger != state.trigger ||
        collider.GetSceneObject()->GetLayer() != state.layer ||
        (moved && !Same(Abs(transform.GetLossyScale()), state.scale))) {
        // A changed shape, trigger flag, layer or scale: build it again.
        TearDownCollider(collider);
        // The known pairs go without an exit event. If the new shape still touches the same
        // collider, the next step reports a new enter.
        DropPairsOf(collider);
        // Built at once and not queued. If it is part of a body, that body is marked dirty and
        // rebuilt by the next Flush.
        BuildCollider(collider);
        return;
    }
    if (!moved) return;
    version = transform.GetVersion();
    // A collider on its body's own object moves with the body (SyncBody): its place in the body's shape holds.
    if (state.role == ColliderRole::Child && state.body && state.body->GetTransform() == &transform) return;
    const Vector3 position = transform.GetPosition();
    const Quaternion rotation = transform.GetRotation();
    // A version can change while the pose stays the same, for example when the old values are
    // assigned again; Bullet is then left alone.
    if (Same(position, state.position) && Same(rotation, state.rotation)) return;
    state.position = position;
    state.rotation = rotation;
    if (state.object) {
        state.object->setWorldTransform(ColliderFrame(collider));
        // A static object sleeps, so Bullet would not refresh its bounds, and pairs and queries
        // would go on using the old place.
        world->updateSingleAabb(state.object.get());
    } else if (state.role == ColliderRole::Child && state.body) {
        // A part that moved on its body (an animated bone): move it within the compound.
        BodyState& body = *state.body->physics;
        if (!body.body || !body.compound || state.childIndex < 0) return;
        // Against the body's transform, not Bullet's pose: both may show an interpolated pose.
        const btTransform local = BodyFrameOfTransform(*state.body).inverse() * ColliderFrame(collider);
        if (!NearlySame(local, body.compound->getChildTransform(state.childIndex))) {
            if (body.body->getCollisionShape() == state.shape.get()) {
                // It was the body's whole shape, centred on it; now it is off centre.
                MarkBodyDirty(*state.body);
                return;
            }
            // The last argument makes the compound recompute its own bounds. Mass, inertia and
            // centre of mass stay as they were built.
            body.compound->updateChildTransform(state.childIndex, local, true);
            world->updateSingleAabb(body.body.get());
        }
    }
}

void PhysicsWorld::SyncBody(std::size_t slot, bool teleport, BodyBounds bounds, bool kindWritten)
{
    BodySlot& entry = bodySlots[slot];
    BodyState& state = *entry.state;
    if (!state.body) return;
    btRigidBody& rigid = *state.body;
    if (kindWritten) {
        Rigidbody& body = *bodies[slot];
        // The mass is floored before the comparison because the stored one was. Otherwise a mass
        // of 0 would differ from 1e-7 at every check and be applied again.
        if (body.isKinematic != state.kinematic || std::max(body.mass.Get(), MinimumMass) != state.mass ||
            body.useGravity != state.gravity || body.constraints != state.constraints ||
            body.collisionDetectionMode != state.detection) {
            const bool becameDynamic = state.kinematic && !body.isKinematic;
            ApplyBodyKind(body);
            if (becameDynamic) {
                // While kinematic, the body got its velocity from the movement of its transform.
                // It starts from rest instead of being flung on with that speed.
                rigid.setLinearVelocity(btVector3(0, 0, 0));
                rigid.setAngularVelocity(btVector3(0, 0, 0));
            }
            rigid.activate(true);
        }
    }
    const Transform& transform = *entry.transform;
    // Every change of the body's pose or shown pose leaves it where the transform shows it, or moves the transform:
    // a transform that did not change since then has not been moved by code.
    if (entry.synced && transform.GetVersion() == entry.version) return;
    const Vector3 position = transform.GetPosition();
    const Quaternion rotation = transform.GetRotation();
    entry.version = transform.GetVersion();
    entry.synced = true;
    // An interpolating body's transform shows a pose between two steps. Compared with the
    // simulated pose it would look moved by code and be pulled back, so the pose last shown is
    // used.
    const Vector3 shownPosition = state.showing ? state.shownPosition : state.position;
    const Quaternion shownRotation = state.showing ? state.shownRotation : state.rotation;
    if (Same(position, shownPosition) && Same(rotation, shownRotation)) return;
    // Moved by code: a kinematic body follows, a dynamic one is teleported and keeps its velocity.
    const Vector3 centerOfMass = state.centerOfMass.value_or(state.autoCenterOfMass);
    rigid.setWorldTransform(MakeTransform(position + rotation * centerOfMass, rotation));
    // Bullet reads a kinematic body's speed from the gap between the two transforms, so an
    // ordinary move leaves the old one in place. A teleport closes the gap and gives no speed; for
    // a dynamic body it keeps the jump out of the motion.
    if (!state.kinematic || teleport) rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    rigid.activate(true);
    // The step updates the bounds of every active body before it looks for pairs; doing it here too would pair
    // the moved proxy twice.
    if (bounds == BodyBounds::Now)
        world->updateSingleAabb(&rigid);
    else
        boundsDue = true;
    state.position = position;
    state.rotation = rotation;
    // The earlier pose follows too, so a jump is shown at once and not blended from the old place.
    state.previousPosition = position;
    state.previousRotation = rotation;
    state.showing = false;
}

// ---- stepping

void PhysicsWorld::OnFrameStart()
{
    // Frames without a fixed step still move interpolated bodies along.
    const TimeState& time = Engine::Current().GetTime();
    if (interpolatedBodies > 0 && time.fixedTime + time.fixedDeltaTime > time.frameTime + 1e-7) ShowInterpolated();
}

void PhysicsWorld::OnFixedStep(float fixedDelta)
{
    if (fixedDelta <= 0.0f) return;
    stepDelta = fixedDelta;
    SyncAll(BodyBounds::InStep);
    afterStep.clear();
    for (std::size_t i = 0; i < bodySlots.size(); ++i) {
        Rigidbody& body = *bodies[i];
        BodyState& state = *bodySlots[i].state;
        ApplyForces(body, state, fixedDelta);
        if (state.vehicle) DriveVehicle(body, fixedDelta);
        // A kinematic body without a move to finish stands where its transform put it: nothing to write back.
        if (!state.kinematic || state.movePosition || state.moveRotation || state.vehicle || state.hasFollowers)
            afterStep.push_back(&body);
    }
    // Zero substeps make Bullet take exactly one step of the given length and do no interpolation
    // of its own.
    world->stepSimulation(fixedDelta, 0, fixedDelta);
    boundsDue = false;
    // All bodies are written back before any follower is synced, because a follower may hang below
    // a body whose transform has only now moved.
    for (Rigidbody* body : afterStep) {
        WriteBack(*body);
        ReadVehicle(*body);
    }
    // Triggers and meshes on bodies go where their transforms went.
    for (Rigidbody* body : afterStep)
        for (Collider* follower : body->physics->followers)
            SyncCollider(*follower);

    const TimeState& time = Engine::Current().GetTime();
    // Shown only when no further fixed step is due in this frame. With a step of 0.02 and a frame
    // time of 1.03, the step that ends at 1.00 skips it and the one that ends at 1.02 shows the
    // poses.
    if (interpolatedBodies > 0 && time.fixedTime + time.fixedDeltaTime > time.frameTime + 1e-7) ShowInterpolated();

    // Contacts are read after the poses are final, and all events are queued before the first
    // callback runs, since callbacks may remove the colliders being read.
    CollectContacts();
    QueueEvents();
    DispatchEvents();
}

void PhysicsWorld::ApplyForces(Rigidbody& body, BodyState& state, float dt)
{
    if (!state.body) return;
    btRigidBody& rigid = *state.body;
    state.stepVelocity = FromBullet(rigid.getLinearVelocity());
    state.stepAngularVelocity = FromBullet(rigid.getAngularVelocity());
    if (state.kinematic) {
        if (state.movePosition || state.moveRotation) {
            const Vector3 position = state.movePosition.value_or(state.position);
            const Quaternion rotation = state.moveRotation.value_or(state.rotation);
            const Vector3 centerOfMass = state.centerOfMass.value_or(state.autoCenterOfMass);
            // Bullet derives the kinematic velocity from the pose change over the step.
            rigid.setWorldTransform(MakeTransform(position + rotation * centerOfMass, rotation));
        }
        const btTransform& now = rigid.getWorldTransform();
        const btTransform& before = rigid.getInterpolationWorldTransform();
        // The step length is above zero here, as OnFixedStep returns otherwise. A move of 0.1
        // units in 0.02 s gives a speed of 5 for the contacts of this step. The move request stays
        // set until WriteBack puts it into the transform.
        state.stepVelocity = (FromBullet(now.getOrigin()) - FromBullet(before.getOrigin())) / dt;
        state.kinematicMoved = now.getOrigin() != before.getOrigin() || now.getRotation() != before.getRotation();
        return;
    }
    if (state.movePosition || state.moveRotation) {
        const Vector3 position = state.movePosition.value_or(state.position);
        const Quaternion rotation = state.moveRotation.value_or(state.rotation);
        const Vector3 centerOfMass = state.centerOfMass.value_or(state.autoCenterOfMass);
        // The body is placed without touching its velocity. The requests are cleared here, unlike
        // the kinematic ones, because WriteBack reads the result from Bullet.
        rigid.setWorldTransform(MakeTransform(position + rotation * centerOfMass, rotation));
        state.movePosition.reset();
        state.moveRotation.reset();
        rigid.activate(true);
    }
    // Waking depends on this test: a sleeping body without new forces stays asleep.
    const bool pushed = state.force != Vector3::Zero() || state.torque != Vector3::Zero() ||
                        state.deltaVelocity != Vector3::Zero() || state.deltaAngularVelocity != Vector3::Zero();
    if (pushed) {
        rigid.activate(true);
        rigid.setLinearVelocity(rigid.getLinearVelocity() + ToBullet(state.deltaVelocity) * rigid.getLinearFactor());
        rigid.setAngularVelocity(rigid.getAngularVelocity() +
                                 ToBullet(state.deltaAngularVelocity) * rigid.getAngularFactor());
        rigid.applyCentralForce(ToBullet(state.force));
        rigid.applyTorque(ToBullet(state.torque));
        // Forces count for one step; left in place they would be applied again in the next.
        state.force = state.torque = state.deltaVelocity = state.deltaAngularVelocity = Vector3::Zero();
    }
    if (state.sleepRequested) {
        // Handled after the pushes, so a sleep request wins over velocity changes queued for the
        // same step.
        state.sleepRequested = false;
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        rigid.setActivationState(ISLAND_SLEEPING);
        return;
    }
    if (!rigid.isActive()) return;
    // Drag as a per-second factor of the step, which keeps its meaning at any step length.
    const float linear = std::max(0.0f, 1.0f - body.drag * dt);
    // A drag of 0.5 over 0.02 s leaves a factor of 0.99. A drag of 100 would give 1 - 2 = -1,
    // which is raised to 0, so strong drag stops the body and does not reverse it.
    const float angular = std::max(0.0f, 1.0f - body.angularDrag * dt);
    btVector3 spin = rigid.getAngularVelocity() * angular;
    const float maxSpin = std::max(body.maxAngularVelocity, 0.0f);
    // Scales the spin down to the limit and keeps its axis. The length cannot be zero here because
    // it exceeds a limit of at least 0.
    if (spin.length2() > maxSpin * maxSpin) spin *= maxSpin / spin.length();
    // Bullet's factors scale forces only; a velocity set by code must respect frozen axes too.
    rigid.setLinearVelocity(rigid.getLinearVelocity() * linear * rigid.getLinearFactor());
    rigid.setAngularVelocity(spin * rigid.getAngularFactor());
}

void PhysicsWorld::DriveVehicle(Rigidbody& body, float dt)
{
    BodyState& state = *body.physics;
    if (!state.vehicle) return;
    // The wheels' rays must find bodies where they were moved to.
    if (boundsDue) {
        world->updateAabbs();
        boundsDue = false;
    }
    btRaycastVehicle& vehicle = *state.vehicle->vehicle;
    // The raycaster takes the number of hits as the index of the next wheel, so the list must be
    // empty before updateVehicle casts.
    static_cast<VehicleRaycaster&>(*state.vehicle->raycaster).hits.clear();
    const float chassisMass = std::max(body.mass.Get(), MinimumMass);
    for (int i = 0; i < vehicle.getNumWheels(); ++i) {
        const WheelCollider* wheel = state.vehicle->wheels[std::size_t(i)];
        btWheelInfo& info = vehicle.getWheelInfo(i);
        // The collider was torn down since the vehicle was built. Its Bullet wheel stays until the
        // rebuild and is merely left undriven.
        if (!wheel) {
            vehicle.applyEngineForce(0.0f, i);
            continue;
        }
        const float radius = std::max(wheel->radius, 0.01f);
        info.m_wheelsRadius = radius;
        // Bullet's spring and damper are per kilogram of chassis.
        info.m_suspensionStiffness = wheel->suspensionSpring.spring / chassisMass;
        info.m_wheelsDampingCompression = wheel->suspensionSpring.damper / chassisMass;
        info.m_wheelsDampingRelaxation = wheel->suspensionSpring.damper / chassisMass;
        info.m_frictionSlip = std::max(0.0f, wheel->sidewaysFriction.extremumValue * wheel->sidewaysFriction.stiffness);
        if (wheel->brakeTorque > 0.0f) {
            // Bullet brakes only undriven wheels: a braking wheel is not driven.
            vehicle.applyEngineForce(0.0f, i);
            // Bullet takes the brake as an impulse for the step and the engine as a force. A
            // torque of 300 on a radius of 0.3 is a force of 1000, which over 0.02 s makes a brake
            // impulse of 20.
            vehicle.setBrake(wheel->brakeTorque / radius * dt, i);
        } else {
            vehicle.applyEngineForce(wheel->motorTorque / radius, i);
            vehicle.setBrake(0.0f, i);
        }
        vehicle.setSteeringValue(Mathf::Deg2Rad * wheel->steerAngle, i);
    }
    // Before the step rather than as a Bullet action after it, so that the springs' impulses and gravity meet
    // within one step and a car at rest reads a velocity of zero.
    vehicle.updateVehicle(dt);
}

void PhysicsWorld::WriteBack(Rigidbody& body)
{
    BodyState& state = *body.physics;
    if (!state.body) return;
    btRigidBody& rigid = *state.body;
    Transform& transform = *body.GetTransform();
    if (state.kinematic) {
        if (!state.movePosition && !state.moveRotation) return;
        const Vector3 position = state.movePosition.value_or(state.position);
        const Quaternion rotation = state.moveRotation.value_or(state.rotation);
        state.movePosition.reset();
        state.moveRotation.reset();
        transform.SetPositionAndRotation(position, rotation);
        // Read back because the transform may round what it was given; SyncBody compares exactly
        // and would otherwise see a move by code.
        state.position = transform.GetPosition();
        state.rotation = transform.GetRotation();
        return;
    }
    // A sleeping body that is being interpolated goes on: its earlier pose must catch up with the
    // last one, or it would keep swinging between the two.
    if (!rigid.isActive() && !state.showing) return;
    const btTransform& frame = rigid.getWorldTransform();
    const Quaternion rotation = FromBullet(frame.getRotation());
    const Vector3 centerOfMass = state.centerOfMass.value_or(state.autoCenterOfMass);
    state.previousPosition = state.position;
    state.previousRotation = state.rotation;
    if (body.interpolation == RigidbodyInterpolation::None) {
        transform.SetPositionAndRotation(FromBullet(frame.getOrigin()) - rotation * centerOfMass, rotation);
        // Read back what the transform holds, so that the next sync sees no move by code.
        state.position = transform.GetPosition();
        state.rotation = transform.GetRotation();
        if (state.showing) --interpolatedBodies;
        state.showing = false;
        return;
    }
    state.position = FromBullet(frame.getOrigin()) - rotation * centerOfMass;
    state.rotation = rotation;
    if (!state.showing) {
        state.showing = true;
        ++interpolatedBodies;
        // Until the first interpolated pose is shown, the transform still holds the old one;
        // recording it keeps SyncBody from taking the difference for a move by code.
        state.shownPosition = transform.GetPosition();
        state.shownRotation = transform.GetRotation();
    }
}

void PhysicsWorld::ShowInterpolated()
{
    const TimeState& time = Engine::Current().GetTime();
    // The share of the step that has passed: frame time 1.03, last step 1.02 and a step of 0.02
    // give 0.5, halfway from the earlier pose to the latest. The difference is taken in double, as
    // large times would lose it in float.
    const float alpha = Mathf::Clamp01(float((time.frameTime - time.fixedTime) / double(time.fixedDeltaTime)));
    for (Rigidbody* body : bodies) {
        BodyState& state = *body->physics;
        if (!state.showing || !state.body) continue;
        Vector3 position;
        Quaternion rotation;
        if (body->interpolation == RigidbodyInterpolation::Extrapolate) {
            const float ahead = float(time.frameTime - time.fixedTime);
            // Extrapolation carries the last pose on with the current velocity and leaves the
            // rotation as it was, so it leads the simulation where interpolation lags it.
            position = state.position + FromBullet(state.body->getLinearVelocity()) * ahead;
            rotation = state.rotation;
        } else {
            position = Vector3::LerpUnclamped(state.previousPosition, state.position, alpha);
            rotation = Quaternion::SlerpUnclamped(state.previousRotation, state.rotation, alpha);
        }
        Transform& transform = *body->GetTransform();
        transform.SetPositionAndRotation(position, rotation);
        state.shownPosition = transform.GetPosition();
        state.shownRotation = transform.GetRotation();
    }
}

void PhysicsWorld::ReadVehicle(Rigidbody& body)
{
    BodyState& state = *body.physics;
    if (!state.vehicle) return;
    btRaycastVehicle& vehicle = *state.vehicle->vehicle;
    const auto& hits = static_cast<VehicleRaycaster&>(*state.vehicle->raycaster).hits;
    // Read after WriteBack, which has already put the new pose into the transform unless the body
    // is interpolating.
    const Quaternion chassis = body.GetTransform()->GetRotation();
    for (int i = 0; i < vehicle.getNumWheels(); ++i) {
        WheelCollider* wheel = state.vehicle->wheels[std::size_t(i)];
        if (!wheel) continue;
        // Not updateWheelTransform: it clears the contact flag the step's ray set.
        const btWheelInfo& info = vehicle.getWheelInfo(i);
        // The wheel hangs below its connection point by the current length of the suspension,
        // measured in the chassis frame.
        const btVector3 centre =
            info.m_chassisConnectionPointCS + info.m_wheelDirectionCS * info.m_raycastInfo.m_suspensionLength;
        WheelCollider::Telemetry& telemetry = wheel->telemetry;
        telemetry.valid = true;
        telemetry.grounded = info.m_raycastInfo.m_isInContact;
        // Radians turned in the step become turns per minute: 0.2 rad in 0.02 s is 10 rad/s, about
        // 95.5 rpm.
        telemetry.rpm = info.m_deltaRotation / stepDelta * 60.0f / (2.0f * Mathf::PI);
        telemetry.spinDegrees = std::fmod(telemetry.spinDegrees + info.m_deltaRotation * Mathf::Rad2Deg, 360.0f);
        telemetry.position = FromBullet(state.body->getWorldTransform() * centre);
        telemetry.rotation = chassis * Quaternion::AngleAxis(wheel->steerAngle, Vector3::Up()) *
                             Quaternion::AngleAxis(telemetry.spinDegrees, Vector3::Right());
        // Cleared first, so a wheel in the air does not keep the ground data of an earlier step.
        telemetry.hit = WheelHit{};
        if (telemetry.grounded) {
            telemetry.hit.collider = std::size_t(i) < hits.size() ? hits[std::size_t(i)] : nullptr;
            telemetry.hit.point = FromBullet(info.m_raycastInfo.m_contactPointWS);
            telemetry.hit.normal = FromBullet(info.m_raycastInfo.m_contactNormalWS);
            telemetry.hit.force = info.m_wheelsSuspensionForce;
            // Bullet's skid value is 1 at full grip, so the slip is 0 there and grows as the grip
            // goes.
            telemetry.hit.sidewaysSlip = 1.0f - info.m_skidInfo;
        }
    }
}

// ---- notifications

void PhysicsWorld::CollectContacts()
{
    contacts.clear();
    for (Pair& pair : pairs) {
        // The last step's result moves aside before the manifolds are read; QueueEvents compares
        // the two flags to find enters and exits.
        pair.wasTouching = pair.touching;
        pair.touching = false;
        pair.contactCount = 0;
    }
    const int manifoldCount = dispatcher->getNumManifolds();
    for (int m = 0; m < manifoldCount; ++m) {
        const btPersistentManifold& manifold = *dispatcher->getManifoldByIndexInternal(m);
        const btCollisionObject& objectA = *manifold.getBody0();
        const btCollisionObject& objectB = *manifold.getBody1();
        if (!detail::IsOurs(objectA) || !detail::IsOurs(objectB)) continue;
        const bool trigger =
            (objectA.getCollisionFlags() | objectB.getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // Triggers need a real overlap, while solid shapes count as touching a little before
            // it: a gap of 0.005 is a contact for them and no contact for a trigger.
            if (point.getDistance() > (trigger ? 0.0f : ContactOffset)) continue;
            // For a compound the index names the part that was hit; for a collider's own object it
            // is not used.
            Collider* a = detail::ColliderOf(objectA, point.m_index0);
            Collider* b = detail::ColliderOf(objectB, point.m_index1);
            if (!a || !b) continue;
            const RawContact contact{FromBullet(point.getPositionWorldOnA()), FromBullet(point.getPositionWorldOnB()),
                                     FromBullet(point.m_normalWorldOnB), point.getDistance(),
                                     point.getAppliedImpulse()};
            AddContact(*a, *b, contact, false);
        }
    }
}

void PhysicsWorld::AddContact(Collider& a, Collider& b, const RawContact& contact, bool /*swapped*/)
{
    const std::uint64_t key = PairKey(a, b);
    auto found = pairIndex.find(key);
    if (found == pairIndex.end()) {
        const bool trigger = a.physics->trigger || b.physics->trigger;
        if (!IsReported(a, b, trigger)) return;
        // The pair keeps the order of a and b from its first contact. The index maps the key to
        // its place in `pairs`, which has to be corrected whenever pairs move.
        found = pairIndex.emplace(key, pairs.size()).first;
        pairs.push_back(Pair{&a, &b, key, trigger, false, false, 0, 0});
    }
    Pair& pair = pairs[found->second];
    pair.touching = true;
    // Triggers report that they touch and store no points.
    if (pair.trigger) return;
    // Contacts of one pair arrive together from one manifold; keep them in one run.
    if (pair.contactCount == 0) pair.firstContact = int(contacts.size());
    // Contacts are stored as one unbroken run for each pair. With a start of 4 and 2 contacts the
    // next must go to index 6; if other pairs have filled the list beyond that, the point is left
    // out, but the pair still counts as touching.
    if (pair.firstContact + pair.contactCount != int(contacts.size())) return;
    RawContact stored = contact;
    // Another manifold may name the two colliders the other way round. The points are swapped and
    // the normal turned so that they fit the pair's stored order.
    if (pair.a != &a) {
        std::swap(stored.pointOnA, stored.pointOnB);
        stored.normalOnB = -stored.normalOnB;
    }
    contacts.push_back(stored);
    ++pair.contactCount;
}

bool PhysicsWorld::IsReported(const Collider& a, const Collider& b, bool trigger) const
{
    const auto moving = [](const ColliderState& state) {
        return state.body != nullptr || state.role == ColliderRole::Controller;
    };
    const auto dynamic = [](const ColliderState& state) {
        return state.body != nullptr && state.role == ColliderRole::Child && !state.body->physics->kinematic;
    };
    // A trigger needs a side that can move, with a body or a controller. A collision needs a
    // dynamic body on at least one side, so a kinematic door against a static wall reports
    // nothing.
    if (trigger) return moving(*a.physics) || moving(*b.physics);
    return dynamic(*a.physics) || dynamic(*b.physics);
}

void PhysicsWorld::QueueEvents()
{
    events.clear();
    const auto asleep = [](const Collider& collider) {
        const ColliderState& state = *collider.physics;
        // A controller counts as awake, so its contacts keep reporting. Static colliders count as
        // asleep, which leaves the decision to the other side.
        if (state.role == ColliderRole::Controller) return false;
        if (!state.body) return true;
        const BodyState& body = *state.body->physics;
        if (!body.body) return true;
        return body.kinematic ? !body.kinematicMoved : !body.body->isActive();
    };
    for (const Pair& pair : pairs) {
        // A listed pair that does not touch now did so in the last step, since pairs that let go
        // are dropped below in the same call. The last branch is therefore an exit.
        EventKind kind;
        if (pair.touching && !pair.wasTouching)
            kind = pair.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter;
        else if (pair.touching)
            kind = pair.trigger ? EventKind::TriggerStay : EventKind::CollisionStay;
        else
            kind = pair.trigger ? EventKind::TriggerExit : EventKind::CollisionExit;
        // Resting bodies do not keep reporting.
        if ((kind == EventKind::TriggerStay || kind == EventKind::CollisionStay) && asleep(*pair.a) && asleep(*pair.b))
            continue;
        events.push_back(Event{kind, pair.a, pair.b, pair.firstContact, pair.touching ? pair.contactCount : 0});
    }
    // Triggers before collisions; within each, pairs in the order they first touched.
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        // Relies on the trigger kinds being declared before the collision kinds, as does the test
        // for collisions in Notify.
        const auto isTrigger = [](EventKind kind) { return kind <= EventKind::TriggerExit; };
        return isTrigger(x.kind) && !isTrigger(y.kind);
    });
    // Pairs that let go are forgotten now; their exit is queued.
    for (std::size_t i = 0; i < pairs.size();) {
        if (pairs[i].touching) {
            ++i;
            continue;
        }
        // The last pair fills the gap and its index entry is corrected. The counter stays where it
        // is, because the pair moved here has not been checked yet.
        pairIndex.erase(pairs[i].key);
        if (i + 1 != pairs.size()) {
            pairs[i] = pairs.back();
            pairIndex[pairs[i].key] = i;
        }
        pairs.pop_back();
    }
}

void PhysicsWorld::DispatchEvents()
{
    // Callbacks may disable colliders or destroy objects; everything is checked again before each call.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event event = events[i];
        if (!event.a->physics->world || !event.b->physics->world) continue;
        Notify(event.kind, *event.a, *event.b, event, true);
        // Checked again because the first side's callbacks may have removed either collider; the
        // second side then hears nothing.
        if (!event.a->physics->world || !event.b->physics->world) continue;
        Notify(event.kind, *event.b, *event.a, event, false);
    }
}

void PhysicsWorld::Notify(EventKind kind, Collider& self, Collider& other, const Event& event, bool selfIsA)
{
    // A callback goes to the collider's object and also to its body's object when that is another
    // one. With both on the same object the second entry stays null, so no component hears the
    // event twice.
    SceneObject* receivers[2] = {self.GetSceneObject(), nullptr};
    if (Rigidbody* body = self.physics->body; body && body->GetSceneObject() != receivers[0])
        receivers[1] = body->GetSceneObject();

    // The collision is filled once for this side and shared by all receivers through `scratch`.
    // The other side's Notify fills it again, so a callback must copy what it wants to keep.
    if (kind >= EventKind::CollisionEnter) FillCollision(kind, self, other, event, selfIsA);

    Engine& engine = Engine::Current();
    for (SceneObject* object : receivers) {
        if (!object || !object->IsActiveInHierarchy() || object->IsDestroyPending()) continue;
        const auto& components = object->GetAllComponents();
        // Walked by index with the size read on each round, because a callback may add components
        // and so move the list's storage.
        for (std::size_t c = 0; c < components.size(); ++c) {
            auto* behaviour = components[c]->AsBehaviour();
            if (!behaviour || behaviour->IsDestroyPending()) continue;
            switch (kind) {
            case EventKind::TriggerEnter:
                engine.SafeCall(*behaviour, "OnTriggerEnter", [&] { behaviour->OnTriggerEnter(other); });
                break;
            case EventKind::TriggerStay:
                engine.SafeCall(*behaviour, "OnTriggerStay", [&] { behaviour->OnTriggerStay(other); });
                break;
            case EventKind::TriggerExit:
                engine.SafeCall(*behaviour, "OnTriggerExit", [&] { behaviour->OnTriggerExit(other); });
                break;
            case EventKind::CollisionEnter:
                engine.SafeCall(*behaviour, "OnCollisionEnter", [&] { behaviour->OnCollisionEnter(scratch); });
                break;
            case EventKind::CollisionStay:
                engine.SafeCall(*behaviour, "OnCollisionStay", [&] { behaviour->OnCollisionStay(scratch); });
                break;
            case EventKind::CollisionExit:
                engine.SafeCall(*behaviour, "OnCollisionExit", [&] { behaviour->OnCollisionExit(scratch); });
                break;
            }
            // A callback that deactivated the object ends the object's notifications.
            if (!object->IsActiveInHierarchy() || !self.physics->world || !other.physics->world) break;
        }
    }
}

void PhysicsWorld::FillCollision(EventKind kind, Collider& self, Collider& other, const Event& event, bool selfIsA)
{
    scratch.collider = &other;
    scratch.rigidbody = other.physics->body;
    const auto velocityOf = [](const Collider& collider) {
        if (collider.physics->role == ColliderRole::Controller)
            return static_cast<const CharacterController&>(collider).GetVelocity();
        // Uses the velocity from before the step: by now the solver has already stopped or turned
        // the body, and the impact speed would be lost.
        const Rigidbody* body = collider.physics->body;
        return body ? body->physics->stepVelocity : Vector3::Zero();
    };
    // Seen from self: a body that moves at +3 along X into a static wall reads -3.
    scratch.relativeVelocity =
        kind == EventKind::CollisionExit ? Vector3::Zero() : velocityOf(other) - velocityOf(self);
    scratch.impulse = Vector3::Zero();
    scratch.contacts.clear();
    for (int c = 0; c < event.contactCount; ++c) {
        const RawContact& raw = contacts[std::size_t(event.firstContact + c)];
        ContactPoint point;
        point.point = selfIsA ? raw.pointOnB : raw.pointOnA;
        // The stored normal points from B toward A. Turning it for the other side makes each
        // receiver see a normal that points toward its own collider.
        point.normal = selfIsA ? raw.normalOnB : -raw.normalOnB;
        point.thisCollider = &self;
        point.otherCollider = &other;
        point.separation = raw.distance;
        // The sum runs along the normals alone, so it is the push that this side received;
        // friction has no share in it.
        scratch.impulse += point.normal * raw.impulse;
        scratch.contacts.push_back(point);
    }
}

void PhysicsWorld::DropPairsOf(const Collider& collider)
{
    // Used when a collider is torn down or changes hands. No exit is sent, and the swap with the
    // last pair works as in QueueEvents, with the counter held back for the pair moved in.
    for (std::size_t i = 0; i < pairs.size();) {
        if (pairs[i].a != &collider && pairs[i].b != &collider) {
            ++i;
            continue;
        }
        pairIndex.erase(pairs[i].key);
        if (i + 1 != pairs.size()) {
            pairs[i] = pairs.back();
            pairIndex[pairs[i].key] = i;
        }
        pairs.pop_back();
    }
}

}  // namespace engine
