// Game data loading from the "game_data" bundle folder, and the look-ups over what was loaded.
#include "app/services/GameData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/services/AshveldAssetManager.h"

namespace vyk::quillon {
namespace {

std::string FromHex(std::string_view pHex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < pHex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(std::string(pHex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

// protoc --encode=mirror.tables.ConditionDataStorage of
//   conditionsByRef { key: "hq_5" value { Reference: "hq_5" SucceedOnAny: true } }
//   conditionsByRef { key: "bare" value { Reference: "bare" } }
const std::string kConditions = FromHex("0a100a0468715f3512080a0468715f3518010a0e0a046261726512060a0462617265");
// protoc --encode=mirror.tables.TechDataStorage of techs { TechId: 7 TechName: "mining" TechType: 1 }
const std::string kTechs = FromHex("0a0c080712066d696e696e671801");
// protoc --encode=mirror.tables.ObjectiveGameDataStorage of
//   objectivesByName { key: "intro" value { Reference: "intro" } }
const std::string kObjectives = FromHex("0a100a05696e74726f12070a05696e74726f");

class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::path(::testing::TempDir()) /
           ("game_data_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    AshveldAssetManager::Options options;
    options.bundleFolder = root.string();
    assets = std::make_shared<AshveldAssetManager>(options);
    data = std::make_shared<GameData>(assets);
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  void Write(const std::string& pName, const std::string& pBytes) {
    std::filesystem::create_directories(root / "game_data");
    std::ofstream(root / "game_data" / pName, std::ios::binary) << pBytes;
  }

  // Runs Load to its end; returns the error text it failed with, empty on success.
  std::string RunLoad() {
    engine::Routine load = data->Load();
    try {
      for (int step = 0; step < 100 && load.Step(); ++step) {
      }
    } catch (const std::exception& error) {
      return error.what();
    }
    EXPECT_TRUE(load.IsDone());
    return {};
  }

  std::filesystem::path root;
  std::shared_ptr<AshveldAssetManager> assets;
  std::shared_ptr<GameData> data;
};

TEST_F(GameDataTest, LoadsEveryTableOfTheFolderAndAnswersFromIt) {
  Write(GameData::CONDITIONS_FILE, kConditions);
  Write(GameData::TECHS_FILE, kTechs);
  Write(GameData::OBJECTIVES_FILE, kObjectives);
  EXPECT_EQ(RunLoad(), "");
  EXPECT_TRUE(data->IsInitialized());

  auto hq = data->GetConditionData("hq_5");
  ASSERT_NE(hq, nullptr);
  EXPECT_EQ(hq->Reference, std::optional<std::string>("hq_5"));
  EXPECT_TRUE(hq->SucceedOnAny);
  ASSERT_NE(data->GetConditionData("bare"), nullptr);
  EXPECT_EQ(data->ConditionCount(), 2u);

  auto tech = data->GetTech("mining");
  ASSERT_NE(tech, nullptr);
  EXPECT_EQ(tech->TechId, 7);
  EXPECT_EQ(data->GetTech("7"), tech);

  auto intro = data->GetObjectives("intro");
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->Reference, std::optional<std::string>("intro"));
  // The same shared record each time.
  EXPECT_EQ(data->GetObjectives("intro"), intro);
}

TEST_F(GameDataTest, UnknownOrEmptyReferencesAnswerNull) {
  Write(GameData::CONDITIONS_FILE, kConditions);
  Write(GameData::TECHS_FILE, kTechs);
  Write(GameData::OBJECTIVES_FILE, kObjectives);
  ASSERT_EQ(RunLoad(), "");
  for (const std::string reference : {"", "unknown", "HQ_5", "8"}) {
    SCOPED_TRACE(reference);
    EXPECT_EQ(data->GetConditionData(reference), nullptr);
    EXPECT_EQ(data->GetTech(reference), nullptr);
    EXPECT_EQ(data->GetObjectives(reference), nullptr);
  }
}

TEST_F(GameDataTest, AbsentFolderOrFilesLeaveTablesEmptyAndTheJobEnds) {
  // No "game_data" folder at all.
  EXPECT_EQ(RunLoad(), "");
  EXPECT_TRUE(data->IsInitialized());
  EXPECT_EQ(data->GetConditionData("hq_5"), nullptr);

  // A folder with only one table: the others stay empty.
  data->GameResetEventHandler();
  Write(GameData::TECHS_FILE, kTechs);
  EXPECT_EQ(RunLoad(), "");
  EXPECT_NE(data->GetTech("mining"), nullptr);
  EXPECT_EQ(data->ConditionCount(), 0u);
  EXPECT_EQ(data->ObjectiveCount(), 0u);

  // No asset manager: nothing to read from.
  GameData alone;
  engine::Routine load = alone.Load();
  while (load.Step()) {
  }
  EXPECT_TRUE(alone.IsInitialized());
  EXPECT_EQ(alone.GetTech("mining"), nullptr);
}

TEST_F(GameDataTest, EmptyFileDecodesToAnEmptyTable) {
  Write(GameData::CONDITIONS_FILE, "");
  EXPECT_EQ(RunLoad(), "");
  EXPECT_EQ(data->ConditionCount(), 0u);
}

TEST_F(GameDataTest, CorruptFileFailsTheJobNamingTheFileAndKeepsNothingOfTheLoad) {
  struct Case {
    const char* name;
    const char* file;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"cut inside a map entry", GameData::CONDITIONS_FILE, kConditions.substr(0, kConditions.size() - 3)},
      {"length past the end", GameData::TECHS_FILE, FromHex("0a7f0807")},
      {"wire type 7", GameData::OBJECTIVES_FILE, FromHex("0f00")},
      {"unterminated varint", GameData::TECHS_FILE, FromHex("0a0208ff")},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::filesystem::remove_all(root / "game_data");
    data->GameResetEventHandler();
    // The good tables come first in the folder: none of them may be kept.
    Write(GameData::CONDITIONS_FILE, kConditions);
    Write(GameData::TECHS_FILE, kTechs);
    Write(GameData::OBJECTIVES_FILE, kObjectives);
    Write(test.file, test.bytes);
    const std::string error = RunLoad();
    EXPECT_NE(error.find(test.file), std::string::npos) << error;
    EXPECT_NE(error.find("corrupt"), std::string::npos) << error;
    EXPECT_FALSE(data->IsInitialized());
    EXPECT_EQ(data->ConditionCount(), 0u);
    EXPECT_EQ(data->TechCount(), 0u);
    EXPECT_EQ(data->ObjectiveCount(), 0u);
  }
  // Once the file is mended, the next pass loads.
  std::filesystem::remove_all(root / "game_data");
  Write(GameData::CONDITIONS_FILE, kConditions);
  EXPECT_EQ(RunLoad(), "");
  EXPECT_NE(data->GetConditionData("hq_5"), nullptr);
}

TEST_F(GameDataTest, ResetDropsTheTables) {
  Write(GameData::CONDITIONS_FILE, kConditions);
  ASSERT_EQ(RunLoad(), "");
  auto kept = data->GetConditionData("hq_5");
  data->GameResetEventHandler();
  EXPECT_FALSE(data->IsInitialized());
  EXPECT_EQ(data->GetConditionData("hq_5"), nullptr);
  // A record handed out before stays valid for whoever kept it.
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->Reference, std::optional<std::string>("hq_5"));
}

}  // namespace
}  // namespace vyk::quillon
