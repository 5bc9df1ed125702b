#pragma once
// Popup: a component in a window's content that opens a content popup (the generic content window,
// VariableContentUIData) on the window manager's current game stack, filled with the content
// template named after `template` and the data of modelContextBase. Its operations are wired to
// buttons in the scene:
//
//   Pop()                    "StackablePopup", the context's store, PopupOffset, snapShotCamera
//   PopFromKey(key)          "StackablePopup", the dictionary under the key (recursive search;
//                            nothing opens without one), PopupOffset, no camera
//   PopNonNavigateable()     "StackablePopup", the context's store, PopupOffset, no camera
//   PopWithNavigateables(l)  "Popup", the context's store, no offset; the stores of the list's
//                            items become the popup's navigable contents (none for an empty list)
//
// Each blocks the gestures of the stack; the first three first set "DoDisableWindowNavigationItems"
// on the context (true for PopNonNavigateable, false otherwise). Nothing opens without a model
// context, a window manager or a current game stack.
//
// Main thread only.

#include <memory>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class UIArray;
class UIModelContextBase;
struct VariableContentUIData;

class Popup final : public engine::Cloneable<Popup> {
 public:
  static constexpr const char* NAVIGATION_FLAG_KEY = "DoDisableWindowNavigationItems";

  Popup() = default;
  Popup(const Popup& pOther);

  // Editor fields.
  engine::Ref<engine::GameObject> template_;
  engine::Ref<UIModelContextBase> modelContextBase;
  engine::Vector2 PopupOffset;
  engine::Ref<engine::Camera> snapShotCamera;

  void Pop();
  void PopFromKey(const std::string& pKey);
  void PopNonNavigateable();
  void PopWithNavigateables(UIArray* navigateables);

 private:
  std::string ContentReference() const;
  static void Open(std::shared_ptr<VariableContentUIData> pData);
};

}  // namespace vyk::quillon
