#pragma once
// GameVariablesGameData: the game variables and the player variables ("GlobalVariables.bytes",
// the GameVariables table of IGameData).
//
// Game variables are texts under a name (a march speed, a name pattern, a web address); each
// typed accessor knows its variable's name and how to read its text. Player variables are
// named boostable 64-bit numbers; features read their boosted value through
// PlayerVariableUtil (data/core/PlayerVariableUtil.h), never from the record directly.
//
// Guarantees:
//   - FetchVariable answers "Totally not a valid variable" for a name the table lacks (or holds
//     without a text), FetchStringData answers none.
//   - The parsed accessors read the text with the invariant culture (core/StringFormat.h: "."
//     as the decimal point, an optional exponent); a text that is not a number, the miss text
//     included, throws VariableFormatError naming the variable. Only GetUserButtonPressIdleSeconds
//     falls back, to -1.
//   - GetPlayerVariable never fails for a non-empty name: a name the table lacks (or holds
//     without a record) gives a new record with the name, its reference id and the one shared
//     default value (0, no boost ids, boosted by "Player"); the new record is not stored. A
//     stored record without a boostable value reads with that same default. An empty name
//     throws ZeroHashError.
//   - GetBuildNumberVersion reads "AndroidBuildNumber" and, only when that exists,
//     "AndroidBuildVersion"; true when both exist.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//
// Built on a loader pool thread; read only on the main thread; nothing changes after Create.

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "records/GameVariablesDataStorage.h"

namespace vyk::quillon {

// A game variable whose text is not the number its accessor reads.
class VariableFormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class GameVariablesGameData final {
 public:
  static constexpr std::string_view INVALID_VARIABLE = "Totally not a valid variable";
  static constexpr std::string_view PLATFORM = "Android";
  static constexpr std::string_view BUILD_NUMBER_FORMAT = "{0}BuildNumber";
  static constexpr std::string_view BUILD_VERSION_FORMAT = "{0}BuildVersion";

  explicit GameVariablesGameData(data::GameVariablesDataStorage pStorage) : storage(std::move(pStorage)) {}

  static std::shared_ptr<const GameVariablesGameData> Create(const std::string& pBinaryData);

  const data::GameVariablesDataStorage& Storage() const { return storage; }
  // Game and player variables together.
  size_t RowCount() const { return storage.Variables.size() + storage.PlayerVariableByName.size(); }
  // The value every player variable the table lacks shares: 0, no boost ids, "Player".
  static const std::shared_ptr<data::BoostableLong>& DefaultBoostableValue();

  std::string FetchVariable(std::string_view pVariable) const;
  std::optional<std::string> FetchStringData(std::string_view pKey) const;
  data::PlayerVariable GetPlayerVariable(std::string_view pName) const;
  bool GetBuildNumberVersion(std::optional<std::string>& pBuildNumber, std::optional<std::string>& pVersionName) const;

  float GetMarchSpeedPerTile() const;
  int32_t GetGearMaximumJunkConsume() const;
  int32_t GetContentMaximumLevel() const;
  double SuspectCombatMargin() const;
  float GetBountyMissionExpMultiplier() const;
  float GetExpCombatMultiplierMaximum() const;
  float GetUserInputIdleTouchSeconds() const;
  float GetUserButtonPressIdleSeconds() const;
  std::string GetValidPlayerNameRegex() const { return FetchVariable("validPlayerNameRegex"); }
  std::string GetValidAllianceNameRegex() const { return FetchVariable("validAllianceNameRegex"); }
  std::string GetValidAllianceTagRegex() const { return FetchVariable("validAllianceTagRegex"); }
  std::string GetCoordinateSharingFormat() const { return FetchVariable("shareCoordinateFormat"); }
  std::string GetCoordinateSharingRegex() const { return FetchVariable("shareCoordinateRegex"); }
  std::optional<std::string> GetTelemetryClientUrl() const { return FetchStringData("telemetryClientUrl"); }
  std::optional<std::string> GetTelemetryBotsUrl() const { return FetchStringData("telemetryBotsUrl"); }
  std::optional<std::string> GetInternalSurveyUrl() const { return FetchStringData("internalSurveyUrl"); }
  std::optional<std::string> GetTermsOfServiceUrl() const { return FetchStringData("termsOfServiceUrl"); }
  std::optional<std::string> GetPrivacyPolicyUrl() const { return FetchStringData("privacyPolicyUrl"); }
  std::optional<std::string> GetGameConfigURL() const { return FetchStringData("GameAppConfigURL"); }
  float GetCombatDefenseGlobalMultiplier() const;

 private:
  data::GameVariablesDataStorage storage;
};

}  // namespace vyk::quillon
