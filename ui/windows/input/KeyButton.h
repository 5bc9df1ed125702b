#pragma once
// KeyButton: binds a keyboard key to the engine button on the same scene object. The key's press
// runs the button's click event (the event only: a game button's locks and confirmation are not
// involved) and tints the object's graphic with the button's pressed colour; its release, and any
// change of the application's focus, bring the normal colour back. The button itself stops
// tinting the graphic (the component tints it), and its disabled colour is its normal colour, so
// a button made non-interactable by blockClick (only the key presses it) keeps its normal look.
//
// A press counts only while the input blocker does not block and, with onlyWhenVisible, while a
// canvas on the object or its nearest parent has a camera that is enabled on an active object.
// Every fade takes the button's fade duration, on unscaled time.
//
// Main thread only.

#include <memory>

#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class IInputBlockerManager;

class KeyButton final : public engine::Cloneable<KeyButton> {
 public:
  // Editor fields.
  engine::KeyCode key = engine::KeyCode::None;
  bool blockClick = false;
  bool onlyWhenVisible = true;

  engine::Button* button() const { return button_.Get(); }
  void SetInputBlockerManager(std::shared_ptr<IInputBlockerManager> pManager) { inputBlockerManager = std::move(pManager); }
  void LogOnClick() {}

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool /*pFocused*/) override { KeyUp(); }

 private:
  void KeyDown();
  void KeyUp();
  bool IsBlocked();
  bool IsVisible() const;
  void StartColorTween(engine::Vector4 pColor, bool pInstant);

  std::shared_ptr<IInputBlockerManager> inputBlockerManager;
  engine::Ref<engine::Button> button_;
  engine::Ref<engine::Graphic> targetGraphic;
};

}  // namespace vyk::quillon
