#pragma once
// Renderer visibility: whether a renderer is seen by any camera, and the visibility events of the
// components on its object.
//
// Headless: nothing is drawn, so whoever decides what the cameras see (a culling pass, a test)
// reports it with SetVisible. Every renderer starts unseen. A renderer that becomes seen raises
// OnBecameVisible, one that stops being seen OnBecameInvisible, on each enabled component of the
// renderer's object that takes visibility events (derives from VisibilityReceiver), in component
// order, when the renderer is enabled on an object active in the hierarchy; a report that
// changes nothing raises nothing. A failing event is caught and logged like any component hook.
//
//   RendererVisibility::SetVisible(renderer, true);   // the object came into view
//   RendererVisibility::CullWithOrthographicCameras(root);   // or: what the cameras see now
//
// Main thread only.

namespace vyk::engine {

class Camera;
class GameObject;
class Renderer;
struct Bounds;

// A component that hears when a renderer of its object comes into or goes out of view.
class VisibilityReceiver {
 public:
  virtual ~VisibilityReceiver() = default;
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
};

struct RendererVisibility {
  // Reports whether the renderer is seen now; raises the events of a change (above).
  static void SetVisible(Renderer* pRenderer, bool pVisible);
  // Whether the renderer was last reported seen (false for none).
  static bool IsVisible(const Renderer* pRenderer);
  // A culling pass over the orthographic cameras: every renderer under pRoot (pRoot's own too,
  // inactive ones included) is reported seen exactly when it is enabled on an object active in
  // the hierarchy and its world box overlaps, in some enabled orthographic camera's own x and y,
  // the camera's view (half height orthographicSize, half width that times the aspect, edges
  // included). Perspective cameras see nothing here.
  static void CullWithOrthographicCameras(GameObject* pRoot);
  // Whether the box overlaps the camera's orthographic view (false for a perspective camera).
  static bool IsInOrthographicView(const Camera& pCamera, const Bounds& pWorldBox);
};

}  // namespace vyk::engine
