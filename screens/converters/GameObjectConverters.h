#pragma once
// GameObjectConverters: the game-object converters of ModelContextExtensions behind
// IGameObjectConverters, for the layers below them (lists, panels and actions that hold a
// record but cannot name its converter). A record is converted by its kind, with the shared
// game data, data centre and condition evaluator:
//
//   UserTechInfo                 the research converter
//   IPlayerBaseBuilding          the building converter
//   army::IArmyData              the march converter (it asks for the owner's profile)
//   IRallyData                   the rally converter, without the armies' mercenaries
//   objectives::SimObjective     the simulated objective converter
//   objectives::IObjective       the objective converter
//
// A record must be stored as one of these types (or declare one of them among its bases,
// library::RecordBases); any other value gives null.
//
//   auto entry = UIModelContextBase::GameSystems()->GameObjectConverters()->ToModelContext(
//       library::Value::Record(march));   // "ID", "JourneyStatus", "Allegiance", ...
//
// Main thread only.

#include "binding/context/IModelContextServices.h"

namespace vyk::quillon {

class GameObjectConverters final : public IGameObjectConverters {
 public:
  library::ValueDictionaryPtr ToModelContext(const library::Value& pRecord) const override;
};

}  // namespace vyk::quillon
