/*
 * Binds names to batch operations and runs them on the target's object tree. RunFunction finds an
 * entry by name and passes it functionTarget; the operation turns that helper into its scene
 * object and hands it to one of the two header templates, which visit the matching components. The
 * operations are static and hold no state, so the helper passed in alone decides what they touch.
 */
#include "core/SceneComponentHelperFunctions.h"

#include "core/SceneComponentHelper.h"
#include "log/Debug.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/ContentSizeFitter.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/tween/Tween.h"

namespace vyk::library {

namespace {

// A null helper becomes a null object, which RunActionOnChildren ignores, so the operations below
// need no check of their own.
const engine::GameObject* ObjectOf(const SceneComponentHelper* pHelper) {
  return pHelper ? pHelper->gameObject() : nullptr;
}

}  // namespace

// The # operator turns the method's identifier into the entry's name, so the two can't drift
// apart. Renaming a method therefore also changes the name that scene controls must use.
#define VYK_REGISTER(name) RegisteredFunction{#name, Function(&SceneComponentHelperFunctions::name)}

SceneComponentHelperFunctions::SceneComponentHelperFunctions(SceneComponentHelper* pTarget)
    : functionTarget(pTarget),
      registeredFunctions{VYK_REGISTER(HelloWorld),
                          VYK_REGISTER(EnableLayoutGroupsInChildren),
                          VYK_REGISTER(DisableLayoutGroupsInChildren),
                          VYK_REGISTER(EnableContentSizeFitterInChildren),
                          VYK_REGISTER(DisableContentSizeFitterInChildren),
                          VYK_REGISTER(EnablePixelPerfectCanvasInChildren),
                          VYK_REGISTER(DisablePixelPerfectCanvasInChildren),
                          VYK_REGISTER(EnableTweens),
                          VYK_REGISTER(DisableTweens),
                          VYK_REGISTER(PlayTweens),
                          VYK_REGISTER(SetTweensToBeginning),
                          VYK_REGISTER(SetTweensToEnd)} {}

#undef VYK_REGISTER

// The target is read at each call, so a changed functionTarget counts from the next run. It may be
// null; the operations cope with that.
void SceneComponentHelperFunctions::RunFunction(const Function& pFunction) const {
  if (pFunction) pFunction(functionTarget);
}

void SceneComponentHelperFunctions::RunFunction(std::string_view pName) const {
  // Searching from the back lets a later entry override an earlier one: a second "HelloWorld"
  // appended to the public list runs instead of the built-in one.
  for (auto it = registeredFunctions.rbegin(); it != registeredFunctions.rend(); ++it) {
    if (it->name == pName) {
      RunFunction(it->function);
      return;
    }
  }
}

void SceneComponentHelperFunctions::HelloWorld(SceneComponentHelper*) { Debug::Log({}, "Hello world"); }

void SceneComponentHelperFunctions::EnableLayoutGroupsInChildren(SceneComponentHelper* pHelper) {
  EnableComponentsInChildren<engine::LayoutGroup>(true, ObjectOf(pHelper));
}

void SceneComponentHelperFunctions::DisableLayoutGroupsInChildren(SceneComponentHelper* pHelper) {
  EnableComponentsInChildren<engine::LayoutGroup>(false, ObjectOf(pHelper));
}

void SceneComponentHelperFunctions::EnableContentSizeFitterInChildren(SceneComponentHelper* pHelper) {
  EnableComponentsInChildren<engine::ContentSizeFitter>(true, ObjectOf(pHelper));
}

void SceneComponentHelperFunctions::DisableContentSizeFitterInChildren(SceneComponentHelper* pHelper) {
  EnableComponentsInChildren<engine::ContentSizeFitter>(false, ObjectOf(pHelper));
}

void SceneComponentHelperFunctions::EnablePixelPerfectCanvasInChildren(SceneComponentHelper* pHelper) {
  // Pixel-perfect is a property of the canvas, not its enabled state, so this goes through
  // RunActionOnChildren; a disabled canvas gets the setting too and stays disabled.
  RunActionOnChildren<engine::Canvas>(ObjectOf(pHelper), [](engine::Canvas* c) { c->SetPixelPerfect(true); });
}

void SceneComponentHelperFunctions::DisablePixelPerfectCanvasInChildren(SceneComponentHelper* pHelper) {
  RunActionOnChildren<engine::Canvas>(ObjectOf(pHelper), [](engine::Canvas* c) { c->SetPixelPerfect(false); });
}

void SceneComponentHelperFunctions::EnableTweens(SceneComponentHelper* pHelper) {
  // Switches the components' enabled flag only; direction and position are the business of the
  // three operations further down.
  EnableComponentsInChildren<tween::Tween>(true, ObjectOf(pHelper));
}

void SceneComponentHelperFunctions::DisableTweens(SceneComponentHelper* pHelper) {
  EnableComponentsInChildren<tween::Tween>(false, ObjectOf(pHelper));
}

void SceneComponentHelperFunctions::PlayTweens(SceneComponentHelper* pHelper) {
  // Also reaches tweens that are disabled or on inactive objects, and does not itself enable them.
  RunActionOnChildren<tween::Tween>(ObjectOf(pHelper), [](tween::Tween* t) { t->PlayForward(); });
}

void SceneComponentHelperFunctions::SetTweensToBeginning(SceneComponentHelper* pHelper) {
  RunActionOnChildren<tween::Tween>(ObjectOf(pHelper), [](tween::Tween* t) { t->ResetToBeginning(); });
}

void SceneComponentHelperFunctions::SetTweensToEnd(SceneComponentHelper* pHelper) {
  RunActionOnChildren<tween::Tween>(ObjectOf(pHelper), [](tween::Tween* t) { t->SetToEnd(); });
}

}  // namespace vyk::library
