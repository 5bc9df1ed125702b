/*
 * Picks map tile entries by level and finds the menu buttons and conditions of map entities. The
 * level look-ups choose a range of their list and hand it to PickLevel, which reads each element
 * through Entry so that an absent one acts as a default tile. The tile getters return shared
 * pointers, so a tile can outlive the table, while the button conditions are returned by reference
 * and cannot. Camp variants are computed from the tile passed in, without the tables.
 */
#include "data/core/MapTileGameData.h"

#include "core/StringFormat.h"
#include "data/core/TableFile.h"

namespace vyk::quillon {

namespace {

// The entry that stands for an absent one.
template <class Tile>
const std::shared_ptr<const Tile>& Fresh() {
  // One default entry per tile type, created on first use and shared by all absent elements of
  // that type; the language makes this initialisation thread-safe.
  static const std::shared_ptr<const Tile> fresh = std::make_shared<const Tile>();
  return fresh;
}

template <class Tile>
std::shared_ptr<const Tile> Entry(const std::shared_ptr<Tile>& pTile) {
  return pTile ? std::shared_ptr<const Tile>(pTile) : Fresh<Tile>();
}

// The level pick over [pFirst, pLast] of a list.
template <class Tile>
std::shared_ptr<const Tile> PickLevel(const std::vector<std::shared_ptr<Tile>>& pList, size_t pFirst, size_t pLast,
                                      int32_t pLevel) {
  std::shared_ptr<const Tile> picked;
  // The size check keeps the walk inside the list even if pLast lies beyond its end.
  for (size_t i = pFirst; i <= pLast && i < pList.size(); ++i) {
    auto entry = Entry(pList[i]);
    // Stopping at the first higher level relies on the range being sorted by ascending level. With
    // levels 1, 3 and 5 and a request for 4, the walk keeps 1, then 3, and stops at 5, so 3 is the
    // answer; a request for 0 stops at once and gives null.
    if (entry->Level > pLevel) break;
    picked = std::move(entry);
  }
  return picked;
}

}  // namespace

std::shared_ptr<const MapTileGameData> MapTileGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const MapTileGameData>(DecodeTableFile<data::MapTileGameDataStorage>(pBinaryData));
}

std::shared_ptr<const data::TileDataBase> MapTileGameData::GetBaseTileData(int32_t pLevel) const {
  if (storage.baseTileList.empty()) return nullptr;
  return PickLevel(storage.baseTileList, 0, storage.baseTileList.size() - 1, pLevel);
}

std::shared_ptr<const data::ResourceTileData> MapTileGameData::GetResourceTileData(int32_t pResourceType,
                                                                                   int32_t pLevel) const {
  const auto& list = storage.resourceTileList;
  // The list size marks that no entry of the type has been found yet, as it is never a valid
  // index.
  size_t first = list.size();
  size_t last = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (Entry(list[i])->TileResourceType != pResourceType) continue;
    if (first == list.size()) first = i;
    // Overwritten at each match, so it ends at the type's last entry: matches at 2, 3 and 4 give
    // the range 2 to 4.
    last = i;
  }
  if (first == list.size()) return nullptr;
  return PickLevel(list, first, last, pLevel);
}

std::shared_ptr<const data::RandomTileData> MapTileGameData::GetArmyCampTileData(int32_t pLevel) const {
  if (storage.npcTileList.empty()) return nullptr;
  return PickLevel(storage.npcTileList, 0, storage.npcTileList.size() - 1, pLevel);
}

std::shared_ptr<const data::TileDataBase> MapTileGameData::GetMarchingArmyData() const {
  return Entry(storage.MarchingArmyTile);
}

std::shared_ptr<const data::TileDataBase> MapTileGameData::GetStationaryArmyData() const {
  return Entry(storage.StationaryArmyTile);
}

std::vector<std::string> MapTileGameData::GetMenuButtons(std::string_view pMapEntityReference,
                                                         std::string_view pState) const {
  if (!storage.MapTileMenuButtons) return {};
  auto entity = storage.MapTileMenuButtons->find(pMapEntityReference);
  if (entity == storage.MapTileMenuButtons->end() || !entity->second) return {};
  auto state = entity->second->find(pState);
  if (state == entity->second->end() || !state->second) return {};
  // The list is copied, so the caller may change it without touching the table.
  return *state->second;
}

const std::vector<std::string>& MapTileGameData::GetButtonConditions(std::string_view pMapEntityReference,
                                                                     std::string_view pButtonReference) const {
  const auto& byEntity = storage.MapButtonConditionsByEntityThenButton;
  // The shared empty list is a member, so this reference has the same lifetime as one into the
  // table: both end with this object.
  if (!byEntity) return noConditions;
  auto entity = byEntity->find(pMapEntityReference);
  if (entity == byEntity->end() || !entity->second) return noConditions;
  auto button = entity->second->find(pButtonReference);
  if (button == entity->second->end() || !button->second) return noConditions;
  return *button->second;
}

int32_t MapTileGameData::GetVariantNumber(const data::RandomTileData& pTile, int32_t pRandomisation) {
  // Leaves before the modulus below, which needs a positive Count.
  if (pTile.Count <= 0) return 1;
  // Widened before negating because the magnitude of INT32_MIN does not fit in 32 bits.
  const int64_t magnitude = pRandomisation < 0 ? -static_cast<int64_t>(pRandomisation) : pRandomisation;
  // The remainder is below Count, so adding 1 stays within 1 to Count and cannot overflow. For
  // Count 3 and number -7, the magnitude 7 leaves 1, which gives variant 2.
  return static_cast<int32_t>(magnitude % pTile.Count) + 1;
}

std::string MapTileGameData::GetVariantTemplateName(const data::RandomTileData& pTile, int32_t pRandomisation) {
  // A tile without a template name is formatted from empty text, so the missing optional is never
  // dereferenced.
  return library::StringFormat::Format(pTile.TemplateName.value_or(""), GetVariantNumber(pTile, pRandomisation));
}

}  // namespace vyk::quillon
