// Game data table files as the game data loader reads them: DecodeTable<Root> of the file's
// root record. The first input byte picks the root (so one corpus covers every table), the
// rest is the file.
//
// Properties: decoding never throws and a failure names its reason; a decoded root encodes
// (the table rules accept whatever decoding produced) to a file that decodes again, and
// encoding that second root gives the same bytes (decode -> encode -> decode keeps every
// record).
//
// The local save texts (the Base64 of a save record, as the blob store keeps them) are read
// the same way through DecodeLocalSave: text -> record -> text -> record keeps every record.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <string>
#include <string_view>

#include "codec/tables/LocalSaveCodec.h"
#include "codec/tables/TableCodec.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace data = vyk::quillon::data;

template <class Root>
int FuzzTable(std::string_view pFile) {
  const auto first = vyk::codec::DecodeTable<Root>(pFile);
  if (!first.ok()) {
    VYK_FUZZ_CHECK(!first.error().message.empty(), "a decoding failure without a reason");
    return 0;
  }
  std::string written;
  try {
    written = vyk::codec::EncodeTable(first.value());
  } catch (const std::exception& e) {
    VYK_FUZZ_FAIL("a decoded table cannot be encoded: ", e.what());
  }
  const auto second = vyk::codec::DecodeTable<Root>(written);
  if (!second.ok()) VYK_FUZZ_FAIL("an encoded table does not decode: ", second.error().message);
  VYK_FUZZ_CHECK(vyk::codec::EncodeTable(second.value()) == written, "decode -> encode -> decode changed the table");
  return 0;
}

template <class Record>
int FuzzLocalSave(std::string_view pText) {
  const auto first = vyk::codec::DecodeLocalSave<Record>(pText);
  if (!first.ok()) {
    VYK_FUZZ_CHECK(!first.error().message.empty(), "a save text refused without a reason");
    return 0;
  }
  std::string written;
  try {
    written = vyk::codec::EncodeLocalSave(first.value());
  } catch (const std::exception& e) {
    VYK_FUZZ_FAIL("a decoded save record cannot be encoded: ", e.what());
  }
  const auto second = vyk::codec::DecodeLocalSave<Record>(written);
  if (!second.ok()) VYK_FUZZ_FAIL("an encoded save text does not decode: ", second.error().message);
  VYK_FUZZ_CHECK(vyk::codec::EncodeLocalSave(second.value()) == written, "text -> record -> text changed the save");
  return 0;
}

using Target = int (*)(std::string_view);

// Keep the order: the seeds in fuzz/corpus/tables start with their index (fuzz/make_corpus.py).
constexpr Target kTargets[] = {
    &FuzzTable<data::AchievementGameDataStorage>,      // 0
    &FuzzTable<data::AllianceGameDataStorage>,
    &FuzzTable<data::BattleGameDataStorage>,
    &FuzzTable<data::BuildingDataStorage>,
    &FuzzTable<data::DisplayPackageDataStorage>,
    &FuzzTable<data::GlobalTypeGameDataStorage>,       // 5
    &FuzzTable<data::IndependentMenuGameDataStorage>,
    &FuzzTable<data::ItemGameDataStorage>,
    &FuzzTable<data::MapTileGameDataStorage>,
    &FuzzTable<data::MercenariesData>,
    &FuzzTable<data::SkillDataRoot>,                   // 10
    &FuzzTable<data::GameText::GameTextDataStorage>,
    &FuzzTable<data::GameVariablesDataStorage>,
    &FuzzTable<data::AssetBundleNameMapping>,
    &FuzzTable<data::BundleGameDataStorage>,
    &FuzzTable<data::GiftBarGameDataStorage>,          // 15
    &FuzzTable<data::CalendarGameDataStorage>,
    &FuzzTable<data::CodexGameDataStorage>,
    &FuzzTable<data::CommanderGameDataStorage>,
    &FuzzTable<data::ConditionDataStorage>,
    &FuzzTable<data::CostsGenericGameDataStorage>,     // 20
    &FuzzTable<data::DecorationDataStorage>,
    &FuzzTable<data::DeviceScalerDataStorage>,
    &FuzzTable<data::DifficultyGameDataStorage>,
    &FuzzTable<data::EnergyGameDataStorage>,
    &FuzzTable<data::GachaDataStorage>,                // 25
    &FuzzTable<data::GearGameDataStorage>,
    &FuzzTable<data::LeaderboardGameDataStorage>,
    &FuzzTable<data::LightmapDataStorage>,
    &FuzzTable<data::RelicCityGameDataStorage>,
    &FuzzTable<data::RelicCityMapDataStorage>,         // 30
    &FuzzTable<data::LogisticsGameDataStorage>,
    &FuzzTable<data::ManufacturingDataStorage>,
    &FuzzTable<data::MarchlessPvEData>,
    &FuzzTable<data::NewsGameDataStorage>,
    &FuzzTable<data::ObjectiveGameDataStorage>,        // 35
    &FuzzTable<data::PrivilegeGameDataStorage>,
    &FuzzTable<data::ProbabilityTreeDataStorage>,
    &FuzzTable<data::PushNotificationGameDataStorage>,
    &FuzzTable<data::RecommendedGameDataStorage>,
    &FuzzTable<data::SlotGameDataStorage>,             // 40
    &FuzzTable<data::SlotZoneGameDataStorage>,
    &FuzzTable<data::StaticTerrainDataStorage>,
    &FuzzTable<data::StoreGameDataStorage>,
    &FuzzTable<data::StoreGenericStorage>,
    &FuzzTable<data::TaskGameDataStorage>,             // 45
    &FuzzTable<data::TechDataStorage>,
    &FuzzTable<data::TechTreeDataStorage>,
    &FuzzTable<data::UnitGameDataStorage>,
    &FuzzLocalSave<data::NewsManager::ViewedNewsDataStorage>,
    &FuzzLocalSave<data::RecommendedManager::RecommendedActionDataStorage>,  // 50
    &FuzzLocalSave<data::StaticMissionSaveData>,
    &FuzzLocalSave<data::UserManager::SocialAccountDataStorage>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  if (pSize == 0) return 0;
  const std::string_view file(reinterpret_cast<const char*>(pData) + 1, pSize - 1);
  return kTargets[pData[0] % std::size(kTargets)](file);
}
