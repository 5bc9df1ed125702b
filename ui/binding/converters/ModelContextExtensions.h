#pragma once
// ModelContextExtensions: display dictionaries of game objects that a window hands to its
// model context. So far the keys the keep-updated context reads back:
//   - a simulated mercenary: "Context" (its row), "Display" (the row's package, converted),
//     "Level" (int), "MercenaryReference" (the row's reference name);
//   - a gear piece of the player: "Context" (its row), "ContextInstance" (the piece, when the
//     published gear record holds it), "Display", "GearReference", "UniqueId" (64-bit) and
//     "Level" (64-bit).
// A null game data or data centre is the shared one. A row the tables lack throws
// KeyNotFoundError naming the id.
//
// Main thread only.

#include "core/Value.h"

namespace vyk::library {
class IDataCenter;
}  // namespace vyk::library

namespace vyk::quillon {

namespace data {
struct MercenaryData;
}  // namespace data
class IGameData;
class IGearData;
class ISharedScriptingManager;
struct SimMercenary;

struct ModelContextExtensions {
  static library::ValueDictionaryPtr ToModelContext(const SimMercenary& pMercenary, const IGameData* pGameData,
                                                    library::IDataCenter* pDataCenter,
                                                    ISharedScriptingManager* pSharedScriptingManager, bool pExpandedSkills);
  static library::ValueDictionaryPtr ToModelContext(const IGearData& pGear, const data::MercenaryData* pOwner,
                                                    const IGameData* pGameData, library::IDataCenter* pDataCenter);
};

}  // namespace vyk::quillon
