/*
 * Forwards input blocking requests to a registered window and keeps no queue of its own. Each
 * operation goes through Window(), which checks that the window is still alive before handing it
 * out. A request made while there is none is dropped, so callers that need it to take effect must
 * see IsReady return true first.
 */
#include "ui/windows/input/InputBlockerManager.h"

namespace vyk::quillon {

const std::vector<MethodDeclaration<InputBlockerManager>>& InputBlockerManager::StartupMethods() {
  static const std::vector<MethodDeclaration<InputBlockerManager>> table = {
      {"InitializeManager", &InputBlockerManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::Nothing, 1), std::nullopt},
      {"ResetManager", &InputBlockerManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void InputBlockerManager::InitializeManager() {
  // FinishInitialization runs only when PrepareForInitialization returns true.
  if (PrepareForInitialization()) FinishInitialization();
}

// The window is held by a plain pointer that does not turn null by itself, so the reference to its
// component decides whether it may be used. Both the component and its game object must exist and
// not be destroyed.
IInputBlockerWindow* InputBlockerManager::Window() const {
  const engine::Component* component = windowComponent.Get();
  if (component == nullptr || component->IsDestroyed() || component->gameObject() == nullptr ||
      component->gameObject()->IsDestroyed()) {
    return nullptr;
  }
  return inputBlockerWindow;
}

bool InputBlockerManager::IsReady() const { return Window() != nullptr; }

// Without a live window this answers false, so input that asks here first is let through.
bool InputBlockerManager::IsBlocking() const {
  const IInputBlockerWindow* window = Window();
  return window != nullptr && window->IsBlocking();
}

void InputBlockerManager::StartBlocking() {
  if (IInputBlockerWindow* window = Window()) {
    window->ShowContents(true);
    window->BlockGestures();
    // Drops the focus left from an earlier block; a caller that wants a focus must therefore call
    // SetFocus after StartBlocking, not before.
    NoFocus();
  }
}

void InputBlockerManager::EndBlocking() {
  if (IInputBlockerWindow* window = Window()) {
    window->ShowContents(false);
    window->UnblockGestures();
  }
}

void InputBlockerManager::NoFocus() {
  if (IInputBlockerWindow* window = Window()) window->SetNoFocus();
}

void InputBlockerManager::NoArrows() {
  if (IInputBlockerWindow* window = Window()) window->SetNoArrows();
}

void InputBlockerManager::SetFocus(engine::RectTransform* pInteractionArea, float pPadRight, float pPadTop,
                                   float pPadLeft, float pPadBottom) {
  if (IInputBlockerWindow* window = Window()) window->SetInteractionArea(pInteractionArea, pPadRight, pPadTop, pPadLeft, pPadBottom);
}

void InputBlockerManager::AddButtonForward(engine::Component* pButton, int32_t pClickCount) {
  if (IInputBlockerWindow* window = Window()) window->AddTargetButton(pButton, pClickCount);
}

void InputBlockerManager::AddScrollRectForward(engine::Component* pRect) {
  if (IInputBlockerWindow* window = Window()) window->AddScrollRect(pRect);
}

void InputBlockerManager::SetModelContext(const library::ValueDictionary& pContext, bool pClear) {
  if (IInputBlockerWindow* window = Window()) window->SetModelContext(pContext, pClear);
}

}  // namespace vyk::quillon
