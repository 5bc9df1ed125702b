#pragma once
// Graphic: the base of the UI elements that are drawn with a colour (Image, Text): the colour
// itself, its per-channel interpolation and its cross-fade. Headless: the colour is held for
// inspection.
//
// What holds:
// - CrossFadeColor moves the colour to a target over a duration, on scaled or unscaled time,
//   one step per frame update of the graphic (so only while it is enabled on an active object);
//   without pUseAlpha the alpha stays. A duration of 0 or less sets the colour at once. A new
//   fade replaces the one in progress from the colour reached; SetColor ends it.
//
// Main thread only.

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::engine {

class Graphic : public Component {
 public:
  // Red, green, blue, alpha, each 0..1; white by default.
  Vector4 color() const { return color_; }
  void SetColor(Vector4 pValue) {
    color_ = pValue;
    fade_.reset();
  }

  void CrossFadeColor(Vector4 pTarget, float pDuration, bool pIgnoreTimeScale, bool pUseAlpha);
  bool isFading() const { return fade_.has_value(); }
  // The colour a fade in progress ends on (the colour itself without one).
  Vector4 fadeTarget() const { return fade_ ? fade_->to : color_; }

  // The colour at pT of the way from pFrom to pTo, each channel on its own; pT clamped to 0..1.
  static Vector4 Lerp(Vector4 pFrom, Vector4 pTo, float pT) {
    const float t = pT < 0 ? 0 : (pT > 1 ? 1 : pT);
    return Vector4{pFrom.x + (pTo.x - pFrom.x) * t, pFrom.y + (pTo.y - pFrom.y) * t, pFrom.z + (pTo.z - pFrom.z) * t,
                   pFrom.w + (pTo.w - pFrom.w) * t};
  }

 protected:
  Graphic() = default;
  Graphic(const Graphic& pOther) : Component(pOther), color_(pOther.color_) {}

  void Update() override;

 private:
  struct Fade {
    Vector4 from;
    Vector4 to;
    float duration = 0;
    float elapsed = 0;
    bool unscaled = true;
  };
  Vector4 color_ = Vector4::one();
  std::optional<Fade> fade_;
};

}  // namespace vyk::engine
