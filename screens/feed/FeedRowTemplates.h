#pragma once
// The feed rows' built-in templates, built by code: the generic row as the default and one
// named row per row class (the name is the row class's name, as the feed display packages'
// "Template" values give it), held by the definition stored under
// FeedEventTemplateDefinition::RESOURCE_PATH. The template objects stay inactive.
//
// Rows are filled by their SetData only; a template holds no references to child objects
// (a copy would keep pointing at the template's).
//
// Main thread only.

#include <cstdint>

namespace vyk::quillon::feed {

struct FeedRowTemplates {
  // Registers the definition (again after the engine's templates were cleared); answers the
  // number of templates it holds.
  static int32_t Register();
};

}  // namespace vyk::quillon::feed
