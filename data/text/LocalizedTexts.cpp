/*
 * Adapts the static GameText and TinyGameText functions to service interfaces, so that callers
 * depend on an object instead of on statics. The first class only forwards, apart from turning a
 * load error into a warning; the second also attaches a boot text component to a label.
 */
#include "data/text/LocalizedTexts.h"

#include "data/text/GameText.h"
#include "data/text/TinyGameText.h"
#include "log/Debug.h"

namespace vyk::quillon {

std::string LocalizedTexts::Get(std::string_view pTextId) const { return GameText::Get(pTextId, true); }

void LocalizedTexts::Reset() { GameText::Reset(); }

bool LocalizedTexts::IsInitialized() const { return GameText::IsInitialized(); }

engine::Routine LocalizedTexts::InitFromAssetBundles() {
  try {
    co_await GameText::InitFromAssetBundles();
  } catch (const std::exception& error) {
    Debug::LogWarning("GameText", std::string("The texts could not be loaded: ") + error.what());
  }
  while (GameText::IsInitializing()) co_await engine::WaitForNextFrame{};
}

std::string TinyGameTextService::GetText(std::string_view pKey, std::string_view pTable) const {
  return TinyGameText::GetText(pKey, pTable);
}

void TinyGameTextService::ShowOnLabel(engine::Text& pLabel, std::string_view pKey, std::string_view pTable) const {
  engine::GameObject* object = pLabel.gameObject();
  // A label without an object cannot carry a component, so its text is written once and is not
  // refilled later.
  if (object == nullptr) {
    pLabel.SetText(GetText(pKey, pTable));
    return;
  }
  TinyGameText* boot = nullptr;
  // One object may hold several of these components, so the match is on the label each one writes
  // to.
  for (TinyGameText* candidate : object->GetComponents<TinyGameText>()) {
    if (candidate->TextComponent.Get() == &pLabel) boot = candidate;
  }
  if (boot == nullptr) {
    boot = object->AddComponent<TinyGameText>();
    boot->TextComponent = engine::Ref<engine::Text>(&pLabel);
  }
  boot->TextId = std::string(pKey);
  // "boot/texts" becomes "Assets/Resources/boot/texts.txt", while an empty or default table is
  // stored as an empty path.
  boot->AssetPath = pTable.empty() || pTable == TinyGameText::DEFAULT_RESOURCE_PATH
                        ? std::string()
                        : "Assets/Resources/" + std::string(pTable) + ".txt";
  boot->Execute();
}

}  // namespace vyk::quillon
