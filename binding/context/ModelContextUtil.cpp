#include "binding/context/ModelContextUtil.h"

namespace vyk::quillon {

size_t ModelContextUtil::SplitPath(std::string_view pKey, std::vector<std::string>& pParts) {
  size_t count = 0;
  size_t start = 0;
  while (true) {
    const size_t at = pKey.find(UIModelContextBase::NESTED_KEYS_SEPARATOR, start);
    const std::string_view part = pKey.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (count < pParts.size()) {
      pParts[count].assign(part);
    } else {
      pParts.emplace_back(part);
    }
    ++count;
    if (at == std::string_view::npos) return count;
    start = at + 1;
  }
}

bool ModelContextUtil::WalkPath(std::string_view pKey, const ValueSink& pSink, const library::ValueDictionary& pData) {
  constexpr char kSeparator = UIModelContextBase::NESTED_KEYS_SEPARATOR;
  const library::ValueDictionary* current = &pData;
  // A text dictionary the walk is in, read in place; it stays alive in the dictionary that
  // holds it for the whole walk.
  TextEntries text;
  // The segment is pKey[start, end): a part, or parts joined with their separators, which is
  // what the key holds between them, so the walk looks up slices of the key and copies nothing.
  size_t start = 0;
  while (true) {
    size_t end = pKey.find(kSeparator, start);
    const auto segment = [&] {
      return pKey.substr(start, (end == std::string_view::npos ? pKey.size() : end) - start);
    };
    if (text) {
      const std::string* found = text.Find(segment());
      while (found == nullptr && end != std::string_view::npos) {
        end = pKey.find(kSeparator, end + 1);
        found = text.Find(segment());
      }
      if (found == nullptr) return false;
      // A text holds nothing below it: the rest of the path is looked up in the same texts.
      if (end == std::string_view::npos) return pSink(library::Value(*found));
      start = end + 1;
      continue;
    }
    const library::Value* value = current->TryGet(segment());
    while (value == nullptr && end != std::string_view::npos) {
      end = pKey.find(kSeparator, end + 1);
      value = current->TryGet(segment());
    }
    if (value == nullptr) return false;
    if (end == std::string_view::npos) return pSink(*value);
    if (const auto& dictionary = value->AsDictionary()) {
      current = dictionary.get();
    } else {
      text = TextEntries::Of(*value);
    }
    start = end + 1;
  }
}

bool ModelContextUtil::SearchDictionaryWithPathInto(std::string_view pKey, const ValueSink& pSink,
                                                    const library::ValueDictionary& pBlackboard) {
  return WalkPath(pKey, pSink, pBlackboard);
}

}  // namespace vyk::quillon
