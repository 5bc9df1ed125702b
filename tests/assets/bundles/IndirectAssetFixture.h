#pragma once
// A running engine with a main-loop utility, built-in resources in a fresh folder of the test, a
// whole package (no expansion file to wait for), and the shared tables of indirect references
// emptied afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/device/AndroidOBBDownloader.h"
#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/MainLoopUtility.h"
#include "assets/bundles/IndirectAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon::testing {

class IndirectAssetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(::testing::TempDir()) /
             ("indirect_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    previousResources = engine::Resources::Folder();
    engine::Resources::SetFolder((folder / "resources").string());
    engine = std::make_unique<engine::Engine>();
    AndroidOBBDownloader::Run(nullptr).Step();
    auto* heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    library::MainLoopUtility::Create(heartbeat, heartbeat);
  }
  void TearDown() override {
    IndirectAssetBase::ClearAllReferences();
    ResourcesEx::ResetForTests();
    library::GameContainer::SetDiContainer(nullptr);
    AndroidOBBDownloader::ResetState();
    library::MainLoopUtility::Destroy();
    engine.reset();
    engine::Resources::SetFolder(previousResources);
    std::filesystem::remove_all(folder);
  }
  void Step(int pFrames = 1, float pDt = 1.0f / 30) {
    for (int i = 0; i < pFrames; ++i) engine->Step(pDt);
  }
  // The count of a resource path in the shared tables; -1 when it has no entry.
  static int32_t CountOf(const std::string& pPath) {
    for (const auto& info : IndirectAssetBase::GetReferences()) {
      if (info.Key == pPath) return info.ReferenceCount;
    }
    return -1;
  }

  std::filesystem::path folder;
  std::string previousResources;
  std::unique_ptr<engine::Engine> engine;
};

}  // namespace vyk::quillon::testing
