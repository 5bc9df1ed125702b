/*
 * Turns each keyed row of the achievement table, with its rewards, into a record stored under the
 * hash of its reference. Populate fills both the inherited storage and codeRequired, so it must
 * run before either serializer. Goal errors are collected across rows and thrown once at the end,
 * while a repeated id throws at once.
 */
#include "tools/import/importers/AchievementJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

void AchievementJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& achievements = pDataBag.Achievement();
  // A table with only its header row has height 1 and ends here, before the rewards table is
  // requested.
  if (achievements.height() < 2) return;
  const CSVData& rewards = pDataBag.AchievementRewards();
  CollectedErrors errors;
  for (int32_t row = 1; row < achievements.height(); ++row) {
    if (achievements.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = achievements.GetCell(COLUMN_REFERENCE, row);
    const std::string objective = achievements.GetCell(COLUMN_OBJECTIVES, row);
    const std::string skipCondition = achievements.GetCell(COLUMN_SKIPCONDITION, row);
    const std::string social = achievements.GetCell(COLUMN_SOCIAL_REF, row);
    const GoalImport::Row goal{"Achievement Data", achievements, row,       COLUMN_REFERENCE,     reference,
                               COLUMN_OBJECTIVES,  objective,    COLUMN_SKIPCONDITION, skipCondition};
    quillon::data::AchievementData achievement;
    // ReadGoal returns the rewards and also receives errors and codeRequired, so a problem it
    // collects does not end the loop.
    achievement.rewards =
        GoalImport::ReadGoal(pDataBag, goal, rewards, COLUMN_ACHIVEMENT_REFERENCE, codeRequired, errors);
    achievement.Reference = reference;
    achievement.Id = CSVToJSONUtil::GetStringHash(reference);
    achievement.ObjectiveRef = objective;
    achievement.SkipConditionRef = skipCondition;
    achievement.SocialRef = social;
    // Copied out first because the record is moved into the map, while the message below still
    // needs the id.
    const int32_t id = achievement.Id;
    // The key is the hash, so this catches a repeated reference as well as two different
    // references that hash alike.
    if (!achievementById.try_emplace(id, std::move(achievement)).second) {
      throw achievements.Fault(
          COLUMN_REFERENCE, row,
          "Achievement [" + reference + "] repeats the id " + std::to_string(id) + " of an earlier row",
          "a Reference whose id no other row holds");
    }
  }
  errors.ThrowIfAny("Bad <b>Achievements</b> Data, JSON did not parse. Please see above error/s");
}

std::string AchievementJSONData::SerializeProtobuf() const {
  return codec::EncodeTable(GetProtobufSerializableObject());
}

std::string AchievementJSONData::SerializeJson() const {
  JsonView::Json json = JsonView::Of(GetProtobufSerializableObject());
  // The report is a member of this class and not of the storage record, so it is added to the view
  // by hand.
  json["codeRequired"] = codeRequired.ToJson();
  return JsonView::Text(json);
}

}  // namespace vyk::import
