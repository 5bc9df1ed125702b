/*
 * Loads a graph document into memory and answers path queries over its elements. Loading by name
 * finds one path, reads its bytes and parses them, and each stage throws FormatError on failure. A
 * query matches the first path step against the children of the given root, not the root itself,
 * and recurses with the remaining steps. The returned node handles point into the parsed document,
 * so they go stale once that document is replaced or destroyed.
 */
#include "tools/import/importers/XgmlData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "core/FileSystem.h"
#include "tools/import/tables/CSVData.h"

namespace vyk::import {

namespace fs = std::filesystem;

void XgmlDataPath::Add(std::string pTag, std::string pAttribute, std::string pValue) {
  PathList.push_back(std::move(pTag));
  PathList.push_back(std::move(pAttribute));
  PathList.push_back(std::move(pValue));
}

// Steps lie flat in PathList, three strings apiece, so dropping one step skips three entries: nine
// entries (depth 3) give entries 3 to 8 (depth 2). A path of one step or none gives an empty path.
XgmlDataPath XgmlDataPath::GetSubPath() const {
  XgmlDataPath sub;
  if (GetDepth() > 1) sub.PathList.assign(PathList.begin() + 3, PathList.begin() + 3 * GetDepth());
  return sub;
}

bool XgmlDataPath::IsPartOfPath(const pugi::xml_node& pElement, int32_t pDepth) const {
  if (GetDepth() == 0 || pDepth < 1 || GetDepth() < pDepth) return false;
  return Check(pElement, PathList[static_cast<size_t>(TagIndex(pDepth))],
               PathList[static_cast<size_t>(AttrIndex(pDepth))], PathList[static_cast<size_t>(ValIndex(pDepth))]);
}

bool XgmlDataPath::Check(const pugi::xml_node& pElement, std::string_view pTag, std::string_view pAttribute,
                         std::string_view pValue) {
  if (pElement.type() != pugi::node_element || std::string_view(pElement.name()) != pTag) return false;
  const std::string attribute(pAttribute);
  return std::string_view(pElement.attribute(attribute.c_str()).value()) == pValue;
}

void XgmlData::CheckFileExtension(std::string& pFileName, std::string_view pExtension) {
  if (pFileName.find(pExtension) == std::string::npos) pFileName += pExtension;
}

bool XgmlData::IsPlainName(std::string_view pName) {
  if (pName.empty() || pName == "." || pName == "..") return false;
  return std::none_of(pName.begin(), pName.end(), [](char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would count
    // as control characters, so UTF-8 names would be refused.
    return c == '/' || c == '\\' || c == '*' || c == '?' || static_cast<unsigned char>(c) < 0x20;
  });
}

void XgmlData::LoadByName(std::string pFileName, const std::string& pDataFolder) {
  LoadByPath(FindByName(std::move(pFileName), pDataFolder));
}

std::string XgmlData::FindByName(std::string pFileName, const std::string& pDataFolder) {
  StopIf(!IsPlainName(pFileName), "The graph name [" + pFileName + "] is not a plain file name");
  CheckFileExtension(pFileName, FILE_EXTENSION);
  const std::string pattern = pDataFolder + "/*/" + pFileName;
  std::vector<std::string> found;
  for (const std::string& path : library::FileSystem::GetFilesAndFoldersByPattern(pattern, false)) {
    std::error_code error;
    // The error_code overload makes an entry that cannot be examined count as no match instead of
    // throwing a filesystem error.
    if (fs::path(path).filename() == pFileName && fs::is_regular_file(path, error)) found.push_back(path);
  }
  StopIf(found.empty(), "No graph file [" + pFileName + "] in a folder below [" + pDataFolder + "]");
  // StopIf does not fit here: its message is built before the call whatever the condition, so
  // found[1] would be read even with a single file found.
  if (found.size() > 1) {
    throw FormatError("Graph file [" + pFileName + "] found more than once: [" + found[0] + "] and [" + found[1] + "]");
  }
  return found.front();
}

void XgmlData::LoadByPath(const std::string& pPath) {
  std::ifstream file(pPath, std::ios::binary);
  std::ostringstream bytes;
  if (file) bytes << file.rdbuf();
  StopIf(!file || file.bad(), pPath + ": the file could not be read at line 1, column 1");
  LoadFromText(bytes.str(), fs::path(pPath).filename().string());
}

void XgmlData::LoadFromText(std::string_view pText, std::string pFileName) {
  FileName = std::move(pFileName);
  // load_buffer parses a copy of its own, so these bytes stay unaltered for LineAndColumn to count
  // newlines in later.
  text.assign(pText);
  xmlDoc = std::make_shared<pugi::xml_document>();
  // parse_default: no comments, no processing instructions, no whitespace-only text, and the
  // document type declaration is skipped unread.
  const pugi::xml_parse_result result =
      xmlDoc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  if (!result) {
    const auto [line, column] = LineAndColumn(result.offset);
    throw FormatError(fmt::format("{}: {} at line {}, column {}", *FileName, result.description(), line, column));
  }
}

std::pair<int64_t, int64_t> XgmlData::LineAndColumn(std::ptrdiff_t pOffset) const {
  const size_t end = std::min(text.size(), static_cast<size_t>(std::max<std::ptrdiff_t>(pOffset, 0)));
  int64_t line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return {line, static_cast<int64_t>(end - lineStart) + 1};
}

std::string XgmlData::Where(const pugi::xml_node& pNode) const {
  const std::ptrdiff_t offset = pNode.offset_debug();
  const std::string name = FileName.value_or("(no file)");
  if (offset < 0) return name;
  return fmt::format("{} line {}", name, LineAndColumn(offset).first);
}

pugi::xml_node XgmlData::GetRootElement() const {
  StopIf(!xmlDoc, "No graph file is loaded");
  return xmlDoc->document_element();
}

void XgmlData::RequireElement(const pugi::xml_node& pChild) const {
  if (pChild.type() == pugi::node_element) return;
  const char* kind = pChild.type() == pugi::node_pcdata  ? "text"
                     : pChild.type() == pugi::node_cdata ? "CDATA text"
                                                         : "non-element node";
  throw FormatError(fmt::format("{}: {} between the elements of <{}>, where only elements may stand", Where(pChild),
                                kind, pChild.parent().name()));
}

std::vector<pugi::xml_node> XgmlData::GetElementsAtPath(const pugi::xml_node& pRoot, const XgmlDataPath& pPath) const {
  StopIf(pPath.GetDepth() == 0, "XgmlDataPath Dead End Hit");
  std::vector<pugi::xml_node> found;
  // The recursion follows the path's steps, never the document's depth.
  for (pugi::xml_node child = pRoot.first_child(); child; child = child.next_sibling()) {
    // This comes before the match, so stray text throws even beside elements the path does not
    // select. The children of a selected element are not looked at, which lets it hold text.
    RequireElement(child);
    if (!pPath.IsStartOfPath(child)) continue;
    if (pPath.IsEndOfPath(child)) {
      found.push_back(child);
    } else {
      // A one-step path does not get here, because its first step is also its last, so the sub
      // path keeps at least one step.
      auto below = GetElementsAtPath(child, pPath.GetSubPath());
      found.insert(found.end(), below.begin(), below.end());
    }
  }
  return found;
}

std::string XgmlData::GetInnerValueAtPath(const pugi::xml_node& pRoot, const XgmlDataPath& pPath) const {
  StopIf(pPath.GetDepth() == 0, "XgmlDataPath Dead End Hit");
  std::string value;
  for (pugi::xml_node child = pRoot.first_child(); child; child = child.next_sibling()) {
    RequireElement(child);
    if (!pPath.IsStartOfPath(child)) continue;
    value = pPath.IsEndOfPath(child) ? InnerText(child) : GetInnerValueAtPath(child, pPath.GetSubPath());
  }
  return value;
}

// Walks without recursion: down to a first child where there is one, otherwise up until a node has
// a next sibling, ending when the climb returns to pElement. An element holding 4, then a child
// holding 5, then 6 gives "456"; one without children gives "".
std::string XgmlData::InnerText(const pugi::xml_node& pElement) {
  std::string joined;
  pugi::xml_node node = pElement.first_child();
  while (node) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) joined += node.value();
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && node != pElement && !node.next_sibling()) node = node.parent();
    if (!node || node == pElement) break;
    node = node.next_sibling();
  }
  return joined;
}

void XgmlData::StopIf(bool pCheck, const std::string& pReason) {
  if (pCheck) throw FormatError(pReason);
}

}  // namespace vyk::import
