/*
 * Polls one key each frame and plays its press and release onto a button and its graphic. Awake
 * fetches both and sets up the colours, Start takes the graphic away from the button, and from
 * then on StartColorTween does the tinting. A press must pass the blocker and visibility checks; a
 * release needs neither.
 */
#include "ui/windows/input/KeyButton.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IInputBlockerManager.h"
#include "platform/di/Container.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

void KeyButton::Awake() {
  button_ = GetComponent<engine::Button>();
  targetGraphic = GetComponent<engine::Graphic>();
  if (engine::Button* pressed = button_.Get()) {
    engine::ColorBlock colors = pressed->colors();
    colors.disabledColor = colors.normalColor;
    pressed->SetColors(colors);
    pressed->SetInteractable(!blockClick);
  }
}

void KeyButton::Start() {
  if (engine::Button* pressed = button_.Get()) pressed->SetTargetGraphic(nullptr);
  KeyUp();
}

void KeyButton::Update() {
  if (engine::Input::GetKeyDown(key)) {
    KeyDown();
  } else if (engine::Input::GetKeyUp(key)) {
    KeyUp();
  }
}

// The manager is looked up on demand and again on each press until one is found, then kept. One
// given through SetInputBlockerManager is used as it is. With none, nothing counts as blocked.
bool KeyButton::IsBlocked() {
  if (!inputBlockerManager) {
    if (di::Container* container = library::GameContainer::Container()) {
      inputBlockerManager = container->TryResolve<IInputBlockerManager>();
    }
  }
  return inputBlockerManager && inputBlockerManager->IsBlocking();
}

bool KeyButton::IsVisible() const {
  const engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
  // A canvas with no world camera counts as not visible, so its key presses are ignored while
  // onlyWhenVisible is set.
  const engine::Camera* camera = canvas != nullptr ? canvas->worldCamera() : nullptr;
  return camera != nullptr && camera->isActiveAndEnabled();
}

void KeyButton::KeyDown() {
  if (IsBlocked()) return;
  if (onlyWhenVisible && !IsVisible()) return;
  engine::Button* pressed = button_.Get();
  if (pressed == nullptr) return;
  StartColorTween(pressed->colors().pressedColor, false);
  pressed->onClick.Invoke();
}

// Skips the checks of KeyDown so that a tint begun before blocking started still fades back.
void KeyButton::KeyUp() {
  if (engine::Button* pressed = button_.Get()) StartColorTween(pressed->colors().normalColor, false);
}

void KeyButton::StartColorTween(engine::Vector4 pColor, bool pInstant) {
  engine::Graphic* graphic = targetGraphic.Get();
  engine::Button* pressed = button_.Get();
  if (graphic == nullptr || pressed == nullptr) return;
  graphic->CrossFadeColor(pColor, pInstant ? 0.0f : pressed->colors().fadeDuration, true, true);
}

}  // namespace vyk::quillon
