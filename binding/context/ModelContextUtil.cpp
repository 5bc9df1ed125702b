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

bool ModelContextUtil::WalkPath(std::string_view pKey, const ValueSink& pSink, const library::ValueDictionary& pData,
                                const PathScratch& pScratch) {
  const size_t count = SplitPath(pKey, pScratch.segments);
  size_t next = 0;
  const library::ValueDictionary* current = &pData;
  // A text dictionary the walk is in, read in place; it stays alive in the dictionary that
  // holds it for the whole walk.
  TextEntries text;
  while (next < count) {
    std::string& segment = pScratch.segment;
    segment.assign(pScratch.segments[next++]);
    if (text) {
      while (text.Find(segment) == nullptr && next < count) {
        segment.push_back(UIModelContextBase::NESTED_KEYS_SEPARATOR);
        segment.append(pScratch.segments[next++]);
      }
      const std::string* found = text.Find(segment);
      if (found == nullptr) return false;
      // A text holds nothing below it: the rest of the path is looked up in the same texts.
      if (next == count) return pSink(library::Value(*found));
      continue;
    }
    while (!current->contains(segment) && next < count) {
      segment.push_back(UIModelContextBase::NESTED_KEYS_SEPARATOR);
      segment.append(pScratch.segments[next++]);
    }
    const library::Value* value = current->TryGet(segment);
    if (value == nullptr) return false;
    if (next == count) return pSink(*value);
    if (const auto& dictionary = value->AsDictionary()) {
      current = dictionary.get();
    } else {
      text = TextEntries::Of(*value);
    }
  }
  return false;
}

bool ModelContextUtil::SearchDictionaryWithPathInto(std::string_view pKey, const ValueSink& pSink,
                                                    const library::ValueDictionary& pBlackboard) {
  std::vector<std::string> segments;
  std::string segment;
  return WalkPath(pKey, pSink, pBlackboard, PathScratch{segments, segment});
}

}  // namespace vyk::quillon
