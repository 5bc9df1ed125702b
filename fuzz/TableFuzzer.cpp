// Game data table files as the game data loader reads them: DecodeTable<Root> of the file's
// root record. The first input byte picks the root (so one corpus covers every table), the
// rest is the file.
//
// Properties: decoding never throws and a failure names its reason; a decoded root encodes
// (the table rules accept whatever decoding produced) to a file that decodes again, and
// encoding that second root gives the same bytes (decode -> encode -> decode keeps every
// record).
//
// The text and variable tables are not here: the fuzz build (clang 14) leaves their field
// tables out, see the top-level CMakeLists.txt.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  if (pSize == 0) return 0;
  const std::string_view file(reinterpret_cast<const char*>(pData) + 1, pSize - 1);
  // Keep the numbering: the seeds in fuzz/corpus/tables start with it (fuzz/make_corpus.py).
  switch (pData[0] % 11) {
    case 0: return FuzzTable<data::AchievementGameDataStorage>(file);
    case 1: return FuzzTable<data::AllianceGameDataStorage>(file);
    case 2: return FuzzTable<data::BattleGameDataStorage>(file);
    case 3: return FuzzTable<data::BuildingDataStorage>(file);
    case 4: return FuzzTable<data::DisplayPackageDataStorage>(file);
    case 5: return FuzzTable<data::GlobalTypeGameDataStorage>(file);
    case 6: return FuzzTable<data::IndependentMenuGameDataStorage>(file);
    case 7: return FuzzTable<data::ItemGameDataStorage>(file);
    case 8: return FuzzTable<data::MapTileGameDataStorage>(file);
    case 9: return FuzzTable<data::MercenariesData>(file);
    default: return FuzzTable<data::SkillDataRoot>(file);
  }
}
