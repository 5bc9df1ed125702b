#pragma once
// ValueVisitor: a typed walk over a record through its field table, for the
// outputs that are not the wire format (the data build's JSON views). The
// record engine calls it member by member in field-number order, with the
// member names of the field table, so a record is declared once and read,
// written and viewed from that one declaration.
//
// What a visit reports:
// - a record as BeginRecord, then Member(name) and the member's value for
//   every member that is present, then EndRecord; an absent member (a text,
//   nested record or collection that the record does not hold) is left out;
// - a family value as one record: the subtype's own members, then the base's;
// - a list as BeginList, its elements, EndList; an absent element as Null;
// - a map as BeginMap, then Key(text) and the value for every entry in the
//   map's order, then EndMap; number keys come as their decimal text;
// - numbers, bools and enumerations (as their numbers) and texts as values.
//
// Nesting is bounded like reading: a walk deeper than WireReader::kMaxDepth
// (a record that holds itself) fails with a CodecError instead of running the
// stack out. A visitor is used by one thread at a time.

#include <cstdint>
#include <string_view>

namespace vyk::codec {

class ValueVisitor {
 public:
  virtual ~ValueVisitor() = default;

  virtual void Null() = 0;
  virtual void Bool(bool pValue) = 0;
  virtual void Int(int64_t pValue) = 0;
  virtual void Float(float pValue) = 0;
  virtual void Double(double pValue) = 0;
  virtual void String(std::string_view pValue) = 0;
  virtual void BeginRecord() = 0;
  virtual void Member(std::string_view pName) = 0;
  virtual void EndRecord() = 0;
  virtual void BeginList() = 0;
  virtual void EndList() = 0;
  virtual void BeginMap() = 0;
  virtual void Key(std::string_view pKey) = 0;
  virtual void EndMap() = 0;

  // The nesting of the walk so far (records, lists and maps).
  int32_t Depth() const { return depth; }

 private:
  friend class VisitLevel;
  int32_t depth = 0;
};

// One more nested level of a visit; throws CodecError past the bound.
class VisitLevel {
 public:
  explicit VisitLevel(ValueVisitor& pVisitor);
  ~VisitLevel() { --visitor.depth; }
  VisitLevel(const VisitLevel&) = delete;
  VisitLevel& operator=(const VisitLevel&) = delete;

 private:
  ValueVisitor& visitor;
};

}  // namespace vyk::codec
