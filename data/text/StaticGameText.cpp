#include "data/text/StaticGameText.h"

#include "core/StringFormat.h"
#include "core/Utf16.h"
#include "data/text/GameText.h"
#include "diag/Debug.h"

namespace vyk::quillon {

void StaticGameText::Awake() {
  label = GetComponent<engine::Text>();
  setText = library::Delegate<void()>::From(this, &StaticGameText::SetText);
}

void StaticGameText::OnEnable() {
  if (!subscribed) {
    GameText::OnLanguageChanged().Subscribe(setText);
    subscribed = true;
  }
  SetText();
}

void StaticGameText::OnDisable() {
  if (!subscribed) return;
  GameText::OnLanguageChanged().Unsubscribe(setText);
  subscribed = false;
}

void StaticGameText::SetText() {
  if (!GameText::IsInitialized() || label == nullptr) return;
  label->SetText(FormatText(GameText::Get(TextID, true)));
}

std::string StaticGameText::FormatText(const std::string& pText) const {
  std::string text = pText;
  if (CaseFormating == CaseFormat::Upper) text = library::ToUpperInvariant(text);
  if (CaseFormating == CaseFormat::Lower) text = library::ToLowerInvariant(text);
  if (!StringFormating.empty()) text = library::StringFormat::Format(StringFormating, text);
  return text;
}

void GameTextLoader::Start() {
  StartCoroutine([]() -> engine::Routine {
    try {
      co_await GameText::InitFromAssetBundles();
    } catch (const std::exception& error) {
      Debug::LogWarning("GameText", std::string("The texts could not be loaded: ") + error.what());
    }
  }());
}

}  // namespace vyk::quillon
