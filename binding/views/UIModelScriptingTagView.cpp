/*
 * Gives a scripting tag an id taken from a context value. PlaceOn builds a child object holding
 * both tag and view, QuickSetup looks up the tag, and HandleMainSearchKeyUpdated formats a
 * modified value and passes it on. A copied view first shares the original's tag reference and
 * swaps it in a deferred fixup.
 */
#include "binding/views/UIModelScriptingTagView.h"

#include <fmt/format.h>

#include "binding/views/ViewCopyBinding.h"
#include "core/StringFormat.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Transform.h"
#include "log/Debug.h"

namespace vyk::quillon {

UIModelScriptingTagView::UIModelScriptingTagView(const UIModelScriptingTagView& pOther)
    : Cloneable(pOther), Component(pOther.Component), StringFormating(pOther.StringFormating) {
  BindCopyToCopiedContext(*this, pOther);
  // The fixup runs later, when this copy may already be destroyed, so the life token is tested
  // before Component is touched.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) Component = pMap.CopyOfAs(Component.Get());
  });
}

UIModelScriptingTagView* UIModelScriptingTagView::PlaceOn(engine::GameObject* pItem) {
  engine::GameObject* holder = engine::GameObject::CreateUI("ScriptingTag");
  holder->transform()->SetParent(pItem->transform(), false);
  holder->AddComponent<ScriptingTag>()->LocalTagId = "ScriptingTag";
  // The tag is added before the view is set up, because QuickSetup looks for it on this same
  // object.
  auto* view = holder->AddComponent<UIModelScriptingTagView>();
  view->Key = ScriptingTag::SCRIPTING_TAG_CONTEXT_KEY;
  view->QuickSetup();
  return view;
}

void UIModelScriptingTagView::QuickSetup() {
  UIModelKeySearchView::QuickSetup();
  if (!Component.Get()) Component = GetComponent<ScriptingTag>();
}

void UIModelScriptingTagView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  ScriptingTag* tag = Component.Get();
  if (pEventData.eventType != UpdateValueEventType::Modified || tag == nullptr) return;
  const std::string text = pEventData.value.ToString();
  // Without a format the value's text is the whole id.
  std::string id = text;
  if (!StringFormating.empty()) {
    try {
      id = library::StringFormat::Format(StringFormating, text);
    } catch (const library::FormatException& error) {
      Debug::LogError("UI", fmt::format("The tag format \"{}\" does not read: {}", StringFormating, error.what()));
      return;
    }
  }
  tag->SetTagId(id);
}

}  // namespace vyk::quillon
