#pragma once
// LooksGameData: game data holding only what the battlefield's looks read, the display packages
// and the battle data (effect loadouts, projectiles); a test's derived class fills them.

#include <memory>

#include "data/core/BattleGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon::testing {

class LooksGameData : public NullGameData {
 public:
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return displayPackages; }
  std::shared_ptr<const BattleGameData> Battle() const override { return battleData; }

  void HoldBattle(const data::BattleGameDataStorage& pBattle) {
    auto table = std::make_shared<BattleGameData>();
    table->Init(pBattle);
    battleData = table;
  }

  std::shared_ptr<const DisplayPackageGameData> displayPackages;
  std::shared_ptr<const BattleGameData> battleData;
};

}  // namespace vyk::quillon::testing
