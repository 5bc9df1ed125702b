#pragma once
// StringUtil: the reference hash of the game data, and the placeholder substitution of the
// localised texts.
//
// The hash. Entities, text ids and filter ids are stored and compared as the 32-bit id of
// their reference text; the data files, the feed's database and the scripts carry ids made
// with this same function, so it is part of those formats and must stay bit-identical.
//   - The hash is the one-at-a-time scheme over the text's UTF-16 code units, computed on a
//     signed 32-bit value with wrap-around arithmetic and arithmetic (sign-copying) right
//     shifts. It differs from the common unsigned form whenever an intermediate value is
//     negative.
//   - The empty text hashes to 0, which means "no reference".
//   - Every overload gives the same id for the same sequence of UTF-16 units. The range forms
//     clamp pStart into 0..length and pEnd into pStart..length first (units, not bytes).
//   - Pure functions: callable from any thread, no allocation.
//
// The substitution. A text may hold placeholders in braces ("{Level}") filled from the
// caller's pairs, and "{LocId:TEXT_ID}" placeholders replaced by another text of the text
// provider, itself substituted, at most 15 levels deep (a text that names itself ends as the
// empty text instead of looping).
//   - Keys are given with their braces ("{Level}") and matched by their hash: two keys with
//     the same hash are one key.
//   - A pair fills the first occurrence of its placeholder only; a mapped value is inserted as
//     it stands (no substitution inside it).
//   - A placeholder that no pair and no provider text fills stays as it is. A text that ends
//     inside an unclosed '{' comes back unchanged, replacements before it included.
//   - One substitution expands at most MAX_LOC_ID_EXPANSIONS "LocId:" texts; placeholders met
//     after that stay as they are, so no text file can make a substitution run away.
//   - Each thread has its own scratch builders and pair map, so substitution may run on any
//     thread (texts are read off the main thread too); a call never blocks.
//
//   StringUtil::SubstituteString("Level {Level}", "{Level}", "7", nullptr);   // "Level 7"
//   StringUtil::SubstituteString("{LocId:OK_TEXT}!", texts);                  // "OK!"
//
// Texts are UTF-8; braces and the "LocId:" prefix are ASCII, so the walk never splits a
// character.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vyk::quillon {

class StringUtil {
 public:
  static constexpr char16_t SUBSTITUTION_START = u'{';
  static constexpr char16_t SUBSTITUTION_END = u'}';
  // The cycles every substitution starts with; each "LocId:" level takes one.
  static constexpr int32_t MAX_SUBSTITUTION_CYCLES = 15;
  // The "LocId:" texts one substitution expands at most, all levels together: texts that name
  // each other several times over would otherwise grow exponentially with the depth.
  static constexpr int32_t MAX_LOC_ID_EXPANSIONS = 256;

  // A text and its reference hash, used as a substitution key. Equality and hash code are the
  // reference hash only, so two texts with the same hash are the same key.
  struct HashedString {
    static constexpr std::string_view BUILDER_ORIGINAL = "available only in debug mode";

    int32_t hash = 0;
    std::string original;

    HashedString() = default;
    HashedString(std::string_view pText)  // NOLINT: converts like the text it hashes
        : hash(GetStringHash(pText)), original(pText) {}
    HashedString(const std::string& pText) : HashedString(std::string_view(pText)) {}  // NOLINT
    HashedString(const char* pText) : HashedString(std::string_view(pText)) {}         // NOLINT
    // The key of a builder's current content; the text itself is not kept.
    static HashedString FromBuilder(std::string_view pBuilder) {
      HashedString key;
      key.hash = GetStringHash(pBuilder);
      key.original = BUILDER_ORIGINAL;
      return key;
    }

    bool operator==(const HashedString& pOther) const { return hash == pOther.hash; }
  };

  // Hash and equality of substitution maps; looking up by a bare hash allocates nothing.
  struct HashedStringHash {
    using is_transparent = void;
    std::size_t operator()(const HashedString& pKey) const { return static_cast<uint32_t>(pKey.hash); }
    std::size_t operator()(int32_t pHash) const { return static_cast<uint32_t>(pHash); }
  };
  struct HashedStringEqual {
    using is_transparent = void;
    bool operator()(const HashedString& a, const HashedString& b) const { return a.hash == b.hash; }
    bool operator()(int32_t a, const HashedString& b) const { return a == b.hash; }
    bool operator()(const HashedString& a, int32_t b) const { return a.hash == b; }
  };
  using SubstitutionMap = std::unordered_map<HashedString, std::string, HashedStringHash, HashedStringEqual>;

  // The texts "LocId:" placeholders name (the loaded text table).
  class IGameTextProvider {
   public:
    virtual ~IGameTextProvider() = default;
    virtual std::string GetText(std::string_view pKey) const = 0;
    virtual bool HasText(std::string_view pKey) const = 0;
  };

