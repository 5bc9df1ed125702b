#pragma once
// NotificationCenterBloatTest: the scene component of the bus stress scene. At start it makes
// its own heartbeat object and the bus on it and shows "Notifications Registered!"; the first
// frame on which more than two touches are down or the D key went down shows "Notified!" (once).
// The generated stress notifications (GenerateFile) register Callback1Param and
// Callback2Params-shaped listeners.
//
// The headless engine has no touch or key input: the scene's host supplies both queries
// (touchCount, keyDownD); without them neither fires. There is no forced memory collection:
// memory is released by hand here.
//
// GenerateFile is the development-time generator of the stress files; nothing in the program
// calls it. It writes "<root>/Assets/Scripts/Test/Notifications/BloatTestNotifications<P>_<N>.h"
// (root "." by default), replacing an existing file, and returns false (with an error logged)
// when the file cannot be written.
//
// A copy (Instantiate of a template holding it) takes the settings; its label is the copy's
// when the label was copied with it.
//
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "core/NotificationBloatTestGenerator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

namespace vyk::library::tests {

class NotificationCenterBloatTest : public engine::Cloneable<NotificationCenterBloatTest> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) { screenText = pMap.CopyOfAs(screenText.Get()); }
  engine::Ref<engine::Text> screenText;
  bool wasNotified = false;

  // Input queries of the scene's host.
  std::function<int32_t()> touchCount;
  std::function<bool()> keyDownD;

  static void Callback1Param(int32_t pValue);
  static void Callback2Params(int32_t pFirst, float pSecond);

  // The file name part, guard line and whole text GenerateFile writes.
  static std::string FileNamePart(BloatDataSubtype pDatatype, int32_t pDatatypeNumber, BloatKeyType pKeyType,
                                  bool pKeepOneMemberInDatatype);
  static std::string GuardLine(BloatDataSubtype pDatatype, int32_t pDatatypeNumber, BloatKeyType pKeyType,
                               bool pKeepOneMemberInDatatype);
  static std::string FileText(BloatDataSubtype pDatatype, int32_t pDatatypeNumber, BloatKeyType pKeyType,
                              bool pKeepOneMemberInDatatype);
  static bool GenerateFile(BloatDataSubtype pDatatype, int32_t pDatatypeNumber, BloatKeyType pKeyType,
                           bool pKeepOneMemberInDatatype, const std::filesystem::path& pRoot = ".");

  std::string_view DebugFilter() const override { return "Notification"; }

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace vyk::library::tests
