#pragma once
// TempDataFolder: included by one source of a test binary, it gives the whole binary a fresh
// persistent data folder (a new folder under the system's temporary folder, removed when the
// binary ends), so that services which keep files there (report stores, preferences, caches)
// never write into the folder the binary was started from. Tests that set their own folder and
// put back the previous one, or reset the application's settings, put back this one.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/engine/Application.h"

namespace vyk::testing_support {

class TempDataFolderEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("vyk-test-data-" + std::to_string(::getpid()));
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    engine::Application::SetDefaultPersistentDataPath(folder.string());
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

 private:
  std::filesystem::path folder;
};

inline ::testing::Environment* const tempDataFolderEnvironment =
    ::testing::AddGlobalTestEnvironment(new TempDataFolderEnvironment);

}  // namespace vyk::testing_support
