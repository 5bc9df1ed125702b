#include "core/BadWordFilter.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <fmt/format.h>

#include <memory>
#include <vector>

#include "core/BadWordsData.h"
#include "core/Utf16.h"
#include "log/Debug.h"

namespace vyk::library {

namespace {

constexpr std::string_view kFilter = "BadWordFilter";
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

State& TheState() {
  static State state;
  return state;
}

// Unicode white space (what a trim of blanks removes).
bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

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

// The literal pattern of one word: ASCII letters match either case, every
// other character only itself.
std::string LiteralPattern(std::string_view pWord) {
  std::string out;
  for (const char ch : pWord) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      const char lower = static_cast<char>(c | 0x20);
      out += fmt::format("[{}{}]", lower, static_cast<char>(lower - 0x20));
    } else if (c >= '0' && c <= '9') {
      out += ch;
    } else if (c < 0x20 || c == 0x7F) {
      out += fmt::format("\\x{{{:x}}}", c);
    } else if (c < 0x80) {
      out += '\\';  // any other ASCII character, escaped, stands for itself
      out += ch;
    } else {
      out += ch;  // non-ASCII: literal in UTF mode
    }
  }
  return out;
}

Code Compile(const std::string& pPattern, std::string& pError) {
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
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

// Every match of the pattern in the text, left to right, without overlaps.
std::vector<std::string> Matches(const pcre2_code* pCode, std::string_view pText) {
  std::vector<std::string> found;
  std::unique_ptr<pcre2_match_data, DataFree> data(pcre2_match_data_create_from_pattern(pCode, nullptr));
  std::unique_ptr<pcre2_match_context, ContextFree> context(pcre2_match_context_create(nullptr));
  pcre2_set_match_limit(context.get(), kMatchLimit);
  pcre2_set_depth_limit(context.get(), kDepthLimit);
  PCRE2_SIZE offset = 0;
  while (offset <= pText.size()) {
    const int rc = pcre2_match(pCode, reinterpret_cast<PCRE2_SPTR>(pText.data()), pText.size(), offset, 0,
                               data.get(), context.get());
    if (rc < 0) {
      if (rc != PCRE2_ERROR_NOMATCH) Debug::LogError(kFilter, fmt::format("Bad-word match stopped (error {})", rc));
      break;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    const PCRE2_SIZE start = ovector[0];
    const PCRE2_SIZE end = ovector[1];
    found.emplace_back(pText.substr(start, end - start));
    offset = end > start ? end : end + 1;
  }
  return found;
}

void ReplaceAll(std::string& pText, std::string_view pFrom, std::string_view pTo) {
  size_t pos = 0;
  while ((pos = pText.find(pFrom, pos)) != std::string::npos) {
    pText.replace(pos, pFrom.size(), pTo);
    pos += pTo.size();
  }
}

}  // namespace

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
    for (const auto& word : *list.badWords) {
      if (!word) continue;
      const std::string_view trimmed = Trim(*word);
      if (trimmed.empty()) continue;
      std::string error;
      Code code = Compile(LiteralPattern(trimmed), error);
      if (!code) {
        Debug::LogError(kFilter, fmt::format("Bad word left out: {}", error));
        continue;
      }
      patterns.push_back(std::move(code));
    }
  }
  state.patterns = std::move(patterns);
  state.isInitialized = true;
}

bool BadWordFilter::IsInitialized() { return TheState().isInitialized; }

std::size_t BadWordFilter::PatternCount() { return TheState().patterns.size(); }

std::string BadWordFilter::ReplaceBadWords(std::string_view pData) {
  if (pData.empty()) return std::string(pData);
  std::string text = " " + std::string(pData) + " ";
  for (const Code& pattern : TheState().patterns) {
    for (const std::string& match : Matches(pattern.get(), text)) {
      const std::string_view word = Trim(match);
      if (word.empty()) continue;
      ReplaceAll(text, word, std::string(Utf16Length(word), '*'));
    }
  }
  return std::string(Trim(text));
}

void BadWordFilter::Clear() {
  State& state = TheState();
  state.patterns.clear();
  state.isInitialized = false;
}

}  // namespace vyk::library
