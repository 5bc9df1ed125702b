/*
 * Builds the alliance storage from its tables, one private step per group of tables, and
 * serializes that storage as protobuf or JSON. References become ids through GetStringHash, which
 * is how costs, boosts, levels and requests find each other. Populate runs the steps in order and
 * hands one CollectedErrors to those that check links between tables, so their errors surface
 * together at the end. Inside the research step, costs and boosts are read before the levels that
 * refer to them. Serialization reads what Populate left in the inherited storage.
 */
#include "tools/import/importers/AllianceJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/importers/ConditionJSONData.h"
#include "tools/import/importers/EnergyJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

using namespace quillon::data;

namespace {

constexpr std::string_view kReference = "Reference";
constexpr std::string_view kResearchReference = "AllianceResearchReference";
constexpr std::string_view kLevel = "Level";
constexpr std::string_view kType = "Type";
constexpr std::string_view kSubType = "SubType";
constexpr std::string_view kAmount = "Amount";
// Only a prefix: the level table's headers add a number counted from 1, as in CostReference1 and
// CostReference2.
constexpr std::string_view kCostReference = "CostReference";
constexpr std::string_view kRequestObtainables = "RequestObtainables";
constexpr std::string_view kContributionRewardObtainables = "ContributionRewardObtainables";

// Calls pVisit(row) for every data row whose key cell is not empty.
template <class F>
void ForEachKeyedRow(const CSVData& pTable, std::string_view pKey, F&& pVisit) {
  // Row 0 holds the headers, so a table of height 1 gets no visits.
  for (int32_t row = 1; row < pTable.height(); ++row) {
    if (!pTable.IsCellEmpty(pKey, row)) pVisit(row);
  }
}

}  // namespace

std::vector<std::string> AllianceJSONData::RelevantImportedData() const {
  return {"AllianceGifts.tsv",          "AllianceGiftLevels.tsv",   "AllianceBanner.tsv",
          "AllianceRankNames.tsv",      "AllianceRallyProperties.tsv", "AlliancePrivileges.tsv",
          "AllianceVariables.tsv",      "AllianceResearchLevelData.tsv", "AllianceResearchCosts.tsv",
          "AllianceResearchBoosts.tsv", "AllianceRequest.tsv",      "AllianceRequestObtainables.tsv"};
}

void AllianceJSONData::Populate(CSVDataBag& pDataBag) {
  DeprecatedData(pDataBag);
  CollectedErrors anyErrors;
  AllianceVariables(pDataBag);
  AllianceResearch(pDataBag, anyErrors);
  AllianceRequestObtainables(pDataBag);
  AllianceRequests(pDataBag, anyErrors);
  // Thrown only after the last step, so one run reports the collected faults of researches and
  // requests together. An exception thrown directly by a step leaves Populate earlier and never
  // reaches this line.
  anyErrors.ThrowIfAny("Alliance JSON Data has errors. Did not parse. See above error logs and fix");
}

void AllianceJSONData::DeprecatedData(CSVDataBag& pDataBag) {
  const CSVData& banners = pDataBag.AllianceBanners();
  // The list is created before any row is read, so a table without keyed rows yields an empty list
  // and not an absent one. The rank styles below do the same.
  allianceBannerData.emplace();
  ForEachKeyedRow(banners, "ID", [&](int32_t pRow) {
    AllianceBannerData banner;
    banner.ID = banners.GetCellAsInt("ID", pRow);
    banner.ImageName = banners.GetCell("ImageName", pRow);
    allianceBannerData->push_back(std::move(banner));
  });
  const CSVData& ranks = pDataBag.AllianceRankNames();
  allianceRankNameStyleData.emplace();
  ForEachKeyedRow(ranks, "StyleID", [&](int32_t pRow) {
    RankNameStyleData style;
    style.ID = ranks.GetCellAsInt("StyleID", pRow);
    style.DebugName = ranks.GetCell("StyleName", pRow);
    style.NameTextID = ranks.GetCell("StyleTextID", pRow);
    style.rankIdToTextId.emplace();
    // The columns are read from the highest rank down, and the map keeps that order.
    for (int32_t rank = 5; rank >= 1; --rank) {
      // The header is built from the rank, so the text id under Rank5 is stored with key 5, and
      // the last pass stores Rank1 with key 1.
      style.rankIdToTextId->try_emplace(rank, ranks.GetCell("Rank" + std::to_string(rank), pRow));
    }
    allianceRankNameStyleData->push_back(std::move(style));
  });
}

