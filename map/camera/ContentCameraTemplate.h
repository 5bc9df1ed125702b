#pragma once
// ContentCameraTemplate: the camera template the generic content window can draw a content with
// (named by a window's camera reference, TEMPLATE_NAME). It is stored once as an inactive
// template; every window showing it works on a copy.
//
//   root (TEMPLATE_NAME)   model context, VariableContentCamera lending CONTENT_CAMERA_NAME's camera
//   ├ CONTENT_CAMERA_NAME  the camera the content's canvases draw through (the window gives it the
//   │                      depth of its own camera)
//   ├ MODEL_CAMERA_NAME    the camera of the content's 3D model: draws just after the content
//   │                      camera (depth + MODEL_CAMERA_DEPTH_OFFSET), inside the rectangle of
//   │                      VIEWPORT_NAME, and shakes while its shake is switched on
//   └ CANVAS_NAME          drawn through a camera once switched on
//     └ VIEWPORT_NAME      the screen area the model camera draws in
//
// Main thread only.

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon::map {

class ContentCameraTemplate {
 public:
  static constexpr const char* TEMPLATE_NAME = "ContentModelCamera";
  static constexpr const char* CONTENT_CAMERA_NAME = "ContentCamera";
  static constexpr const char* MODEL_CAMERA_NAME = "ModelCamera";
  static constexpr const char* CANVAS_NAME = "CameraCanvas";
  static constexpr const char* VIEWPORT_NAME = "ModelViewport";
  static constexpr float MODEL_CAMERA_DEPTH_OFFSET = 1.0F;

  // Stores the template under TEMPLATE_NAME unless one is stored there already.
  static void Register();
  // Builds the template's parts on pRoot (a UI object).
  static void BuildTemplate(engine::GameObject* pRoot);
};

}  // namespace vyk::quillon::map