  // --- hash -------------------------------------------------------------------------------

  // The id of a UTF-8 text (or builder), hashed over its UTF-16 units.
  static int32_t GetStringHash(std::string_view pString);
  // The id of the UTF-16 units [pStart, pEnd) of a UTF-8 text, after clamping.
  static int32_t GetStringHash(std::string_view pString, int32_t pStart, int32_t pEnd);
  // The id of a sequence of UTF-16 units (a unit array or builder).
  static int32_t GetStringHash(std::u16string_view pString);
  // The id of the units [pStart, pEnd) of a UTF-16 sequence, after clamping.
  static int32_t GetStringHash(std::u16string_view pString, int32_t pStart, int32_t pEnd);
  static int32_t GetStringHash(const char* pString) { return GetStringHash(std::string_view(pString)); }
  static int32_t GetStringHash(const std::string& pString) { return GetStringHash(std::string_view(pString)); }

  // One step of the hash, for hashing a text piece by piece: start from 0, apply HashBody to
  // every unit, finish with HashEnd.
  static constexpr int32_t HashBody(int32_t pHash, char16_t pCh) {
    uint32_t h = static_cast<uint32_t>(pHash) + pCh;
    h += h << 10;
    return static_cast<int32_t>(h) ^ (static_cast<int32_t>(h) >> 6);
  }
  // The final mixing.
  static constexpr int32_t HashEnd(int32_t pHash) {
    uint32_t h = static_cast<uint32_t>(pHash);
    h += h << 3;
    int32_t s = static_cast<int32_t>(h);
    s ^= s >> 11;
    h = static_cast<uint32_t>(s);
    h += h << 15;
    return static_cast<int32_t>(h);
  }

  // --- substitution -----------------------------------------------------------------------

  // Only "LocId:" placeholders (none without a provider).
  static std::string SubstituteString(std::string_view pToSubstitute, const IGameTextProvider* pTextProvider);
  static std::string SubstituteString(std::string_view pToSubstitute, std::string_view pKey1, std::string_view pValue1,
                                      const IGameTextProvider* pTextProvider);
  static std::string SubstituteString(std::string_view pToSubstitute, std::string_view pKey1, std::string_view pValue1,
                                      std::string_view pKey2, std::string_view pValue2,
                                      const IGameTextProvider* pTextProvider);
  // Keys and values paired by index over the keys (a value missing for a key is empty).
  static std::string SubstituteString(std::string_view pToSubstitute, const std::vector<std::string>& pKeys,
                                      const std::vector<std::string>& pValues, const IGameTextProvider* pTextProvider);
  // Every pair of the map, in its order.
  template <class Map>
    requires requires(const Map& m) {
      { m.begin()->first } -> std::convertible_to<std::string_view>;
    }
  static std::string SubstituteString(std::string_view pToSubstitute, const Map& pSubstitutionMap,
                                      const IGameTextProvider* pTextProvider) {
    SubstitutionMap& map = BeginKeyedSubstitution();
    for (const auto& [key, value] : pSubstitutionMap) AddKeyValueToMap(map, key, value);
    return SubstituteString(pToSubstitute, map, pTextProvider, MAX_SUBSTITUTION_CYCLES);
  }
  // The core that every form calls. A pair that fills a placeholder is taken out of the map.
  static std::string SubstituteString(std::string_view pToSubstitute, SubstitutionMap& pSubstitutionMap,
                                      const IGameTextProvider* pTextProvider, int32_t pMaxCycles);

  // Stores pValue under the hash of pKey (a later pair with the same hash overwrites).
  static void AddKeyValueToMap(SubstitutionMap& pSubstitutionMap, std::string_view pKey, std::string_view pValue);
  // The "LocId:" step: appends the provider's text of the key's id, substituted with
  // pMaxCycles; false (nothing appended) when the key names no text.
  static bool SubstituteLocIdString(std::string& pSubstitutedString, std::string_view pSubstitutionKey,
                                    const IGameTextProvider* pTextProvider, int32_t pMaxCycles);
  // Where the id of a "LocId:" key starts, or -1 when the key is not one.
  static int32_t GetLocIdStartIndex(std::string_view pBuilder);
  // "[" + each key's kept text, ", "-separated, + "]".
  static std::string GenerateInformedKeysString(const SubstitutionMap& pSubstitutionMap);

  // The text without its segments in braces or angle brackets (nested braces included).
  static std::string StripOutLocCodes(std::string_view pText);

 private:
  // The calling thread's pair map, emptied.
  static SubstitutionMap& BeginKeyedSubstitution();
};

}  // namespace vyk::quillon
