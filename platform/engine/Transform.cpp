/*
 * Converts between local and world space by recursing up the parent chain, and keeps the
 * hierarchy's lists in step with its parent pointers. A transform is listed either in its parent's
 * children or, without a parent, in the roots of its scene, and sibling order is simply the order
 * in that list. World setters convert to local values and then flag the whole subtree as changed.
 * SetParent ties these together: it captures the world placement, moves the entry between lists,
 * restores the placement and only then runs callbacks, which may change the hierarchy again.
 */
#include "platform/engine/Transform.h"

#include <fmt/format.h>

#include <algorithm>

#include "log/Debug.h"
#include "platform/engine/EngineImpl.h"
#include "platform/engine/TransformHooks.h"

namespace vyk::engine {

using detail::EngineImpl;

namespace {
// A zero scale axis has no inverse; returning 0 keeps infinities and NaN out of the results, and
// the coordinate on that axis comes back as 0.
float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }
}  // namespace

Vector3 Transform::TransformPoint(Vector3 pLocal) const {
  const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, pLocal);
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order: ancestors first, then translation, rotation and scale.
// With local position x 10, scale 2 and no rotation, a root maps world x 14 to 4 and then to 2.
Vector3 Transform::InverseTransformPoint(Vector3 pWorld) const {
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(pWorld) : pWorld;
  const Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
  return Vector3::Scale(
      {SafeInverse(localScale_.x), SafeInverse(localScale_.y), SafeInverse(localScale_.z)}, unrotated);
}

Vector3 Transform::TransformVector(Vector3 pLocal) const {
  const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, pLocal);
  return parent_ ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 pWorld) const {
  const Vector3 inParent = parent_ ? parent_->InverseTransformVector(pWorld) : pWorld;
  const Vector3 unrotated = Quaternion::Inverse(localRotation_) * inParent;
  return Vector3::Scale(
      {SafeInverse(localScale_.x), SafeInverse(localScale_.y), SafeInverse(localScale_.z)}, unrotated);
}

// The local position is already in the parent's space, so this object's own rotation and scale
// play no part.
Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 pWorld) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(pWorld) : pWorld;
  MarkChanged();
}

Quaternion Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion pWorld) {
  // World rotation is parent times local, so the parent's inverse has to be multiplied on the
  // left.
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * pWorld : pWorld).normalized();
  MarkChanged();
}

void Transform::LookAt(Vector3 pWorldPosition, Vector3 pWorldUp) {
  const Vector3 forward = pWorldPosition - position();
  // The limit is on the squared length, so targets closer than about 1e-6 units give no usable
  // direction and leave the rotation alone.
  if (forward.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(forward, pWorldUp));
}

void Transform::MarkChanged() {
  hasChanged_ = true;
  if (children_.empty()) return;
  // Iterative: the hierarchy may be deep.
  std::vector<Transform*> pending(children_.begin(), children_.end());
  while (!pending.empty()) {
    Transform* t = pending.back();
    pending.pop_back();
    t->hasChanged_ = true;
    pending.insert(pending.end(), t->children_.begin(), t->children_.end());
  }
}

// Scales multiply axis by axis, ignoring any rotation between the levels.
Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* pParent) const {
  if (!pParent) return false;
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == pParent) return true;
  }
  return false;
}

Transform* Transform::GetChild(int pIndex) const {
  if (pIndex < 0 || pIndex >= childCount()) return nullptr;
  return children_[static_cast<size_t>(pIndex)];
}

Transform* Transform::Find(std::string_view pPath) const {
  const Transform* current = this;
  while (current) {
    // Each pass consumes one path part: "Arm/Hand" looks for Arm here, then for Hand below it.
    // Without a slash the part is the rest of the path and the search ends. Objects being
    // destroyed are passed over, so a later sibling of the same name can match.
    const size_t slash = pPath.find('/');
    const std::string_view part = pPath.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->gameObject()->name() == part && !child->gameObject()->destroying_) {
        next = child;
        break;
      }
    }
    current = next;
    if (slash == std::string_view::npos) break;
    pPath.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

std::vector<Transform*>& Transform::SiblingList() {
  if (parent_) return parent_->children_;
  auto& impl = EngineImpl::Of(gameObject()->engine());
  if (detail::SceneData* scene = impl.FindScene(gameObject()->sceneHandle_)) return scene->roots;
  // Gives callers a list to modify even when the scene is not found. It is emptied on each call,
  // so nothing written to it carries over.
  static thread_local std::vector<Transform*> none;
  none.clear();
  return none;
}

