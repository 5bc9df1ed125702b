#pragma once
// SceneComponentHelperFunctions: the named batch operations of a
// SceneComponentHelper, each working on everything below the helper's scene
// object (the object itself and all its descendants, inactive ones included).
//
// The list holds, in this order: HelloWorld, EnableLayoutGroupsInChildren,
// DisableLayoutGroupsInChildren, EnableContentSizeFitterInChildren,
// DisableContentSizeFitterInChildren, EnablePixelPerfectCanvasInChildren,
// DisablePixelPerfectCanvasInChildren, EnableTweens, DisableTweens,
// PlayTweens, SetTweensToBeginning, SetTweensToEnd. They are reached by name
// from controls bound in the scene; no code of the client calls them.
//
// A target that is null, or whose object is gone, makes every function do
// nothing. Main thread only.
//
//   helper->functions->RunFunction("DisableLayoutGroupsInChildren");

#include <string>
#include <string_view>
#include <vector>

#include "core/Delegate.h"
#include "platform/engine/GameObject.h"

namespace vyk::library {

class SceneComponentHelper;

class SceneComponentHelperFunctions {
 public:
  using Function = Delegate<void(SceneComponentHelper*)>;
  struct RegisteredFunction {
    std::string name;  // the function's own name
    Function function;
  };

  SceneComponentHelper* functionTarget = nullptr;
  std::vector<RegisteredFunction> registeredFunctions;

  explicit SceneComponentHelperFunctions(SceneComponentHelper* pTarget);

  // Calls the function with the target helper; nothing for an empty one.
  void RunFunction(const Function& pFunction) const;
  // The last registered function of that name (ordinal), with the target
  // helper; nothing when there is none.
  void RunFunction(std::string_view pName) const;

  // Calls pAction on every component of type T below pObject, inactive
  // objects and disabled components included, from the last found to the first.
  template <class T, class F>
  static void RunActionOnChildren(const engine::GameObject* pObject, F&& pAction) {
    if (pObject == nullptr) return;
    const std::vector<T*> found = pObject->GetComponentsInChildren<T>(true);
    for (auto it = found.rbegin(); it != found.rend(); ++it) pAction(*it);
  }
  template <class T>
  static void EnableComponentsInChildren(bool pEnable, const engine::GameObject* pObject) {
    RunActionOnChildren<T>(pObject, [pEnable](T* pComponent) { pComponent->SetEnabled(pEnable); });
  }

  static void HelloWorld(SceneComponentHelper* pHelper);
  static void EnableLayoutGroupsInChildren(SceneComponentHelper* pHelper);
  static void DisableLayoutGroupsInChildren(SceneComponentHelper* pHelper);
  static void EnableContentSizeFitterInChildren(SceneComponentHelper* pHelper);
  static void DisableContentSizeFitterInChildren(SceneComponentHelper* pHelper);
  static void EnablePixelPerfectCanvasInChildren(SceneComponentHelper* pHelper);
  static void DisablePixelPerfectCanvasInChildren(SceneComponentHelper* pHelper);
  static void EnableTweens(SceneComponentHelper* pHelper);
  static void DisableTweens(SceneComponentHelper* pHelper);
  static void PlayTweens(SceneComponentHelper* pHelper);
  static void SetTweensToBeginning(SceneComponentHelper* pHelper);
  static void SetTweensToEnd(SceneComponentHelper* pHelper);
};

}  // namespace vyk::library
