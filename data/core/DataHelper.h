#pragma once
// DataHelper: the base of helpers that read data files of one kind (one extension) from a
// folder below the application's streaming assets folder (engine::Application).
//
// A derived helper names its extension (".json", with its dot) and its folder. dataPath starts
// as the streaming assets folder joined with that folder by the path separator, and may be
// changed. Paths are joined as text; nothing touches the file system.

#include <string>
#include <string_view>

namespace vyk::quillon::GameDataHelper {

class DataHelper {
 public:
  virtual ~DataHelper() = default;

  virtual std::string FileExtension() const = 0;
  // A folder below the streaming assets folder.
  virtual std::string DefaultPath() const = 0;

  const std::string& DataPath() const { return dataPath; }
  void SetDataPath(std::string pPath) { dataPath = std::move(pPath); }

  // dataPath joined with the file name, its extension replaced by FileExtension
  // ("folder/units.csv" -> "folder/units.json"; a name without extension gains it).
  std::string GetFilePath(std::string_view pFileName) const;
  // The file name followed by FileExtension.
  std::string GetFileNameWithExtension(std::string_view pFileName) const;
  // The streaming assets folder, DefaultPath and the name with extension, joined as plain
  // text (no separator is added).
  std::string GetStreamingAssetPath(std::string_view pFileName) const;
  // The same address as the asset manager reads streaming assets by: equal to
  // GetStreamingAssetPath.
  std::string GetWWWStreamingAssetPath(std::string_view pFileName) const;

  // Path helpers with the platform's rules: Combine keeps pSecond alone when it is absolute and
  // adds one separator unless pFirst ends with one; ChangeExtension replaces what follows the
  // last dot of the last segment (adding the dot when pExtension has none).
  static std::string Combine(std::string_view pFirst, std::string_view pSecond);
  static std::string ChangeExtension(std::string_view pPath, std::string_view pExtension);

 protected:
  // Call from the derived constructor, once DefaultPath answers.
  void InitDataPath();

 private:
  std::string dataPath;
};

}  // namespace vyk::quillon::GameDataHelper
