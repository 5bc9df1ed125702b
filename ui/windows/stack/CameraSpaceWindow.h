#pragma once
// CameraSpaceWindow<T>: the window base of windows drawn by cameras of their own. The stack's window
// order becomes the depths of the window's UI cameras (one order number per camera, never above the
// stack's maximum), and each window takes a private cell of a world-space grid, so that the cameras
// of two windows never see each other's contents: the first 36 windows fill the inner 3 x 3 cells
// of a 5 x 5 grid on four depth planes, later ones walk the grid's border ring.
//
// Hidden (covered or closed), the window stays active: it moves to a far hide location, its
// cameras drop to CAMERA_HIDE_DEPTH and are switched off (their depth is kept to come back), and
// its UI raycasters and rectangle masks are switched off. Shown again, it moves back to its cell
// and everything comes back on before the base activation runs.
//
// The UI cameras are the window's own: when none are listed, every camera among its children
// (inactive ones included) is taken at the first use. A copy of a window (an instance of its
// template) lists none of the original's cameras and finds its own.
//
// Main thread only.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Math.h"
#include "ui/windows/stack/WindowUI.h"

namespace vyk::quillon {

// The camera-space placement of one window, apart from the window component so that every window
// type shares it.
class CameraSpacePlacement {
 public:
  static constexpr float WINDOW_START_OFFSET = -1000.0f;
  static constexpr float WINDOW_START_OFFSETZ = 0.0f;
  static constexpr float WINDOW_OFFSET = 500.0f;
  static constexpr float CAMERA_HIDE_DEPTH = -90.0f;

  struct Cell {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
  };
  // The grid cell of a window index (a negative index is taken as 0).
  static Cell GridCell(int32_t pWindowIndex);
  // The local position of a cell.
  static engine::Vector3 CellPosition(Cell pCell);

  // Gives the cameras their depths from pStartOrder on and places the window in the cell of its
  // index; returns the next order number.
  int32_t SetWindowOrder(engine::GameObject* pWindow, int32_t pStartOrder, int32_t pWindowIndex, int32_t pOrderMax);
  void Hide(engine::GameObject* pWindow);
  // Hide without the move: the window stays where it is and its place is not remembered.
  void HideInPlace(engine::GameObject* pWindow);
  void Show(engine::GameObject* pWindow);

  // Lists every camera among the window's children (inactive ones included).
  void FindCameraInChildren(engine::GameObject* pWindow);

  std::vector<engine::Ref<engine::Camera>> UICameras;
  engine::Vector3 hideLocation{1500.0f, 1500.0f, 2500.0f};
  engine::Vector3 previousLocationCache;

 private:
  void FindCamerasIfNone(engine::GameObject* pWindow);
  float* CachedDepth(const engine::Camera* pCamera);
  static void EnableUIInput(engine::GameObject* pWindow, bool pEnabled);

  // The depth each camera had before it was hidden.
  std::vector<std::pair<engine::Ref<engine::Camera>, float>> DepthCache;
};

template <class T>
class CameraSpaceWindow : public WindowUI<T> {
 public:
  int32_t StackSetWindowOrder(int32_t pStartOrder, int32_t pWindowIndex, int32_t pOrderMax) override {
    return placement.SetWindowOrder(this->gameObject(), pStartOrder, pWindowIndex, pOrderMax);
  }
  CameraSpacePlacement& Placement() { return placement; }
  const CameraSpacePlacement& Placement() const { return placement; }

 protected:
  CameraSpaceWindow() = default;
  CameraSpaceWindow(const CameraSpaceWindow& pOther) : WindowUI<T>(pOther) {
    placement.hideLocation = pOther.placement.hideLocation;
  }

  void WindowActivate() override {
    placement.Show(this->gameObject());
    WindowUI<T>::WindowActivate();
  }
  void WindowDeactivate() override { placement.Hide(this->gameObject()); }

 private:
  CameraSpacePlacement placement;
};

}  // namespace vyk::quillon
