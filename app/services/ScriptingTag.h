#pragma once
// ScriptingTag: a scene component that gives its object an id that scripts and developer tools
// can name (a tutorial script points at "build_button", the auto-play presses it).
//
// Ids nest: with UseAsComposite (the default) a tag below another tagged object has the id
// "<parent id>/<local id>", so one window's "Close" is told apart from another's. Every tag that
// is enabled on an active object is registered in one process-wide registry, a tree keyed by the
// "/"-separated segments of the ids.
//
// What holds:
//   - TryGet(id) gives the instances registered at exactly the id's path, earliest registered
//     first, followed by those of every node below it, depth first in the order the nodes were
//     made. Segments compare exactly (case-sensitive); "Sho" finds nothing of "Shop", "Buy"
//     nothing of "Shop/Buy".
//   - A tag is in the registry exactly while it is enabled on an object active in the hierarchy
//     and its local id is not empty. Disabling or destroying a tag removes it, and its children
//     recompose their ids; a pointer found in the registry is always a live component.
//   - Registration listeners are called after the registry changed, the last added first; a
//     listener removed while listeners are called is not called again in that round.
//   - LiveTags() lists every enabled tag on an active object (also those with an empty id), in
//     the order they became so. Copy the list before enabling or disabling tags while walking it.
//
// Main thread only.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/runtime/GenericSearchTree.h"
#include "core/Delegate.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class ScriptingTag final : public engine::Cloneable<ScriptingTag> {
 public:
  using RegistrationListener = library::Delegate<void(bool pRegistered, ScriptingTag* pTag)>;

  // The model-context key under which list items publish their local tag id.
  static constexpr const char* SCRIPTING_TAG_CONTEXT_KEY = "ScriptingTagID";

  ScriptingTag() = default;
  explicit ScriptingTag(std::string pLocalTagId, bool pUseAsComposite = true)
      : LocalTagId(std::move(pLocalTagId)), UseAsComposite(pUseAsComposite) {}
  ScriptingTag(const ScriptingTag& pOther)
      : engine::Cloneable<ScriptingTag>(pOther), LocalTagId(pOther.LocalTagId), UseAsComposite(pOther.UseAsComposite) {}
  ~ScriptingTag() override;

  // The object's own part of the id (set in the scene).
  std::string LocalTagId;
  // Whether the id is composed with the parent tag's id.
  bool UseAsComposite = true;

  // The effective id; empty until first composed.
  const std::string& ScriptingTagId() const { return constructedTag; }
  const std::string& GetRawID() const { return LocalTagId; }
  bool UseAsCompositeEnabled() const { return UseAsComposite; }
  ScriptingTag* CachedParentTag() const { return parentTarget; }

  void SetTagId(const std::string& pBaseId);
  void SetParent(ScriptingTag* pParent);
  void RefreshParentData();
  void Register();
  void Unregister();
  void ExecuteTagChangeEvent();
  void OnParentTagChanged();

  // --- the registry ---
  static std::vector<ScriptingTag*> GetAllTags();
  static bool TryGet(const std::string& pId, std::vector<ScriptingTag*>& pInstances);
  // The component of kind T of each instance under the id, each component once.
  template <class T>
  static bool TryGet(const std::string& pId, std::vector<T*>& pComponents);
  static void RunActionOnInstances(const std::string& pId, const std::function<void(ScriptingTag*)>& pAction,
                                   bool pRequireExactMatch = false);
  template <class T>
  static bool RunActionOnInstances(const std::string& pId, const std::function<void(T*)>& pAction,
                                   bool pRequireExactMatch = false);
  template <class T>
  static void RunActionOnFirstInstance(const std::string& pId, const std::function<void(T*)>& pAction,
                                       bool pRequireExactMatch = false);
  // The id split at every "/"; empty segments stay.
  static std::vector<std::string> ConstructAsPath(const std::string& pId);

  static void AddRegistrationListener(const RegistrationListener& pListener);
  static void RemoveRegistrationListener(const RegistrationListener& pListener);

  static const std::vector<ScriptingTag*>& LiveTags() { return Live(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  using Registry = library::GenericSearchTree<std::vector<ScriptingTag*>>;
  static Registry& Instances();
  static std::vector<RegistrationListener>& Listeners();
  static void NotifyRegistration(bool pRegistered, ScriptingTag* pTag);
  static std::vector<ScriptingTag*>& Live();
  ScriptingTag* FindParentTag() const;
  void Leave();

  ScriptingTag* parentTarget = nullptr;
  std::string cachedParentTagId;
  std::string constructedTag;
  std::vector<std::string> constructedScriptingPath;
  std::vector<ScriptingTag*> onTagChanged;  // the child tags that follow this tag's id
  bool destroyed = false;
};

template <class T>
bool ScriptingTag::TryGet(const std::string& pId, std::vector<T*>& pComponents) {
  pComponents.clear();
  std::vector<ScriptingTag*> instances;
  TryGet(pId, instances);
  for (ScriptingTag* tag : instances) {
    T* component = tag->gameObject() ? tag->gameObject()->template GetComponent<T>() : nullptr;
    if (component != nullptr && std::find(pComponents.begin(), pComponents.end(), component) == pComponents.end()) {
      pComponents.push_back(component);
    }
  }
  return !pComponents.empty();
}

template <class T>
bool ScriptingTag::RunActionOnInstances(const std::string& pId, const std::function<void(T*)>& pAction,
                                        bool pRequireExactMatch) {
  bool ran = false;
  RunActionOnInstances(
      pId,
      [&](ScriptingTag* pTag) {
        if (T* component = pTag->gameObject()->template GetComponent<T>()) {
          pAction(component);
          ran = true;
        }
      },
      pRequireExactMatch);
  return ran;
}

template <class T>
void ScriptingTag::RunActionOnFirstInstance(const std::string& pId, const std::function<void(T*)>& pAction,
                                            bool pRequireExactMatch) {
  std::vector<ScriptingTag*> instances;
  TryGet(pId, instances);
  for (ScriptingTag* tag : instances) {
    if (pRequireExactMatch && tag->ScriptingTagId() != pId) continue;
    if (T* component = tag->gameObject()->template GetComponent<T>()) {
      pAction(component);
      return;
    }
  }
}

}  // namespace vyk::quillon
