#pragma once
// FXLoadoutGameData: effect loadouts read from JSON text (the battle table holds the same
// records at run time): {"fxLoadout": [{"reference", "fXList": [{"eventName", "sfx", "vfx",
// "boneName", "loadCondition", "parent", "ui", "sfxRequireTag", "vfxRequireTag",
// "modelVFX"}]}]}.
//
// Guarantees: Create reads the text and Init indexes the loadouts by reference in array order;
// two loadouts of one reference fail (JsonTableError naming it), as do malformed text and
// members of the wrong kind (a null element is skipped). GetFXLoadout answers null for an
// absent reference.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "records/BattleGameDataStorage.h"
#include "data/core/JsonTableReader.h"

namespace vyk::quillon {

class FXLoadoutGameData final {
 public:
  static std::shared_ptr<const FXLoadoutGameData> Create(std::string_view pJsonData);

  void Init();
  const data::FXLoadoutData* GetFXLoadout(std::string_view pReference) const;
  const std::vector<data::FXLoadoutData>& Loadouts() const { return fxLoadout; }

 private:
  std::vector<data::FXLoadoutData> fxLoadout;
  std::unordered_map<std::string, const data::FXLoadoutData*> loadoutDataById;
};

}  // namespace vyk::quillon