void AllianceJSONData::AllianceVariables(CSVDataBag& pDataBag) {
  const CSVData& table = pDataBag.AllianceVariables();
  ForEachKeyedRow(table, "Variable", [&](int32_t pRow) {
    AllianceVariable variable;
    variable.Name = table.GetCell("Variable", pRow);
    variable.Id = CSVToJSONUtil::GetStringHash(*variable.Name);
    // Joins the base value, the boost ids of the optional group and the side whose boosts count,
    // here the alliance.
    variable.BoostableLong = CSVToJSONUtil::MakeBoostable<BoostableLong>(
        table.GetCellAsLong("Value", pRow), CSVToJSONUtil::GetOptionalBoostIds(table, "Boosts", pRow, pDataBag),
        std::string(BOOSTABLE_BY_ALLIANCE));
    // The name serves as map key and in the error text, so it is copied before the record that
    // holds it is moved away.
    const std::string name = *variable.Name;
    if (!allianceVariableByName.try_emplace(name, std::move(variable)).second) {
      // A repeated name stops the import at once: this step has no error collector.
      CSVToJSONUtil::ThrowListedTwice("Alliance variable [" + name + "]", table, pRow);
    }
  });
}

// Fills researchCostsByCostIdThenLevel, which AllianceResearch then uses to check the cost
// references of its levels. It must therefore run before the level rows are read, or each of those
// references would look unknown.
void AllianceJSONData::GenerateAllianceCosts(CSVDataBag& pDataBag, CollectedErrors& anyErrors) {
  const CSVData& table = pDataBag.AllianceResearchCosts();
  ForEachKeyedRow(table, kReference, [&](int32_t pRow) {
    const std::string reference = table.GetCell(kReference, pRow);
    const int32_t costId = CSVToJSONUtil::GetStringHash(reference);
    const int32_t level = table.GetCellAsInt("PlayerLevel", pRow);
    AllianceResearchCost cost;
    cost.PlayerBoostedPointContribution = CSVToJSONUtil::MakeBoostable<BoostableFloat>(
        table.GetCellAsPercent("PointContribution", pRow),
        CSVToJSONUtil::GetOptionalBoostIds(table, "PointContributionBoosts", pRow, pDataBag),
        std::string(BOOSTABLE_BY_PLAYER));
    cost.Obtainable = CSVToJSONUtil::GenerateObtainableOfRow(pDataBag, table, pRow, kType, kSubType, kAmount);
    auto& byLevel = researchCostsByCostIdThenLevel[costId];
    // The inner map is optional and starts absent, so the first row of a cost id has to create it
    // before a level can be added.
    if (!byLevel) byLevel.emplace();
    // The first entry of a level stays and the repeat is only logged, so later rows are still
    // checked. Two rows for one reference at level 5 give one stored cost and one error, while
    // levels 5 and 6 give two costs.
    if (!byLevel->try_emplace(level, std::move(cost)).second) {
      anyErrors.Add("AllianceJSONData has a bad Cost Data: [" + reference + "] at level [" + std::to_string(level) +
                        "], can't have two entries for the same tech/level",
                    table, "PlayerLevel", pRow, "one row a tech and level");
    }
  });
}

// Groups the boost rows by research id, level and type, so that AllianceResearch can fetch both
// lists of a level with one lookup for each key.
AllianceJSONData::BoostsByIdByLevelByType AllianceJSONData::GetBoostsByIdByLevelByType(CSVDataBag& pDataBag,
                                                                                     CollectedErrors& anyErrors) {
  const CSVData& table = pDataBag.AllianceResearchBoosts();
  BoostsByIdByLevelByType result;
  ForEachKeyedRow(table, kResearchReference, [&](int32_t pRow) {
    const int32_t researchId = CSVToJSONUtil::GetStringHash(table.GetCell(kResearchReference, pRow));
    const int32_t level = table.GetCellAsInt(kLevel, pRow);
    const std::string type = table.GetCell(kType, pRow);
    const std::string boost = table.GetCell("Boost", pRow);
    const int64_t additive = table.GetCellAsLong("Additive", pRow);
    const float percent = table.GetCellAsPercent("Percent", pRow);
    auto& byType = result[researchId][level];
    // Both types are created with the first row of a level, even if only one ever gets a boost.
    // AllianceResearch relies on this when it reads both with at, which throws on a missing key.
    if (byType.empty()) {
      byType.try_emplace(std::string(BOOSTABLE_BY_ALLIANCE));
      byType.try_emplace(std::string(BOOSTABLE_BY_PLAYER));
    }
    // The comparison is exact, so a cell with "player" in lower case is logged as invalid.
    if (type != BOOSTABLE_BY_PLAYER && type != BOOSTABLE_BY_ALLIANCE) {
      anyErrors.Add("Bad AllianceResearch_Boosts Data, Type: [" + type +
                        "] is invalid. Right now only Player and Alliance are supported",
                    table, kType, pRow, "Player or Alliance");
      // Leaves only the lambda, so this row adds no boost and the walk goes on with the next row.
      return;
    }
    // The type is one of the two keys created above, so at finds its list. One row makes one boost
    // that carries both the additive and the percent amount.
    byType.at(type).emplace_back(CSVToJSONUtil::GetStringHash(boost), additive, percent);
  });
  return result;
}

