/*
 * Builds, finds, activates, copies and destroys game objects and their components. The engine's
 * objects map owns the objects, an object owns its components with the Transform in the first
 * slot, and scenes hold plain pointers to root Transforms. Hooks run in the middle of these
 * operations and may destroy, move or deactivate what is being worked on, so state flags are set
 * before a hook is called and references are checked again after it. Copies are built inactive and
 * get their hooks once complete and placed. Destroy queues its target for FlushPendingDestroys,
 * while DestroyImmediate acts at once.
 */
#include "platform/engine/GameObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include "log/Demangle.h"
#include "log/Debug.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/EngineImpl.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/RectTransform.h"

namespace vyk::engine {

using detail::EngineImpl;

std::string Component::TypeName() const {
  // typeid of *this gives the type of the actual component, so a derived class gets its own name
  // here without overriding anything.
  return Demangle(typeid(*this).name());
}

GameObject::GameObject(Engine& pEngine, std::string pName) : engine_(&pEngine), name_(std::move(pName)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string pName) {
  VYK_ENGINE_CHECK_MAIN_THREAD();
  auto& impl = EngineImpl::Current();
  detail::SceneData* target = impl.TargetScene();
  // With neither a scene being built nor an active one, the object gets handle 0 and is entered in
  // no scene's roots unless a scene has that handle.
  return impl.CreateObject(std::move(pName), target ? target->handle : 0);
}

GameObject* GameObject::CreateUI(std::string pName) {
  GameObject* object = Create(std::move(pName));
  object->UseRectTransform();
  return object;
}

void GameObject::UseRectTransform() {
  // Only for a fresh object: no parent, no children, nothing holding the old Transform.
  std::unique_ptr<Transform> rect(new RectTransform());
  rect->hasCallbacks_ = false;
  rect->gameObject_ = this;
  rect->localPosition_ = transform_->localPosition_;
  rect->localRotation_ = transform_->localRotation_;
  rect->localScale_ = transform_->localScale_;
  if (detail::SceneData* scene = EngineImpl::Of(*engine_).FindScene(sceneHandle_)) {
    // Swaps the pointer in place, which keeps the object's position among the roots. It must run
    // while transform_ still names the old Transform.
    std::replace(scene->roots.begin(), scene->roots.end(), transform_, rect.get());
  }
  transform_ = rect.get();
  // Overwriting the first slot frees the old Transform, so everything read from it has to be
  // copied before this line.
  components_.front() = std::move(rect);
}

// Goes through loaded scenes in list order and their roots in order, and stops at the first match.
// Objects already being destroyed are passed over, though they may still hang in the tree.
GameObject* GameObject::Find(std::string_view pName) {
  auto& impl = EngineImpl::Current();
  for (const auto& scene : impl.scenes) {
    if (!scene->loaded) continue;
    for (Transform* root : scene->roots) {
      GameObject* found = nullptr;
      root->gameObject_->Walk(false, [&](const GameObject& o) {
        if (o.name_ == pName && !o.destroying_) {
          found = const_cast<GameObject*>(&o);
          return false;
        }
        return true;
      });
      if (found) return found;
    }
  }
  return nullptr;
}

void GameObject::SetActive(bool pActive) {
  if (activeSelf_ == pActive) return;
  activeSelf_ = pActive;
  // Under an inactive parent only the flag changes: the object stays inactive in the hierarchy, so
  // no hook runs until the parent becomes active.
  EngineImpl::Of(*engine_).RefreshActive(this);
}

Scene GameObject::scene() const { return Scene(sceneHandle_); }

std::vector<Component*> GameObject::GetAllComponents() const {
  std::vector<Component*> out;
  out.reserve(components_.size());
  for (const auto& c : components_) {
    // A component is marked destroyed before its OnDestroy runs, so it is already left out when
    // that hook asks for this list.
    if (!c->destroyed_) out.push_back(c.get());
  }
  return out;
}

void GameObject::Attach(std::unique_ptr<Component> pComponent) {
  // On an active object Awake, and OnEnable if the component is enabled, run before this returns.
  EngineImpl::Of(*engine_).Attach(this, std::move(pComponent), true);
}

int GameObject::ChildCount() const { return transform_->childCount(); }

const GameObject* GameObject::ChildAt(int pIndex) const { return transform_->GetChild(pIndex)->gameObject(); }

const GameObject* GameObject::Parent() const {
  return transform_->parent_ ? transform_->parent_->gameObject_ : nullptr;
}

void Destroy(GameObject* pObject) {
  // Only queues the object; it keeps running and stays reachable until the next flush.
  if (pObject) EngineImpl::Of(pObject->engine()).DestroyLater(pObject);
}

void Destroy(Component* pComponent) {
  if (pComponent && pComponent->gameObject()) {
    EngineImpl::Of(pComponent->gameObject()->engine()).DestroyLater(pComponent);
  }
}

void DestroyImmediate(GameObject* pObject) {
  // Runs the hooks and frees the object before returning, so the caller's pointer must not be used
  // afterwards.
  if (pObject) EngineImpl::Of(pObject->engine()).DestroyObjectNow(pObject);
}

void DestroyImmediate(Component* pComponent) {
  if (pComponent && pComponent->gameObject()) {
    EngineImpl::Of(pComponent->gameObject()->engine()).DestroyComponentChecked(pComponent);
  }
}

GameObject* Instantiate(const GameObject* pOriginal) {
  if (!pOriginal) return nullptr;
  const Transform* t = pOriginal->transform();
  // Passes the original's world pose, so the copy of a nested object appears in the same place
  // although it has no parent.
  return Instantiate(pOriginal, t->position(), t->rotation(), nullptr);
}

GameObject* Instantiate(const GameObject* pOriginal, Transform* pParent, bool pWorldPositionStays) {
  if (!pOriginal) return nullptr;
  return EngineImpl::Of(pOriginal->engine()).InstantiateUnder(*pOriginal, pParent, pWorldPositionStays);
}

GameObject* Instantiate(const GameObject* pOriginal, Vector3 pPosition, Quaternion pRotation,
                        Transform* pParent) {
  if (!pOriginal) return nullptr;
  return EngineImpl::Of(pOriginal->engine()).InstantiateAt(*pOriginal, pPosition, pRotation, pParent);
}

void DontDestroyOnLoad(GameObject* pObject) {
  if (pObject) EngineImpl::Of(pObject->engine()).MakePermanent(pObject);
}

namespace detail {

void EngineImpl::DestroyLater(GameObject* pObject) {
  // The flag keeps an object from being queued twice. The queue holds references that are checked
  // at the flush, so an object freed earlier is skipped there.
  if (pObject->destroyRequested_) return;
  pObject->destroyRequested_ = true;
  pendingObjectDestroys.emplace_back(pObject);
}

void EngineImpl::DestroyLater(Component* pComponent) {
  if (pComponent->destroyRequested_) return;
  // Transforms are created with hasCallbacks_ off, which is how they are told apart here. An
  // object needs its Transform for its whole life, so the request is logged and dropped.
  if (!pComponent->hasCallbacks_) {
    Debug::LogError(DEBUG_FILTER, fmt::format("A Transform cannot be destroyed on its own ('{}')",
                                              pComponent->gameObject_->name()));
    return;
  }
  pComponent->destroyRequested_ = true;
  pendingComponentDestroys.emplace_back(pComponent);
}

void EngineImpl::DestroyComponentChecked(Component* pComponent) {
  if (!pComponent->hasCallbacks_) {
    Debug::LogError(DEBUG_FILTER, fmt::format("A Transform cannot be destroyed on its own ('{}')",
                                              pComponent->gameObject_->name()));
    return;
  }
  DestroyComponentNow(pComponent);
}

GameObject* EngineImpl::InstantiateUnder(const GameObject& pOriginal, Transform* pParent, bool pWorldPositionStays) {
  // The copy goes to the scene of its new parent; without one it goes where a newly created object
  // would.
  SceneData* target = pParent ? FindScene(pParent->gameObject_->sceneHandle_) : TargetScene();
  CloneSession session;
  GameObject* copy = CloneTree(pOriginal, nullptr, target ? target->handle : 0);
  session.Finish();
  copy->name_ = pOriginal.name_ + "(Clone)";
  Transform* ct = copy->transform_;
  if (pParent) {
    if (pWorldPositionStays) {
      // The world pose and scale are set while the copy has no parent, so they are what SetParent
      // is asked to keep. Without pWorldPositionStays the copied local values stay and apply
      // relative to the new parent.
      ct->SetPosition(pOriginal.transform_->position());
      ct->SetRotation(pOriginal.transform_->rotation());
      ct->localScale_ = pOriginal.transform_->lossyScale();
    }
    ct->SetParent(pParent, pWorldPositionStays);
  } else {
    // The clone carries local values. An original at local (1, 0, 0) under an unrotated, unscaled
    // parent at (10, 0, 0) would otherwise land at (1, 0, 0) and not at (11, 0, 0).
    ct->SetPosition(pOriginal.transform_->position());
    ct->SetRotation(pOriginal.transform_->rotation());
  }
  // CloneTree left the root inactive. Restoring the flag last means Awake and OnEnable find the
  // copy named, placed and complete; a copy of an inactive original runs no hooks yet.
  copy->activeSelf_ = pOriginal.activeSelf_;
  RefreshActive(copy);
  return copy;
}

GameObject* EngineImpl::InstantiateAt(const GameObject& pOriginal, Vector3 pPosition, Quaternion pRotation,
                                      Transform* pParent) {
  SceneData* target = pParent ? FindScene(pParent->gameObject_->sceneHandle_) : TargetScene();
  CloneSession session;
  GameObject* copy = CloneTree(pOriginal, nullptr, target ? target->handle : 0);
  session.Finish();
  copy->name_ = pOriginal.name_ + "(Clone)";
  Transform* ct = copy->transform_;
  // Parented before the pose is set, so pPosition and pRotation are world values under a parent
  // too.
  if (pParent) ct->SetParent(pParent, false);
  ct->SetPosition(pPosition);
  ct->SetRotation(pRotation);
  copy->activeSelf_ = pOriginal.activeSelf_;
  RefreshActive(copy);
  return copy;
}

void EngineImpl::MakePermanent(GameObject* pObject) {
  // Scenes list roots only, so the whole tree around pObject moves, not just pObject and its
  // children.
  GameObject* root = pObject->transform_->root()->gameObject_;
  SceneData& permanent = PermanentScene();
  if (root->sceneHandle_ == permanent.handle) return;
  // Leaves the old scene's roots before entering the permanent ones; in both lists the tree would
  // belong to two scenes at once.
  if (SceneData* old = FindScene(root->sceneHandle_)) std::erase(old->roots, root->transform_);
  permanent.roots.push_back(root->transform_);
  SetSubtreeScene(root, permanent.handle);
}


SceneData* EngineImpl::FindScene(int pHandle) {
  for (auto& s : scenes) {
    if (s->handle == pHandle) return s.get();
  }
  return nullptr;
}

SceneData* EngineImpl::TargetScene() {
  // A scene being built takes precedence, so objects created while it is set up land there and not
  // in the active scene.
  if (SceneData* s = FindScene(buildingScene)) return s;
  return FindScene(activeScene);
}

SceneData& EngineImpl::PermanentScene() {
  if (SceneData* s = FindScene(permanentScene)) return *s;
  auto scene = std::make_unique<SceneData>();
  scene->handle = nextSceneHandle++;
  scene->name = "DontDestroyOnLoad";
  scene->loaded = true;
  scene->permanent = true;
  permanentScene = scene->handle;
  scenes.push_back(std::move(scene));
  // The local pointer is empty after the move, so the scene is reached through the list. It lives
  // on the heap, so the reference survives later growth of that list.
  return *scenes.back();
}

GameObject* EngineImpl::CreateObject(std::string pName, int pSceneHandle) {
  std::unique_ptr<GameObject> owned(new GameObject(engine, std::move(pName)));
  GameObject* object = owned.get();
  std::unique_ptr<Transform> transform(new Transform());
  transform->hasCallbacks_ = false;
  transform->gameObject_ = object;
  object->transform_ = transform.get();
  // The Transform must be the first component, since UseRectTransform replaces the front slot. It
  // is not entered in the engine's components list.
  object->components_.push_back(std::move(transform));
  object->sceneHandle_ = pSceneHandle;
  object->activeInHierarchy_ = true;
  // The map takes ownership; the raw pointer stays valid because only the owning pointer moves.
  objects.emplace(object, std::move(owned));
  if (SceneData* scene = FindScene(pSceneHandle)) scene->roots.push_back(object->transform_);
  return object;
}

void EngineImpl::SetSubtreeScene(GameObject* pObject, int pHandle) {
  pObject->sceneHandle_ = pHandle;
  for (Transform* child : pObject->transform_->children_) SetSubtreeScene(child->gameObject_, pHandle);
}

void EngineImpl::RefreshActive(GameObject* pObject) {
  const GameObject* parent = pObject->Parent();
  const bool now = pObject->activeSelf_ && (!parent || parent->activeInHierarchy_) && !pObject->destroying_;
  // A child's state depends on its parent only through this value, so if it has not changed the
  // whole subtree can be skipped.
  if (now == pObject->activeInHierarchy_) return;
  // Stored before the hooks run, so they see the new state, and a SetActive from inside one is
  // compared with it and handled in a nested call.
  pObject->activeInHierarchy_ = now;
  Ref<GameObject> keep(pObject);
  // Hooks may add or remove components, which would upset a loop over the live list.
  std::vector<Ref<Component>> snapshot;
  for (const auto& c : pObject->components_) {
    if (c->hasCallbacks_) snapshot.emplace_back(c.get());
  }
  if (now) {
    for (const auto& ref : snapshot) {
      Component* c = ref.Get();
      // A hook has destroyed or deactivated the object. The nested call has dealt with the
      // components enabled so far, so the rest must not be enabled now.
      if (!keep.Get() || !pObject->activeInHierarchy_) break;
      if (!c || c->destroyed_) continue;
      if (!c->awoken_) {
        // Set before the call, so a nested refresh cannot run Awake a second time. A later
        // reactivation skips it as well.
        c->awoken_ = true;
        Guard(c, "Awake", [&] { c->Awake(); });
      }
      // Awake may have destroyed the component, hence the fresh lookup. It may also have caused
      // OnEnable already, which the onEnabled_ test catches.
      c = ref.Get();
      if (c && !c->destroyed_ && c->enabled_ && !c->onEnabled_ && keep.Get() && pObject->activeInHierarchy_) {
        c->onEnabled_ = true;
        Guard(c, "OnEnable", [&] { c->OnEnable(); });
      }
    }
  } else {
    StopRoutinesOf(pObject);
    for (const auto& ref : snapshot) {
      Component* c = ref.Get();
      if (!c || !c->onEnabled_) continue;
      c->onEnabled_ = false;
      Guard(c, "OnDisable", [&] { c->OnDisable(); });
      if (!keep.Get()) return;
    }
  }
  if (!keep.Get()) return;
  // Works on a copy because hooks in one child may rearrange the others. A child that has moved to
  // another parent meanwhile is skipped by the Parent test.
  std::vector<Ref<GameObject>> children;
  for (Transform* child : pObject->transform_->children_) children.emplace_back(child->gameObject_);
  for (const auto& child : children) {
    if (GameObject* c = child.Get(); c && c->Parent() == pObject) RefreshActive(c);
  }
}

void EngineImpl::Attach(GameObject* pObject, std::unique_ptr<Component> pComponent, bool pCallHooks) {
  Component* c = pComponent.get();
  c->gameObject_ = pObject;
  // Cleared whatever the component arrives with, so a clone of a running component still gets its
  // own Awake and OnEnable.
  c->awoken_ = c->onEnabled_ = c->started_ = c->destroyed_ = false;
  pObject->components_.push_back(std::move(pComponent));
  components.push_back(c);
  // CloneTree passes false, and on an inactive object hooks wait too; in both cases RefreshActive
  // runs them once the object becomes active.
  if (!pCallHooks || !pObject->activeInHierarchy_) return;
  Ref<Component> keep(c);
  c->awoken_ = true;
  Guard(c, "Awake", [&] { c->Awake(); });
  if (keep.Get() && !c->destroyed_ && c->enabled_ && !c->onEnabled_ && pObject->activeInHierarchy_) {
    c->onEnabled_ = true;
    Guard(c, "OnEnable", [&] { c->OnEnable(); });
  }
}

void EngineImpl::SetEnabled(Component* c, bool pEnabled) {
  if (c->enabled_ == pEnabled) return;
  c->enabled_ = pEnabled;
  // enabled_ is the wish, onEnabled_ records an OnEnable not yet matched by OnDisable. On an
  // inactive object only the wish is stored, and RefreshActive reads it later.
  if (!c->hasCallbacks_ || c->destroyed_ || !c->gameObject_->activeInHierarchy_) return;
  // Switching off and on again inside Awake runs OnEnable right here, as awoken_ is already set.
  // Attach and RefreshActive then see onEnabled_ and do not repeat it.
  if (pEnabled && c->awoken_ && !c->onEnabled_) {
    c->onEnabled_ = true;
    Guard(c, "OnEnable", [&] { c->OnEnable(); });
  } else if (!pEnabled && c->onEnabled_) {
    c->onEnabled_ = false;
    Guard(c, "OnDisable", [&] { c->OnDisable(); });
  }
}

namespace {
// Lists parents before their children, so the first entry is pObject itself. The plain pointers
// are good only until a hook runs.
void CollectSubtree(GameObject* pObject, std::vector<GameObject*>& pOut) {
  pOut.push_back(pObject);
  for (int i = 0; i < pObject->transform()->childCount(); ++i) {
    CollectSubtree(pObject->transform()->GetChild(i)->gameObject(), pOut);
  }
}
}  // namespace

void EngineImpl::DestroyObjectNow(GameObject* pObject) {
  // Makes a repeated call harmless: a hook that destroys an object already on its way out returns
  // here.
  if (!pObject || pObject->destroying_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(pObject, subtree);
  std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
  // The whole subtree is marked before the first hook, so hooks cannot start a second destruction
  // of one of its members.
  for (GameObject* o : subtree) {
    o->destroyRequested_ = true;
    o->destroying_ = true;
    StopRoutinesOf(o);
  }
  // OnDisable for everything that was enabled, then OnDestroy for everything
  // that was awake; the objects stay in place (and reachable) meanwhile.
  for (const auto& ref : refs) {
    GameObject* o = ref.Get();
    if (!o) continue;
    const bool wasActive = o->activeInHierarchy_;
    o->activeInHierarchy_ = false;
    // An object that was already inactive had its OnDisable calls when it was switched off.
    if (!wasActive) continue;
    std::vector<Ref<Component>> snapshot(o->components_.size());
    for (size_t i = 0; i < o->components_.size(); ++i) snapshot[i] = o->components_[i].get();
    for (const auto& cref : snapshot) {
      Component* c = cref.Get();
      if (!c || !c->hasCallbacks_ || !c->onEnabled_) continue;
      c->onEnabled_ = false;
      Guard(c, "OnDisable", [&] { c->OnDisable(); });
    }
  }
  // A separate loop, so the OnDisable calls of the whole tree come before the first OnDestroy, and
  // an OnDestroy hook finds its neighbours already disabled.
  for (const auto& ref : refs) {
    GameObject* o = ref.Get();
    if (!o) continue;
    std::vector<Ref<Component>> snapshot(o->components_.size());
    for (size_t i = 0; i < o->components_.size(); ++i) snapshot[i] = o->components_[i].get();
    for (const auto& cref : snapshot) {
      Component* c = cref.Get();
      if (!c || c->destroyed_) continue;
      c->destroyed_ = true;
      // A component that was never awake, such as one on an object that was never active, goes
      // without OnDestroy.
      if (c->hasCallbacks_ && c->awoken_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
  }
  // Hooks may have added children meanwhile; they go with their parent.
  std::vector<GameObject*> finalTree;
  if (refs.front().Get()) CollectSubtree(pObject, finalTree);
  for (GameObject* o : finalTree) {
    o->destroying_ = true;
    o->activeInHierarchy_ = false;
    for (const auto& c : o->components_) {
      c->destroyed_ = true;
      // The slot is set to null and not erased, so the other entries keep their positions and the
      // list its length.
      std::replace(components.begin(), components.end(), c.get(), static_cast<Component*>(nullptr));
    }
  }
  // Only the top has to be unhooked from a list that outlives it; the child lists inside the tree
  // go with their owners.
  if (GameObject* top = refs.front().Get()) {
    Transform* t = top->transform_;
    if (t->parent_) {
      std::erase(t->parent_->children_, t);
      t->parent_ = nullptr;
    } else if (SceneData* scene = FindScene(top->sceneHandle_)) {
      std::erase(scene->roots, t);
    }
  }
  for (GameObject* o : finalTree) objects.erase(o);
  // A hook may have moved a doomed object out of the tree (an object pool taking its pieces back
  // in OnDisable): it has had its hooks and still goes, with whatever hangs below it now. Left
  // marked as on its way out but in place, nothing could ever destroy it.
  for (const auto& ref : refs) {
    GameObject* stray = ref.Get();
    if (!stray || !objects.contains(stray)) continue;
    // Clears the mark that would make the nested call return at once. Components that had their
    // hooks do not get them again, as the object is inactive and they are marked destroyed; newly
    // attached children get theirs.
    stray->destroying_ = false;
    DestroyObjectNow(stray);
  }
}

void EngineImpl::DestroyComponentNow(Component* c) {
  if (!c || c->destroyed_ || !c->gameObject_) return;
  GameObject* object = c->gameObject_;
  c->destroyRequested_ = true;
  Ref<Component> keep(c);
  StopRoutinesOf(object, c);
  if (c->onEnabled_) {
    c->onEnabled_ = false;
    Guard(c, "OnDisable", [&] { c->OnDisable(); });
  }
  // OnDisable may have destroyed this very component or its object, in which case the nested call
  // has finished the work.
  if (!keep.Get() || c->destroyed_) return;
  c->destroyed_ = true;
  if (c->awoken_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
  if (!keep.Get()) return;
  std::replace(components.begin(), components.end(), c, static_cast<Component*>(nullptr));
  auto& list = object->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
  // Frees the component, so it comes last. The object is still there, because it owns the
  // component that keep has just found alive.
  if (it != list.end()) list.erase(it);
}

void EngineImpl::FlushPendingDestroys() {
  // Destroys asked for by OnDestroy hooks run in the same flush.
  while (!pendingComponentDestroys.empty() || !pendingObjectDestroys.empty()) {
    // The queues are emptied before working through them, so hooks can queue more without
    // disturbing the loop; the outer loop picks those up. Components go before objects, and an
    // entry already freed gives null and is skipped.
    auto componentsToGo = std::move(pendingComponentDestroys);
    pendingComponentDestroys.clear();
    for (const auto& ref : componentsToGo) {
      if (Component* c = ref.Get()) DestroyComponentNow(c);
    }
    auto objectsToGo = std::move(pendingObjectDestroys);
    pendingObjectDestroys.clear();
    for (const auto& ref : objectsToGo) {
      if (GameObject* o = ref.Get()) DestroyObjectNow(o);
    }
  }
}

GameObject* EngineImpl::CloneTree(const GameObject& pSource, Transform* pParent, int pSceneHandle) {
  GameObject* copy = CreateObject(pSource.name_, pSceneHandle);
  // The Transform is exchanged before it is linked to a parent or recorded, since both would keep
  // a pointer to the one being freed.
  if (const auto* rect = dynamic_cast<const RectTransform*>(pSource.transform_)) {
    copy->UseRectTransform();
    static_cast<RectTransform*>(copy->transform_)->CopyRectFrom(*rect);
  }
  // Built inactive so that no hook runs before the copy is complete.
  copy->activeSelf_ = false;
  copy->activeInHierarchy_ = false;
  if (pParent) {
    // CreateObject listed the copy as a root, which a child must not be.
    if (SceneData* scene = FindScene(pSceneHandle)) std::erase(scene->roots, copy->transform_);
    copy->transform_->parent_ = pParent;
    pParent->children_.push_back(copy->transform_);
    // Children take over their own flag at once, while the topmost copy stays switched off until
    // the caller has placed it. That one flag holds back the hooks of the whole tree.
    copy->activeSelf_ = pSource.activeSelf_;
  }
  copy->layer_ = pSource.layer_;
  copy->tag_ = pSource.tag_;
  copy->transform_->localPosition_ = pSource.transform_->localPosition_;
  copy->transform_->localRotation_ = pSource.transform_->localRotation_;
  copy->transform_->localScale_ = pSource.transform_->localScale_;
  CloneSession::Record(&pSource, copy);
  CloneSession::Record(pSource.transform_, copy->transform_);
  try {
    for (const auto& c : pSource.components_) {
      // The Transform is skipped because its values were copied by hand above.
      if (!c->hasCallbacks_ || c->destroyed_) continue;
      std::unique_ptr<Component> clone = c->Clone();
      if (!clone) {
        throw std::logic_error(fmt::format("Instantiate: component {} on '{}' cannot be copied (no Clone)",
                                           c->TypeName(), pSource.name_));
      }
      CloneSession::Record(c.get(), clone.get());
      Attach(copy, std::move(clone), false);
    }
    for (Transform* child : pSource.transform_->children_) {
      if (!child->gameObject_->destroying_) CloneTree(*child->gameObject_, copy->transform_, pSceneHandle);
    }
  } catch (...) {
    // Only the outermost call cleans up. Children are linked to their parent before their
    // components are copied, so destroying the root takes the half-built ones too, and no hooks
    // run because nothing was awake.
    if (!pParent) DestroyObjectNow(copy);
    throw;
  }
  return copy;
}

}  // namespace detail
}  // namespace vyk::engine
