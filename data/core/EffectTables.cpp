// The two JSON effect tables: effect loadouts and projectiles share their reading and indexing.
#include "data/core/FXLoadoutGameData.h"
#include "data/core/ProjectileGameData.h"

namespace vyk::quillon {

namespace {

using Json = JsonTableReader::Json;

// Reads the array member pList of the document, one record per element (null elements skipped).
template <class Record, class ReadRecord>
std::vector<Record> ReadList(const JsonTableReader& pReader, std::string_view pJsonData, const char* pList,
                             ReadRecord pReadRecord) {
  // Kept in a local for the whole loop, since list points into the document.
  const Json document = pReader.Parse(pJsonData);
  std::vector<Record> records;
  // When Member finds no list the result is an empty vector, not an error.
  if (const Json* list = JsonTableReader::Member(document, pList)) {
    for (const auto& json : pReader.ToList(*list, pList)) {
      if (json.is_null()) continue;
      // The position counts the records kept so far, not the array elements: in [null, {...}] the
      // object is reported as index 0.
      const std::string where = std::string(pList) + "[" + std::to_string(records.size()) + "]";
      pReader.ToObject(json, where);
      records.push_back(pReadRecord(json, where));
    }
  }
  return records;
}

// Indexes the records by reference; a repeated reference fails.
template <class Record>
void IndexByReference(const std::vector<Record>& pRecords, std::unordered_map<std::string, const Record*>& pIndex,
                      const char* pTable) {
  // The index stores the addresses of the vector's elements, so the vector has to be complete
  // before this runs. Adding records later can move them and leave the pointers dangling until the
  // index is built again.
  pIndex.clear();
  for (const auto& record : pRecords) {
    // Records without a reference all share one fallback key, so a second such record fails as a
    // duplicate.
    const std::string reference = record.Reference.value_or("");
    if (!pIndex.emplace(reference, &record).second) {
      throw JsonTableError(std::string(pTable) + ": the reference '" + reference + "' is used twice");
    }
  }
}

template <class Record>
const Record* Find(const std::unordered_map<std::string, const Record*>& pIndex, std::string_view pReference) {
  // The map's key type is std::string, so the view is copied for the search.
  auto found = pIndex.find(std::string(pReference));
  return found == pIndex.end() ? nullptr : found->second;
}

constexpr const char* kLoadouts = "Effect loadouts";
constexpr const char* kProjectiles = "Projectiles";

}  // namespace

std::shared_ptr<const FXLoadoutGameData> FXLoadoutGameData::Create(std::string_view pJsonData) {
  const JsonTableReader reader(kLoadouts);
  auto table = std::make_shared<FXLoadoutGameData>();
  table->fxLoadout = ReadList<data::FXLoadoutData>(reader, pJsonData, "fxLoadout", [&](const Json& pJson, const std::string& pWhere) {
    data::FXLoadoutData loadout;
    reader.Read(pJson, "reference", pWhere, loadout.Reference, &JsonTableReader::ToText);
    // FXList stays unset when Member finds nothing and becomes an empty list for an empty array,
    // so the two cases remain distinct.
    if (const Json* entries = JsonTableReader::Member(pJson, "fXList")) {
      loadout.FXList.emplace();
      for (const auto& entry : reader.ToList(*entries, pWhere + ".fXList")) {
        // No entry is skipped in this loop, so the size equals the array index: the third entry of
        // the first loadout is named fxLoadout[0].fXList[2].
        const std::string at = pWhere + ".fXList[" + std::to_string(loadout.FXList->size()) + "]";
        reader.ToObject(entry, at);
        data::FXData fx;
        // Pairs each JSON name with a pointer to its member, so the text members share one Read
        // call. The pairs form an initializer list and must all have one type, which is why
        // parent, read as a boolean, stands apart below.
        for (auto [name, member] : {std::pair{"eventName", &data::FXData::eventName}, std::pair{"sfx", &data::FXData::sfx},
                                    std::pair{"vfx", &data::FXData::vfx}, std::pair{"boneName", &data::FXData::boneName},
                                    std::pair{"loadCondition", &data::FXData::loadCondition}, std::pair{"ui", &data::FXData::ui},
                                    std::pair{"sfxRequireTag", &data::FXData::sfxRequireTag},
                                    std::pair{"vfxRequireTag", &data::FXData::vfxRequireTag},
                                    std::pair{"modelVFX", &data::FXData::modelVFX}}) {
          reader.Read(entry, name, at, fx.*member, &JsonTableReader::ToText);
        }
        reader.Read(entry, "parent", at, fx.parent, &JsonTableReader::ToBoolean);
        loadout.FXList->push_back(std::move(fx));
      }
    }
    return loadout;
  });
  // Runs after the list has been assigned, because the index points into it. The table is mutable
  // up to here and const for callers.
  table->Init();
  return table;
}

void FXLoadoutGameData::Init() { IndexByReference(fxLoadout, loadoutDataById, kLoadouts); }

const data::FXLoadoutData* FXLoadoutGameData::GetFXLoadout(std::string_view pReference) const {
  return Find(loadoutDataById, pReference);
}

std::shared_ptr<const ProjectileGameData> ProjectileGameData::Create(std::string_view pJsonData) {
  const JsonTableReader reader(kProjectiles);
  auto table = std::make_shared<ProjectileGameData>();
  // The lambda holds reader by reference, which works because ReadList makes its last call to it
  // before returning.
  table->projectiles = ReadList<data::ProjectileData>(reader, pJsonData, "projectiles", [&](const Json& pJson, const std::string& pWhere) {
    data::ProjectileData projectile;
    reader.Read(pJson, "reference", pWhere, projectile.Reference, &JsonTableReader::ToText);
    reader.Read(pJson, "movementTemplate", pWhere, projectile.MovementTemplate, &JsonTableReader::ToText);
    reader.Read(pJson, "explosiveForce", pWhere, projectile.ExplosiveForce, &JsonTableReader::ToSingle);
    return projectile;
  });
  table->Init();
  return table;
}

void ProjectileGameData::Init() { IndexByReference(projectiles, projectilesByReference, kProjectiles); }

// The pointer refers into projectiles, so it is valid only while the table lives.
const data::ProjectileData* ProjectileGameData::GetProjectileFromReference(std::string_view pReference) const {
  return Find(projectilesByReference, pReference);
}

}  // namespace vyk::quillon
