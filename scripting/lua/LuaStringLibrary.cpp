/*
 * Puts find, match, gmatch, gsub and rep into a Lua string table, with the work of searching and
 * matching charged to the interpreter through LuaInterpreter::ChargeSteps. The four pattern
 * functions each build a Matcher on the C stack, call MatchAt at one start after another, and then
 * push the captures that the last successful attempt left in it. Matching is a backtracking
 * recursion: an item that can match in several ways calls Match for the rest of the pattern and
 * tries its next way when that returns null. Steps gather in the Matcher across attempts, so a
 * caller flushes them before it returns or runs a Lua function. A Lua error leaves through
 * luaL_error without coming back, so the Matcher holds plain values and borrowed pointers that
 * need no cleanup.
 */
#include "scripting/lua/LuaStringLibrary.h"

#include <cctype>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string_view>

#include "scripting/lua/LuaInterpreter.h"

namespace vyk::lua {

namespace {

constexpr char ESCAPE = '%';
// A find pattern with none of these characters takes the plain search. ']' is absent because it
// has no meaning without a '[' before it.
constexpr std::string_view SPECIALS = "^$*+?.([%-";
constexpr int MAX_CAPTURES = 32;
// Both markers are negative, so they cannot collide with the length of a closed capture, which is
// 0 or more.
constexpr ptrdiff_t CAPTURE_UNFINISHED = -1;
constexpr ptrdiff_t CAPTURE_POSITION = -2;

// Plain char may be signed, and the cctype functions and the range tests need 0 to 255: the byte
// 0xE9 must arrive as 233, not -23.
unsigned char Byte(char pChar) { return static_cast<unsigned char>(pChar); }

// One match of one pattern over one subject, with the steps it has not charged yet.
class Matcher {
 public:
  // The strings are borrowed, so the caller must keep them on its Lua stack or in its upvalues
  // while the Matcher lives. The pattern's start is used here just to find its end; MatchAt gets
  // its own start within the same pattern, which lets callers skip a leading '^'.
  Matcher(lua_State* pL, const char* pSubject, size_t pSubjectLength, const char* pPattern, size_t pPatternLength)
      : L(pL), subject(pSubject), subjectEnd(pSubject + pSubjectLength), patternEnd(pPattern + pPatternLength) {}
  Matcher(const Matcher&) = delete;
  Matcher& operator=(const Matcher&) = delete;

  // The end of a match of pPattern at pAt, or null.
  const char* MatchAt(const char* pAt, const char* pPattern) {
    // Captures and depth start afresh for each attempt. The pending steps do not, so a scan over
    // many starts that each fail quickly still adds up.
    level = 0;
    depth = LuaStringLibrary::MAX_MATCH_DEPTH;
    return Match(pAt, pPattern);
  }

  const char* SubjectEnd() const { return subjectEnd; }

  // Pushes capture pIndex (the whole match pFrom..pTo when the pattern has no captures).
  void PushCapture(int pIndex, const char* pFrom, const char* pTo) {
    if (pIndex >= level) {
      // Index 0 without captures stands for the whole match, which is how "%1" works in a gsub
      // replacement for a pattern that has none. A higher index is an error.
      if (pIndex != 0) luaL_error(L, "invalid capture index");
      lua_pushlstring(L, pFrom, static_cast<size_t>(pTo - pFrom));
      return;
    }
    const ptrdiff_t length = captures[pIndex].length;
    // Match does not check that captures were closed: "(a" runs to its end on "a" and succeeds
    // with capture 0 still open. The error comes when the capture is pushed.
    if (length == CAPTURE_UNFINISHED) luaL_error(L, "unfinished capture");
    if (length == CAPTURE_POSITION) {
      // A position capture gives the 1-based index: "()" matched at the subject's first byte
      // pushes 1.
      lua_pushinteger(L, static_cast<lua_Integer>(captures[pIndex].start - subject + 1));
    } else {
      lua_pushlstring(L, captures[pIndex].start, static_cast<size_t>(length));
    }
  }

