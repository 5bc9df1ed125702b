#pragma once
// GenericListPopupUI: the list popup (scene "GenericListPopupUI", layer "Popup") of its window data
// (GenericListPopupUIData): a title and an optional description on the window's model context
// ("TitleText", "DescriptionText"; an empty description leaves the key as it was), one content item
// per dictionary of the content list (each item's context receives every entry of its dictionary),
// and one button per button data, whose context receives "Text" (the label), "State" (the look) and
// "index" (its position from 0). The default close button shows exactly when the data asks for it.
// The popup blocks the gestures of its stack while it is open. It grows into place as it opens and
// shrinks away as it closes: its transitioner plays one scale tween of the window, forwards from
// OPENING_SCALE to full size for the in-transition and backwards for the out-transition, each in
// TRANSITION_SECONDS; the stack hears of the popup in place, or closed, once the tween has played.
//
// The buttons are wired to ClickButtonWithIndex (with their own context), the content items to
// OnItemButtonPressed (with theirs) and the close button to OnCloseButton. ClickButtonWithIndex runs the action of the button whose "index" its context
// holds; nothing for a context without one or an index outside the buttons.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Object.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class UIArray;
class UIModelContextBase;

class GenericListPopupUI final : public engine::Cloneable<GenericListPopupUI, AshveldUI<GenericListPopupUIData>> {
 public:
  static constexpr const char* SCENE_NAME = "GenericListPopupUI";
  // The buttons are laid out in rows of a flexible grid (ButtonList), this many a row.
  static constexpr int32_t BUTTONS_PER_ROW = 2;
  // A content item's label shows its "Text" while it has one; an item carrying a record shows the
  // name ("Name", the localised "Display/LocNameReference") and icon ("Icon", "Display/Icon") of
  // its display package while it has them.
  static constexpr const char* CONTENT_NAME = "Name";
  static constexpr const char* CONTENT_NAME_KEY = "Display/LocNameReference";
  static constexpr const char* CONTENT_ICON = "Icon";
  static constexpr const char* CONTENT_ICON_KEY = "Display/Icon";
  // The in- and out-transition: the window's scale between this (x and y) and 1.
  static constexpr float OPENING_SCALE = 0.8f;
  static constexpr float TRANSITION_SECONDS = 0.2f;

  GenericListPopupUI() = default;
  GenericListPopupUI(const GenericListPopupUI& pOther);

  // Editor fields.
  engine::Ref<UIArray> ContentList;
  engine::Ref<UIArray> ButtonList;
  engine::Ref<UIModelContextBase> ModelContext;
  engine::Ref<engine::GameObject> DefaultCloseButton;
  // Nothing sets it: an item press does nothing.
  std::function<void(UIModelContextBase*)> itemPressedCallback;

  void OnCloseButton() { CloseWindow(); }
  void ClickButtonWithIndex(UIModelContextBase* pContext);
  void OnItemButtonPressed(UIModelContextBase* pContext);

  // Builds the window's template under pRoot (the scene's first root).
  static void BuildTemplate(engine::GameObject* pRoot);

 protected:
  void Setup(GenericListPopupUIData& pData) override;

 private:
  std::vector<std::function<void()>> buttonActionList;
};

}  // namespace vyk::quillon
