#pragma once
// IWindowUIStack and the window data the core components open windows with: the least of the
// window system that a component needs to open one window on a stack.
//
// OpenWindow queues, on the window data's layer, the preload of the window's scene, the
// addition of the window with its data and a forward cross transition; the window opens when
// the stack works through its queue (never inside the call).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Point2D.h"
#include "core/SaturatingCast.h"
#include "core/Value.h"
#include "records/Obtainable.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class Component;
}

namespace vyk::quillon {

class IWindowUIStack;
class IWindowUI;

// The frame rates the client asks of the engine; window data asks for one while its window is on
// top (STANDARD_FPS is also the rate the window manager falls back to).
struct GameFrameRates {
  static constexpr int32_t STANDARD_FPS = 30;
  static constexpr int32_t REDUCED_FPS = 20;
  static constexpr int32_t LOW_FPS = 15;
  static constexpr int32_t VERY_LOW_FPS = 10;
};

// The data a window is opened with: its scene and the stack layer it goes on. A stack finds its
// windows by the scene name (ordinal, case-sensitive); a command for a layer the stack lacks is
// dropped. A data object is handed over, never copied: the stack and the created window keep it.
struct WindowUIData {
  virtual ~WindowUIData() = default;
  std::string sceneName;
  std::string layer;
  bool isBlocksGestures = false;

  // The window's scene name: the name it is loaded, pooled and found by.
  virtual std::string WindowSceneName() const { return sceneName; }
  // The name of the layer the window goes on.
  virtual std::string WindowStackLayer() const { return layer; }
  // True keeps the window's instance for reuse when it leaves its stack.
  virtual bool EnablePooling() const { return false; }
  // The frame rate asked for while this window is the top one of the frame-rate layers.
  virtual int32_t ScreenFPS() const { return GameFrameRates::REDUCED_FPS; }

  // The stack that opened the window; none until a stack starts adding it.
  IWindowUIStack* WindowStack() const { return windowStack; }
  void SetStack(IWindowUIStack* pStack) { windowStack = pStack; }

 private:
  IWindowUIStack* windowStack = nullptr;
};

// The generic content window (scene "VariableContentUI", on the data's layer): the content
// template named by contentReference (also the key the window registers its updates under),
// filled from contentContext; optionally a camera template (CameraOverrideReference, empty for
// none) filled from CameraOverrideContext, a fixed popup offset (PopupWindowOffset, zero for
// none), a camera whose picture becomes the window's background (snapShotCamera, none for none), a
// close callback run when the window is torn down, and the contexts the player can page through
// (NavigateableContexts; none by default). Fields a constructor does not name stay empty, null or
// zero.
struct VariableContentUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "VariableContentUI";

  VariableContentUIData(std::string pLayer, bool pIsBlocksGestures, std::string pContentReference,
                        library::ValueDictionaryPtr pContentContext) {
    Init(std::move(pLayer), pIsBlocksGestures, "", nullptr, std::move(pContentReference), std::move(pContentContext),
         engine::Vector2{});
  }
  VariableContentUIData(std::string pLayer, bool pIsBlocksGestures, std::string pContentReference,
                        library::ValueDictionaryPtr pContentContext, std::function<void()> pCloseCallback)
      : VariableContentUIData(std::move(pLayer), pIsBlocksGestures, std::move(pContentReference),
                              std::move(pContentContext)) {
    closeCallback = std::move(pCloseCallback);
  }
  VariableContentUIData(std::string pLayer, bool pIsBlocksGestures, std::string pContentReference,
                        library::ValueDictionaryPtr pContentContext, engine::Vector2 pPopupWindowOffset)
      : VariableContentUIData(std::move(pLayer), pIsBlocksGestures, std::move(pContentReference),
                              std::move(pContentContext)) {
    PopupWindowOffset = pPopupWindowOffset;
  }
  VariableContentUIData(std::string pLayer, bool pIsBlocksGestures, std::string pContentReference,
                        library::ValueDictionaryPtr pContentContext, engine::Vector2 pPopupWindowOffset,
                        engine::Camera* pSnapShotCamera)
      : VariableContentUIData(std::move(pLayer), pIsBlocksGestures, std::move(pContentReference),
                              std::move(pContentContext), pPopupWindowOffset) {
    snapShotCamera = pSnapShotCamera;
  }
  VariableContentUIData(std::string pLayer, bool pIsBlocksGestures, std::string pCameraOverrideReference,
                        std::string pContentReference, library::ValueDictionaryPtr pContentContext) {
    Init(std::move(pLayer), pIsBlocksGestures, std::move(pCameraOverrideReference), nullptr,
         std::move(pContentReference), std::move(pContentContext), engine::Vector2{});
  }
  VariableContentUIData(std::string pLayer, bool pIsBlocksGestures, std::string pCameraOverrideReference,
                        library::ValueDictionaryPtr pCameraOverrideContext, std::string pContentReference,
                        library::ValueDictionaryPtr pContentContext) {
    Init(std::move(pLayer), pIsBlocksGestures, std::move(pCameraOverrideReference), std::move(pCameraOverrideContext),
         std::move(pContentReference), std::move(pContentContext), engine::Vector2{});
  }