  // Pushes every capture, or the whole match when there is none and pFrom is set; their count.
  int PushCaptures(const char* pFrom, const char* pTo) {
    const int count = (level == 0 && pFrom != nullptr) ? 1 : level;
    // A pattern may have up to 32 captures, more than the 20 free slots Lua guarantees a C
    // function.
    luaL_checkstack(L, count, "too many captures");
    for (int i = 0; i < count; ++i) PushCapture(i, pFrom, pTo);
    return count;
  }

  // Charges the steps counted so far.
  void Flush() {
    if (pending == 0) return;
    const uint64_t steps = pending;
    // Cleared before the call, so the same steps cannot be charged again if the call raises an
    // error.
    pending = 0;
    LuaInterpreter::ChargeSteps(L, steps);
  }

  // Charges the steps counted so far and pSteps of work about to run.
  void ChargeAhead(uint64_t pSteps) {
    Flush();
    LuaInterpreter::ChargeSteps(L, pSteps, true);
  }

  // Batches the count so that the interpreter is called once per CHARGE_STEP steps rather than for
  // every character.
  void Step(uint64_t pSteps = 1) {
    pending += pSteps;
    if (pending >= LuaStringLibrary::CHARGE_STEP) Flush();
  }

 private:
  struct Capture {
    const char* start = nullptr;
    ptrdiff_t length = 0;
  };

  // The end of the single-character class at pItem.
  const char* ClassEnd(const char* pItem) {
    const char* p = pItem;
    const char c = *p++;
    if (c == ESCAPE) {
      if (p == patternEnd) luaL_error(L, "malformed pattern (ends with '%%')");
      return p + 1;
    }
    if (c == '[') {
      // Reading *p at the end of the pattern is allowed here and in Match: Lua ends its strings
      // with a zero byte, which matches no case and leads to the error below or to the default
      // branch.
      if (*p == '^') ++p;
      do {
        // The first ']' of a set is one of its characters.
        if (p == patternEnd) luaL_error(L, "malformed pattern (missing ']')");
        // An escape takes the next character with it, so in "[%]x]" the first ']' belongs to the
        // set and the second closes it.
        if (*(p++) == ESCAPE && p < patternEnd) ++p;
      } while (*p != ']');
      return p + 1;
    }
    return p;
  }

  static bool InClass(int pChar, int pClass) {
    bool in = false;
    switch (std::tolower(pClass)) {
      case 'a': in = std::isalpha(pChar) != 0; break;
      case 'c': in = std::iscntrl(pChar) != 0; break;
      case 'd': in = std::isdigit(pChar) != 0; break;
      case 'g': in = std::isgraph(pChar) != 0; break;
      case 'l': in = std::islower(pChar) != 0; break;
      case 'p': in = std::ispunct(pChar) != 0; break;
      case 's': in = std::isspace(pChar) != 0; break;
      case 'u': in = std::isupper(pChar) != 0; break;
      case 'w': in = std::isalnum(pChar) != 0; break;
      case 'x': in = std::isxdigit(pChar) != 0; break;
      case 'z': in = pChar == 0; break;
      // A character that names no class stands for itself, so "%." matches a dot. The original
      // pClass is compared, not its lower case.
      default: return pClass == pChar;
    }
    // An upper-case letter inverts its class: "%D" matches what "%d" does not.
    return std::isupper(pClass) ? !in : in;
  }

  // Whether pChar is in the set from pOpen ('[') to pClose (its ']').
  static bool InSet(int pChar, const char* pOpen, const char* pClose) {
    const char* p = pOpen;
    bool wanted = true;
    if (*(p + 1) == '^') {
      wanted = false;
      ++p;
    }
    while (++p < pClose) {
      if (*p == ESCAPE) {
        ++p;
        if (InClass(pChar, Byte(*p))) return wanted;
      } else if (*(p + 1) == '-' && p + 2 < pClose) {
        // A '-' makes a range when a character follows it before the closing bracket. In "[a-z]" p
        // moves from 'a' to 'z' and both ends are compared; in "[a-]" the '-' is the last
        // character, so it is matched as itself. The escape branch comes first, so "[%a-z]" holds
        // the class, '-' and 'z', and no range.
        p += 2;
        if (Byte(*(p - 2)) <= pChar && pChar <= Byte(*p)) return wanted;
      } else if (Byte(*p) == pChar) {
        return wanted;
      }
    }
    return !wanted;
  }

