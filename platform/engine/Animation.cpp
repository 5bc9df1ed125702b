#include "platform/engine/Animation.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/GameObject.h"

namespace vyk::engine {

void Animation::Update() {
  if (!playing_ || !current_) return;
  time_ += gameObject()->engine().time().deltaTime();
  const bool loops = wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong ||
                     (wrapMode == WrapMode::Default && current_->loop);
  if (!loops && time_ >= current_->length) {
    time_ = current_->length;
    playing_ = false;
  }
}

}  // namespace vyk::engine
