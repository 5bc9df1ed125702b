/*
 * Keeps tags findable by a slash-separated id path, where a tag's id may be prefixed with the id
 * of its nearest tagged ancestor. Changes of parent run through SetParent, which leaves the
 * registry under the old path, relinks, recomposes the id, lets the children do the same and
 * registers again if the tag is enabled. Registry, listeners and the list of enabled tags are
 * static and shared by all tags. Lookups read the registry, so they don't find disabled or unnamed
 * tags.
 */
#include "app/services/ScriptingTag.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

ScriptingTag::~ScriptingTag() {
  if (!destroyed) {
    // Destroyed without its OnDestroy (a component whose Awake never ran): leave the registry
    // and the parent without touching the scene object.
    destroyed = true;
    if (parentTarget != nullptr) {
      auto& list = parentTarget->onTagChanged;
      list.erase(std::remove(list.begin(), list.end(), this), list.end());
      parentTarget = nullptr;
    }
    Unregister();
  }
  // Children that still follow this tag forget it.
  for (ScriptingTag* child : onTagChanged) {
    // Only the link and cached prefix are dropped here; a child's composed id stands until its
    // next SetParent.
    if (child->parentTarget == this) {
      child->parentTarget = nullptr;
      child->cachedParentTagId.clear();
    }
  }
  Leave();
}

void ScriptingTag::OnDestroy() {
  // Set before SetParent, so that FindParentTag passes over this tag and the children attach to
  // the next tag above it.
  destroyed = true;
  SetParent(nullptr);
  Unregister();
  // With an empty LocalTagId, SetParent tells no children, so they are told here. The copy is
  // needed because each child removes itself from onTagChanged.
  const std::vector<ScriptingTag*> children = onTagChanged;
  for (ScriptingTag* child : children) child->OnParentTagChanged();
}

ScriptingTag::Registry& ScriptingTag::Instances() {
  static Registry registry([] { return std::vector<ScriptingTag*>{}; });
  return registry;
}

std::vector<ScriptingTag::RegistrationListener>& ScriptingTag::Listeners() {
  static std::vector<RegistrationListener> listeners;
  return listeners;
}

std::vector<ScriptingTag*>& ScriptingTag::Live() {
  static std::vector<ScriptingTag*> live;
  return live;
}

void ScriptingTag::Leave() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Empty segments are kept: "a/b" gives {"a", "b"}, "a/" gives {"a", ""} and an empty id gives one
// empty segment.
std::vector<std::string> ScriptingTag::ConstructAsPath(const std::string& pId) {
  std::vector<std::string> path;
  size_t start = 0;
  while (true) {
    const size_t slash = pId.find('/', start);
    if (slash == std::string::npos) {
      path.push_back(pId.substr(start));
      return path;
    }
    path.push_back(pId.substr(start, slash - start));
    start = slash + 1;
  }
}

// The search starts above the tag's own object and takes the nearest tag; a disabled one still
// counts as a parent.
ScriptingTag* ScriptingTag::FindParentTag() const {
  if (gameObject() == nullptr) return nullptr;
  for (engine::Transform* parent = gameObject()->transform()->parent(); parent != nullptr; parent = parent->parent()) {
    if (auto* tag = parent->gameObject()->GetComponent<ScriptingTag>(); tag != nullptr && !tag->destroyed) return tag;
  }
  return nullptr;
}

void ScriptingTag::ExecuteTagChangeEvent() {
  if (LocalTagId.empty()) return;
  // With cached parent id "hud/shop" and local id "buy", a composite tag becomes "hud/shop/buy"
  // and any other stays "buy".
  constructedTag = (UseAsComposite && !cachedParentTagId.empty()) ? cachedParentTagId + "/" + LocalTagId : LocalTagId;
  constructedScriptingPath = ConstructAsPath(constructedTag);
  // Iterates over a copy, since each child's SetParent erases and re-adds it in onTagChanged.
  const std::vector<ScriptingTag*> children = onTagChanged;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (*it != nullptr) (*it)->OnParentTagChanged();
  }
}