  // Sets the named fields on an existing data object.
  void Init(std::string pLayer, bool pIsBlocksGestures, std::string pCameraOverrideReference,
            library::ValueDictionaryPtr pCameraOverrideContext, std::string pContentReference,
            library::ValueDictionaryPtr pContentContext, engine::Vector2 pPopupWindowOffset) {
    sceneName = SCENE_NAME;
    layer = std::move(pLayer);
    isBlocksGestures = pIsBlocksGestures;
    CameraOverrideReference = std::move(pCameraOverrideReference);
    CameraOverrideContext = std::move(pCameraOverrideContext);
    contentReference = std::move(pContentReference);
    contentContext = std::move(pContentContext);
    PopupWindowOffset = pPopupWindowOffset;
  }

  // The stores of the contents the window can page through, in order; the window passes over
  // stores that hold no pairs.
  void SetNavigateables(std::vector<library::ValueDictionaryPtr> pContexts) { navigateables = std::move(pContexts); }
  const std::vector<library::ValueDictionaryPtr>& NavigateableContexts() const { return navigateables; }

  bool IsBlocksGestures() const { return isBlocksGestures; }
  const std::string& ContentReference() const { return contentReference; }
  const library::ValueDictionaryPtr& ContentContext() const { return contentContext; }

  std::string CameraOverrideReference;
  library::ValueDictionaryPtr CameraOverrideContext;
  std::string contentReference;
  library::ValueDictionaryPtr contentContext;
  engine::Vector2 PopupWindowOffset{};
  engine::Ref<engine::Camera> snapShotCamera;
  std::function<void()> closeCallback;
  std::vector<library::ValueDictionaryPtr> navigateables;
};

// Prompt dialogs: a popup with a title, a text, an optional close button and a row of buttons,
// each running an action of the caller. A caller describes the prompt in a PromptConfig, wraps it
// in a PromptUIData (scene "PromptUI", layer "Popup", not pooled) and opens it on a window stack.
enum class PromptType : int32_t { Normal = 0, PremiumCurrency = 1 };
enum class PromptButtonType : int32_t { Positive = 0, Negative = 1, Neutral = 2 };

// One button of a prompt: its kind, its label (empty: the localised "CONFIRM_TEXT") and its action
// (none: the button only closes the prompt).
struct PromptButtonData {
  PromptButtonData(PromptButtonType pType, std::string pText, std::function<void()> pAction)
      : text(std::move(pText)), action(std::move(pAction)), type(pType) {}
  std::string text;
  std::function<void()> action;
  PromptButtonType type = PromptButtonType::Positive;
};

class PromptConfig {
 public:
  using OpenCallback = std::function<void(IWindowUI*)>;

  PromptConfig(PromptType pPromptType, std::string pTitle, std::string pContent, bool pShowCloseButton,
               std::function<void()> pCloseCallback = nullptr, OpenCallback pOpenCallback = nullptr)
      : promptType(pPromptType),
        title(std::move(pTitle)),
        content(std::move(pContent)),
        showCloseButton(pShowCloseButton),
        closeCallback(std::move(pCloseCallback)),
        openCallback(std::move(pOpenCallback)) {}

  void AddButton(PromptButtonData pButton) { buttons.push_back(std::move(pButton)); }
  // Runs the open callback once and forgets it.
  void InvokeOnOpenCallback(IWindowUI* pWindow) {
    auto once = std::move(openCallback);
    openCallback = nullptr;
    if (once) once(pWindow);
  }

  PromptType promptType;
  std::string title;
  std::string content;
  bool showCloseButton;
  std::function<void()> closeCallback;
  OpenCallback openCallback;
  std::vector<PromptButtonData> buttons;
};

