/*
 * Finds assets among the plain files of a folder and loads them whole into memory. FindAssetFile
 * searches the sorted list that AssetFilesOf builds afresh on every call, and ReadTextAsset and
 * ReadAsset pass a path through ReadBytes to make the asset. IsSafeAssetPath looks only at the
 * text of a path, and no other function here calls it, so that check is the caller's step.
 */
#include "platform/engine/AssetFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace vyk::engine {

bool IsSafeAssetPath(std::string_view pPath) {
  if (pPath.empty() || pPath.front() == '/' || pPath.find('\\') != std::string_view::npos) return false;
  if (pPath.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The bound is <= so that a trailing slash is noticed: "a/" leaves start at 2, equal to the
  // size, and the empty last segment rejects the path.
  while (start <= pPath.size()) {
    const std::size_t end = std::min(pPath.find('/', start), pPath.size());
    const std::string_view segment = pPath.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

std::vector<std::filesystem::path> AssetFilesOf(const std::filesystem::path& pFolder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  if (!std::filesystem::is_directory(pFolder, error)) return files;
  for (std::filesystem::directory_iterator it(pFolder, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    // A bundle folder's index describes the bundle; it is no asset of it.
    if (it->is_regular_file(kind) && it->path().filename() != "bundle.json") files.push_back(it->path());
  }
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
  return files;
}

std::optional<std::filesystem::path> FindAssetFile(const std::filesystem::path& pFolder, std::string_view pName) {
  if (pName.empty()) return std::nullopt;
  // The sorted order decides between files that share a stem: of "a.bytes" and "a.txt", "a.bytes"
  // is returned.
  for (const auto& file : AssetFilesOf(pFolder)) {
    if (file.stem().string() == pName) return file;
  }
  return std::nullopt;
}

namespace {
std::string ReadBytes(const std::filesystem::path& pFile) {
  std::ifstream in(pFile, std::ios::binary);
  if (!in) throw AssetFileError("Asset file '" + pFile.filename().string() + "' could not be opened.");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // An empty file sets the fail bit of bytes, not of in, so it passes this test and gives an empty
  // string.
  if (in.bad()) throw AssetFileError("Asset file '" + pFile.filename().string() + "' could not be read.");
  return bytes.str();
}
}  // namespace

std::shared_ptr<TextAsset> ReadTextAsset(const std::filesystem::path& pFile) {
  return std::make_shared<TextAsset>(pFile.stem().string(), ReadBytes(pFile));
}

std::shared_ptr<Asset> ReadAsset(const std::filesystem::path& pFile) {
  return MakeAsset(KindOfExtension(pFile.extension().string()), pFile.stem().string(), ReadBytes(pFile));
}

}  // namespace vyk::engine
