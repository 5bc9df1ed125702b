#include "binding/views/UIModelScriptingTagView.h"

#include <fmt/format.h>

#include "core/StringFormat.h"
#include "log/Debug.h"

namespace vyk::quillon {

void UIModelScriptingTagView::QuickSetup() {
  UIModelKeySearchView::QuickSetup();
  if (!Component.Get()) Component = GetComponent<ScriptingTag>();
}

void UIModelScriptingTagView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  ScriptingTag* tag = Component.Get();
  if (pEventData.eventType != UpdateValueEventType::Modified || tag == nullptr) return;
  const std::string text = pEventData.value.ToString();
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
