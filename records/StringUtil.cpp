/*
 * Hashes text over its UTF-16 units and fills brace placeholders from those hashes. The keyed
 * substitution forms load their pairs into one map per thread, then call the map-taking form,
 * which walks the text once and looks up each closed placeholder by hash. Placeholders without a
 * pair go to the "LocId:" step, which calls the walk again on the provider's text, so the two
 * recurse into each other. The cycle count bounds the depth of that recursion, and a per-thread
 * budget bounds its total work.
 */
#include "records/StringUtil.h"

#include <algorithm>
#include <memory>

#include "core/Utf16.h"

namespace vyk::quillon {

namespace {

// Scratch builders of one thread. Nested "LocId:" levels take further builders; each is
// handed back when its level ends, so a steady substitution allocates only its result.
class BuilderPool {
 public:
  std::string Take() {
    if (spare.empty()) {
      std::string fresh;
      fresh.reserve(32);
      return fresh;
    }
    // Moving the string out and clearing it keeps a grown buffer's capacity for the next user.
    std::string builder = std::move(spare.back());
    spare.pop_back();
    builder.clear();
    return builder;
  }
  void Give(std::string pBuilder) { spare.push_back(std::move(pBuilder)); }

 private:
  std::vector<std::string> spare;
};

BuilderPool& Builders() {
  thread_local BuilderPool pool;
  return pool;
}

bool IsAsciiWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsIdCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Kept in lower case because the comparison lowers only the text's side.
constexpr std::string_view kLocIdPrefix = "locid:";

// The "LocId:" expansions left to the outermost substitution running on this thread.
struct ExpansionBudget {
  int32_t depth = 0;
  int32_t left = 0;
};
ExpansionBudget& Budget() {
  thread_local ExpansionBudget budget;
  return budget;
}
// Only the outermost scope on a thread refills the budget; nested levels find depth above 0 and go
// on spending the same one. The destructor lowers depth on every way out, exceptions included, so
// the next outermost call refills again.
class BudgetScope {
 public:
  BudgetScope() {
    if (Budget().depth++ == 0) Budget().left = StringUtil::MAX_LOC_ID_EXPANSIONS;
  }
  ~BudgetScope() { --Budget().depth; }
  BudgetScope(const BudgetScope&) = delete;
  BudgetScope& operator=(const BudgetScope&) = delete;
};

}  // namespace

// --- hash -----------------------------------------------------------------------------------

int32_t StringUtil::GetStringHash(std::string_view pString) {
  int32_t h = 0;
  library::ForEachUtf16UnitInline(pString, [&h](char16_t c) { h = HashBody(h, c); });
  return HashEnd(h);
}

int32_t StringUtil::GetStringHash(std::string_view pString, int32_t pStart, int32_t pEnd) {
  const auto length = static_cast<int64_t>(library::Utf16Length(pString));
  // With 5 units, the range -2..9 becomes 0..5, while 4..2 becomes 4..4, which is empty and hashes
  // to 0.
  const int64_t start = std::clamp<int64_t>(pStart, 0, length);
  const int64_t end = std::clamp<int64_t>(pEnd, start, length);
  int32_t h = 0;
  int64_t index = 0;
  library::ForEachUtf16UnitInline(pString, [&](char16_t c) {
    if (index >= start && index < end) h = HashBody(h, c);
    ++index;
  });
  return HashEnd(h);
}

int32_t StringUtil::GetStringHash(std::u16string_view pString) {
  int32_t h = 0;
  for (char16_t c : pString) h = HashBody(h, c);
  return HashEnd(h);
}

int32_t StringUtil::GetStringHash(std::u16string_view pString, int32_t pStart, int32_t pEnd) {
  const auto length = static_cast<int64_t>(pString.size());
  const int64_t start = std::clamp<int64_t>(pStart, 0, length);
  const int64_t end = std::clamp<int64_t>(pEnd, start, length);
  return GetStringHash(pString.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

// --- substitution ---------------------------------------------------------------------------

StringUtil::SubstitutionMap& StringUtil::BeginKeyedSubstitution() {
  // The returned reference is to a map shared by the keyed forms on this thread, so its pairs last
  // only until the next call here. "LocId:" levels use a map of their own and leave it alone.
  thread_local SubstitutionMap auxiliarMap;
  auxiliarMap.clear();
  return auxiliarMap;
}

void StringUtil::AddKeyValueToMap(SubstitutionMap& pSubstitutionMap, std::string_view pKey, std::string_view pValue) {
  HashedString key(pKey);
  auto found = pSubstitutionMap.find(key.hash);
  if (found != pSubstitutionMap.end()) {
    // Only the value changes; the entry keeps the key text it was first stored with.
    found->second = std::string(pValue);
  } else {
    pSubstitutionMap.emplace(std::move(key), std::string(pValue));
  }
}

std::string StringUtil::SubstituteString(std::string_view pToSubstitute, const IGameTextProvider* pTextProvider) {
  // The read-only empty map: nothing is ever taken out of it.
  thread_local SubstitutionMap emptyDictionary;
  emptyDictionary.clear();
  return SubstituteString(pToSubstitute, emptyDictionary, pTextProvider, MAX_SUBSTITUTION_CYCLES);
}

std::string StringUtil::SubstituteString(std::string_view pToSubstitute, std::string_view pKey1,
                                         std::string_view pValue1, const IGameTextProvider* pTextProvider) {
  SubstitutionMap& map = BeginKeyedSubstitution();
  AddKeyValueToMap(map, pKey1, pValue1);
  return SubstituteString(pToSubstitute, map, pTextProvider, MAX_SUBSTITUTION_CYCLES);
}

std::string StringUtil::SubstituteString(std::string_view pToSubstitute, std::string_view pKey1,
                                         std::string_view pValue1, std::string_view pKey2, std::string_view pValue2,
                                         const IGameTextProvider* pTextProvider) {
  SubstitutionMap& map = BeginKeyedSubstitution();
  AddKeyValueToMap(map, pKey1, pValue1);
  AddKeyValueToMap(map, pKey2, pValue2);
  return SubstituteString(pToSubstitute, map, pTextProvider, MAX_SUBSTITUTION_CYCLES);
}

std::string StringUtil::SubstituteString(std::string_view pToSubstitute, const std::vector<std::string>& pKeys,
                                         const std::vector<std::string>& pValues,
                                         const IGameTextProvider* pTextProvider) {
  SubstitutionMap& map = BeginKeyedSubstitution();
  for (std::size_t i = 0; i < pKeys.size(); ++i) {
    AddKeyValueToMap(map, pKeys[i], i < pValues.size() ? std::string_view(pValues[i]) : std::string_view());
  }
  return SubstituteString(pToSubstitute, map, pTextProvider, MAX_SUBSTITUTION_CYCLES);
}

std::string StringUtil::SubstituteString(std::string_view pToSubstitute, SubstitutionMap& pSubstitutionMap,
                                         const IGameTextProvider* pTextProvider, int32_t pMaxCycles) {
  // Tested before the brace check, so that with no cycles left even a text without placeholders
  // gives the empty text.
  if (pMaxCycles <= 0) return {};
  // Nothing to replace: the text as it is.
  if (pToSubstitute.find('{') == std::string_view::npos) return std::string(pToSubstitute);

  const BudgetScope scope;
  BuilderPool& pool = Builders();
  // Nested levels take builders while these two are in use, so each level needs its own pair.
  std::string result = pool.Take();
  std::string key = pool.Take();
  int32_t replacements = 0;
  bool inPlaceholder = false;
  for (char c : pToSubstitute) {
    if (!inPlaceholder) {
      if (c == '{') {
        key.clear();
        key.push_back(c);
        inPlaceholder = true;
      } else {
        result.push_back(c);
      }
      continue;
    }
    // A second '{' before the '}' is simply part of the key: "{a{b}" is looked up whole.
    key.push_back(c);
    if (c != '}') continue;
    auto found = pSubstitutionMap.find(GetStringHash(key));
    if (found != pSubstitutionMap.end()) {
      result += found->second;
      // Taking the pair out limits it to one use: "{L} {L}" with "{L}" as "7" gives "7 {L}".
      pSubstitutionMap.erase(found);
    } else if (!SubstituteLocIdString(result, key, pTextProvider, pMaxCycles - 1)) {
      result += key;
    }
    ++replacements;
    inPlaceholder = false;
  }
  // The result is copied rather than moved, so the builder returns to the pool with its buffer.
  // Pairs used before an unclosed '{' have left the map even though the original text is returned.
  std::string answer = (replacements > 0 && !inPlaceholder) ? result : std::string(pToSubstitute);
  pool.Give(std::move(result));
  pool.Give(std::move(key));
  return answer;
}

// Skips any mix of leading '{' and white space, then matches the prefix in any ASCII case. For "{
// LocId:OK}" the prefix starts at 2 and the result is 8.
int32_t StringUtil::GetLocIdStartIndex(std::string_view pBuilder) {
  std::size_t i = 0;
  while (i < pBuilder.size() && (pBuilder[i] == '{' || IsAsciiWhiteSpace(pBuilder[i]))) ++i;
  if (i >= pBuilder.size() || pBuilder.size() - i < kLocIdPrefix.size()) return -1;
  for (std::size_t j = 0; j < kLocIdPrefix.size(); ++j) {
    if (LowerAscii(pBuilder[i + j]) != kLocIdPrefix[j]) return -1;
  }
  return static_cast<int32_t>(i + kLocIdPrefix.size());
}

// False makes the caller keep the placeholder, while true with nothing appended removes it. The id
// ends at the first character that is not a letter, digit or underscore, and the rest of the key
// is ignored: "{LocId:OK_TEXT|x}" names OK_TEXT.
bool StringUtil::SubstituteLocIdString(std::string& pSubstitutedString, std::string_view pSubstitutionKey,
                                       const IGameTextProvider* pTextProvider, int32_t pMaxCycles) {
  const int32_t start = GetLocIdStartIndex(pSubstitutionKey);
  if (start < 0) return false;
  std::size_t end = static_cast<std::size_t>(start);
  while (end < pSubstitutionKey.size() && IsIdCharacter(pSubstitutionKey[end])) ++end;
  if (end == static_cast<std::size_t>(start)) return false;
  if (pTextProvider == nullptr) return false;
  const std::string_view id = pSubstitutionKey.substr(static_cast<std::size_t>(start), end - start);
  if (!pTextProvider->HasText(id)) return false;
  // Out of cycles the text is the empty text: nothing to expand.
  if (pMaxCycles <= 0) return true;
  if (Budget().left <= 0) return false;
  --Budget().left;
  // The nested text gets an empty map, so the caller's pairs neither fill its placeholders nor are
  // used up by them.
  SubstitutionMap nothing;
  pSubstitutedString += SubstituteString(pTextProvider->GetText(id), nothing, pTextProvider, pMaxCycles);
  return true;
}

// Lists the pairs still in the map, in its unspecified order; those already used by a substitution
// are gone.
std::string StringUtil::GenerateInformedKeysString(const SubstitutionMap& pSubstitutionMap) {
  std::string listing = "[";
  bool first = true;
  for (const auto& [key, value] : pSubstitutionMap) {
    if (!first) listing += ", ";
    listing += key.original;
    first = false;
  }
  listing += "]";
  return listing;
}

// The outermost opener picks the closing character, and depth counts nested braces: "a{b{c}d}e"
// gives "ae". A segment that never closes drops the rest of the text, so "a{b" gives "a".
std::string StringUtil::StripOutLocCodes(std::string_view pText) {
  std::string output;
  output.reserve(pText.size());
  int32_t depth = 0;
  char closing = '}';
  for (char c : pText) {
    if (depth == 0) {
      if (c == '{') {
        closing = '}';
        depth = 1;
      } else if (c == '<') {
        closing = '>';
        depth = 1;
      } else {
        output.push_back(c);
      }
      continue;
    }
    if (c == closing) {
      --depth;
    } else if (c == '{') {
      ++depth;
    }
  }
  return output;
}

}  // namespace vyk::quillon
