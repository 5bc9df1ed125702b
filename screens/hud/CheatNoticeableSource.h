#pragma once
// CheatNoticeableSource: the developer service's badge source. The developer service sits below
// the mission records it counts, so its count is answered here, over the data centre:
// "Noticeable.BountyMissions" is the number of missions the bounty record lists (0 without a
// record); every other type counts 0; no type has items.
//
// Main thread only.

#include <memory>
#include <string>

#include "core/IDataCenter.h"
#include "logic/cheats/ICheatManager.h"
#include "ui/game/INoticeableSource.h"

namespace vyk::quillon {

class CheatNoticeableSource final : public INoticeableSource {
 public:
  CheatNoticeableSource(std::shared_ptr<ICheatManager> pCheats, std::shared_ptr<library::IDataCenter> pDataCenter)
      : cheats(std::move(pCheats)), dataCenter(std::move(pDataCenter)) {}

  int32_t GetCountForType(const std::string& pNoticableRef) override;
  const ContextItems& GetContextItemsForType(const std::string& pNoticableRef) override;

  const std::shared_ptr<ICheatManager>& Cheats() const { return cheats; }

 private:
  std::shared_ptr<ICheatManager> cheats;
  std::shared_ptr<library::IDataCenter> dataCenter;
  ContextItems none;
};

}  // namespace vyk::quillon