  bool SingleMatch(const char* pAt, const char* pItem, const char* pItemEnd) {
    // No item matches at the subject's end, not even '.' or a negated set. The expansion loops
    // rely on this to stop inside the subject.
    if (pAt >= subjectEnd) return false;
    const int c = Byte(*pAt);
    switch (*pItem) {
      case '.': return true;
      case ESCAPE: return InClass(c, Byte(*(pItem + 1)));
      case '[': return InSet(c, pItem, pItemEnd - 1);
      default: return Byte(*pItem) == c;
    }
  }

  // Matches from pPattern to the pattern's end. Plain items advance in the loop without recursion.
  // Captures and quantifiers pass the rest of the pattern to another Match, then set p to
  // patternEnd so that this loop ends with the inner result. Both success and failure leave
  // through the bottom, where the depth is given back, so depth counts the nested calls and not
  // their total.
  const char* Match(const char* pAt, const char* pPattern) {
    if (depth-- == 0) luaL_error(L, "pattern too complex");
    const char* s = pAt;
    const char* p = pPattern;
    while (s != nullptr && p != patternEnd) {
      Step();
      switch (*p) {
        case '(':
          s = p + 1 < patternEnd && *(p + 1) == ')' ? StartCapture(s, p + 2, CAPTURE_POSITION)
                                                    : StartCapture(s, p + 1, CAPTURE_UNFINISHED);
          p = patternEnd;
          continue;
        case ')':
          s = EndCapture(s, p + 1);
          p = patternEnd;
          continue;
        case '$':
          // '$' is an anchor as the last character of the pattern. Elsewhere, as in "a$b", it
          // falls through and is matched as itself.
          if (p + 1 == patternEnd) {
            if (s != subjectEnd) s = nullptr;
            p = patternEnd;
            continue;
          }
          break;
        case ESCAPE:
          switch (*(p + 1)) {
            case 'b':
              s = MatchBalance(s, p + 2);
              p += 4;
              continue;
            case 'f': {
              p += 2;
              if (*p != '[') luaL_error(L, "missing '[' after '%%f' in pattern");
              const char* setEnd = ClassEnd(p);
              // The frontier matches between two characters and takes none: the one before must be
              // outside the set and the one after inside it. Both edges of the subject count as
              // the character 0, so "%f[%w]" matches at the start of "cat" and "%f[%W]" at its
              // end.
              const int previous = s == subject ? 0 : Byte(*(s - 1));
              const int next = s < subjectEnd ? Byte(*s) : 0;
              if (InSet(previous, p, setEnd - 1) || !InSet(next, p, setEnd - 1)) s = nullptr;
              p = setEnd;
              continue;
            }
            case '0': case '1': case '2': case '3': case '4':
            case '5': case '6': case '7': case '8': case '9':
              s = MatchCapture(s, Byte(*(p + 1)));
              p += 2;
              continue;
            default:
              break;
          }
          break;
        default:
          break;
      }
      // A single-character class, with its quantifier if any.
      const char* itemEnd = ClassEnd(p);
      const bool matched = SingleMatch(s, p, itemEnd);
      switch (*itemEnd) {
        case '?': {
          // Tries with the item first. If the rest then fails, the loop goes on as if the item
          // were absent: "ab?b" on "ab" first gives 'b' to the optional item, finds nothing left
          // for the last 'b', and then matches without it.
          const char* rest = matched ? Match(s + 1, itemEnd + 1) : nullptr;
          if (rest != nullptr) {
            s = rest;
            p = patternEnd;
          } else {
            p = itemEnd + 1;
          }
          continue;
        }
        case '+':
          s = matched ? MaxExpand(s + 1, p, itemEnd) : nullptr;
          p = patternEnd;
          continue;
        case '*':
          s = MaxExpand(s, p, itemEnd);
          p = patternEnd;
          continue;
        case '-':
          s = MinExpand(s, p, itemEnd);
          p = patternEnd;
          continue;
        default:
          if (!matched) {
            s = nullptr;
          } else {
            ++s;
            p = itemEnd;
          }
          continue;
      }
    }
    ++depth;
    return s;
  }