void AllianceJSONData::AllianceResearch(CSVDataBag& pDataBag, CollectedErrors& anyErrors) {
  GenerateAllianceCosts(pDataBag, anyErrors);
  const BoostsByIdByLevelByType boosts = GetBoostsByIdByLevelByType(pDataBag, anyErrors);
  const CSVData& table = pDataBag.AllianceResearchLevelData();
  // Levels are gathered by reference first because the rows of one research need not stand
  // together. The finished researches are made in the second loop.
  Map<std::string, Map<int32_t, std::optional<AllianceResearchLevelData>>> levelsByReference;
  ForEachKeyedRow(table, kResearchReference, [&](int32_t pRow) {
    const std::string reference = table.GetCell(kResearchReference, pRow);
    const int32_t researchId = CSVToJSONUtil::GetStringHash(reference);
    const int32_t level = table.GetCellAsInt(kLevel, pRow);
    // One number shared by every cost target of the level.
    const auto pointsRequired = CSVToJSONUtil::MakeBoostable<BoostableFloat>(
        table.GetCellAsPercent("PointsRequired", pRow),
        CSVToJSONUtil::GetOptionalBoostIds(table, "PointsRequiredBoosts", pRow, pDataBag),
        std::string(BOOSTABLE_BY_ALLIANCE));
    AllianceResearchLevelData data;
    // The count has no upper limit and ends at the first number without a value. With
    // CostReference1 and CostReference3 filled but CostReference2 empty, only the first becomes a
    // target.
    for (int32_t n = 1;; ++n) {
      const std::string header = std::string(kCostReference) + std::to_string(n);
      if (!CSVToJSONUtil::HasValueUnderHeader(table, header, pRow)) break;
      const std::string costReference = table.GetCell(header, pRow);
      const int32_t costId = CSVToJSONUtil::GetStringHash(costReference);
      if (!researchCostsByCostIdThenLevel.contains(costId)) {
        anyErrors.Add(
            "Alliance Research Level Data: [" + reference + "] has a cost with no data! [" + costReference + "]", table,
            header, pRow, "the Reference of a cost");
        // Ends the cost list of this row, so later cost columns are not checked. The level itself
        // is still stored with the targets found so far, and the logged error fails the import at
        // the end of Populate.
        break;
      }
      data.costTargets.push_back(AllianceResearchCostTarget{costId, pointsRequired});
    }
    // A level without boost rows is normal: the lookups then find nothing and both boost lists
    // keep their initial state.
    if (auto research = boosts.find(researchId); research != boosts.end()) {
      if (auto byType = research->second.find(level); byType != research->second.end()) {
        data.playerBoosts = byType->second.at(std::string(BOOSTABLE_BY_PLAYER));
        data.allianceBoosts = byType->second.at(std::string(BOOSTABLE_BY_ALLIANCE));
      }
    }
    // If a reference has two rows for the same level, the later row replaces the earlier one.
    levelsByReference[reference].insert_or_assign(level, std::move(data));
  });
  for (auto& [reference, levels] : levelsByReference) {
    quillon::data::AllianceResearch research;
    research.Reference = reference;
    research.Id = CSVToJSONUtil::GetStringHash(reference);
    research.dataByResearchLevel = std::move(levels);
    // Read before the move, since the research is handed to the map in the same call that needs
    // its id as key.
    const int32_t id = research.Id;
    researchById.insert_or_assign(id, std::move(research));
  }
}

// Rows that share a reference and level add to one list in row order, so two rows for level 1 give
// that level two obtainables. Repeats are therefore no error here, unlike in the cost table.
void AllianceJSONData::AllianceRequestObtainables(CSVDataBag& pDataBag) {
  const CSVData& table = pDataBag.AllianceRequestObtainables();
  ForEachKeyedRow(table, kReference, [&](int32_t pRow) {
    const int32_t id = CSVToJSONUtil::GetStringHash(table.GetCell(kReference, pRow));
    const int32_t level = table.GetCellAsInt(kLevel, pRow);
    auto obtainable = CSVToJSONUtil::GenerateObtainableOfRow(pDataBag, table, pRow, kType, kSubType, kAmount);
    auto& byLevel = requestObtainablesByIdThenLevel[id];
    if (!byLevel) byLevel.emplace();
    auto& list = (*byLevel)[level];
    if (!list) list.emplace();
    list->push_back(obtainable);
  });
}

