#pragma once
// The game texts loaded as the client loads them (a bundle folder with the language list and
// the English text file) from a few texts given by a test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "app/runtime/TaskRunner.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "codec/tables/TableCodec.h"
#include "data/text/GameText.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/app/FakeMainLoop.h"

namespace vyk::quillon::testing {

class TextTableFixture {
 public:
  // Writes the bundle folder below pRoot and loads the texts; the container becomes the
  // process's service container.
  void Load(const std::filesystem::path& pRoot, const std::map<std::string, std::string>& pTexts) {
    namespace fs = std::filesystem;
    root = pRoot;
    fs::remove_all(root);
    fs::create_directories(root / "texts");
    fs::copy_file(fs::path(VYK_SAMPLE_DATA_DIR) / "bundles" / "texts" / "LanguageData.json", root / "texts" / "LanguageData.json");
    data::GameText::GameTextDataStorage texts;
    texts.LanguageData.emplace();
    texts.LanguageData->Symbol = "EN";
    texts.LanguageData->LanguageID = 1;
    auto& entries = texts.TextData.emplace();
    for (const auto& [id, text] : pTexts) entries.insert_or_assign(id, data::GameText::TextData{id, text});
    std::ofstream(root / "texts" / "Text_EN.bytes", std::ios::binary) << codec::EncodeTable(texts);

    engine::PlayerPrefs::DeleteAll();
    GameText::Clear();
    mainLoop = std::make_shared<library::testing::FakeMainLoop>();
    runner = std::make_shared<library::TaskRunner>(mainLoop);
    AshveldAssetManager::Options options;
    options.bundleFolder = root.string();
    assets = std::make_shared<AshveldAssetManager>(options, nullptr, runner);
    container.BindInstance<IAshveldAssetManager>(assets);
    container.BindInstance<library::ITaskRunner>(runner);
    library::GameContainer::SetDiContainer(&container);
    // The start-up reads the asset mapping (here the one the folders give) before any load.
    ASSERT_EQ(Run(assets->InitializeBundles()), "");
    ASSERT_EQ(Run(GameText::InitFromAssetBundles()), "");
  }
  // Runs a routine to its end; a test's engine, which then steps the bundle loads, runs a frame
  // after each step.
  std::string Run(engine::Routine pRoutine) {
    return mainLoop->StepToEnd(std::move(pRoutine), [] {
      if (engine::Engine* running = engine::Engine::Current()) running->Step(0.0F);
    });
  }
  void Unload() {
    library::GameContainer::SetDiContainer(nullptr);
    GameText::Clear();
    std::filesystem::remove_all(root);
  }

  std::filesystem::path root;
  std::shared_ptr<library::testing::FakeMainLoop> mainLoop;
  std::shared_ptr<library::TaskRunner> runner;
  std::shared_ptr<AshveldAssetManager> assets;
  di::Container container;
};

}  // namespace vyk::quillon::testing
