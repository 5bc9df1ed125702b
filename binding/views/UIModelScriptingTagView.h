#pragma once
// UIModelScriptingTagView: gives a scripting tag its local id from its model context, so that the
// items of a list get ids made from their data (items publish them under
// ScriptingTag::SCRIPTING_TAG_CONTEXT_KEY, "ScriptingTagID"). When the value under Key is set,
// the tag's local id becomes the value as text, placed into StringFormating's {0} when a format
// is set ("InventoryGridItem_{0}" with 7 gives "InventoryGridItem_7"); the tag recomposes and
// registers again under the new id. A removed value leaves the id as it is; so does a format
// that does not read (logged).
//
//   Component  the tag; QuickSetup takes the one on the view's own object when none is set. A
//              copy of a list item's template points at its own copy of the tag.
//   PlaceOn    builds, in a list item's template, a "ScriptingTag" child with a tag and this
//              view over the item's "ScriptingTagID" (the view reads its parents' context).
//
// Main thread only.

#include <string>

#include "app/services/ScriptingTag.h"
#include "binding/views/UIModelView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class UIModelScriptingTagView : public engine::Cloneable<UIModelScriptingTagView, UIModelKeySearchView> {
 public:
  UIModelScriptingTagView() = default;
  UIModelScriptingTagView(const UIModelScriptingTagView& pOther);

  engine::Ref<ScriptingTag> Component;
  std::string StringFormating;

  static UIModelScriptingTagView* PlaceOn(engine::GameObject* pItem);

  void QuickSetup() override;
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
};

}  // namespace vyk::quillon
