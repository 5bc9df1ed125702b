/*
 * Finds and masks listed words in a text, including spellings with look-alike letters or
 * separators between the letters. Initialize turns each usable list entry into one compiled PCRE2
 * pattern and keeps them in a state shared by all the functions. ContainsBadWords stops at the
 * first pattern that matches, while ReplaceBadWords applies them one after another to the same
 * text. Until Initialize has succeeded there are no patterns, so nothing is found; Clear returns
 * to that point.
 */
#include "core/BadWordFilter.h"

// Must come before the include: it makes the plain pcre2_ names stand for the 8-bit library, which
// fits UTF-8 bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <fmt/format.h>

#include <array>
#include <memory>
#include <vector>

#include "core/BadWordsData.h"
#include "core/Utf16.h"
#include "log/Debug.h"

namespace vyk::library {

namespace {

constexpr std::string_view kFilter = "BadWordFilter";
// The expanded patterns are full of neighbouring repeats, which can backtrack for very long on
// some texts. These limits end such a search with an error, which Matcher::Next logs and reports
// as no match.
constexpr uint32_t kMatchLimit = 100000;
constexpr uint32_t kDepthLimit = 1000;

struct CodeFree {
  void operator()(pcre2_code* p) const { pcre2_code_free(p); }
};
struct DataFree {
  void operator()(pcre2_match_data* p) const { pcre2_match_data_free(p); }
};
struct ContextFree {
  void operator()(pcre2_match_context* p) const { pcre2_match_context_free(p); }
};
using Code = std::unique_ptr<pcre2_code, CodeFree>;

struct State {
  bool isInitialized = false;
  std::vector<Code> patterns;
};

// Built on first use, so it does not depend on the order in which static objects of other files
// are set up.
State& TheState() {
  static State state;
  return state;
}

// Unicode white space (what a trim of blanks removes).
bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Returns a view into pText, so the text must outlive it. Blanks between words stay, because end
// moves past each non-blank character: " a b " gives start 1 and end 4, thus "a b".
std::string_view Trim(std::string_view pText) {
  size_t start = 0;
  size_t end = 0;
  bool any = false;
  for (size_t pos = 0; pos < pText.size();) {
    const size_t at = pos;
    if (!IsWhiteSpace(DecodeUtf8(pText, pos))) {
      if (!any) start = at;
      any = true;
      end = pos;
    }
  }
  return any ? pText.substr(start, end - start) : pText.substr(0, 0);
}

// The look-alike piece of each lower-case letter a-z.
constexpr std::array<std::string_view, 26> kLetterVariants = {
    R"((?:[aA@ÀàÁáÂâÃãÄä]|[/][\\]))",
    "(?:[bB3]|[Ili][3])",
    R"((?:[cCÇç\(]|[kK]))",
    "[dD]",
    "[EeÈèÉéÊêËë3]",
    "(?:[fF]|[pP][hH])",
    "[gG6]",
    "[hH]",
    "[iIl!1ÌìÍíÎîÏï]",
    "[jJ]",
    R"((?:[cC\(]|[kK]))",
    "[lL1!i]",
    "[mM]",
    "[nNñÑ]",
    "[oO0ÒòÓóÔôÕõÖö]",
    "[pP]",
    "[qQ9]",
    "[rR]",
    "[sS$5Šš]",
    "[tT7]",
    "[uUvVÚùÛúÜûÙü]",
    "[vVuU]",
    "(?:[wW]|[vV][vV])",
    "[xX]",
    "[yYÝýŸÿ]",
    "[zZ2Žž]",
};

// Marks a list entry that may match only as a word standing between separators. The marker itself
// is cut out before the pattern is built.
constexpr std::string_view kSeparatedOnly = "(s)";
// The hyphen stands last so that it is a plain character and not a range.
constexpr std::string_view kSeparators = "[ /._-]";

// Lower case for ASCII and the Latin-1 capitals, the letters a list is written in.
std::string LowerCase(std::string_view pText) {
  std::string out;
  out.reserve(pText.size());
  for (size_t pos = 0; pos < pText.size();) {
    const size_t at = pos;
    const char32_t c = DecodeUtf8(pText, pos);
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c + 0x20);
    } else if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
      // É (0xC9) becomes 0xE9, written as the bytes C3 A9.
      const char32_t lower = c + 0x20;  // two UTF-8 bytes, as the capital
      out += static_cast<char>(0xC0 | (lower >> 6));
      out += static_cast<char>(0x80 | (lower & 0x3F));
    } else {
      out.append(pText.substr(at, pos - at));
    }
  }
  return out;
}

