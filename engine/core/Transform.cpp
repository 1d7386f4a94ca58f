/*
 * Keeps a tree of local poses and derives world poses from it on demand. Setters store a local
 * value and call MarkDirty, which flags the subtree; world getters call UpdateWorld, which
 * recomputes from the nearest clean ancestor down and clears the flags on that path. World setters
 * convert their value through the parent and end in the local setters. The same marking fills the
 * change log of a watching system, which empties it with Take.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {

// The version, change log and world cache keep their defaults, so a copy starts dirty and
// unwatched and computes its world pose on the first read.
Transform::Transform(const Transform& other)
    : Component(other), hasChanged(other.hasChanged), localPosition(other.localPosition),
      localRotation(other.localRotation), localScale(other.localScale)
{}

// The log holds plain pointers, so this transform has to leave the list before its memory goes.
Transform::~Transform() { SetChangeLog(nullptr); }

std::vector<Transform*> Transform::ChangeLog::Take()
{
    std::vector<Transform*> taken;
    taken.swap(changed);
    for (Transform* transform : taken) {
        // A transform left dirty would be skipped by a later walk from an ancestor and miss the
        // log. UpdateWorld cleans its dirty ancestors too, so such a walk gets through to it.
        transform->logged = false;
        transform->UpdateWorld();  // clean again, so that its next change is logged
    }
    return taken;
}

void Transform::SetChangeLog(ChangeLog* log)
{
    if (log == changeLog) return;
    // Has to run before changeLog is replaced, because the flag refers to the old log's list.
    if (logged) std::erase(changeLog->changed, this);
    logged = false;
    changeLog = log;
    // Walks from an ancestor pass over a dirty transform, so it is entered now rather than at its
    // next change.
    if (dirty) LogChange();
}

void Transform::LogChange()
{
    // The flag keeps a transform in the list once, however often it changes between two takes.
    if (!changeLog || logged) return;
    logged = true;
    changeLog->changed.push_back(this);
}

void Transform::MarkDirty()
{
    // Stops at a dirty node: its descendants are dirty already.
    ++version;
    LogChange();
    // Game code may have cleared hasChanged while the node stayed dirty, so it is set again. The
    // hook does not run again until the world pose has been recomputed in between.
    if (dirty) {
        hasChanged = true;
        return;
    }
    dirty = true;
    hasChanged = true;
    // The dirty flag is already set, so a hook that reads the world pose gets a fresh one instead
    // of the old cache.
    OnTransformChanged();
    if (children.empty()) return;
    // Reused across calls: this runs every time something moves.
    thread_local std::vector<Transform*> stack;
    const std::size_t base = stack.size();  // a change hook may move another transform re-entrantly
    stack.insert(stack.end(), children.begin(), children.end());
    // Entries below base belong to an outer call on the same thread: if 3 are pending there, the
    // nested walk ends once the size is back to 3.
    while (stack.size() > base) {
        Transform* at = stack.back();
        stack.pop_back();
        if (at->dirty) continue;
        at->dirty = true;
        at->hasChanged = true;
        ++at->version;
        at->LogChange();
        at->OnTransformChanged();
        stack.insert(stack.end(), at->children.begin(), at->children.end());
    }
}

void Transform::UpdateWorld() const
{
    // Stopping at a clean node is enough, because a dirty ancestor would have made it dirty as
    // well.
    if (!dirty) return;
    if (parent) {
        parent->UpdateWorld();
        // Rotation is composed separately from the matrix, so scale along the chain does not
        // distort it.
        worldRotation = parent->worldRotation * localRotation;
        worldPosition = parent->localToWorld.MultiplyPoint3x4(localPosition);
        localToWorld = parent->localToWorld * Matrix4x4::TRS(localPosition, localRotation, localScale);
    } else {
        worldRotation = localRotation;
        worldPosition = localPosition;
        localToWorld = Matrix4x4::TRS(localPosition, localRotation, localScale);
    }
    dirty = false;
}

void Transform::SetLocalPosition(Vector3 value)
{
    localPosition = value;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion value)
{
    // Normalizing on each store keeps rounding errors from building up over repeated turns.
    localRotation = value.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 value)
{
    localScale = value;
    MarkDirty();
}

Vector3 Transform::GetPosition() const
{
    UpdateWorld();
    return worldPosition;
}

// Under an unrotated parent at (10, 0, 0) with scale 2, the world position (14, 0, 0) is stored as
// (2, 0, 0).
void Transform::SetPosition(Vector3 value) { SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value); }

Quaternion Transform::GetRotation() const
{
    UpdateWorld();
    return worldRotation;
}

void Transform::SetRotation(Quaternion value)
{
    // The world rotation is parent * local, so the inverse of the parent's goes on the left to
    // leave the local part.
    SetLocalRotation(parent ? Quaternion::Inverse(parent->GetRotation()) * value : value);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation)
{
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::GetLossyScale() const
{
    // Multiplies scales per axis and ignores rotations, so it is only approximate where a rotated
    // child sits under a parent scaled unevenly.
    Vector3 scale = localScale;
    for (const Transform* at = parent; at; at = at->parent)
        scale = Vector3::Scale(scale, at->localScale);
    return scale;
}

const Matrix4x4& Transform::GetLocalToWorldMatrix() const
{
    UpdateWorld();
    return localToWorld;
}

Vector3 Transform::TransformPoint(Vector3 point) const { return GetLocalToWorldMatrix().MultiplyPoint3x4(point); }

Vector3 Transform::InverseTransformPoint(Vector3 point) const
{
    // Undo each level from the root down, so the result matches TransformPoint without a full matrix inverse.
    const Vector3 local = parent ? parent->InverseTransformPoint(point) : point;
    // Undoes translation, then rotation, then scale: the reverse of the order in which TRS applies
    // them.
    const Vector3 unrotated = Quaternion::Inverse(localRotation) * (local - localPosition);
    // An axis scaled to 0 maps all its local values to one place and cannot be undone; it gives 0
    // instead of a division by zero.
    auto safeDivide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDivide(unrotated.x, localScale.x), safeDivide(unrotated.y, localScale.y),
            safeDivide(unrotated.z, localScale.z)};
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const
{
    return Quaternion::Inverse(GetRotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const { return GetLocalToWorldMatrix().MultiplyVector(vector); }

Vector3 Transform::InverseTransformVector(Vector3 vector) const
{
    return GetWorldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(Vector3 translation, Space relativeTo)
{
    // TransformDirection turns without scaling, so a step in Self space is still measured in world
    // units.
    if (relativeTo == Space::World)
        SetPosition(GetPosition() + translation);
    else
        SetPosition(GetPosition() + TransformDirection(translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo)
{
    const Quaternion delta = Quaternion::Euler(eulerDegrees);
    // A delta multiplied on the right turns about the transform's own axes, one on the left about
    // the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation * delta);
    else
        SetRotation(delta * GetRotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo)
{
    if (relativeTo == Space::Self)
        SetRotation(GetRotation() * Quaternion::AngleAxis(degrees, axis));
    else
        SetRotation(Quaternion::AngleAxis(degrees, axis) * GetRotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees)
{
    const Quaternion delta = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the pivot and adds it back: half a turn about Y around (1, 0, 0) takes
    // (3, 0, 0) to (-1, 0, 0). The rotation then gets the same delta, so the object keeps its side
    // to the pivot.
    SetPosition(point + delta * (GetPosition() - point));
    SetRotation(delta * GetRotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp)
{
    const Vector3 forward = worldPosition - GetPosition();
    // Closer than a millionth of a unit there is no usable direction, and the rotation stays as it
    // is.
    if (forward.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parent) return;
    // The walk starts at newParent itself, so parenting a transform to itself is refused too. A
    // cycle would make the loops that climb the parents endless.
    for (const Transform* at = newParent; at; at = at->parent)
        if (at == this) {
            Log::Error("Cannot make '" + GetSceneObject()->GetPath() + "' a child of its own descendant.");
            return;
        }
    // World values are read while the old parent is still linked, since they are derived through
    // it.
    const Vector3 position = GetPosition();
    const Quaternion rotation = GetRotation();
    const Vector3 scale = GetLossyScale();
    if (parent) parent->RemoveChild(*this);
    parent = newParent;
    if (parent) {
        parent->children.push_back(this);
        parent->OnChildrenChanged();
        Scene* scene = parent->GetSceneObject()->GetScene();
        // The whole subtree joins the new parent's scene; a transform that becomes a root keeps
        // the scene it had.
        GetSceneObject()->VisitHierarchy(true, [scene](const SceneObject& each) {
            const_cast<SceneObject&>(each).scene = scene;
            return true;
        });
    }
    // Without this the local values stay, and the object moves to wherever they put it under the
    // new parent.
    if (worldPositionStays) {
        const Vector3 parentScale = parent ? parent->GetLossyScale() : Vector3::One();
        // A world scale of 3 under a parent scale of 2 becomes 1.5 locally; under a parent scale
        // of 0 the world value itself is kept.
        auto safeDivide = [](float v, float s) { return s != 0.0f ? v / s : v; };
        localPosition = parent ? parent->InverseTransformPoint(position) : position;
        localRotation = parent ? Quaternion::Inverse(parent->GetRotation()) * rotation : rotation;
        localScale = {safeDivide(scale.x, parentScale.x), safeDivide(scale.y, parentScale.y),
                      safeDivide(scale.z, parentScale.z)};
    }
    dirty = false;  // force the walk below to reach every descendant
    MarkDirty();
    OnParentChanged();
    if (Engine* engine = Engine::TryCurrent()) engine->RefreshActive(*GetSceneObject());
}

Transform* Transform::GetRoot()
{
    Transform* at = this;
    while (at->parent)
        at = at->parent;
    return at;
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= int(children.size())) {
        Log::Error("Child index " + std::to_string(index) + " out of range for '" + GetSceneObject()->GetPath() +
                   "' with " + std::to_string(children.size()) + " children.");
        return nullptr;
    }
    return children[std::size_t(index)];
}

Transform* Transform::Find(std::string_view path) const
{
    const Transform* at = this;
    // For "a/b" the first pass looks for "a" and leaves "b". Of several children with one name the
    // first is taken, with no return to the others if the rest of the path fails there. An empty
    // path gives this transform.
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : at->children)
            if (child->GetSceneObject()->GetName() == step) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    // The walk begins at this transform, so it counts as a child of itself.
    for (const Transform* at = this; at; at = at->parent)
        if (at == &ancestor) return true;
    return false;
}

void Transform::DetachChildren()
{
    // SetParent takes the child out of this list, which is what ends the loop.
    while (!children.empty())
        children.back()->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const
{
    if (!parent) {
        // Roots: the order of roots in the object list is not tracked; report 0.
        return 0;
    }
    const auto at = std::find(parent->children.begin(), parent->children.end(), this);
    return int(at - parent->children.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The clamp follows the removal, so the index is the place in the final order: moving A to 2
    // in A, B, C, D gives B, C, A, D, and an index of 9 puts it last.
    index = std::clamp(index, 0, int(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    parent->OnChildrenChanged();
}

void Transform::SetAsLastSibling()
{
    // The count still includes this transform, so one less is the last place.
    if (parent) SetSiblingIndex(int(parent->children.size()) - 1);
}

void Transform::RemoveChild(Transform& child)
{
    std::erase(children, &child);
    OnChildrenChanged();
}

void Transform::TakeOver(Transform& old)
{
    localPosition = old.localPosition;
    localRotation = old.localRotation;
    localScale = old.localScale;
    parent = old.parent;
    children = std::move(old.children);
    // A moved-from container has no guaranteed content, so it is emptied explicitly to leave the
    // old transform without children.
    old.children.clear();
    for (Transform* child : children)
        child->parent = this;
    // Replacing the pointer in place keeps the sibling index.
    if (parent) std::replace(parent->children.begin(), parent->children.end(), &old, this);
    old.parent = nullptr;
    // Going on from the old version lets a system that remembered that number see a change.
    version = old.version + 1;
    dirty = true;
    ChangeLog* log = old.changeLog;
    // The old transform leaves the log before this one enters. As dirty was set above, a watched
    // replacement is logged at once.
    old.SetChangeLog(nullptr);
    SetChangeLog(log);
}

}  // namespace engine
