/*
 * Drives the stress scene for the notification bus and also writes the generated source files for
 * it. The scene side runs through Start, which creates the bus on a heartbeat object, and Update,
 * which waits for the first input and then goes idle through wasNotified. The generator side is
 * static and shares no state with the scene: GenerateFile derives the path, FileText builds the
 * content and GuardLine supplies its first line. File name and guard are built from the same four
 * arguments, so a change to one naming scheme usually needs the matching change in the other.
 */
#include "app/devtools/NotificationCenterBloatTest.h"

#include <fmt/format.h>

#include <cctype>
#include <fstream>
#include <system_error>

#include "app/runtime/EngineHeartbeat.h"
#include "core/NotificationCenter.h"
#include "log/Debug.h"
#include "platform/engine/GameObject.h"

namespace vyk::library::tests {

namespace {
// The cast to unsigned char is required: the cctype functions have undefined behaviour for
// negative char values.
std::string Cased(std::string_view pText, bool pUpper) {
  std::string result(pText);
  for (char& c : result) {
    c = static_cast<char>(pUpper ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
  }
  return result;
}
// Marks the two variants so that their files and guards do not collide: with datatype number 3 the
// guard begins "#if BLOAT_3_" when one member is kept and "#if BLOATC_3_" otherwise.
std::string Prefix(bool pKeepOneMember) { return pKeepOneMember ? "" : "C"; }
}  // namespace

void NotificationCenterBloatTest::Start() {
  auto* holder = engine::GameObject::Create("NotificationCenterBloatTestHeartbeat");
  auto* heartbeat = holder->AddComponent<EngineHeartbeat>();
  NotificationCenter::Create(heartbeat);
  if (auto* text = screenText.Get()) text->SetText("Notifications Registered!");
}

void NotificationCenterBloatTest::Update() {
  if (wasNotified) return;
  // An empty std::function throws when called, so each query is tested before use; exactly two
  // touches do not count.
  const bool touches = touchCount && touchCount() > 2;
  const bool key = keyDownD && keyDownD();
  if (!touches && !key) return;
  if (auto* text = screenText.Get()) text->SetText("Notified!");
  // Set even when the label is gone, so the input is consumed once either way.
  wasNotified = true;
}

void NotificationCenterBloatTest::Callback1Param(int32_t pValue) {
  Debug::Log("Notification", fmt::format("Received notification: {}", pValue));
}

void NotificationCenterBloatTest::Callback2Params(int32_t pFirst, float pSecond) {
  Debug::Log("Notification", fmt::format("Received notification: {} and {}", pFirst, pSecond));
}

std::string NotificationCenterBloatTest::FileNamePart(BloatDataSubtype pDatatype, int32_t pDatatypeNumber,
                                                      BloatKeyType pKeyType, bool) {
  return std::to_string(pDatatypeNumber) + "_" + Cased(BloatKeyTypeName(pKeyType), false) + "_" +
         Cased(BloatDataSubtypeName(pDatatype), false);
}

std::string NotificationCenterBloatTest::GuardLine(BloatDataSubtype pDatatype, int32_t pDatatypeNumber,
                                                   BloatKeyType pKeyType, bool pKeepOneMemberInDatatype) {
  return "#if BLOAT" + Cased(Prefix(pKeepOneMemberInDatatype), true) + "_" + std::to_string(pDatatypeNumber) + "_" +
         Cased(BloatKeyTypeName(pKeyType), true) + "_" + Cased(BloatDataSubtypeName(pDatatype), true) + "\n";
}

std::string NotificationCenterBloatTest::FileText(BloatDataSubtype pDatatype, int32_t pDatatypeNumber,
                                                  BloatKeyType pKeyType, bool pKeepOneMemberInDatatype) {
  std::vector<BloatDataType> types;
  NotificationBloatTestGenerator::GenerateDatatypes(pDatatype, pDatatypeNumber, types);
  // The guard line ends with its own newline, while "#endif" needs one in front because the
  // generated body may not end with one.
  return GuardLine(pDatatype, pDatatypeNumber, pKeyType, pKeepOneMemberInDatatype) +
         NotificationBloatTestGenerator::GenerateBloatTestFile(types, pKeyType, pKeepOneMemberInDatatype) + "\n#endif";
}

bool NotificationCenterBloatTest::GenerateFile(BloatDataSubtype pDatatype, int32_t pDatatypeNumber,
                                               BloatKeyType pKeyType, bool pKeepOneMemberInDatatype,
                                               const std::filesystem::path& pRoot) {
  const std::filesystem::path folder = pRoot / "Assets" / "Scripts" / "Test" / "Notifications";
  const std::filesystem::path file =
      folder / ("BloatTestNotifications" + Cased(Prefix(pKeepOneMemberInDatatype), true) + "_" +
                FileNamePart(pDatatype, pDatatypeNumber, pKeyType, pKeepOneMemberInDatatype) + ".h");
  // The error code overload keeps a failed folder creation from throwing; the failure then shows
  // up when the file cannot be opened.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Binary mode keeps "\n" as written on every platform, so the output is the same wherever it is
  // generated.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << FileText(pDatatype, pDatatypeNumber, pKeyType, pKeepOneMemberInDatatype);
  out.close();
  // Tested after close, because buffered text may reach the disk only then; a failed open, write
  // or flush all end up here.
  if (!out) {
    Debug::LogError("Notification", "Could not write " + file.string());
    return false;
  }
  return true;
}

}  // namespace vyk::library::tests
