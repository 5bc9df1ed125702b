/*
 * Appends blits and test results to lists held by the current engine and hands those lists back by
 * reference.
 */
#include "platform/engine/Graphics.h"

#include "platform/engine/Component.h"
#include "platform/engine/EngineImpl.h"

namespace vyk::engine {

using detail::EngineImpl;

void Graphics::Blit(const RenderTexture* pSource, const RenderTexture* pDestination, const Material* pMaterial) {
  BlitRecord record{pSource, pDestination, nullptr};
  // Only the material is copied; source and destination stay plain pointers that the record does
  // not own.
  if (pMaterial != nullptr) record.material = std::make_shared<const Material>(*pMaterial);
  EngineImpl::Current().blits.push_back(std::move(record));
}

// This is the live list: a later Blit may reallocate it and invalidate references to its elements.
const std::vector<Graphics::BlitRecord>& Graphics::Blits() { return EngineImpl::Current().blits; }

void IntegrationTest::Pass(const Component* pSource) {
  // A null source is reported under an empty name, and a pass carries an empty message.
  EngineImpl::Current().testResults.push_back({pSource != nullptr ? pSource->name() : std::string(), true, {}});
}

void IntegrationTest::Fail(const Component* pSource, std::string pMessage) {
  EngineImpl::Current().testResults.push_back(
      {pSource != nullptr ? pSource->name() : std::string(), false, std::move(pMessage)});
}

void IntegrationTest::Assert(const Component* pSource, bool pCondition, std::string pMessage) {
  if (pCondition) {
    Pass(pSource);
  } else {
    Fail(pSource, std::move(pMessage));
  }
}

const std::vector<IntegrationTest::Result>& IntegrationTest::Results() { return EngineImpl::Current().testResults; }

}  // namespace vyk::engine