// Checks each request row against the condition, obtainable and energy tables, and collects the
// rows of one reference in a bucket. The buckets become records only after the whole table is
// read, because the rows of a request may be scattered.
void AllianceJSONData::AllianceRequests(CSVDataBag& pDataBag, CollectedErrors& anyErrors) {
  const CSVData& table = pDataBag.AllianceRequest();
  const CSVData& conditions = pDataBag.Conditions();
  const CSVData& obtainables = pDataBag.AllianceRequestObtainables();
  const CSVData& energies = pDataBag.Energy();
  struct Bucket {
    int32_t energyId = 0;
    std::vector<AllianceRequest> requests;
  };
  Map<std::string, Bucket> buckets;
  ForEachKeyedRow(table, kReference, [&](int32_t pRow) {
    const std::string reference = table.GetCell(kReference, pRow);
    const std::string requestObtainables = table.GetCell(kRequestObtainables, pRow);
    const std::string rewardObtainables = table.GetCell(kContributionRewardObtainables, pRow);
    const std::string condition = table.GetCell("Condition", pRow);
    const std::string energy = table.GetCell("Energy", pRow);
    const int64_t energyCost = table.GetCellAsLong("EnergyCost", pRow);
    const int32_t requestLevel = table.GetCellAsInt("RequestLevel", pRow);
    // Must be asked before the next line, because indexing the map creates the bucket and every
    // row would then look like a later one.
    const bool firstRow = !buckets.contains(reference);
    Bucket& bucket = buckets[reference];
    const std::string where = "Alliance Request [" + reference + "] Error. Invalid <b>";
    // An empty condition is accepted and means no lookup. The two obtainable cells below have no
    // such exception and are looked up even when empty.
    if (!condition.empty() && !conditions.CellExistsUnderHeader(ConditionJSONData::COLUMN_REFERENCE, condition, false)) {
      anyErrors.Add(where + "Condition</b> data: [" + condition + "] does not exist", table, "Condition", pRow,
                    CellExpectation::ConditionReference);
    }
    AllianceRequest request;
    request.obtainablesId = CSVToJSONUtil::GetStringHash(requestObtainables);
    request.contributionRewardObtainablesId = CSVToJSONUtil::GetStringHash(rewardObtainables);
    // Both cells go through the same check, so a row with two unknown references logs two errors,
    // each under its own header.
    for (const auto& [header, cell] : {std::pair{kRequestObtainables, &requestObtainables},
                                       std::pair{kContributionRewardObtainables, &rewardObtainables}}) {
      if (!obtainables.CellExistsUnderHeader(kReference, *cell, false)) {
        anyErrors.Add(where + std::string(header) + "</b> data: [" + *cell + "] does not exist", table, header, pRow,
                      "the Reference of a row of the " + std::string(header) + " table");
      }
    }
    // Only the first row of a reference sets and checks the energy. If a second row names another
    // energy, that cell is neither stored nor looked up.
    if (firstRow) {
      bucket.energyId = CSVToJSONUtil::GetStringHash(energy);
      if (!energies.CellExistsUnderHeader(EnergyJSONData::COLUMN_REFERENCE, energy, false)) {
        anyErrors.Add(where + "Energy</b> data: [" + energy + "] does not exist", table, "Energy", pRow,
                      "the Reference of an energy");
      }
    }
    request.Condition = condition;
    request.EnergyCost = CSVToJSONUtil::MakeBoostable<BoostableLong>(
        energyCost, CSVToJSONUtil::GetOptionalBoostIds(table, "EnergyCostBoosts", pRow, pDataBag),
        std::string(BOOSTABLE_BY_ALLIANCE));
    request.RequestLevel = CSVToJSONUtil::MakeBoostable<BoostableInt>(
        requestLevel, CSVToJSONUtil::GetOptionalBoostIds(table, "RequestLevelBoosts", pRow, pDataBag),
        std::string(BOOSTABLE_BY_PLAYER));
    // A row with logged errors is still added, so the checks run to the end of the table and
    // Populate fails afterwards.
    bucket.requests.push_back(std::move(request));
  });
  for (auto& [reference, bucket] : buckets) {
    AllianceRequestBucket record;
    record.Reference = reference;
    record.EnergyId = bucket.energyId;
    record.requests = std::move(bucket.requests);
    // Buckets are keyed by the full reference, so within one run a clash here means that two
    // different references hash to the same id. It throws at once instead of joining the collected
    // errors.
    if (!requestById.try_emplace(CSVToJSONUtil::GetStringHash(reference), std::move(record)).second) {
      throw TableError("Alliance Request [" + reference + "] has the id of an earlier request in " +
                       table.DisplayName());
    }
  }
}

std::string AllianceJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

// Uses the same storage object as the protobuf output, so both files show the same data.
std::string AllianceJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import
