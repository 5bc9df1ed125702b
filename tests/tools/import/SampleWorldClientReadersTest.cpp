// Every file the import tool writes for the sample world, read back through the reader the game
// itself uses for it: the game data tables as the loader builds them, the texts, the bad-word
// lists and the JSON tables. A file the tool writes that no reader of the game takes is named.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/services/IGameData.h"
#include "core/BadWordsData.h"
#include "data/core/AchievementGameData.h"
#include "data/core/AllianceGameData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/CalendarGameData.h"
#include "data/core/CommanderGameData.h"
#include "data/core/ConditionGameData.h"
#include "data/core/DecorationGameData.h"
#include "data/core/DeviceScalerData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/EnergyGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/HeroAndEconomyTables.h"
#include "data/core/IndependentMenuGameData.h"
#include "data/core/LightmapGameData.h"
#include "data/core/LogisticsGameData.h"
#include "data/core/MapTileGameData.h"
#include "data/core/NewsGameData.h"
#include "data/core/ObjectiveGameData.h"
#include "data/core/ProbabilityTreeGameData.h"
#include "data/core/RelicCityGameData.h"
#include "data/core/SlotGameData.h"
#include "data/core/SlotZoneGameData.h"
#include "data/core/StaticTerrainGameData.h"
#include "data/core/TechGameData.h"
#include "data/core/InitalGameData.h"
#include "data/core/PlayerVariablesGameData.h"
#include "data/core/TableCreation.h"
#include "data/text/GameText.h"
#include "tests/tools/import/ImportTestSupport.h"

namespace vyk::import {
namespace {

using namespace testing_support;

const fs::path kOut = VYK_SAMPLE_WORLD_OUT;

// Reads one file with its reader; the failure text names the file.
template <class Read>
void ReadsWith(const std::string& pFile, std::set<std::string>& pSeen, Read pReader) {
  SCOPED_TRACE(pFile);
  const fs::path path = kOut / pFile;
  ASSERT_TRUE(fs::exists(path)) << pFile;
  pSeen.insert(pFile);
  try {
    pReader(ReadFile(path));
  } catch (const std::exception& failure) {
    ADD_FAILURE() << pFile << ": " << failure.what();
  }
}

TEST(SampleWorldClientReaders, EveryFileTheToolWritesLoadsThroughTheGamesOwnReaders) {
  std::set<std::string> read;
  // The game data tables, as the loader builds each from its file (only those the tool writes).
#define VYK_READ_TABLE(Property, Type, File)                                                      \
  if (fs::exists(kOut / "game_data" / File)) {                                                     \
    ReadsWith(std::string("game_data/") + File, read, [](const std::string& pBytes) {              \
      EXPECT_NE(quillon::CreateTable<Type>(pBytes), nullptr);                                      \
    });                                                                                            \
  }
  VYK_GAME_DATA_TABLES(VYK_READ_TABLE)
#undef VYK_READ_TABLE

  // The texts of each language the language list names, and that list itself.
  using quillon::GameText;
  std::shared_ptr<const GameText::GameLanguageData> languages;
  ReadsWith("json/Resources/LanguageData.json", read,
            [&](const std::string& pText) { languages = GameText::GameLanguageData::Create(pText); });
  ASSERT_NE(languages, nullptr);
  ASSERT_EQ(languages->GetLanguageData().size(), 2u);
  for (const auto& language : languages->GetLanguageData()) {
    ASSERT_TRUE(language.Symbol);
    ReadsWith("game_data/Text_" + *language.Symbol + ".bytes", read, [](const std::string& pBytes) {
      const auto texts = GameText::GameTextData::Create(pBytes);
      ASSERT_NE(texts, nullptr);
      EXPECT_GT(texts->GetTotalCount(), 0);
    });
  }
  for (const char* symbol : {"en", "fr"}) {
    ReadsWith(std::string("game_data/BadWords_") + symbol + ".bytes", read, [&](const std::string& pBytes) {
      EXPECT_EQ(library::BadWordsData::Deserialize(pBytes).languageSymbol, symbol);
    });
  }

  // The JSON tables the game reads.
  ReadsWith("json/PlayerVariables.json", read, [](const std::string& pText) {
    const auto variables = quillon::PlayerVariablesGameData::Create(pText);
    // Found by name and by the id the tool stored, so the members were read, not defaulted.
    EXPECT_EQ(variables->GetVariable("BuildQueues").Id, -1954981551);
    EXPECT_EQ(variables->GetVariable(-2117100278).Name, "MarchLimit");
  });
  ReadsWith("json/InitialData.json", read, [](const std::string& pText) { quillon::InitalGameData::Create(pText); });

  // Every binary file the tool writes has a reader in the game.
  for (const auto& entry : fs::directory_iterator(kOut / "game_data")) {
    const std::string name = "game_data/" + entry.path().filename().string();
    EXPECT_TRUE(read.contains(name)) << name << " is written but the game reads it with nothing";
  }
}

}  // namespace
}  // namespace vyk::import