// The pieces are views into pText, one per decoded character, so a letter of several bytes is
// never split.
std::vector<std::string_view> Characters(std::string_view pText) {
  std::vector<std::string_view> out;
  for (size_t pos = 0; pos < pText.size();) {
    const size_t at = pos;
    DecodeUtf8(pText, pos);
    out.push_back(pText.substr(at, pos - at));
  }
  return out;
}

Code Compile(const std::string& pPattern, std::string& pError) {
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  // With PCRE2_MATCH_INVALID_UTF a text holding broken UTF-8 can still be searched instead of
  // failing the whole match.
  Code code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pPattern.data()), pPattern.size(),
                          PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &errorCode, &errorOffset, nullptr));
  if (!code) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(errorCode, message, sizeof(message));
    pError = reinterpret_cast<const char*>(message);
    return code;
  }
  pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);  // the interpreter serves when JIT is unavailable
  return code;
}

// Match data and limits for searches with one pattern. It only borrows the code, which must
// outlive it.
struct Matcher {
  explicit Matcher(const pcre2_code* pCode)
      : code(pCode), data(pcre2_match_data_create_from_pattern(pCode, nullptr)),
        context(pcre2_match_context_create(nullptr)) {
    pcre2_set_match_limit(context.get(), kMatchLimit);
    pcre2_set_depth_limit(context.get(), kDepthLimit);
  }
  // The next match from offset on; false when there is none (or the limits stopped the search).
  bool Next(std::string_view pText, PCRE2_SIZE pOffset) {
    const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(pText.data()), pText.size(), pOffset, 0,
                               data.get(), context.get());
    if (rc < 0) {
      if (rc != PCRE2_ERROR_NOMATCH) Debug::LogError(kFilter, fmt::format("Bad-word match stopped (error {})", rc));
      return false;
    }
    return true;
  }
  // Byte offsets in pairs: 0 and 1 bound the whole match, 2 and 3 group 1. They are meaningful
  // only after Next has returned true, and the next search overwrites them.
  const PCRE2_SIZE* Ovector() const { return pcre2_get_ovector_pointer(data.get()); }

  const pcre2_code* code;
  std::unique_ptr<pcre2_match_data, DataFree> data;
  std::unique_ptr<pcre2_match_context, ContextFree> context;
};

bool FirstMatch(const pcre2_code* pCode, std::string_view pText) { return Matcher(pCode).Next(pText, 0); }

// The text of group 1 ("Word", the whole match) of every match in the text, left to right,
// without overlaps.
std::vector<std::string> Matches(const pcre2_code* pCode, std::string_view pText) {
  std::vector<std::string> found;
  Matcher matcher(pCode);
  PCRE2_SIZE offset = 0;
  while (offset <= pText.size() && matcher.Next(pText, offset)) {
    const PCRE2_SIZE* ovector = matcher.Ovector();
    const PCRE2_SIZE start = ovector[0];
    const PCRE2_SIZE end = ovector[1];
    // Copied, not viewed, because ReplaceBadWords changes the text while it walks through the
    // results.
    found.emplace_back(pText.substr(ovector[2], ovector[3] - ovector[2]));
    if (end > start) {
      offset = end;
    } else {  // an empty match: step over one whole character
      // Without this step the same empty match would be found forever. At the end of the text,
      // offset passes the size and the loop stops.
      offset = end + 1;
      while (offset < pText.size() && (static_cast<unsigned char>(pText[offset]) & 0xC0) == 0x80) ++offset;
    }
  }
  return found;
}

// Goes on behind the inserted text, so a replacement is never searched again. pFrom must not be
// empty, as an empty string is found at every position.
void ReplaceAll(std::string& pText, std::string_view pFrom, std::string_view pTo) {
  size_t pos = 0;
  while ((pos = pText.find(pFrom, pos)) != std::string::npos) {
    pText.replace(pos, pFrom.size(), pTo);
    pos += pTo.size();
  }
}

}  // namespace

// Only a single lower-case ASCII letter has an entry in the table, which is why the word is
// lower-cased first. Any other character enters the pattern as written.
std::string BadWordFilter::GetLetterVarient(std::string_view pCharacter) {
  if (pCharacter.size() == 1 && pCharacter[0] >= 'a' && pCharacter[0] <= 'z') {
    return std::string(kLetterVariants[static_cast<size_t>(pCharacter[0] - 'a')]);
  }
  return std::string(pCharacter);
}

