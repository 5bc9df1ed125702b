#pragma once
// SwipeGesture: the swipe gesture template that the game settings name. The installer copies it
// (engine object copy) for each gesture controller that must not share it.
//
// What holds: a template is a plain scene component that Instantiate can copy; copies are
// independent objects. It recognises nothing by itself: recognition belongs to the gesture
// controllers of the touch-gesture service, which take the templates (or copies) they are given.
//
// Main thread only.

#include "platform/engine/Component.h"

namespace vyk::quillon {

class SwipeGesture final : public engine::Cloneable<SwipeGesture> {};

}  // namespace vyk::quillon
