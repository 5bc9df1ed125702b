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

}  // namespace vyk::quillon