const std::vector<Transform*>* Transform::SiblingListIfAny() const {
  if (parent_) return &parent_->children_;
  auto& impl = EngineImpl::Of(gameObject()->engine());
  if (detail::SceneData* scene = impl.FindScene(gameObject()->sceneHandle_)) return &scene->roots;
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  const auto* list = SiblingListIfAny();
  if (!list) return 0;
  const auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

// The index counts positions after removal, so it is the final place: in A, B, C, D, moving B to 2
// leaves A, C, D and then gives A, C, B, D.
void Transform::SetSiblingIndex(int pIndex) {
  auto& list = SiblingList();
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  const int clamped = std::clamp(pIndex, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + clamped, this);
}

// The size is one past the last index, but SetSiblingIndex removes the entry first and clamps to
// the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

void Transform::SetParent(Transform* pParent, bool pWorldPositionStays) {
  if (pParent == parent_) return;
  if (pParent && pParent->IsChildOf(this)) {
    Debug::LogError(detail::DEBUG_FILTER,
                    fmt::format("Cannot make '{}' a child of its own descendant '{}'", gameObject()->name(),
                                pParent->gameObject()->name()));
    return;
  }
  auto& impl = EngineImpl::Of(gameObject()->engine());
  // World values depend on the current parent chain, so they must be read before parent_ changes.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();

  // Callbacks below can destroy the old parent, so it is held through a Ref and looked up again
  // before its hook is raised.
  const Ref<Transform> oldParentRef(parent_);
  // SiblingList follows parent_, so the old list must be fetched and cleared of this entry before
  // the pointer is switched.
  auto& oldList = SiblingList();
  std::erase(oldList, this);
  parent_ = pParent;
  if (pParent) {
    pParent->children_.push_back(this);
    if (pParent->gameObject()->sceneHandle_ != gameObject()->sceneHandle_) {
      impl.SetSubtreeScene(gameObject(), pParent->gameObject()->sceneHandle_);
    }
  } else if (detail::SceneData* scene = impl.FindScene(gameObject()->sceneHandle_)) {
    scene->roots.push_back(this);
  }

  if (pWorldPositionStays) {
    if (pParent) {
      const Vector3 parentScale = pParent->lossyScale();
      // A world scale of 2 under a parent scale of 4 becomes a local scale of 0.5.
      localScale_ = Vector3::Scale(worldScale, {SafeInverse(parentScale.x), SafeInverse(parentScale.y),
                                                SafeInverse(parentScale.z)});
    } else {
      localScale_ = worldScale;
    }
    SetRotation(worldRotation);
    SetPosition(worldPosition);  // both flag the change
  } else {
    MarkChanged();  // the new parent moves the object in the world
  }
  impl.RefreshActive(gameObject());
  Ref<Transform> self(this);
  // The moved subtree first (each object before those below it), then the two parents.
  std::vector<Ref<GameObject>> moved;
  const auto collect = [&moved](const auto& pSelf, Transform* pNode) -> void {
    moved.emplace_back(pNode->gameObject());
    for (Transform* child : pNode->children_) pSelf(pSelf, child);
  };
  collect(collect, this);
  for (const auto& object : moved) {
    GameObject* live = object.Get();
    if (live == nullptr) continue;
    // Handlers are also held as Refs, because an earlier one may destroy a later one. Each is
    // checked for being active and enabled just before its call, not when collected.
    std::vector<Ref<Component>> handlers;
    for (ITransformParentChangedHandler* handler : live->GetComponents<ITransformParentChangedHandler>()) {
      handlers.emplace_back(dynamic_cast<Component*>(handler));
    }
    for (const auto& handler : handlers) {
      Component* component = handler.Get();
      if (component == nullptr || !component->isActiveAndEnabled()) continue;
      impl.Guard(component, "OnTransformParentChanged",
                 [component] { dynamic_cast<ITransformParentChangedHandler*>(component)->OnTransformParentChanged(); });
    }
  }
  if (Transform* old = oldParentRef.Get()) impl.RaiseHook(old->gameObject(), "OnTransformChildrenChanged", &Component::OnTransformChildrenChanged);
  // A handler may have destroyed or re-parented this object, so the hook goes to its parent at
  // this moment, not necessarily to pParent.
  if (Transform* now = self.Get(); now != nullptr && now->parent_ != nullptr) {
    impl.RaiseHook(now->parent_->gameObject(), "OnTransformChildrenChanged", &Component::OnTransformChildrenChanged);
  }
}

void Transform::DetachChildren() {
  // SetParent erases each child from children_, so the loop has to run over a copy.
  const auto children = children_;
  for (Transform* child : children) child->SetParent(nullptr, true);
}

}  // namespace vyk::engine
