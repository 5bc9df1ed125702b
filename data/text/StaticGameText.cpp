/*
 * Connects a label component to the language-change event of GameText: Awake finds the targets and
 * builds the delegate, OnEnable subscribes and refreshes, OnDisable unsubscribes. Each refresh
 * fetches the text once and formats it for every target found. A second component starts the load
 * itself.
 */
#include "data/text/StaticGameText.h"

#include "app/runtime/GameContainer.h"
#include "core/StringFormat.h"
#include "core/Utf16.h"
#include "data/text/GameText.h"
#include "log/Debug.h"

namespace vyk::quillon {

void StaticGameText::Awake() {
  label = GetComponent<engine::Text>();
  richLabel = GetComponent<engine::RichText>();
  notificationMessage = GetComponent<IStaticTextReceiver>();
  // The delegate is kept as a member so that Unsubscribe is given the same one as Subscribe.
  setText = library::Delegate<void()>::From(this, &StaticGameText::SetText);
}

void StaticGameText::OnEnable() {
  if (!subscribed) {
    GameText::OnLanguageChanged().Subscribe(setText);
    subscribed = true;
  }
  // Runs even when already subscribed, and picks up a language switch missed while disabled.
  SetText();
}

void StaticGameText::OnDisable() {
  if (!subscribed) return;
  GameText::OnLanguageChanged().Unsubscribe(setText);
  subscribed = false;
}

void StaticGameText::SetText() {
  if (!GameText::IsInitialized()) return;
  const std::string text = GameText::Get(TextID, true);
  if (richLabel != nullptr) richLabel->SetText(FormatText(text));
  if (label != nullptr) {
    if (!hyperText && library::GameContainer::IsAvailable()) {
      if (auto factory = library::GameContainer::Resolve<IHypertextLabelFactory>()) hyperText = factory->Create(label);
    }
    if (hyperText) {
      // The writer gets the raw text plus the formatter, because changing the case first would
      // also alter the link mark-up.
      hyperText->Set(text, [this](const std::string& pText) { return FormatText(pText); });
    } else {
      label->SetText(FormatText(text));
    }
  }
  if (notificationMessage != nullptr) notificationMessage->SetText(FormatText(text));
}

// Case is changed before the composite format is applied, so "abc" with Upper and "Level {0}"
// gives "Level ABC".
std::string StaticGameText::FormatText(const std::string& pText) const {
  std::string text = pText;
  if (CaseFormating == CaseFormat::Upper) text = library::ToUpperInvariant(text);
  if (CaseFormating == CaseFormat::Lower) text = library::ToLowerInvariant(text);
  if (!StringFormating.empty()) text = library::StringFormat::Format(StringFormating, text);
  return text;
}

void GameTextLoader::Start() {
  // The lambda captures nothing, so the routine can outlive the temporary closure that started it.
  StartCoroutine([]() -> engine::Routine {
    try {
      co_await GameText::InitFromAssetBundles();
    } catch (const std::exception& error) {
      Debug::LogWarning("GameText", std::string("The texts could not be loaded: ") + error.what());
    }
  }());
}

}  // namespace vyk::quillon
