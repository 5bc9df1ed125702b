/*
 * Reads the replay's tuning values from JSON and picks the battlefield environment for a report.
 * Load fetches the text and passes it to FromJson, which starts from a default settings object and
 * overwrites just the members that are present. Faults in the text are thrown as
 * BattleReplaySettingsError, so a caller gets complete settings or none. The environment choice
 * uses the two lists read here and repeats for the same map tile and the same list.
 */
#include "combat/replay/BattleReplaySettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/BoundedJson.h"
#include "core/VykRandom.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon {
namespace {

using Json = nlohmann::json;

// Leaves pField untouched when the member is absent, which is how the defaults survive. Any JSON
// number will do, so 2 is read as 2.0, but a member that is present as null or as text throws.
void ReadFloat(const Json& pObject, const char* pName, float& pField) {
  auto found = pObject.find(pName);
  if (found == pObject.end()) return;
  if (!found->is_number()) throw BattleReplaySettingsError(std::string("replay settings: ") + pName + " is not a number");
  pField = found->get<float>();
}

// An absent list comes back empty without an error; the empty list is reported later, when
// GenerateEnvironmentName has to choose from it.
std::vector<BattleReplaySettings::EnvironmentData> ReadEnvironments(const Json& pObject, const char* pName) {
  std::vector<BattleReplaySettings::EnvironmentData> list;
  auto found = pObject.find(pName);
  if (found == pObject.end()) return list;
  if (!found->is_array()) throw BattleReplaySettingsError(std::string("replay settings: ") + pName + " is not a list");
  for (const Json& entry : *found) {
    // The order of the tests matters: contains must succeed before the const operator[] is used,
    // because nlohmann's const operator[] may not be called with a missing key.
    if (!entry.is_object() || !entry.contains("environmentPath") || !entry["environmentPath"].is_string()) {
      throw BattleReplaySettingsError(std::string("replay settings: an entry of ") + pName + " has no environmentPath");
    }
    BattleReplaySettings::EnvironmentData data;
    data.environmentPath = entry["environmentPath"].get<std::string>();
    // An entry without "weight" keeps 1.0, so a list with no weights at all gives its entries
    // equal shares.
    ReadFloat(entry, "weight", data.weight);
    list.push_back(std::move(data));
  }
  return list;
}

}  // namespace

// With an empty TimelineKey no log type is worthy.
bool BattleReplaySettings::IsTimelineWorthy(CombatLogType pType) const {
  return std::find(TimelineKey.begin(), TimelineKey.end(), pType) != TimelineKey.end();
}

// Hands over the member's name with the list, so the error for an empty list says which of the two
// has to be filled.
std::string BattleReplaySettings::GenerateEnvironmentName(const CombatReport& pReport, bool pRally) const {
  return pRally ? GenerateEnvironmentName(RallyEnvironments, pReport.tileCoord, "RallyEnvironments")
                : GenerateEnvironmentName(Environments, pReport.tileCoord, "Environments");
}

// Draws a number from 0 to the sum of the weights and walks the list, taking each weight off until
// nothing is left. With weights 1 and 3 and a draw of 2.5, the first entry leaves 1.5 and the
// second -1.5, so the second is chosen. Reordering the list or changing a weight can change the
// environment of existing reports.
std::string BattleReplaySettings::GenerateEnvironmentName(const std::vector<EnvironmentData>& pList,
                                                          const std::optional<CombatReport::Point>& pTile,
                                                          std::string_view pListName) {
  // Has to come before the two returns below that use front() and back(), which are undefined on
  // an empty vector.
  if (pList.empty()) throw BattleReplaySettingsError("replay settings: " + std::string(pListName) + " is empty");
  if (!pTile) return pList.front().environmentPath;
  float total = 0;
  for (const EnvironmentData& entry : pList) total += entry.weight;
  // Calculated unsigned, because signed overflow is undefined while unsigned arithmetic wraps.
  // Tile (3, 2) gives 3 + 2048 = 2051; tile (-1, 1) wraps round to 1023.
  const int32_t seed = static_cast<int32_t>(static_cast<uint32_t>(pTile->x) + static_cast<uint32_t>(pTile->y) * 1024u);
  library::VykRandom random(seed);
  float r = random.Range(0.0f, total);
  for (const EnvironmentData& entry : pList) {
    r -= entry.weight;
    if (r <= 0) return entry.environmentPath;
  }
  // Reached when float rounding leaves a small positive rest after the last subtraction; the last
  // entry then takes the draw.
  return pList.back().environmentPath;
}

