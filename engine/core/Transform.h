#pragma once
#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class Space
{
    World,
    Self
};

/// Position, rotation and scale of a scene object, and its place in the hierarchy. Left-handed, Y up, +Z forward;
/// Euler angles in degrees applied Z, X, then Y, read back in [0, 360). World values are cached and recomputed
/// only after a change up the hierarchy.
class Transform : public Component
{
public:
    Transform() = default;
    /// The local pose; the copy has no parent or children until the live copy links it.
    Transform(const Transform& other);
    ~Transform() override;

    // Local pose.
    Vector3 GetLocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 value);
    Quaternion GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value);
    Vector3 GetLocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value);
    Vector3 GetLocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // World pose.
    Vector3 GetPosition() const;
    void SetPosition(Vector3 value);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion value);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 GetLossyScale() const;

    Vector3 GetForward() const { return GetRotation() * Vector3::Forward(); }
    void SetForward(Vector3 value) { SetRotation(Quaternion::LookRotation(value)); }
    Vector3 GetRight() const { return GetRotation() * Vector3::Right(); }
    void SetRight(Vector3 value) { SetRotation(Quaternion::FromToRotation(Vector3::Right(), value)); }
    Vector3 GetUp() const { return GetRotation() * Vector3::Up(); }
    void SetUp(Vector3 value) { SetRotation(Quaternion::FromToRotation(Vector3::Up(), value)); }

    const Matrix4x4& GetLocalToWorldMatrix() const;
    Matrix4x4 GetWorldToLocalMatrix() const { return GetLocalToWorldMatrix().Inverse(); }

    // Conversions between this transform's local space and world space.
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return GetRotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    // Movement.
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.GetPosition(), worldUp); }

    // Hierarchy.
    Transform* GetParent() const { return parent; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* GetRoot();
    int GetChildCount() const { return int(children.size()); }
    /// The child at `index`; none when out of range (with an error line).
    Transform* GetChild(int index) const;
    /// A descendant by relative path "a/b/c" (names of direct children at each step), active or not.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    void DetachChildren();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// Set on every change of the pose; never cleared by the engine.
    bool hasChanged = true;

    /// Changes whenever the world pose or scale may have changed (its own or an ancestor's), so that a system can
    /// pass over what stood still without reading it.
    std::uint32_t GetVersion() const { return version; }

    /// The transforms of one watching system that changed (pose, scale, hierarchy, or their object's layer) since
    /// it last took them, so that it never reads what stood still (physics watches its static colliders).
    class ChangeLog
    {
    public:
        ChangeLog() = default;
        ChangeLog(const ChangeLog&) = delete;
        ChangeLog& operator=(const ChangeLog&) = delete;
        /// The changed transforms, each once, up to date; the log starts afresh.
        std::vector<Transform*> Take();

    private:
        friend class Transform;
        std::vector<Transform*> changed;
    };
    /// Logs this transform's changes into `log` (none: stops). A dirty transform is logged at once.
    void SetChangeLog(ChangeLog* log);
    ChangeLog* GetChangeLog() const { return changeLog; }
    /// Logs a change that is not one of the pose (its object's layer).
    void LogChange();

protected:
    using ChildList = std::vector<Transform*, PoolAllocator<Transform*>>;
    /// The children without GetChild's range check, for walks over a whole hierarchy.
    const ChildList& Children() const { return children; }

    /// Called after this transform's world pose may have changed (its own or an ancestor's).
    virtual void OnTransformChanged() {}
    /// Called on the parent after its child list changed.
    virtual void OnChildrenChanged() {}
    /// Called after the parent changed.
    virtual void OnParentChanged() {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class LiveCopy;
    void MarkDirty();
    void UpdateWorld() const;
    void RemoveChild(Transform& child);
    /// Takes over the place of `old` in the hierarchy (a RectTransform replacing a Transform).
    void TakeOver(Transform& old);

    Vector3 localPosition = Vector3::Zero();
    Quaternion localRotation = Quaternion::Identity();
    Vector3 localScale = Vector3::One();
    Transform* parent = nullptr;
    ChildList children;  // pooled: copies of rows make them by the hundred

    std::uint32_t version = 0;
    ChangeLog* changeLog = nullptr;
    bool logged = false;        // in changeLog's list; a watched dirty transform is always logged
    mutable bool dirty = true;  // invariant: a dirty transform has only dirty descendants
    mutable Vector3 worldPosition;
    mutable Quaternion worldRotation;
    mutable Matrix4x4 localToWorld;
};

}  // namespace engine
