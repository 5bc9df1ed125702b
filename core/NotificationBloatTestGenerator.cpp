/*
 * Turns a list of data types into the text of a C++ source by joining strings. GenerateDatatypes
 * fills the list, in one or more calls, and GenerateBloatTestFile then forms combinations of one
 * to three types from it. Each combination adds one line to three buffers (keys, registrations,
 * raises), which are joined with the type declarations at the end. The run state and the random
 * generator are static and have no lock, so runs must not overlap.
 */
#include "core/NotificationBloatTestGenerator.h"

#include <chrono>

#include "core/VykRandom.h"

namespace vyk::library {

namespace {

// The class-wide generator of the examples, seeded from the clock on first use.
VykRandom& ExampleRandom() {
  // The mask keeps the low 31 bits of the clock count, so the cast gives a seed that is never
  // negative. Later calls continue the same sequence.
  static VykRandom random(static_cast<int32_t>(std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffff));
  return random;
}

// The type a key writes for one value of the data type: a Class by reference, the rest by value.
std::string CarriedType(const BloatDataType& pType) {
  if (pType.subtype == BloatDataSubtype::Class) return "std::shared_ptr<" + pType.name + ">";
  return pType.name;
}

// Must agree with CarriedType, because the generated Notify passes this expression where the key
// declares that type: a Class needs make_shared to match its shared_ptr.
std::string DefaultValue(BloatDataSubtype pSubtype, const std::string& pName) {
  if (pSubtype == BloatDataSubtype::Class) return "std::make_shared<" + pName + ">()";
  return pName + "{}";
}

// The declaration of the type at list position pPosition (from 1), without its closing line
// break: nothing for a System type.
std::string Declaration(const BloatDataType& pType, size_t pPosition, bool pKeepOneMember) {
  if (pType.subtype == BloatDataSubtype::System) return {};
  const std::string base = pType.subtype == BloatDataSubtype::Class ? "lonelyInt" : "poorInt";
  // Without the switch a type grows with its position: the third one gets three fields, numbered 0
  // to 2.
  const size_t members = pKeepOneMember ? 1 : pPosition;
  std::string text = "\tstruct " + pType.name + " {\n";
  for (size_t i = 0; i < members; ++i) text += "\t\tint32_t " + base + "_" + std::to_string(i) + ";\n";
  return text + "\t};";
}

}  // namespace

std::string_view BloatDataSubtypeName(BloatDataSubtype pSubtype) noexcept {
  switch (pSubtype) {
    case BloatDataSubtype::Class:
      return "Class";
    case BloatDataSubtype::Struct:
      return "Struct";
    case BloatDataSubtype::System:
      return "System";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "Class";
}

std::string_view BloatKeyTypeName(BloatKeyType pKeyType) noexcept {
  return pKeyType == BloatKeyType::NewKey ? "NewKey" : "String";
}

std::string BloatDataType::GetRandomInstantiation() const {
  if (instantiationExamples.empty()) return {};
  const int32_t count = static_cast<int32_t>(instantiationExamples.size());
  // Relies on Range leaving out its upper bound: with one example, index 0 is the only valid one.
  return instantiationExamples[static_cast<size_t>(ExampleRandom().Range(0, count))];
}

void NotificationBloatTestGenerator::GenerateDatatypes(BloatDataSubtype pSubtype, int32_t pQuantity,
                                                       std::vector<BloatDataType>& pOutput) {
  for (int32_t i = 0; i < pQuantity; ++i) {
    BloatDataType type;
    type.subtype = pSubtype;
    type.name = std::string(pSubtype == BloatDataSubtype::Struct ? "MyStruct" : "MyClass") + std::to_string(i);
    type.instantiationExamples = {DefaultValue(pSubtype, type.name)};
    pOutput.push_back(std::move(type));
  }
}

std::string NotificationBloatTestGenerator::GenerateBloatTestFile(const std::vector<BloatDataType>& pDataTypeList,
                                                                  BloatKeyType pKeyType, bool pKeepOneMember) {
  // 1.
  keyType = pKeyType;
  keepOneMemberInDatatype = pKeepOneMember;
  // Must come before the loop over the combinations, which takes its ids from this counter.
  notificationKeyCount = 0;
  const bool stringKeys = keyType == BloatKeyType::String;

  // 2. The combinations of one, two and three types, each size in lexicographic order of list
  // positions; within one the types are written last chosen first.
  std::vector<std::vector<const BloatDataType*>> combinations;
  // Starting each inner index one past the outer picks every set of types once. Types A, B, C give
  // A, B, C, then BA, CA, CB, then CBA: seven keys. The entries point into pDataTypeList, so it
  // must not change during the run.
  const size_t count = pDataTypeList.size();
  for (size_t i = 0; i < count; ++i) combinations.push_back({&pDataTypeList[i]});
  for (size_t i = 0; i < count; ++i) {
    for (size_t j = i + 1; j < count; ++j) combinations.push_back({&pDataTypeList[j], &pDataTypeList[i]});
  }
  for (size_t i = 0; i < count; ++i) {
    for (size_t j = i + 1; j < count; ++j) {
      for (size_t k = j + 1; k < count; ++k) {
        combinations.push_back({&pDataTypeList[k], &pDataTypeList[j], &pDataTypeList[i]});
      }
    }
  }
  std::string keys;
  std::string registrations;
  std::string raises;
  for (const auto& combination : combinations) {
    const std::string id = std::to_string(++notificationKeyCount);
    const std::string member = std::string(NOTIFICATION_VARIABLE_PREFIX) + id;
    std::string types;
    std::string parameters;
    std::string values;
    for (size_t p = 0; p < combination.size(); ++p) {
      const std::string carried = CarriedType(*combination[p]);
      types += (p == 0 ? "" : ", ") + carried;
      parameters += (p == 0 ? "" : ", ") + carried + " pParam" + std::to_string(p);
      // The comma comes first even at position 0, because the values follow the key argument in
      // Notify.
      values += ", " + combination[p]->GetRandomInstantiation();
    }
    const std::string typedKey = "vyk::library::NotificationKey<" + types + ">";
    keys += "\t\tstatic inline const " + (stringKeys ? std::string("std::string") : typedKey) + " " + member +
            " = \"notification_key_" + id + "\";\n";
    const std::string listener =
        "[](" + parameters + ") { vyk::engine::EngineLog::DeviceDebugLog(\"Received notification " + id + "\"); }";
    // A string key carries no types, so the registration names them as template arguments and the
    // raise wraps the string in a typed key. A NewKey member already has them in its own type.
    registrations += stringKeys ? "\t\t\tpCenter.AddListenerAction<" + types + ">(" + member + ", " + listener + ");\n"
                                : "\t\t\tpCenter.AddListener(" + member + ", " + listener + ");\n";
    raises += "\t\t\tpCenter.Notify(" + (stringKeys ? typedKey + "(" + member + ")" : member) + values + ");\n";
  }

  // 3.
  std::string out = "#include \"platform/engine/EngineLog.h\"\n#include \"core/INotificationCenter.h\"\n\n";
  out += "namespace BloatTest {\n";
  // The line break is added here, so a System type still leaves an empty line.
  for (size_t i = 0; i < count; ++i) out += Declaration(pDataTypeList[i], i + 1, keepOneMemberInDatatype) + "\n";
  out += "\n\n\tstruct " + std::string(NOTIFICATION_CLASS_NAME) + " {\n" + keys;
  out += "\n\n\t\tstatic void RegisterForNotifications(vyk::library::INotificationCenter& pCenter) {\n" + registrations + "\t\t}\n";
  out += "\n\n\t\tstatic void NotifyAll(vyk::library::INotificationCenter& pCenter) {\n" + raises + "\t\t}\n";
  out += "\t};\n}";
  return out;
}

}  // namespace vyk::library
