#pragma once
// Regex: one compiled PCRE2 pattern (UTF-8, JIT when available) with bounded matching.
//
// Guarantees:
//   - Compiling a pattern PCRE2 refuses throws RegexError with PCRE2's message (a variable
//     length look-behind, for instance: such patterns are written with capture groups).
//   - Matching is bounded (match and depth limits): a match that hits a limit counts as no
//     match and is logged, so outside text never stalls the caller. Invalid UTF-8 in the text
//     never matches across the bad bytes and never fails.
//   - Offsets are byte offsets into the text given.
//
// A Regex is immutable after construction; Find and Replace may run on any thread, each call
// with its own match data.
//
//   Regex link("<a:(.*?)>", Regex::Caseless);
//   if (auto m = link.Find(text)) use(m->Group(text, 1));

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyk::library {

class RegexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Regex {
 public:
  enum Flags : uint32_t { None = 0, Caseless = 1 };

  struct Match {
    // Start and end of each group (0: the whole match); unset groups are (npos, npos).
    std::vector<std::pair<size_t, size_t>> groups;
    std::string_view Group(std::string_view pText, size_t pIndex) const {
      if (pIndex >= groups.size() || groups[pIndex].first == std::string_view::npos) return {};
      return pText.substr(groups[pIndex].first, groups[pIndex].second - groups[pIndex].first);
    }
  };

  explicit Regex(std::string_view pPattern, uint32_t pFlags = None);
  ~Regex();
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;

  // The first match starting at or after pStart.
  std::optional<Match> Find(std::string_view pText, size_t pStart = 0) const;
  // Every match, left to right without overlaps, replaced by what the evaluator makes of it
  // (it gets the match and the whole text the offsets refer to).
  using Evaluator = std::function<std::string(const Match&, std::string_view)>;
  std::string Replace(std::string_view pText, const Evaluator& pEvaluator) const;
  // The named groups of the pattern with their group numbers, in the order of their names.
  std::vector<std::pair<std::string, size_t>> GroupNames() const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled;
};

}  // namespace vyk::library
