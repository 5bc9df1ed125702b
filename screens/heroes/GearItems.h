#pragma once
// GearItems: what the gear lists share: the holder mapping (the gear unique id to the mercenary
// wearing it) and the start of a gear item dictionary (the gear converter's keys plus
// "ContextInstance", "ScriptingTagID" and "uid").
//
// Holder mapping: the roster's owned mercenaries, then its defending ones, walked from the last to
// the first; each maps every unique id of its equipped gear to itself, overwriting earlier
// entries, so a piece of a mercenary listed twice maps to its earliest entry.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>

#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "core/Value.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/PlayerHoldings.h"

namespace vyk::quillon {

struct GearItems {
  using HolderMap = std::map<int64_t, std::shared_ptr<const IPlayerMercenary>>;

  static HolderMap HolderMapping(library::IDataCenter* pDataCenter);
  // The holder's table row, null when there is no holder or the table lacks it.
  static const data::MercenaryData* HolderRow(const HolderMap& pHolders, int64_t pUniqueId, const IGameData* pGameData);
  // The converter's dictionary of the piece with the shared keys; null without a gear row.
  static library::ValueDictionaryPtr BaseItem(const std::shared_ptr<const IGearData>& pPiece, const data::MercenaryData* pHolder,
                                              const IGameData* pGameData, library::IDataCenter* pDataCenter);
};

}  // namespace vyk::quillon
