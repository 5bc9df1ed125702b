/*
 * Decodes a table of named game variables once and answers lookups from it afterwards. The
 * variables are stored as text, and the typed getters parse that text on every call, so a bad
 * value shows up when it is asked for and not at load time. Most lookups go through
 * FetchStringData, the one place that reports a missing name as an empty optional. Parse turns a
 * failed conversion into a VariableFormatError, whereas the player variables fall back to a shared
 * zero amount.
 */
#include "data/core/GameVariablesGameData.h"

#include "core/StringFormat.h"
#include "data/core/TableFile.h"

namespace vyk::quillon {

namespace {

[[noreturn]] void ThrowNotANumber(std::string_view pName, const std::optional<std::string>& pText,
                                  std::string_view pType) {
  // Names the variable and quotes its text, and says "no text" when there was none, so a missing
  // value can be told from a malformed one.
  throw VariableFormatError("The game variable '" + std::string(pName) + "' is not " + std::string(pType) + ": " +
                            (pText ? "'" + *pText + "'" : std::string("no text")));
}

// The target type picks the parser at compile time; anything other than float or double takes the
// int32 branch. Absent text and unparsable text both end in the same exception.
template <class T>
T Parse(std::string_view pName, const std::optional<std::string>& pText) {
  std::optional<T> parsed;
  if (pText) {
    if constexpr (std::is_same_v<T, float>) {
      parsed = library::TryParseSingle(*pText);
    } else if constexpr (std::is_same_v<T, double>) {
      parsed = library::TryParseDouble(*pText);
    } else {
      parsed = library::TryParseInt32(*pText);
    }
  }
  if (!parsed) ThrowNotANumber(pName, pText, std::is_same_v<T, int32_t> ? "an integer" : "a number");
  return *parsed;
}

}  // namespace

std::shared_ptr<const GameVariablesGameData> GameVariablesGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const GameVariablesGameData>(DecodeTableFile<data::GameVariablesDataStorage>(pBinaryData));
}

// One instance serves every variable without an amount of its own. The object behind the pointer
// is not const, so a change made through one variable would show in all the others.
const std::shared_ptr<data::BoostableLong>& GameVariablesGameData::DefaultBoostableValue() {
  static const std::shared_ptr<data::BoostableLong> value =
      std::make_shared<data::BoostableLong>(0, std::vector<int32_t>{}, std::string(data::BoostableNumber::PLAYER));
  return value;
}

// Replaces a missing name with the INVALID_VARIABLE text. Getters that parse this result therefore
// see that marker, not an absent value.
std::string GameVariablesGameData::FetchVariable(std::string_view pVariable) const {
  auto text = FetchStringData(pVariable);
  return text ? *text : std::string(INVALID_VARIABLE);
}

std::optional<std::string> GameVariablesGameData::FetchStringData(std::string_view pKey) const {
  auto found = storage.Variables.find(pKey);
  if (found == storage.Variables.end()) return std::nullopt;
  return found->second;
}

// Returns a copy, so filling in the default amount leaves the stored record untouched. An unknown
// name, or an entry holding null, gives a variable of that name with amount 0.
data::PlayerVariable GameVariablesGameData::GetPlayerVariable(std::string_view pName) const {
  auto found = storage.PlayerVariableByName.find(pName);
  if (found == storage.PlayerVariableByName.end() || !found->second) {
    return data::PlayerVariable(std::string(pName), DefaultBoostableValue());
  }
  data::PlayerVariable variable = *found->second;
  if (!variable.BoostableLong) variable.BoostableLong = DefaultBoostableValue();
  return variable;
}

// True only when both texts exist. Without a build number both outputs stay empty; if just the
// version is missing, the result is false but pBuildNumber is already filled.
bool GameVariablesGameData::GetBuildNumberVersion(std::optional<std::string>& pBuildNumber,
                                                  std::optional<std::string>& pVersionName) const {
  pBuildNumber.reset();
  pVersionName.reset();
  pBuildNumber = FetchStringData(library::StringFormat::Format(BUILD_NUMBER_FORMAT, std::string(PLATFORM)));
  if (!pBuildNumber) return false;
  pVersionName = FetchStringData(library::StringFormat::Format(BUILD_VERSION_FORMAT, std::string(PLATFORM)));
  return pVersionName.has_value();
}

float GameVariablesGameData::GetMarchSpeedPerTile() const {
  return Parse<float>("marchSpeedPerTile", FetchVariable("marchSpeedPerTile"));
}
int32_t GameVariablesGameData::GetGearMaximumJunkConsume() const {
  return Parse<int32_t>("gearMaximumJunkconsume", FetchVariable("gearMaximumJunkconsume"));
}
int32_t GameVariablesGameData::GetContentMaximumLevel() const {
  return Parse<int32_t>("contentMaximumLevel", FetchVariable("contentMaximumLevel"));
}
double GameVariablesGameData::SuspectCombatMargin() const {
  return Parse<double>("SuspectCombatMargin", FetchVariable("SuspectCombatMargin"));
}
float GameVariablesGameData::GetBountyMissionExpMultiplier() const {
  return Parse<float>("bountyMissionExpMultiplier", FetchVariable("bountyMissionExpMultiplier"));
}
float GameVariablesGameData::GetExpCombatMultiplierMaximum() const {
  return Parse<float>("globalCombatMultiplierMaximum", FetchVariable("globalCombatMultiplierMaximum"));
}
float GameVariablesGameData::GetUserInputIdleTouchSeconds() const {
  return Parse<float>("UserInputIdleTouchSeconds", FetchVariable("UserInputIdleTouchSeconds"));
}
// Does not throw like its neighbours: missing or unparsable text gives -1.
float GameVariablesGameData::GetUserButtonPressIdleSeconds() const {
  return library::TryParseSingle(FetchVariable("UserButtonPressIdleSeconds")).value_or(-1.0F);
}
float GameVariablesGameData::GetCombatDefenseGlobalMultiplier() const {
  // Reads the optional directly, so if the variable is missing the error says "no text" in place
  // of the marker.
  return Parse<float>("combatDefenseGlobalMultiplier", FetchStringData("combatDefenseGlobalMultiplier"));
}

}  // namespace vyk::quillon
