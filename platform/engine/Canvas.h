#pragma once
// Canvas: the root of a UI: the element whose rectangle holds every UI
// element below it, drawn as an overlay over the scene (no camera).
//
// A root canvas (one with no Canvas above it) on a UI object spans the
// screen: its rectangle is the screen size divided by scaleFactor, centred on
// the screen, unrotated and scaled by scaleFactor, so that world positions
// below it are screen points (RectTransformUtility.h). It takes that shape
// when it is enabled and again at each late update (so it follows a change of
// resolution), or at once through Refresh. A nested canvas leaves its
// rectangle to its parent, like any other element, and so does a world-space canvas (one that
// floats in the scene): its size is its own (sizeDelta) and its place its transform's.
//
// sortingLayerName names the sorting layer the renderer draws the canvas in ("Default" until
// set); within a layer sortingOrder orders the canvases.
//
// worldCamera is the camera of a screen-space camera canvas (none for an overlay) or the one a
// world-space canvas is seen through; it is not owned and must outlive its use. eventCamera is the
// camera through which a screen point meets the canvas's elements (taps, drags): the root canvas's
// worldCamera unless the root is an overlay; none (the overlay convention: world x, y is the screen
// point) for an overlay or while no camera is set. pixelRect is the canvas's area in screen
// pixels: the screen.
//
// pixelPerfect is an inspectable setting (the renderer would snap elements to
// whole pixels); nothing here draws. renderMode is inspectable in the same way: how the
// renderer would draw the canvas (over the scene, through worldCamera, or in the world); the
// headless canvas keeps its shape whatever it says. Where a screen point meets its elements
// follows it (RectTransformUtility.h): a screen-space camera canvas is seen through its camera as
// if the camera stood where the screen-shaped canvas fills its view.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::engine {

class Camera;
class RectTransform;
struct Rect;

enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Cloneable<Canvas> {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode pMode) { renderMode_ = pMode; }
  bool pixelPerfect() const { return pixelPerfect_; }
  void SetPixelPerfect(bool pValue) { pixelPerfect_ = pValue; }
  // Default 1; values of 0 or less are refused (the old factor stays).
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float pValue);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int pValue) { sortingOrder_ = pValue; }
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string pName) { sortingLayerName_ = std::move(pName); }
  // A nested canvas that overrides its parent's sorting draws by its own sortingOrder.
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool pValue) { overrideSorting_ = pValue; }

  // True when no ancestor has a Canvas.
  bool isRootCanvas() const;
  // The topmost canvas of this canvas's hierarchy (itself for a root canvas).
  Canvas* rootCanvas() const;
  // The canvas's rectangle; nullptr when the object is not a UI object.
  RectTransform* rectTransform() const;

  Camera* worldCamera() const { return worldCamera_; }
  void SetWorldCamera(Camera* pCamera) { worldCamera_ = pCamera; }
  Camera* eventCamera() const;
  // How far in front of its camera a screen-space-camera canvas is drawn (100 by default).
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float pValue) { planeDistance_ = pValue; }
  Rect pixelRect() const;

  // Shapes a root canvas's rectangle to the screen now; nothing for a nested or world-space one.
  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }
  void LateUpdate() override { Refresh(); }

 private:
  bool pixelPerfect_ = false;
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  float scaleFactor_ = 1;
  int sortingOrder_ = 0;
  std::string sortingLayerName_ = "Default";
  bool overrideSorting_ = false;
  Camera* worldCamera_ = nullptr;
  float planeDistance_ = 100;
};

// CanvasScaler: the scaling settings of a canvas, for a UI laid out on a virtual screen of
// referenceResolution. Headless: held for the code that lays its elements out on that virtual
// screen; the canvas's own shape is not changed by it.
class CanvasScaler final : public Cloneable<CanvasScaler> {
 public:
  Vector2 referenceResolution{800, 600};
};

}  // namespace vyk::engine