// With S for the separator class and A, B for the variants, "ab" becomes (AB)|(S+A+S*B+S+). The
// first half also matches inside longer words; the second allows repeated letters and separators
// between them, but needs a separator on both sides. "ab(s)" keeps only the second half, so it
// matches in " a.b " but not in "cabs".
std::string BadWordFilter::ExpandBadWordToIncludeIntentionalMisspellings(std::string_view pWord) {
  std::string word = LowerCase(Trim(pWord));
  bool separatedOnly = false;
  for (size_t at = word.find(kSeparatedOnly); at != std::string::npos; at = word.find(kSeparatedOnly, at)) {
    word.erase(at, kSeparatedOnly.size());
    separatedOnly = true;
  }
  const std::vector<std::string_view> characters = Characters(word);
  std::string plain;
  std::string separated;
  for (size_t i = 0; i < characters.size(); ++i) {
    const std::string variant = GetLetterVarient(characters[i]);
    if (!separatedOnly) plain += variant;
    if (i == 0) {
      // The variants with several alternatives are wrapped in their own group, so the plus repeats
      // the whole variant.
      separated += fmt::format("{0}+{1}+{0}*", kSeparators, variant);
    } else if (i + 1 == characters.size()) {
      separated += fmt::format("{1}+{0}", kSeparators, variant);
    } else {
      separated += fmt::format("{1}+{0}*", kSeparators, variant);
    }
  }
  if (separatedOnly) return separated;
  return fmt::format("({})|({})", plain, separated);
}

// Once loaded, further calls do nothing until Clear. Empty data leaves the filter uninitialized,
// so a later call can still load a list.
void BadWordFilter::Initialize(std::string_view pData) {
  State& state = TheState();
  if (state.isInitialized) return;
  if (pData.empty()) {
    Debug::LogError(kFilter, NO_DATA_ERROR);
    return;
  }
  const BadWordsData list = BadWordsData::Deserialize(pData);
  std::vector<Code> patterns;
  if (list.badWords) {
    for (size_t index = 0; index < list.badWords->size(); ++index) {
      const auto& word = (*list.badWords)[index];
      // An entry with nothing left after trimming would match every text.
      if (!word || Trim(*word).empty()) {
        Debug::LogWarning(kFilter, fmt::format("Bad word left out (entry {}): empty", index));
        continue;
      }
      std::string error;
      // The named group opens first and is therefore group 1, the one Matches reads, whatever
      // groups the expansion adds.
      Code code = Compile(fmt::format("(?<Word>{})", ExpandBadWordToIncludeIntentionalMisspellings(*word)), error);
      if (!code) {
        Debug::LogError(kFilter, fmt::format("Bad word left out (entry {}): {}", index, error));
        continue;
      }
      patterns.push_back(std::move(code));
    }
  }
  // Stored only when the whole list has been handled, so an exception on the way leaves the state
  // as it was.
  state.patterns = std::move(patterns);
  state.isInitialized = true;
}

bool BadWordFilter::ContainsBadWords(std::string_view pData) {
  if (pData.empty()) return false;
  // The added blanks give a word at either end of the text the separators that the second half of
  // a pattern requires.
  const std::string text = " " + std::string(pData) + " ";
  for (const Code& pattern : TheState().patterns) {
    if (FirstMatch(pattern.get(), text)) return true;
  }
  return false;
}

bool BadWordFilter::IsInitialized() { return TheState().isInitialized; }

// Can be lower than the number of list entries, since empty and uncompilable ones are left out.
std::size_t BadWordFilter::PatternCount() { return TheState().patterns.size(); }

std::string BadWordFilter::ReplaceBadWords(std::string_view pData) {
  if (pData.empty()) return std::string(pData);
  std::string text = " " + std::string(pData) + " ";
  for (const Code& pattern : TheState().patterns) {
    for (const std::string& match : Matches(pattern.get(), text)) {
      // A match can include the separators around the word; trimming keeps the surrounding blanks
      // from becoming stars. Blanks inside remain part of it, so "a b" turns into three stars.
      const std::string_view word = Trim(match);
      if (word.empty()) continue;
      // Replaces this exact spelling everywhere in the text, not just where the pattern matched.
      // Later patterns see the stars.
      ReplaceAll(text, word, std::string(Utf16Length(word), '*'));
    }
  }
  // Takes off the added blanks, and with them any white space the caller's text had at its ends.
  return std::string(Trim(text));
}

void BadWordFilter::Clear() {
  State& state = TheState();
  state.patterns.clear();
  state.isInitialized = false;
}

}  // namespace vyk::library
