#pragma once
// WorldEntity: the world-space status display of one unit (a battlefield entity, a mission
// marker). It keeps the unit's portraits, health, allegiance colour and display package in its
// model context, plays the unit's named sequences and shows floating texts (text kickers); bound
// views and sequences draw it.
//
// Guarantees:
//   - At creation: portraits and health bar shown, the scene's Allegiance applied ("AllegianceColor"
//     and "HealthBarColor" = "AllegianceColor" + the allegiance's name).
//   - SetHealth(current, maximum): "CurrentHealth" the current clamped to [0, maximum] as a float,
//     "MaxHealth" the maximum, "HealthPercentage" HealthPercentage(current, maximum).
//   - SetHealth(updated): "ModifiedHealthDelta" |updated - previous| as a float when a previous
//     value reads as an integer; "CurrentHealth" the updated value as an integer (not clamped);
//     "HealthPercentage" against "MaxHealth" (0 without one).
//   - HealthPercentage(amount, maximum): 0 for a maximum of 0, else the amount clamped to
//     [0, maximum] over the maximum, in single precision.
//   - Reads (GetHealth, GetMaxHealth, GetHealthPercentage) give 0 for absent or unconvertible
//     values; IsAlive is true only for a current health above 0.
//   - BroadcastSequence tells OnSequence (when it has listeners) before it plays; PlaySequence
//     tells nothing.
//   - Text kickers wait in a first-in first-out queue; showing one takes a spare item of the
//     TextKickers list and writes "Text" (and "Display" with a package) on its context. The
//     routine shows the queue one kicker per delay of game time and ends one delay after the last;
//     an inactive component or an empty queue starts nothing. Without a list nothing shows.
//
// Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ActionSet.h"
#include "core/Value.h"
#include "platform/engine/Component.h"
#include "base/ambience/agents/IWorldEntityDisplay.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "records/DisplayPackageData.h"

namespace vyk::quillon {

class SequenceDriver;
class SequenceDriverCollection;
class UIArray;
class UIIndirectTemplate;
class UIModelContextBase;

class WorldEntity final : public engine::Cloneable<WorldEntity>, public IWorldEntityDisplay {
 public:
  enum class Allegiance : int32_t { None = 0, Enemy = 1, Ally = 2, Any = 3 };
  struct TextKickerData {
    std::string text;
    std::optional<data::DisplayPackageData> display;
  };

  static constexpr const char* KEY_CURRENT_HEALTH = "CurrentHealth";
  static constexpr const char* KEY_MAX_HEALTH = "MaxHealth";
  static constexpr const char* KEY_HEALTH_PERCENTAGE = "HealthPercentage";

  Allegiance AllegianceSetting = Allegiance::None;
  engine::Ref<SequenceDriverCollection> SequenceCollection;
  engine::Ref<UIArray> TextKickers;
  engine::Ref<UIModelContextBase> ModelContext;
  engine::Ref<UIIndirectTemplate> Model;
  std::shared_ptr<library::ActionSet<std::string>> OnSequence;

  WorldEntity();
  WorldEntity(const WorldEntity& pOther);
  // A copy of a unit template acts on the copy's own sequences, kicker list and model context.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  void Setup();
  void ShowPortraits(bool pShow);
  void ShowHealthBar(bool pShow);
  void SetAllegiance(Allegiance pAllegiance);
  Allegiance GetAllegiance() const { return allegiance; }
  void SetAllegianceColor(const std::string& pColor);
  void SetVisuals(const data::DisplayPackageData& pDisplayPackage);
  void SetPortraits(const std::vector<library::ValueDictionaryPtr>& pDataList) override;
  void SetHealth(int64_t pCurrentHealth, int64_t pMaxHealth) override;
  // The base figures' view of the allegiance (the same values).
  void SetDisplayAllegiance(DisplayAllegiance pAllegiance) override { SetAllegiance(static_cast<Allegiance>(pAllegiance)); }
  void SetHealth(int64_t pUpdatedHealth);
  static float HealthPercentage(int64_t pTroopAmount, int64_t pMaxAmount);
  float GetHealthPercentage() const;
  int64_t GetHealth() const;
  int64_t GetMaxHealth() const;
  bool IsAlive() const;
  SequenceDriver* BroadcastSequence(const std::string& pSequenceName, bool pSkipCurrent);
  SequenceDriver* PlaySequence(const std::string& pSequenceName, bool pSkipCurrent);
  void StopAllSequences();
  void PlayTextKicker(const TextKickerData& pData);
  void QueueTextKicker(TextKickerData pData) { textKickerQueue.push_back(std::move(pData)); }
  void PlayQueuedTextKicker();
  void PlayQueuedTextKickers(float pDelayBetweenKickers);
  engine::Routine PlayTextKickerRoutine(float pDelayBetweenKickers);
  size_t QueuedTextKickerCount() const { return textKickerQueue.size(); }
  UIModelContextBase* GetModelContext() const { return ModelContext.Get(); }
  UIIndirectTemplate* GetIndirectModel() const { return Model.Get(); }
  // The values present, for the developer log (empty in release builds).
  std::string DebugLogHealth() const;

  static std::string AllegianceName(Allegiance pAllegiance);

 protected:
  void Awake() override;

 private:
  UIModelContextBase* Context();
  bool ReadInteger(const char* pKey, int64_t& pValue) const;

  Allegiance allegiance = Allegiance::None;
  std::deque<TextKickerData> textKickerQueue;
};

}  // namespace vyk::quillon
