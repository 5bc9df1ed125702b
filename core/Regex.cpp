/*
 * Compiles a pattern once with PCRE2 and then searches UTF-8 text with it, reporting matches as
 * byte offsets. Find does the matching, and Replace calls it repeatedly, passing each match to an
 * evaluator. A pattern that does not compile throws, while a match that fails midway is logged and
 * looks like no match to the caller. Match storage is either a small block shared by the patterns
 * used on one thread or a block made for the single call.
 */
#include "core/Regex.h"

// Must come before pcre2.h, which uses it to map the generic function names to the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <fmt/format.h>

#include "log/Debug.h"

namespace vyk::library {

namespace {
constexpr uint32_t kMatchLimit = 100000;
constexpr uint32_t kDepthLimit = 1000;
// Patterns with fewer groups than this match into one block per thread instead of a new one per
// match. The block is only read between a match and the copy of its offsets, so a nested use on
// the same thread (an evaluator running another pattern) cannot see it change under it.
constexpr uint32_t kCachedPairs = 16;

struct ThreadMatchData {
  pcre2_match_data* data = pcre2_match_data_create(kCachedPairs, nullptr);
  ~ThreadMatchData() { pcre2_match_data_free(data); }
};
pcre2_match_data* CachedMatchData() {
  thread_local ThreadMatchData cached;
  return cached.data;
}
}  // namespace

struct Regex::Compiled {
  pcre2_code* code = nullptr;
  pcre2_match_context* context = nullptr;
  uint32_t pairs = 1;  // groups + 1
  // Also runs when the Regex constructor throws, with both pointers still null.
  ~Compiled() {
    if (context) pcre2_match_context_free(context);
    if (code) pcre2_code_free(code);
  }
};

Regex::Regex(std::string_view pPattern, uint32_t pFlags) : compiled(std::make_unique<Compiled>()) {
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  // The second option lets the searched text contain invalid UTF-8 without failing the match; the
  // pattern itself must still be valid.
  uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
  if ((pFlags & Caseless) != 0) options |= PCRE2_CASELESS;
  compiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pPattern.data()), pPattern.size(), options, &errorCode,
                                 &errorOffset, nullptr);
  if (compiled->code == nullptr) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(errorCode, message, sizeof(message));
    throw RegexError(fmt::format("The pattern '{}' does not compile at offset {}: {}", pPattern, errorOffset,
                                 reinterpret_cast<const char*>(message)));
  }
  pcre2_jit_compile(compiled->code, PCRE2_JIT_COMPLETE);  // the interpreter serves when JIT is unavailable
  compiled->context = pcre2_match_context_create(nullptr);
  uint32_t captures = 0;
  pcre2_pattern_info(compiled->code, PCRE2_INFO_CAPTURECOUNT, &captures);
  compiled->pairs = captures + 1;
  pcre2_set_match_limit(compiled->context, kMatchLimit);
  pcre2_set_depth_limit(compiled->context, kDepthLimit);
}

// Defaulted here because destroying what compiled owns needs the complete Compiled type.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

std::vector<std::pair<std::string, size_t>> Regex::GroupNames() const {
  uint32_t count = 0;
  uint32_t entrySize = 0;
  PCRE2_SPTR table = nullptr;
  pcre2_pattern_info(compiled->code, PCRE2_INFO_NAMECOUNT, &count);
  pcre2_pattern_info(compiled->code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
  pcre2_pattern_info(compiled->code, PCRE2_INFO_NAMETABLE, &table);
  std::vector<std::pair<std::string, size_t>> names;
  names.reserve(count);
  for (uint32_t i = 0; i < count && table != nullptr; ++i) {
    // Each entry: the group number in two bytes (high first), then the name, zero-terminated.
    const PCRE2_SPTR entry = table + static_cast<size_t>(i) * entrySize;
    // Bytes 1 and 2 give group 258.
    const size_t number = (static_cast<size_t>(entry[0]) << 8) | entry[1];
    names.emplace_back(reinterpret_cast<const char*>(entry + 2), number);
  }
  return names;
}

std::optional<Regex::Match> Regex::Find(std::string_view pText, size_t pStart) const {
  // A start equal to the size is allowed, so an empty match at the end can be found.
  if (pStart > pText.size()) return std::nullopt;
  // Pair 0 is the whole match: 15 groups make 16 pairs and fit the thread's block, 16 groups need
  // their own.
  const bool cached = compiled->pairs <= kCachedPairs;
  pcre2_match_data* data = cached ? CachedMatchData() : pcre2_match_data_create_from_pattern(compiled->code, nullptr);
  // The whole text is passed with a start offset, not a substring, so lookbehinds and anchors see
  // what precedes pStart and the offsets count from the start of pText.
  const int rc = pcre2_match(compiled->code, reinterpret_cast<PCRE2_SPTR>(pText.data()), pText.size(), pStart, 0, data,
                             compiled->context);
  std::optional<Match> result;
  if (rc > 0) {
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
    // Uses the pattern's pair count, not rc, which stops at the highest group that took part.
    // Later groups thus still appear, as npos pairs, and group numbers index the vector directly.
    const uint32_t count = compiled->pairs;
    Match match;
    match.groups.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      const PCRE2_SIZE start = ovector[2 * i];
      const PCRE2_SIZE end = ovector[2 * i + 1];
      if (start == PCRE2_UNSET) {
        match.groups.emplace_back(std::string_view::npos, std::string_view::npos);
      } else {
        match.groups.emplace_back(start, end);
      }
    }
    result = std::move(match);
  } else if (rc != PCRE2_ERROR_NOMATCH) {
    Debug::LogWarning("Regex", fmt::format("A regular-expression match stopped (error {}).", rc));
  }
  if (!cached) pcre2_match_data_free(data);
  return result;
}

// With the pattern x* and an evaluator returning "-", "axb" becomes "-a--b-": empty matches at 0,
// 2 and 3, and the x at 1.
std::string Regex::Replace(std::string_view pText, const Evaluator& pEvaluator) const {
  std::string out;
  out.reserve(pText.size());
  size_t at = 0;
  while (at <= pText.size()) {
    std::optional<Match> match = Find(pText, at);
    if (!match) break;
    const auto [start, end] = match->groups[0];
    out.append(pText.substr(at, start - at));
    out.append(pEvaluator(*match, pText));
    if (end == start) {
      // An empty match: keep the next character and go on after it.
      if (end < pText.size()) out.push_back(pText[end]);
      // Stepping past the end is what finishes the loop after an empty match at the end of the
      // text; staying at end would find the same match forever.
      at = end + 1;
    } else {
      at = end;
    }
  }
  // Copies the unmatched tail, which is also the rest of the text when Find gave up on an error.
  if (at < pText.size()) out.append(pText.substr(at));
  return out;
}

}  // namespace vyk::library