struct PromptUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "PromptUI";
  static constexpr const char* LAYER_NAME = "Popup";
  explicit PromptUIData(std::shared_ptr<PromptConfig> pConfig) : config(std::move(pConfig)) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  std::shared_ptr<PromptConfig> config;
};

// A window known by its scene and layer only, for the windows whose data carries nothing more.
struct NamedWindowUIData final : WindowUIData {
  NamedWindowUIData(std::string pSceneName, std::string pLayer) {
    sceneName = std::move(pSceneName);
    layer = std::move(pLayer);
  }
};

// The general store window (scene "GeneralStoreUI", layer "HUD") for the store of that name (empty:
// the default store).
struct GeneralStoreUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "GeneralStoreUI";
  explicit GeneralStoreUIData(std::string pStoreName) : storeName(std::move(pStoreName)) {
    sceneName = SCENE_NAME;
    layer = "HUD";
  }
  std::string storeName;
};

// The base/map transition window (scene "TransitionUI", layer "System"): switches to the given
// context while the screen is covered and, for the map, focuses what AfterTransitionTarget
// names. Its fields are fixed once built.
enum class TransitionContext : int32_t { PlayerBase = 0, Map = 1 };
enum class TransitionTarget : int32_t { None = 0, PlayerBase = 1, Location = 2, MarchingArmy = 3 };

struct TransitionUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "TransitionUI";
  static constexpr const char* LAYER = "System";

  explicit TransitionUIData(TransitionContext pTransition, bool pCloseUISToHud = false)
      : TransitionUIData(pTransition, pCloseUISToHud, TransitionTarget::None, library::Point2D(), 0) {}
  TransitionUIData(TransitionContext pTransition, bool pCloseUISToHud, library::Point2D pMapPoint)
      : TransitionUIData(pTransition, pCloseUISToHud, TransitionTarget::Location, pMapPoint, 0) {}
  TransitionUIData(int64_t pTargetID, TransitionTarget pTargetType, library::Point2D pMapPoint)
      : TransitionUIData(TransitionContext::Map, true, pTargetType, pMapPoint, pTargetID) {}
  explicit TransitionUIData(library::Point2D pMapPoint, bool pCloseUISToHud = false)
      : TransitionUIData(TransitionContext::Map, pCloseUISToHud, TransitionTarget::Location, pMapPoint, 0) {}
  // The vector's coordinates are truncated toward zero (saturating at the 32-bit range, NaN 0).
  TransitionUIData(engine::Vector2 pMapPoint, bool pCloseUISToHud)
      : TransitionUIData(library::Point2D(library::SaturatingCast<int32_t>(pMapPoint.x),
                                          library::SaturatingCast<int32_t>(pMapPoint.y)),
                         pCloseUISToHud) {}

  TransitionContext Transition() const { return transition; }
  bool CloseUISToHud() const { return closeUISToHud; }
  library::Point2D MapPoint() const { return mapPoint; }
  int64_t TargetID() const { return targetID; }
  TransitionTarget AfterTransitionTarget() const { return afterTransitionTarget; }

 private:
  TransitionUIData(TransitionContext pTransition, bool pCloseUISToHud, TransitionTarget pTarget,
                   library::Point2D pMapPoint, int64_t pTargetID)
      : transition(pTransition),
        closeUISToHud(pCloseUISToHud),
        mapPoint(pMapPoint),
        targetID(pTargetID),
        afterTransitionTarget(pTarget) {
    sceneName = SCENE_NAME;
    layer = LAYER;
  }

  TransitionContext transition;
  bool closeUISToHud;
  library::Point2D mapPoint;
  int64_t targetID;
  TransitionTarget afterTransitionTarget;
};

// The reward list window (the list of obtainables is copied). Its "State" is the window state
// set with SetWindowState ("SavedState" for saved obtainables), "AwardState" when none or empty.
struct RewardListUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "RewardListUI";
  static constexpr const char* LAYER_NAME = "Popup";
  static constexpr const char* STATE_CONTEXT_KEY = "State";
  static constexpr const char* DEFAULT_STATE_VALUE = "AwardState";
  static constexpr const char* SAVED_STATE_VALUE = "SavedState";
  explicit RewardListUIData(std::vector<data::Obtainable> pRewardList) : rewardList(std::move(pRewardList)) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  void SetWindowState(std::string pState) { WindowStateID = std::move(pState); }
  std::string StateValue() const {
    return WindowStateID && !WindowStateID->empty() ? *WindowStateID : std::string(DEFAULT_STATE_VALUE);
  }
  std::vector<data::Obtainable> rewardList;
  std::optional<std::string> WindowStateID;
};

