#include "core/FilePaths.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <unordered_set>

#include <fmt/format.h>

#include "core/CollectionErrors.h"

namespace vyk::library {

namespace {

constexpr uint32_t kMatchLimit = 1000000;

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    pos += to.size();
  }
  return text;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A compiled case-insensitive pattern with its match data.
class Regex {
 public:
  explicit Regex(const std::string& pPattern) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pPattern.data()), pPattern.size(),
                             PCRE2_CASELESS | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &errorCode, &errorOffset, nullptr));
    if (!code) {
      PCRE2_UCHAR message[256];
      pcre2_get_error_message(errorCode, message, sizeof(message));
      throw ArgumentError(fmt::format("Invalid pattern '{}' at offset {}: {}", pPattern, errorOffset,
                                      reinterpret_cast<const char*>(message)));
    }
    pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);  // falls back to the interpreter when JIT is unavailable
    data.reset(pcre2_match_data_create_from_pattern(code.get(), nullptr));
    context.reset(pcre2_match_context_create(nullptr));
    pcre2_set_match_limit(context.get(), kMatchLimit);
  }

  bool Search(std::string_view pSubject) const {
    const int rc = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(pSubject.data()), pSubject.size(), 0, 0,
                               data.get(), context.get());
    return rc >= 0;
  }

 private:
  struct CodeFree {
    void operator()(pcre2_code* p) const { pcre2_code_free(p); }
  };
  struct DataFree {
    void operator()(pcre2_match_data* p) const { pcre2_match_data_free(p); }
  };
  struct ContextFree {
    void operator()(pcre2_match_context* p) const { pcre2_match_context_free(p); }
  };
  std::unique_ptr<pcre2_code, CodeFree> code;
  std::unique_ptr<pcre2_match_data, DataFree> data;
  std::unique_ptr<pcre2_match_context, ContextFree> context;
};

}  // namespace

std::string FilePaths::Combine(std::string_view pPath, const std::vector<std::string>& pSegments) {
  std::filesystem::path result(pPath);
  for (const std::string& segment : pSegments) result /= segment;
  return result.string();
}

std::vector<std::string> FilePaths::FilterByPattern(const std::vector<std::string>& pPaths,
                                                    const std::vector<std::string>& pInclusionPatterns,
                                                    const std::optional<std::vector<std::string>>& pExclusions) {
  std::vector<std::string> paths;
  paths.reserve(pPaths.size());
  for (const std::string& path : pPaths) paths.push_back(ReplaceAll(path, "\\", "/"));

  std::vector<std::string> exclusions;
  if (pExclusions) {
    for (const std::string& exclusion : *pExclusions) exclusions.push_back(Lower(ReplaceAll(exclusion, "\\\\", "/")));
  }
  const bool anyExclusion = !exclusions.empty();

  std::vector<std::string> result;
  std::unordered_set<std::string> seen;
  for (const std::string& rawPattern : pInclusionPatterns) {
    if (IsBlank(rawPattern)) continue;
    const Regex regex(ReplaceAll(rawPattern, "\\\\", "/"));
    for (const std::string& path : paths) {
      if (!regex.Search(path)) continue;
      if (anyExclusion) {
        const std::string lower = Lower(path);
        const bool excluded = std::any_of(exclusions.begin(), exclusions.end(), [&](const std::string& e) {
          return !e.empty() && lower.find(e) != std::string::npos;
        });
        if (excluded) continue;
      }
      if (seen.insert(path).second) result.push_back(path);
    }
  }
  return result;
}

std::string FilePaths::GetRelativePath(std::string_view pFilePath, std::string_view pBaseFolder) {
  std::string base(pBaseFolder);
  if (base.empty() || (base.back() != '/' && base.back() != std::filesystem::path::preferred_separator)) {
    base += std::filesystem::path::preferred_separator;
  }
  const std::filesystem::path file = std::filesystem::path(pFilePath).lexically_normal();
  const std::filesystem::path folder = std::filesystem::path(base).lexically_normal();
  return file.lexically_relative(folder).make_preferred().string();
}

std::string FilePaths::EscapeRegex(std::string_view pText) {
  static constexpr std::string_view kMeta = "\\^$.|?*+()[]{}-#&~";
  std::string out;
  out.reserve(pText.size() * 2);
  for (char c : pText) {
    if (kMeta.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

}  // namespace vyk::library