BattleReplaySettings BattleReplaySettings::FromJson(std::string_view pText) {
  Json root = library::BoundedJson::TryParse<Json>(pText);
  // A failed parse shows up as a discarded value, so bad syntax and valid JSON of another kind,
  // such as a list, end in the same error.
  if (root.is_discarded() || !root.is_object()) throw BattleReplaySettingsError("replay settings: not a JSON object");
  BattleReplaySettings settings;
  if (auto keys = root.find("TimelineKey"); keys != root.end()) {
    if (!keys->is_array()) throw BattleReplaySettingsError("replay settings: TimelineKey is not a list");
    for (const Json& key : *keys) {
      // A key that is no string becomes nullopt, just as an unknown name does, so one test below
      // covers both; dump() then shows the offending value in the message.
      std::optional<CombatLogType> type = key.is_string() ? CombatLog::ParseType(key.get<std::string>()) : std::nullopt;
      if (!type) throw BattleReplaySettingsError("replay settings: TimelineKey holds " + key.dump() + ", no log type");
      settings.TimelineKey.push_back(*type);
    }
  }
  ReadFloat(root, "StartDelay", settings.StartDelay);
  ReadFloat(root, "EndDelay", settings.EndDelay);
  ReadFloat(root, "BaseActionMinTime", settings.BaseActionMinTime);
  ReadFloat(root, "BaseActionMaxTime", settings.BaseActionMaxTime);
  ReadFloat(root, "AttackMinTime", settings.AttackMinTime);
  ReadFloat(root, "AttackMaxTime", settings.AttackMaxTime);
  ReadFloat(root, "DeathTime", settings.DeathTime);
  ReadFloat(root, "ActionTime", settings.ActionTime);
  ReadFloat(root, "AddEffectAction", settings.AddEffectAction);
  ReadFloat(root, "RemoveEffectAction", settings.RemoveEffectAction);
  ReadFloat(root, "PreNewRoundWaitTime", settings.PreNewRoundWaitTime);
  ReadFloat(root, "PostNewRoundWaitTime", settings.PostNewRoundWaitTime);
  ReadFloat(root, "DialogueDelay", settings.DialogueDelay);
  ReadFloat(root, "DialogueTime", settings.DialogueTime);
  ReadFloat(root, "AttackEventDelay", settings.AttackEventDelay);
  ReadFloat(root, "TimeScale", settings.TimeScale);
  ReadFloat(root, "DeathCamChance", settings.DeathCamChance);
  if (auto count = root.find("ParticipantCountForRallys"); count != root.end()) {
    // The test goes by how the number is written: 5 is accepted, 5.0 is a JSON float and throws.
    if (!count->is_number_integer()) throw BattleReplaySettingsError("replay settings: ParticipantCountForRallys is not an integer");
    settings.ParticipantCountForRallys = count->get<int32_t>();
  }
  settings.Environments = ReadEnvironments(root, "Environments");
  settings.RallyEnvironments = ReadEnvironments(root, "RallyEnvironments");
  return settings;
}

// Reads and parses the asset anew at each call and keeps nothing. Errors from FromJson pass
// straight through to the caller.
BattleReplaySettings BattleReplaySettings::Load() {
  std::shared_ptr<engine::TextAsset> asset = engine::Resources::Load(RESOURCE_PATH);
  if (!asset) throw BattleReplaySettingsError("replay settings: no resource " + std::string(RESOURCE_PATH));
  return FromJson(asset->text());
}

}  // namespace vyk::quillon
