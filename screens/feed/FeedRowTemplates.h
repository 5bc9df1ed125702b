#pragma once
// The feed rows' built-in templates, built by code: the generic row as the default and one
// named row per row class (the name is the row class's name, as the feed display packages'
// "Template" values give it), held by the definition stored under
// FeedEventTemplateDefinition::RESOURCE_PATH. The template objects stay inactive.
//
// Rows are filled by their SetData only. A template holds references to its child objects only
// where its row class moves them to a copy's parts (the battle report row's labels and slashes);
// the others hold none (a copy would keep pointing at the template's). A row's buttons are wired
// in the scene to the row's own component (a copy's button runs the copy's): the battle report
// row's BattleReportFeedItem::REPORT_BUTTON opens the battle's report; the chat rows'
// TRANSLATE_BUTTON translates the row's message (TranslateText). The generic row (the default
// one too) carries its own model context from the start and, bound to it, the event's picture
// (ICON), its player's allegiance (ALLEGIANCE), its player's alliance banner (BANNER, shown once
// the alliance service answers) and HERO_BUTTON, which opens the hero window of the row's
// mercenary, or the mercenary centre.
//
// Main thread only.

#include <cstdint>

namespace vyk::quillon::feed {

struct FeedRowTemplates {
  static constexpr const char* TRANSLATE_BUTTON = "TranslateButton";
  static constexpr const char* ICON = "Icon";
  static constexpr const char* ALLEGIANCE = "Allegiance";
  static constexpr const char* BANNER = "AllianceBanner";
  static constexpr const char* HERO_BUTTON = "HeroButton";
  // Registers the definition (again after the engine's templates were cleared); answers the
  // number of templates it holds.
  static int32_t Register();
};

}  // namespace vyk::quillon::feed