  // Takes as many characters as the item allows, then gives them back one at a time until the rest
  // matches. For "a*ab" on "aaab" the run is 3, the rest "ab" fails at offset 3 and matches at
  // offset 2, so the match ends at 4. A run of 0 is tried too; '+' has already taken its required
  // character before calling.
  const char* MaxExpand(const char* pAt, const char* pItem, const char* pItemEnd) {
    ptrdiff_t count = 0;
    while (SingleMatch(pAt + count, pItem, pItemEnd)) {
      ++count;
      Step();
    }
    // The longest run first, then shorter ones.
    while (count >= 0) {
      const char* rest = Match(pAt + count, pItemEnd + 1);
      if (rest != nullptr) return rest;
      --count;
    }
    return nullptr;
  }

  // The reverse of MaxExpand: the rest is tried before each further character is taken. "<.->" on
  // "<a><b>" therefore ends after the first '>', at offset 3.
  const char* MinExpand(const char* pAt, const char* pItem, const char* pItemEnd) {
    const char* s = pAt;
    for (;;) {
      const char* rest = Match(s, pItemEnd + 1);
      if (rest != nullptr) return rest;
      if (!SingleMatch(s, pItem, pItemEnd)) return nullptr;
      ++s;
    }
  }

  const char* StartCapture(const char* pAt, const char* pPattern, ptrdiff_t pKind) {
    if (level >= MAX_CAPTURES) luaL_error(L, "too many captures");
    captures[level].start = pAt;
    captures[level].length = pKind;
    ++level;
    const char* rest = Match(pAt, pPattern);
    // Gives the slot back on failure, so another way of matching sees the captures as they were
    // before this one.
    if (rest == nullptr) --level;
    return rest;
  }

  const char* EndCapture(const char* pAt, const char* pPattern) {
    const int open = CaptureToClose();
    captures[open].length = pAt - captures[open].start;
    const char* rest = Match(pAt, pPattern);
    // Reopens the capture, because backtracking may close it somewhere else. With "(a*)a" on "aa"
    // it first closes with length 2, the last 'a' fails, and it closes again with length 1.
    if (rest == nullptr) captures[open].length = CAPTURE_UNFINISHED;
    return rest;
  }

  // Searching from the newest down pairs the parentheses: in "((a)b)" the first ')' closes capture
  // 1 and the second closes capture 0.
  int CaptureToClose() {
    for (int i = level - 1; i >= 0; --i) {
      if (captures[i].length == CAPTURE_UNFINISHED) return i;
    }
    luaL_error(L, "invalid pattern capture");
    return 0;
  }

  const char* MatchBalance(const char* pAt, const char* pPattern) {
    if (pPattern >= patternEnd - 1) luaL_error(L, "malformed pattern (missing arguments to '%%b')");
    if (pAt >= subjectEnd || *pAt != *pPattern) return nullptr;
    const char open = *pPattern;
    const char close = *(pPattern + 1);
    // Counts the brackets still open and hides the member of the same name, which Step goes on
    // using.
    int pending = 1;
    const char* s = pAt;
    while (++s < subjectEnd) {
      Step();
      // The closing character is tested first, so a pair of equal characters, as in "%b||", ends
      // at the next one instead of nesting.
      if (*s == close) {
        if (--pending == 0) return s + 1;
      } else if (*s == open) {
        ++pending;
      }
    }
    return nullptr;
  }

  const char* MatchCapture(const char* pAt, int pDigit) {
    const int index = pDigit - '1';
    if (index < 0 || index >= level || captures[index].length == CAPTURE_UNFINISHED) {
      luaL_error(L, "invalid capture index %%%d", index + 1);
    }
    const size_t length = static_cast<size_t>(captures[index].length);
    // memcmp runs without calling Step, so its length is charged beforehand.
    ChargeAhead(length);
    // The length test must come first to keep memcmp within the subject.
    if (static_cast<size_t>(subjectEnd - pAt) >= length && std::memcmp(captures[index].start, pAt, length) == 0) {
      return pAt + length;
    }
    return nullptr;
  }

