// The preferences file ("PlayerPrefs.json") as the engine reads it on first use.
//
// Each input is written as the file in a private temporary folder set as the persistent data
// folder, then read by the first access. Properties: reading never throws; reading counts as a
// change only when some entries were skipped, and then a copy of the file's bytes is kept beside
// it; saving what was read and reading that back gives the same store (the second save writes
// the same text).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"

namespace {

using vyk::engine::Application;
using vyk::engine::PlayerPrefs;

// A folder of this process's own, made for each input and removed after it (libFuzzer may end
// the process without running exit handlers). Memory-backed when the system has it: every
// input is written, read and saved twice.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    return base / ("vyk-prefs-fuzz-" + std::to_string(getpid()));
  }();
  return folder;
}

void WriteFile(const std::filesystem::path& pPath, const uint8_t* pData, size_t pSize) {
  std::ofstream out(pPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(pSize));
  if (!out) vyk::fuzz::Fail("the input could not be written as the preferences file");
}

std::string ReadFile(const std::filesystem::path& pPath) {
  std::ifstream in(pPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether a file beside pFile, named as a kept copy of it, holds exactly pBytes.
bool CopyKeptBeside(const std::filesystem::path& pFile, const std::string& pBytes) {
  const std::string prefix = pFile.filename().string() + ".corrupt-";
  for (const auto& entry : std::filesystem::directory_iterator(pFile.parent_path())) {
    if (entry.path().filename().string().starts_with(prefix) && ReadFile(entry.path()) == pBytes) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  std::filesystem::create_directories(Folder());
  const std::filesystem::path file = Folder() / std::string(PlayerPrefs::FILE_NAME);
  WriteFile(file, pData, pSize);
  Application::SetPersistentDataPath(Folder().string());
  PlayerPrefs::Reload();
  (void)PlayerPrefs::HasKey("");  // the first access reads the file
  if (PlayerPrefs::HasUnsavedChanges()) {
    VYK_FUZZ_CHECK(CopyKeptBeside(file, std::string(reinterpret_cast<const char*>(pData), pSize)),
                   "reading the file counts as a change but no copy of it was kept");
  }
  VYK_FUZZ_CHECK(PlayerPrefs::Save(), "what was read cannot be saved");
  const std::string first = ReadFile(file);
  PlayerPrefs::Reload();
  VYK_FUZZ_CHECK(PlayerPrefs::Save(), "a saved store cannot be saved again");
  VYK_FUZZ_CHECK(ReadFile(file) == first, "save -> read -> save changed the preferences");
  std::filesystem::remove_all(Folder());
  return 0;
}
