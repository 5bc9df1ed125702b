#include "app/runtime/LogFilterDebugMenu.h"

#if defined(VYK_DEVELOPER_MENU)

#include <algorithm>
#include <cmath>

#include "log/Debug.h"
#include "platform/engine/GUI.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Screen.h"

namespace vyk::library {

using quillon::DebugMenuController;

void LogFilterDebugMenu::LogFilter::SetIsEnabled(bool pValue) {
  if (isEnabled == pValue) return;
  isEnabled = pValue;
  Debug::SetFilterIsEnabled(name, pValue);
}

void LogFilterDebugMenu::ReloadFilters() {
  filterList.clear();
  for (const std::string& name : Debug::GetFilterNames()) filterList.emplace_back(name, Debug::IsFilterEnabled(name));
}

void LogFilterDebugMenu::Draw(float pScreenWidth) {
  using engine::GUI;
  quillon::IDebugMenuConfiguration* configuration = DebugMenuController::Configuration();
  quillon::DefaultDebugConfiguration fallback;
  if (configuration == nullptr) configuration = &fallback;
  const engine::Vector2 border = configuration->GetMainMenuBorderSize();
  const auto height = static_cast<float>(engine::Screen::height());
  const float scale = DebugMenuController::GetDefaultScale();
  GUI::SetBackgroundColor(configuration->GetMainMenuBackgroundColor());
  GUI::Style title = GUI::SkinStyle("label");
  title.fontSize = static_cast<int>(std::trunc(scale * 15));
  title.alignment = GUI::TextAnchor::UpperCenter;
  GUI::Window(
      DebugMenuController::WINDOW_ID, engine::Rect{border.x, border.y, pScreenWidth - 2 * border.x, height - 2 * border.y},
      [&](int) { DrawWindow(pScreenWidth, border.x); }, TITLE, title);
}

void LogFilterDebugMenu::DrawWindow(float pScreenWidth, float pBorderX) {
  using engine::GUI;
  const float scale = DebugMenuController::GetDefaultScale();
  const engine::Matrix4x4 saved = GUI::matrix();
  GUI::SetMatrix(engine::Matrix4x4::Scale(engine::Vector3(scale, scale, 1)));
  scrollPosition = GUI::BeginScrollView(scrollPosition);
  GUI::Space(20);
  GUI::BeginVertical();
  const bool twoColumns = UsesTwoColumns(scale, pScreenWidth, pBorderX);
  if (twoColumns) GUI::BeginHorizontal();
  const float rowHeight = std::max(30.0F, static_cast<float>(engine::Screen::height()) * 0.05F / scale);
  for (size_t i = 0; i < filterList.size(); ++i) {
    LogFilter& filter = filterList[i];
    filter.SetIsEnabled(GUI::Toggle(filter.IsEnabled(), filter.Name(), rowHeight));
    if (twoColumns && i % 2 == 1) {
      GUI::EndHorizontal();
      GUI::BeginHorizontal();
    }
  }
  if (twoColumns) GUI::EndHorizontal();
  GUI::EndVertical();
  GUI::EndScrollView();
  GUI::SetMatrix(saved);
}

}  // namespace vyk::library

#endif
