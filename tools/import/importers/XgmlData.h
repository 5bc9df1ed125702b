#pragma once
// XgmlData: one tech graph file (".xgml"), an XML document whose elements are `section`
// elements (named by their attribute "name", holding further elements) and `attribute`
// elements (named by their attribute "key", holding a value as text), and the path queries the
// tech importer reads it with.
//
//   XgmlData graph;
//   graph.LoadByName("Economy", dataFolder);        // the one file "Economy.xgml" below it
//   XgmlDataPath nodes;
//   nodes.Add("section", "name", "graph");
//   nodes.Add("section", "name", "node");
//   for (auto node : graph.GetElementsAtPath(graph.GetRootElement(), nodes)) ...
//
// Guarantees:
//   - The parser keeps elements and their text only: whitespace-only text, comments and
//     processing instructions are dropped; a document type declaration is skipped and never
//     read (no external entity is fetched), and entities other than the five XML ones and
//     character references stay as written. Parsing and every walk are iterative, so the depth
//     of a document is bounded only by memory.
//   - A file that cannot be read or is not well-formed throws FormatError
//     "<file>: <description> at line L, column C" (line 1, column 1 when the file cannot be
//     read). A name is a plain file name: a folder part, a wildcard or an empty name throws, and
//     exactly one file of that name (exact, case-sensitive) must lie in a folder below the data
//     folder.
//   - A child of a searched element that is not an element (text between elements) throws
//     FormatError naming the file and line.
//   - An empty path throws FormatError "XgmlDataPath Dead End Hit".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace vyk::import {

class XgmlDataPath {
 public:
  // Steps of three entries each: tag, attribute name, attribute value.
  std::vector<std::string> PathList;

  void Add(std::string pTag, std::string pAttribute, std::string pValue);
  int32_t GetDepth() const { return static_cast<int32_t>(PathList.size() / 3); }
  // Steps 2 to the last.
  XgmlDataPath GetSubPath() const;
  // Whether the element matches step pDepth (counted from 1); false past the path's end.
  bool IsPartOfPath(const pugi::xml_node& pElement, int32_t pDepth) const;
  bool IsStartOfPath(const pugi::xml_node& pElement) const { return IsPartOfPath(pElement, 1); }
  bool IsEndOfPath(const pugi::xml_node& pElement) const { return IsPartOfPath(pElement, GetDepth()); }
  // The element's name is pTag and its attribute pAttribute (absent: the empty text) is pValue.
  static bool Check(const pugi::xml_node& pElement, std::string_view pTag, std::string_view pAttribute,
                    std::string_view pValue);
  static int32_t TagIndex(int32_t pDepth) { return 3 * pDepth - 3; }
  static int32_t AttrIndex(int32_t pDepth) { return 3 * pDepth - 2; }
  static int32_t ValIndex(int32_t pDepth) { return 3 * pDepth - 1; }
};

class XgmlData {
 public:
  static constexpr std::string_view FILE_EXTENSION = ".xgml";

  // The file name part of the loaded path, extension included.
  std::optional<std::string> FileName;

  // Loads the one file named pFileName (".xgml" appended unless the name holds it) in any
  // folder below pDataFolder.
  void LoadByName(std::string pFileName, const std::string& pDataFolder);
  // The path LoadByName loads; throws FormatError when the name is not a plain file name or
  // when not exactly one file has it.
  static std::string FindByName(std::string pFileName, const std::string& pDataFolder);
  void LoadByPath(const std::string& pPath);
  // Parses a document held in memory; pFileName names it in messages.
  void LoadFromText(std::string_view pText, std::string pFileName);

  // Appends pExtension when pFileName does not hold it anywhere.
  static void CheckFileExtension(std::string& pFileName, std::string_view pExtension);
  // Whether a graph name is a plain file name (no folder, no wildcard, not empty).
  static bool IsPlainName(std::string_view pName);

  pugi::xml_node GetRootElement() const;
  // The elements matching the whole path, in document order, depth first.
  std::vector<pugi::xml_node> GetElementsAtPath(const pugi::xml_node& pRoot, const XgmlDataPath& pPath) const;
  // The inner text of the last match of the path ("" when nothing matches below the last child
  // that matches the first step).
  std::string GetInnerValueAtPath(const pugi::xml_node& pRoot, const XgmlDataPath& pPath) const;
  // The text of all descendants of the element, joined in document order.
  static std::string InnerText(const pugi::xml_node& pElement);
  // "<file> line N" for a node of the loaded document.
  std::string Where(const pugi::xml_node& pNode) const;

  static void StopIf(bool pCheck, const std::string& pReason);

 private:
  // Throws for a child that is not an element.
  void RequireElement(const pugi::xml_node& pChild) const;
  std::pair<int64_t, int64_t> LineAndColumn(std::ptrdiff_t pOffset) const;

  std::string text;  // the file's bytes, for line numbers
  std::shared_ptr<pugi::xml_document> xmlDoc;
};

}  // namespace vyk::import
