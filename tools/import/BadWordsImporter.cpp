#include "tools/import/BadWordsImporter.h"

#include <algorithm>

#include <fmt/format.h>

namespace vyk::import {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string Trim(std::string_view s) {
  size_t begin = 0;
  size_t end = s.size();
  while (begin < end && IsBlank(s[begin])) ++begin;
  while (end > begin && IsBlank(s[end - 1])) --end;
  return std::string(s.substr(begin, end - begin));
}
}  // namespace

CSVData::CSVData(std::vector<std::vector<std::string>> pRows) : rows(std::move(pRows)) {
  for (const auto& row : rows) tableWidth = std::max(tableWidth, static_cast<int32_t>(row.size()));
}

CSVData CSVData::FromText(std::string_view pText) {
  std::vector<std::vector<std::string>> rows;
  size_t start = 0;
  while (start < pText.size()) {
    size_t end = pText.find('\n', start);
    if (end == std::string_view::npos) end = pText.size();
    std::string_view line = pText.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string> cells;
    size_t cellStart = 0;
    while (true) {
      const size_t tab = line.find('\t', cellStart);
      cells.emplace_back(line.substr(cellStart, tab == std::string_view::npos ? line.size() - cellStart : tab - cellStart));
      if (tab == std::string_view::npos) break;
      cellStart = tab + 1;
    }
    rows.push_back(std::move(cells));
    start = end + 1;
  }
  return CSVData(std::move(rows));
}

std::string CSVData::GetCell(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= tableWidth || y >= height()) {
    throw FormatError(fmt::format("cell [{}:{}] doesn't exist!", x, y));
  }
  const auto& row = rows[static_cast<size_t>(y)];
  if (static_cast<size_t>(x) >= row.size()) return {};
  return Trim(row[static_cast<size_t>(x)]);
}

BadWordsJSONData::BadWordsJSONData(const CSVData& pWordData) {
  for (int32_t x = 0; x < pWordData.width(); ++x) {
    if (pWordData.height() < 1 || pWordData.IsCellEmpty(x, 0)) continue;
    std::vector<std::optional<std::string>> words;
    for (int32_t y = 1; y < pWordData.height(); ++y) {
      std::string cell = pWordData.GetCell(x, y);
      if (!cell.empty()) words.emplace_back(std::move(cell));
    }
    badWordData.emplace_back(pWordData.GetCell(x, 0), std::move(words));
  }
}

const library::BadWordsData& BadWordDataProvider::GetProtobufSerializableObject() const {
  if (!data) throw FormatError("The bad-word provider holds no list.");
  return *data;
}

std::string BadWordDataProvider::ProtobufFileName() const {
  std::string name(BadWordsJSONData::BAD_WORDS_FILE_FORMAT);
  const std::string symbol = GetProtobufSerializableObject().languageSymbol.value_or("");
  name.replace(name.find("{0}"), 3, symbol);
  return name;
}

}  // namespace vyk::import
