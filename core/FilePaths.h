#pragma once
// FilePaths: joining paths, selecting paths by regular-expression patterns, and
// relative paths.
//
// FilterByPattern normalises every path to "/" separators, matches each
// non-blank inclusion pattern case-insensitively anywhere in the path (PCRE2,
// with a match limit so a pathological pattern cannot hang the caller), and
// leaves out paths whose lower-cased form contains a lower-cased exclusion.
// A bad pattern is an ArgumentError that names it. The result holds each path
// once, in the order first matched.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyk::library {

struct FilePaths {
  // Joins pPath with each segment in turn; a rooted segment replaces what came before.
  static std::string Combine(std::string_view pPath, const std::vector<std::string>& pSegments);

  static std::vector<std::string> FilterByPattern(const std::vector<std::string>& pPaths,
                                                  const std::vector<std::string>& pInclusionPatterns,
                                                  const std::optional<std::vector<std::string>>& pExclusions = {});

  // The path of pFilePath relative to pBaseFolder; both must be absolute.
  static std::string GetRelativePath(std::string_view pFilePath, std::string_view pBaseFolder);

  // A regular expression that matches pText literally (every metacharacter escaped).
  static std::string EscapeRegex(std::string_view pText);
};

}  // namespace vyk::library
