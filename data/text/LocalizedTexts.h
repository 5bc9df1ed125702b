#pragma once
// LocalizedTexts and TinyGameTextService: the localised texts (GameText) and the boot texts
// (TinyGameText) as the services the start-up machinery resolves (ILocalizedTexts,
// IGameText, ITinyGameText, IBootLabels).
//
// Guarantees:
//   - InitFromAssetBundles never fails: a failed load is logged by the text service and the
//     routine ends with IsInitialized false (the caller goes on with text ids); while another
//     load runs it waits for that one.
//   - Get resolves "{LocId:...}" placeholders.
//
// Main thread only.

#include <string>
#include <string_view>

#include "app/startup/IBootLabels.h"
#include "app/startup/IBootTexts.h"
#include "net/startup/ILocalizedTexts.h"

namespace vyk::quillon {

class LocalizedTexts final : public ILocalizedTexts {
 public:
  std::string Get(std::string_view pTextId) const override;
  void Reset() override;
  bool IsInitialized() const override;
  engine::Routine InitFromAssetBundles() override;
};

class TinyGameTextService final : public ITinyGameText, public IBootLabels {
 public:
  std::string GetText(std::string_view pKey, std::string_view pTable) const override;
  // The label gets a TinyGameText (one per label) with the key and the table, which fills it now
  // and whenever its object starts.
  void ShowOnLabel(engine::Text& pLabel, std::string_view pKey, std::string_view pTable) const override;
};

}  // namespace vyk::quillon
