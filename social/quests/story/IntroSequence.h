#pragma once
// IntroSequence: the component at the root of the intro scene "IntroSequence", a fixed series of
// full-screen story panels. Each panel is an animated group of scene objects seen through its own
// camera, whose post-processing pass (PostRenderer) is tinted per panel and brightened by the
// local x position of the panel's control object. The first-time game flow asks for each next
// panel (ShowNext) and waits while IsPlaying holds; the player cuts the current panel short with a
// released primary mouse button, any touch on the screen or the back key; the skip control ends
// the whole intro (SkipAll).
//
// Guarantees:
//   - ShowNext starts the panel after the current one at once (hiding the one before, starting the
//     new one from its first frame) and raises onShowNext; false, with no event, when no panel is
//     left (after the last one, and after SkipAll).
//   - IsPlaying is true from ShowNext until EndDelay seconds of game time after the panel's
//     animation has stopped; the panel stays shown until the next one replaces it.
//   - RemainingPanels is N - 1 - the current index, never below 0 (N before the first panel).
//   - SkipAll stops a shown panel's animation, raises onSkipAll and deactivates the intro's object
//     (which stops its routines and per-frame work); before any panel it touches no animation.
//   - The settings lists (Panels, controlMats, curCameras, tintColor) go index for index; a panel
//     whose control object, camera, post-processing pass or tint is missing keeps its material as
//     it is, never reading out of range.
//   - Instance is the intro created last, none once it is destroyed.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/flow/IIntroSequence.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/VertexHelper.h"

namespace vyk::quillon {

class IntroSequence final : public IIntroSequence {
 public:
  static constexpr const char* SCENE_NAME = "IntroSequence";
  static constexpr const char* TINT_PROPERTY = "_Tint";
  static constexpr const char* BRIGHTNESS_PROPERTY = "_Brightness";
  // The intro scene's skip control (a button on its own overlay canvas), bound to SkipAll.
  static constexpr const char* SKIP_CANVAS_NAME = "SkipCanvas";
  static constexpr const char* SKIP_BUTTON_NAME = "SkipButton";

  // Settings (set with the scene).
  std::vector<engine::Ref<engine::Animation>> Panels;
  std::vector<engine::Ref<engine::GameObject>> controlMats;
  std::vector<engine::Ref<engine::Camera>> curCameras;
  std::vector<engine::Color32> tintColor;
  // Seconds of game time a panel still counts as playing after its animation has stopped.
  float EndDelay = 1.0f;

  // The intro created last; none when it is destroyed.
  static IntroSequence* Instance();

  bool ShowNext() override;
  bool IsPlaying() const override { return isPlaying; }
  int32_t RemainingPanels() const override { return GetRemainingPanelCount(); }
  int32_t GetRemainingPanelCount() const;
  // The index of the panel shown last: -1 before the first, N after SkipAll.
  int32_t CurrentIndex() const { return currentIndex; }
  void SkipAll();
  void ResetState();
  void ChangeMatProperties(int32_t pIndex);
  // Developers: plays every panel in turn, a second apart.
  engine::Routine DebugPlayRoutine();
  // Authoring aid: Panels = every animation among the intro's children, inactive ones included.
  // Also run when the component is added to an object while Panels is empty.
  void FindAnimationsInChildren();

  // The intro scene's objects under pRoot: pPanelCount panels, each an object with its animation
  // clip of pPanelSeconds, its control object (local x 1: full brightness), its camera with the
  // post-processing pass and its own material, and a white tint; and the skip control
  // (SKIP_CANVAS_NAME/SKIP_BUTTON_NAME), whose press runs SkipAll.
  static IntroSequence* BuildScene(engine::GameObject* pRoot, int32_t pPanelCount = DEFAULT_PANEL_COUNT,
                                   float pPanelSeconds = DEFAULT_PANEL_SECONDS);
  static constexpr int32_t DEFAULT_PANEL_COUNT = 3;
  static constexpr float DEFAULT_PANEL_SECONDS = 4.0f;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int32_t PanelCount() const { return static_cast<int32_t>(Panels.size()); }
  engine::Animation* PanelAt(int32_t pIndex) const;
  std::shared_ptr<engine::Material> MaterialOfCamera(int32_t pIndex) const;
  void SetPanelActive(int32_t pIndex, bool pActive);
  engine::Routine PanelRoutine(int32_t pIndex);

  std::shared_ptr<engine::Material> targetMaterial;
  engine::Coroutine panelRoutine;
  int32_t currentIndex = -1;
  bool isPlaying = false;
};

}  // namespace vyk::quillon
