#pragma once
// Graphics and IntegrationTest: the engine's image copies and its integration-test runner.
//
// Graphics::Blit copies a source image to a destination (none: the screen) through a material
// (none: a plain copy). Headless: nothing is drawn; each blit is recorded with a copy of the
// material's values at that moment, for the current engine.
//
// Camera::Render hands the image it drew to the OnRenderImage hook of every enabled component
// on the camera's object, in component order (the post-processing pass); each hook receives the
// camera's image and the camera's target (none: the screen).
//
// IntegrationTest: a test scene's checks report a pass, or a failure with a message, to the
// runner, which keeps the results of the current engine in order.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/RenderTexture.h"

namespace vyk::engine {

class Component;

class Graphics {
 public:
  Graphics() = delete;

  struct BlitRecord {
    const RenderTexture* source = nullptr;
    const RenderTexture* destination = nullptr;
    std::shared_ptr<const Material> material;  // a copy; none without a material
  };

  static void Blit(const RenderTexture* pSource, const RenderTexture* pDestination, const Material* pMaterial = nullptr);
  static const std::vector<BlitRecord>& Blits();
};

class IntegrationTest {
 public:
  IntegrationTest() = delete;

  struct Result {
    std::string source;  // the reporting component's object name
    bool passed = false;
    std::string message;
  };

  static void Pass(const Component* pSource);
  static void Fail(const Component* pSource, std::string pMessage);
  // Pass when pCondition holds, else Fail with the message.
  static void Assert(const Component* pSource, bool pCondition, std::string pMessage);
  static const std::vector<Result>& Results();
};

}  // namespace vyk::engine
