/*
 * Turns bare file names into paths for a helper's own folder and extension, working on text alone.
 * GetFilePath follows the stored dataPath, while the streaming variants ask the application for
 * its folder on each call and so ignore SetDataPath.
 */
#include "data/core/DataHelper.h"

#include "platform/engine/Application.h"

namespace vyk::quillon::GameDataHelper {

namespace {
constexpr char kSeparator = '/';
}  // namespace

void DataHelper::InitDataPath() { dataPath = Combine(engine::Application::streamingAssetsPath(), DefaultPath()); }

std::string DataHelper::GetFilePath(std::string_view pFileName) const {
  return ChangeExtension(Combine(dataPath, pFileName), FileExtension());
}

std::string DataHelper::GetFileNameWithExtension(std::string_view pFileName) const {
  return std::string(pFileName) + FileExtension();
}

std::string DataHelper::GetStreamingAssetPath(std::string_view pFileName) const {
  return engine::Application::streamingAssetsPath() + DefaultPath() + GetFileNameWithExtension(pFileName);
}

std::string DataHelper::GetWWWStreamingAssetPath(std::string_view pFileName) const {
  return GetStreamingAssetPath(pFileName);
}

std::string DataHelper::Combine(std::string_view pFirst, std::string_view pSecond) {
  if (pSecond.empty()) return std::string(pFirst);
  // An absolute second part wins outright: "a" and "/b" give "/b", while "a/" and "b" give "a/b".
  if (pFirst.empty() || pSecond.front() == kSeparator) return std::string(pSecond);
  std::string path(pFirst);
  if (path.back() != kSeparator) path += kSeparator;
  path += pSecond;
  return path;
}

std::string DataHelper::ChangeExtension(std::string_view pPath, std::string_view pExtension) {
  const size_t segment = pPath.rfind(kSeparator);
  const size_t dot = pPath.rfind('.');
  std::string path(pPath);
  // A dot counts only when it lies after the last separator, so with ".json" the path "v1.2/units"
  // keeps its folder name and becomes "v1.2/units.json".
  if (dot != std::string_view::npos && (segment == std::string_view::npos || dot > segment)) path.resize(dot);
  if (pExtension.empty() || pExtension.front() != '.') path += '.';
  path += pExtension;
  return path;
}

}  // namespace vyk::quillon::GameDataHelper
