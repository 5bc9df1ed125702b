#include "platform/engine/GUI.h"

namespace vyk::engine {
namespace {

struct PassState {
  std::vector<std::string> drawing;
  std::vector<std::string> lastPass;
};

PassState& State() {
  static PassState state;
  return state;
}

}  // namespace

void GUI::Label(std::string_view pText) { State().drawing.emplace_back(pText); }

const std::vector<std::string>& GUI::LastPassLabels() { return State().lastPass; }

void GUI::BeginPass() { State().drawing.clear(); }

void GUI::EndPass() {
  PassState& state = State();
  state.lastPass.swap(state.drawing);
  state.drawing.clear();
}

}  // namespace vyk::engine