// The provider of a carousel's entries (the economy's item lists); carried, never read, here.
class ItemListDataProvider;

// The item carousel window (scene "ItemsCarouselUI", layer "HUD", not pooled) over a provider of
// entries, with a title already localised by the opener; FocusTarget is the id of the entry a
// derived window selects after opening, 0 for none.
struct ItemsCarouselUIData : WindowUIData {
  static constexpr const char* SCENE_NAME = "ItemsCarouselUI";
  static constexpr const char* LAYER_NAME = "HUD";
  ItemsCarouselUIData(std::string pTitleText, std::shared_ptr<ItemListDataProvider> pDataProvider,
                      int64_t pFocusTarget = 0)
      : TitleText(std::move(pTitleText)), DataProvider(std::move(pDataProvider)), FocusTarget(pFocusTarget) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  std::string TitleText;
  std::shared_ptr<ItemListDataProvider> DataProvider;
  int64_t FocusTarget = 0;
  // Without a provider: the class name of the one the window makes at its set-up (an opener
  // below the providers' library names it).
  std::string ProviderName;
};

// The speed-up window (scene "SpeedUpsCarouselUI", layer "HUD", not pooled): the running timers of
// one kind, focused on the entry whose "UniqueID" is the focus target (a building unique id, a
// research id, a manufactured subtype or a march id). The kinds are also the "QueueBusyType" of
// the entries.
struct SpeedUpsCarouselUIData final : ItemsCarouselUIData {
  enum class SpeedUpTargetTypes : int32_t { None = 0, Research = 1, Manufacturing = 2, Building = 3, March = 4 };
  static constexpr const char* SCENE_NAME = "SpeedUpsCarouselUI";
  SpeedUpsCarouselUIData(std::string pTitleText, std::shared_ptr<ItemListDataProvider> pDataProvider,
                         SpeedUpTargetTypes pSpeedUpType, int64_t pFocusTarget = 0)
      : ItemsCarouselUIData(std::move(pTitleText), std::move(pDataProvider), pFocusTarget), SpeedUpType(pSpeedUpType) {
    sceneName = SCENE_NAME;
  }
  // Without a provider (an opener below the providers' library): the window makes the speed-up
  // target list of the kind at its set-up.
  SpeedUpsCarouselUIData(std::string pTitleText, SpeedUpTargetTypes pSpeedUpType, int64_t pFocusTarget = 0)
      : SpeedUpsCarouselUIData(std::move(pTitleText), nullptr, pSpeedUpType, pFocusTarget) {}
  SpeedUpTargetTypes SpeedUpType;
};

class IWindowUIStack {
 public:
  virtual ~IWindowUIStack() = default;
  virtual void OpenWindow(std::shared_ptr<WindowUIData> pWindowData) = 0;
  // Opens the window after removing any open or queued copy of it from its layer, so it comes
  // to the top; a stack without that verb opens it as OpenWindow does.
  virtual void ShuffleOpen(std::shared_ptr<WindowUIData> pWindowData) { OpenWindow(std::move(pWindowData)); }
  // Closes the windows of the layer above the named one (and that one when pIncludeTarget).
  virtual void CloseTo(const std::string& pWindowName, const std::string& pLayer, bool pIncludeTarget) {
    (void)pWindowName;
    (void)pLayer;
    (void)pIncludeTarget;
  }
  // Replaces the topmost window of the new window's layer, or shuffle-opens it when that layer is
  // empty; a stack without that verb shuffle-opens it.
  virtual void ShuffleReplaceTop(std::shared_ptr<WindowUIData> pWindowData) { ShuffleOpen(std::move(pWindowData)); }
  // Closes every window of the layer.
  virtual void CloseAll(const std::string& /*pLayer*/) {}
  // Closes the topmost window of the stack.
  virtual void CloseTopOfStack() {}
  // The topmost window of the layer, as its component (a caller casts it to the window kind it
  // looks for); null when the layer is empty or the stack lacks it.
  virtual engine::Component* GetTopWindow(const std::string& pLayer) const {
    (void)pLayer;
    return nullptr;
  }
  // Asks the window of that scene on that layer to be loaded ahead of its opening (queued like
  // the stack's other commands; a layer the stack lacks loads nothing).
  virtual void PreloadWindow(const std::string& /*pWindowSceneName*/, const std::string& /*pLayer*/) {}
};

}  // namespace vyk::quillon
