#pragma once
// NotificationBloatTestGenerator: writes the source of a stress test for the notification bus:
// generated data types and one notification key per combination of them, with the code that
// registers a listener on every key and raises every key once. A development tool: the
// program never runs it; NotificationCenterBloatTest::GenerateFile writes its output.
//
// The text is C++ against this library. Data types:
//   Class   struct BloatClass<n>, carried as std::shared_ptr<BloatClass<n>> (a reference type)
//   Struct  struct BloatStruct<n>, carried by value
//   System  a built-in type, in the fixed cycle int32_t, int64_t, float, double, bool, std::string
// A Class or Struct type at list position p (from 1) has p int32_t members (lonelyInt_0 .. for
// classes, poorInt_0 .. for structs), or only the first when pKeepOneMember is set. A generated
// type's number is its index in the output list, so types appended by several calls keep
// distinct names.
//
// The text is the namespace BloatTest: the data types, then the struct BloatTestNotifications
// with the keys, RegisterForNotifications and NotifyAll.
//
// Combinations, in this order, numbered from 1: every type alone, then every pair, then every
// triple, each size in lexicographic order of list positions; within a combination the types
// are written last chosen first (the pair of the first and third type gives third, first). Key
// n is the member NOTIFICATION_<n> of BloatTestNotifications, its value "notification_key_"
// followed by n; its listener writes "Received notification <n>" to the engine's log. With the
// String key kind the keys are declared as plain strings and made into keys where they are
// used; with NewKey they are declared as key objects. t types give t + t(t-1)/2 + t(t-1)(t-2)/6
// keys.
//
// The output is deterministic: the same list and flags give the same text, byte for byte.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyk::library {

enum class BloatDataSubtype : int32_t { Class = 0, Struct = 1, System = 2 };
enum class BloatKeyType : int32_t { String = 0, NewKey = 1 };

std::string_view BloatDataSubtypeName(BloatDataSubtype pSubtype) noexcept;
std::string_view BloatKeyTypeName(BloatKeyType pKeyType) noexcept;

// One generated data type: its kind, its number and the C++ type it stands for.
struct BloatDataType {
  BloatDataSubtype subtype = BloatDataSubtype::Class;
  int32_t number = 0;
  std::string name;  // "BloatClass0", "BloatStruct3", "int32_t" ...
};

class NotificationBloatTestGenerator {
 public:
  static constexpr std::string_view NOTIFICATION_VARIABLE_PREFIX = "NOTIFICATION_";
  static constexpr std::string_view NOTIFICATION_CLASS_NAME = "BloatTestNotifications";

  NotificationBloatTestGenerator() = delete;

  // A new, empty list of data types.
  static std::vector<BloatDataType> GetDatatypeList() { return {}; }

  // Appends pQuantity data types of the kind to pOutput (none for pQuantity <= 0).
  static void GenerateDatatypes(BloatDataSubtype pSubtype, int32_t pQuantity, std::vector<BloatDataType>& pOutput);

  static std::string GenerateBloatTestFile(const std::vector<BloatDataType>& pDataTypeList, BloatKeyType pKeyType,
                                           bool pKeepOneMember);
};

}  // namespace vyk::library
