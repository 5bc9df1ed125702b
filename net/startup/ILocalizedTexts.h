#pragma once
// ILocalizedTexts: the least the session start-up needs of the game's localised texts: whether
// they are loaded, the routine that loads them from the asset bundles, and a text by its id.
// The login step loads them before the account platform's login (the platform's screens and
// the account prompts show them); the version check fills its prompt from them.
//
// It extends the application frame's view of the texts (app/services/IGameText.h). Where no text
// service is bound, the start-up goes on with the text ids themselves.
//
// Main thread only.

#include <string>
#include <string_view>

#include "app/services/IGameText.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class ILocalizedTexts : public IGameText {
 public:
  virtual bool IsInitialized() const = 0;
  // Loads the texts of the chosen language; ends when IsInitialized (or the load failed).
  virtual engine::Routine InitFromAssetBundles() = 0;
};

}  // namespace vyk::quillon
