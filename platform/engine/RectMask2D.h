#pragma once
// RectMask2D: clips the UI graphics below it to its rectangle. The headless engine draws nothing,
// so the mask is only switched on and off.

#include "platform/engine/Component.h"

namespace vyk::engine {

class RectMask2D final : public Cloneable<RectMask2D> {};

}  // namespace vyk::engine