  lua_State* L;
  const char* subject;
  const char* subjectEnd;
  const char* patternEnd;
  int level = 0;
  int depth = 0;
  uint64_t pending = 0;
  Capture captures[MAX_CAPTURES];
};

// A relative string position made absolute (negative ones count from the end; 0 when before it).
size_t AbsolutePosition(lua_Integer pPosition, size_t pLength) {
  if (pPosition >= 0) return static_cast<size_t>(pPosition);
  if (0u - static_cast<size_t>(pPosition) > pLength) return 0;
  // With a length of 5, position -1 gives 5 and -5 gives 1; -6 was caught above and gives 0. The
  // unsigned sum wraps round to the right value.
  return pLength + static_cast<size_t>(pPosition) + 1;
}

bool HasSpecials(const char* pPattern, size_t pLength) {
  return std::string_view(pPattern, pLength).find_first_of(SPECIALS) != std::string_view::npos;
}

// string.find and string.match.
int FindOrMatch(lua_State* L, bool pFind) {
  size_t subjectLength = 0;
  size_t patternLength = 0;
  const char* subject = luaL_checklstring(L, 1, &subjectLength);
  const char* pattern = luaL_checklstring(L, 2, &patternLength);
  size_t init = AbsolutePosition(luaL_optinteger(L, 3, 1), subjectLength);
  if (init < 1) {
    init = 1;
  } else if (init > subjectLength + 1) {
    // Length + 1 is still a valid start, where an empty match is possible. Beyond that there is no
    // match.
    lua_pushnil(L);
    return 1;
  }
  Matcher matcher(L, subject, subjectLength, pattern, patternLength);
  if (pFind && (lua_toboolean(L, 4) || !HasSpecials(pattern, patternLength))) {
    // A plain search: linear in the subject (the C library's two-way search).
    const size_t rest = subjectLength - (init - 1);
    LuaInterpreter::ChargeSteps(L, rest, true);
    const void* found = memmem(subject + init - 1, rest, pattern, patternLength);
    if (found == nullptr) {
      lua_pushnil(L);
      return 1;
    }
    const size_t at = static_cast<size_t>(static_cast<const char*>(found) - subject);
    lua_pushinteger(L, static_cast<lua_Integer>(at + 1));
    lua_pushinteger(L, static_cast<lua_Integer>(at + patternLength));
    return 2;
  }
  const bool anchored = patternLength > 0 && *pattern == '^';
  const char* body = anchored ? pattern + 1 : pattern;
  const char* from = subject + init - 1;
  // Starts run up to and including the subject's end, so "ab" is tried at offsets 0, 1 and 2. An
  // anchored pattern gets one attempt.
  do {
    const char* end = matcher.MatchAt(from, body);
    if (end != nullptr) {
      matcher.Flush();
      if (pFind) {
        lua_pushinteger(L, static_cast<lua_Integer>(from - subject + 1));
        // The end offset is exclusive and 0-based, which equals the inclusive 1-based end: "l+" in
        // "hello" spans offsets 2 to 4 and returns 3 and 4.
        lua_pushinteger(L, static_cast<lua_Integer>(end - subject));
        // With a null pFrom a pattern without captures adds nothing after the two positions.
        return matcher.PushCaptures(nullptr, nullptr) + 2;
      }
      return matcher.PushCaptures(from, end);
    }
  } while (from++ < matcher.SubjectEnd() && !anchored);
  matcher.Flush();
  lua_pushnil(L);
  return 1;
}

int Find(lua_State* L) { return FindOrMatch(L, true); }

int MatchFunction(lua_State* L) { return FindOrMatch(L, false); }

// The iterator's state is in its upvalues: the subject, the pattern and the 0-based offset of the
// next start. The pattern goes to MatchAt whole, so a leading '^' is matched here as an ordinary
// character.
int GmatchNext(lua_State* L) {
  size_t subjectLength = 0;
  size_t patternLength = 0;
  const char* subject = lua_tolstring(L, lua_upvalueindex(1), &subjectLength);
  const char* pattern = lua_tolstring(L, lua_upvalueindex(2), &patternLength);
  Matcher matcher(L, subject, subjectLength, pattern, patternLength);
  for (const char* from = subject + static_cast<size_t>(lua_tointeger(L, lua_upvalueindex(3)));
       from <= matcher.SubjectEnd(); ++from) {
    const char* end = matcher.MatchAt(from, pattern);
    if (end != nullptr) {
      matcher.Flush();
      lua_Integer next = end - subject;
      // An empty match moves on by one.
      if (end == from) ++next;
      // The saved offset may be one past the subject's end, which makes the next call return
      // nothing and ends the loop. "a*" on "ba" gives an empty match at 0, "a" at 1, an empty
      // match at 2, and then stops at offset 3.
      lua_pushinteger(L, next);
      lua_replace(L, lua_upvalueindex(3));
      return matcher.PushCaptures(from, end);
    }
  }
  matcher.Flush();
  return 0;
}

int Gmatch(lua_State* L) {
  luaL_checkstring(L, 1);
  luaL_checkstring(L, 2);
  // Drops extra arguments, so the closure takes exactly the two strings and the offset. The checks
  // above have already turned number arguments into strings in place.
  lua_settop(L, 2);
  lua_pushinteger(L, 0);
  lua_pushcclosure(L, &GmatchNext, 3);
  return 1;
}

// Adds the replacement string (argument 3) of one match, with its captures.
void AddReplacementString(Matcher& pMatcher, luaL_Buffer& pBuffer, const char* pFrom, const char* pTo) {
  lua_State* L = pBuffer.L;
  size_t length = 0;
  const char* replacement = lua_tolstring(L, 3, &length);
  pMatcher.ChargeAhead(length);
  for (size_t i = 0; i < length; ++i) {
    if (replacement[i] != ESCAPE) {
      luaL_addchar(&pBuffer, replacement[i]);
      continue;
    }
    ++i;
    // After a lone '%' at the end this reads the string's zero byte, which is neither a digit nor
    // '%' and so raises the error.
    const char next = replacement[i];
    if (!std::isdigit(Byte(next))) {
      if (next != ESCAPE) luaL_error(L, "invalid use of '%c' in replacement string", ESCAPE);
      luaL_addchar(&pBuffer, next);
    } else if (next == '0') {
      luaL_addlstring(&pBuffer, pFrom, static_cast<size_t>(pTo - pFrom));
    } else {
      pMatcher.PushCapture(next - '1', pFrom, pTo);
      luaL_addvalue(&pBuffer);
    }
  }
}

void AddReplacement(Matcher& pMatcher, luaL_Buffer& pBuffer, const char* pFrom, const char* pTo) {
  lua_State* L = pBuffer.L;
  switch (lua_type(L, 3)) {
    case LUA_TFUNCTION: {
      // The function's own work is counted as it runs.
      pMatcher.Flush();
      lua_pushvalue(L, 3);
      const int count = pMatcher.PushCaptures(pFrom, pTo);
      lua_call(L, count, 1);
      break;
    }
    case LUA_TTABLE:
      // The table is looked up by the first capture, or by the whole match when the pattern has
      // none.
      pMatcher.PushCapture(0, pFrom, pTo);
      lua_gettable(L, 3);
      break;
    default:
      AddReplacementString(pMatcher, pBuffer, pFrom, pTo);
      return;
  }
  if (!lua_toboolean(L, -1)) {
    // false or nil keeps the original text.
    lua_pop(L, 1);
    lua_pushlstring(L, pFrom, static_cast<size_t>(pTo - pFrom));
  } else if (!lua_isstring(L, -1)) {
    luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
  }
  // Takes the single value left on top of the stack. Each branch must leave exactly one, since the
  // buffer may keep its own data just below it.
  luaL_addvalue(&pBuffer);
}

int Gsub(lua_State* L) {
  size_t subjectLength = 0;
  size_t patternLength = 0;
  const char* subject = luaL_checklstring(L, 1, &subjectLength);
  const char* pattern = luaL_checklstring(L, 2, &patternLength);
  const int replacementType = lua_type(L, 3);
  // As Lua 5.2: a negative count, seen as unsigned, is no bound.
  const size_t maxReplacements = static_cast<size_t>(luaL_optinteger(L, 4, static_cast<lua_Integer>(subjectLength + 1)));
  luaL_argcheck(L,
                replacementType == LUA_TNUMBER || replacementType == LUA_TSTRING || replacementType == LUA_TFUNCTION ||
                    replacementType == LUA_TTABLE,
                3, "string/function/table expected");
  const bool anchored = patternLength > 0 && *pattern == '^';
  const char* body = anchored ? pattern + 1 : pattern;
  Matcher matcher(L, subject, subjectLength, pattern, patternLength);
  luaL_Buffer buffer;
  luaL_buffinit(L, &buffer);
  const char* at = subject;
  size_t replaced = 0;
  while (replaced < maxReplacements) {
    // Each round replaces a match, if any, and then must move on. After an empty match or none,
    // one character is copied. An empty match directly after a non-empty one counts too: "b*"
    // replaced by "-" in "abc" gives "-a--c-" and a count of 4.
    const char* end = matcher.MatchAt(at, body);
    if (end != nullptr) {
      ++replaced;
      AddReplacement(matcher, buffer, at, end);
    }
    if (end != nullptr && end > at) {
      at = end;
    } else if (at < matcher.SubjectEnd()) {
      luaL_addchar(&buffer, *at++);
    } else {
      break;
    }
    if (anchored) break;
  }
  matcher.Flush();
  // Copies what the loop did not reach, after the replacement limit, an anchored attempt or the
  // end of the subject. With a limit of 0 this is the whole subject.
  luaL_addlstring(&buffer, at, static_cast<size_t>(matcher.SubjectEnd() - at));
  luaL_pushresult(&buffer);
  lua_pushinteger(L, static_cast<lua_Integer>(replaced));
  return 2;
}

int Rep(lua_State* L) {
  size_t pieceLength = 0;
  size_t separatorLength = 0;
  const char* piece = luaL_checklstring(L, 1, &pieceLength);
  const int count = luaL_checkint(L, 2);
  const char* separator = luaL_optlstring(L, 3, "", &separatorLength);
  if (count <= 0 || pieceLength + separatorLength == 0) {
    lua_pushliteral(L, "");
    return 1;
  }
  const size_t copies = static_cast<size_t>(count);
  const size_t maxSize = std::numeric_limits<size_t>::max() / 2;
  // The divisions come first, so neither product in the next test can overflow and the subtraction
  // cannot go below zero.
  if (pieceLength > maxSize / copies || separatorLength > maxSize / copies ||
      pieceLength * copies > maxSize - separatorLength * (copies - 1)) {
    return luaL_error(L, "resulting string too large");
  }
  // Separators go between copies: a piece of 3 bytes and a separator of 1, repeated 4 times, take
  // 12 + 3 = 15 bytes.
  const size_t total = pieceLength * copies + separatorLength * (copies - 1);
  // The interpreter's allocator refuses a block past its memory limit, so a result too large
  // fails here, before any copying.
  luaL_Buffer buffer;
  char* out = luaL_buffinitsize(L, &buffer, total);
  for (size_t i = 0; i < copies; ++i) {
    std::memcpy(out, piece, pieceLength);
    out += pieceLength;
    if (i + 1 < copies && separatorLength > 0) {
      std::memcpy(out, separator, separatorLength);
      out += separatorLength;
    }
  }
  luaL_pushresultsize(&buffer, total);
  return 1;
}

}  // namespace

void LuaStringLibrary::Install(lua_State* L, int pStringTable) {
  // A relative index would point elsewhere once a function is pushed, so it is made absolute
  // first.
  const int table = lua_absindex(L, pStringTable);
  const luaL_Reg functions[] = {{"find", &Find},   {"match", &MatchFunction}, {"gmatch", &Gmatch},
                                {"gsub", &Gsub},   {"rep", &Rep}};
  for (const luaL_Reg& function : functions) {
    lua_pushcfunction(L, function.func);
    lua_setfield(L, table, function.name);
  }
}

}  // namespace vyk::lua