void ScriptingTag::SetParent(ScriptingTag* pParent) {
  if (parentTarget != nullptr) {
    auto& list = parentTarget->onTagChanged;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  // Must come before the id is recomposed: Unregister looks under constructedScriptingPath, and a
  // new path would leave the old entry behind.
  Unregister();
  parentTarget = pParent;
  cachedParentTagId.clear();
  if (parentTarget != nullptr) {
    parentTarget->onTagChanged.push_back(this);
    cachedParentTagId = parentTarget->ScriptingTagId();
  }
  ExecuteTagChangeEvent();
  // A disabled or destroyed tag recomposes its id but stays out of the registry.
  if (!destroyed && isActiveAndEnabled()) Register();
}

void ScriptingTag::RefreshParentData() { SetParent(FindParentTag()); }

void ScriptingTag::OnParentTagChanged() {
  if (destroyed) return;
  SetParent(FindParentTag());
}

void ScriptingTag::SetTagId(const std::string& pBaseId) {
  // Runs while the old id is still set, as Unregister does nothing once LocalTagId is empty.
  Unregister();
  LocalTagId = pBaseId;
  ExecuteTagChangeEvent();
  if (isActiveAndEnabled()) Register();
}

void ScriptingTag::Register() {
  if (LocalTagId.empty() || constructedTag.empty()) return;
  bool added = false;
  Instances().EditData(constructedScriptingPath, [&](std::vector<ScriptingTag*>& pList) {
    // Kept paired with Unregister: a tag stands in its list once.
    if (std::find(pList.begin(), pList.end(), this) == pList.end()) {
      pList.push_back(this);
      added = true;
    }
  });
  // Announced after the edit, so a listener that changes tags does not re-enter the registry in
  // the middle of it.
  if (added) NotifyRegistration(true, this);
}

void ScriptingTag::Unregister() {
  if (LocalTagId.empty() || constructedTag.empty()) return;
  bool removed = false;
  Instances().EditData(constructedScriptingPath, [&](std::vector<ScriptingTag*>& pList) {
    auto it = std::find(pList.begin(), pList.end(), this);
    if (it != pList.end()) {
      pList.erase(it);
      removed = true;
    }
  });
  if (removed) NotifyRegistration(false, this);
}

void ScriptingTag::NotifyRegistration(bool pRegistered, ScriptingTag* pTag) {
  // Listeners run last-added first from a snapshot. One removed during the announcement is
  // skipped, and one added waits for the next.
  const std::vector<RegistrationListener> snapshot = Listeners();
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    const auto& current = Listeners();
    if (std::find(current.begin(), current.end(), *it) == current.end()) continue;
    (*it)(pRegistered, pTag);
  }
}

void ScriptingTag::AddRegistrationListener(const RegistrationListener& pListener) { Listeners().push_back(pListener); }

// Removes one matching entry, so a listener added twice needs two removals.
void ScriptingTag::RemoveRegistrationListener(const RegistrationListener& pListener) {
  auto& listeners = Listeners();
  auto it = std::find(listeners.begin(), listeners.end(), pListener);
  if (it != listeners.end()) listeners.erase(it);
}

void ScriptingTag::OnEnable() {
  Live().push_back(this);
  if (ScriptingTag* parent = FindParentTag()) {
    SetParent(parent);
  } else {
    SetParent(nullptr);
  }
}

void ScriptingTag::OnDisable() {
  Leave();
  // Unregistered and recomposed as the local id; the children follow.
  SetParent(nullptr);
  // Covers the case where isActiveAndEnabled still answers true during this call and SetParent has
  // registered the tag again.
  Unregister();
}

std::vector<ScriptingTag*> ScriptingTag::GetAllTags() {
  std::vector<ScriptingTag*> all;
  for (const auto& list : Instances().GetAllNodes()) all.insert(all.end(), list.begin(), list.end());
  return all;
}

bool ScriptingTag::TryGet(const std::string& pId, std::vector<ScriptingTag*>& pInstances) {
  pInstances.clear();
  if (pId.empty()) return false;
  const auto lists = Instances().GetDataInChildren(ConstructAsPath(pId));
  if (!lists) return false;
  for (const auto& list : *lists) pInstances.insert(pInstances.end(), list.begin(), list.end());
  return !pInstances.empty();
}

void ScriptingTag::RunActionOnInstances(const std::string& pId, const std::function<void(ScriptingTag*)>& pAction,
                                        bool pRequireExactMatch) {
  std::vector<ScriptingTag*> instances;
  // The result can be ignored because TryGet empties the list before any failure.
  TryGet(pId, instances);
  for (ScriptingTag* tag : instances) {
    // For "hud", an exact match passes over a tag whose id is "hud/buy".
    if (pRequireExactMatch && tag->ScriptingTagId() != pId) continue;
    if (tag->gameObject() == nullptr) continue;
    pAction(tag);
  }
}

}  // namespace vyk::quillon
