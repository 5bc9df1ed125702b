#pragma once
// The feed rows' built-in templates, built by code: the generic row as the default and one
// named row per row class (the name is the row class's name, as the feed display packages'
// "Template" values give it), held by the definition stored under
// FeedEventTemplateDefinition::RESOURCE_PATH. The template objects stay inactive.
//
// Rows are filled by their SetData only. The battle report row shows both sides' and the sharing
// player's head shots ("LeftPlayerIcon", "RightPlayerIcon", "Sharing/SharingPlayerIcon", images
// whose sprites come from the row's HeadshotSprites collection) and EMPTY_COMMENT_TEXT for a shared
// report without a comment. The relic city rows carry their model context, the
// city's name (MESSAGE), its cell (LOCATION) and REPORT_BUTTON (under REPORT_AREA), shown only for an event that names
// a battle report and opening it; the construction row its building's picture (ICON) and
// BUILDING, ACTION and LEVEL; the zone row the storage picture (ICON) and ZONE; the report group
// row REPORT_COUNT; the demolition row its building's picture (ICON) and name (BUILDING); the units
// row their picture (ICON), AMOUNT and ACTION; the time divider its time-ago text (TIME_AGO); the
// chat rows their line's layout and side (LINE_SIDE), the author's head shot (ICON) and name
// (PLAYER_BUTTON), which opens the author's profile. A template holds references to its child objects only where its row class
// moves them to a copy's parts; the others hold none (a copy would keep pointing at the
// template's). A row's buttons are wired
// in the scene to the row's own component (a copy's button runs the copy's): the battle report
// row's BattleReportFeedItem::REPORT_BUTTON opens the battle's report; the chat rows'
// TRANSLATE_BUTTON translates the row's message (TranslateText), and their MESSAGE label shows
// the message (the translation once there is one) with its first map coordinate as a link that
// moves the map there (UIChatMessageView over ChatWithCoordinates). The generic row (the default
// one too) carries its own model context from the start and, bound to it, the event's text
// (MESSAGE, the text id its category's display package gives under MESSAGE_KEY, its placeholders
// filled from the event: names, coordinates, rewards, ...), a second line (DETAIL, under
// DETAIL_KEY), the event's target and origin cells (COORDINATES from "coord", ORIGIN from
// "origin", hidden when the event names none), the event's picture (ICON), its player's and its
// target's allegiance (ALLEGIANCE, TARGET_ALLEGIANCE: "Self", "Ally", "Enemy"), the state of the
// donation request it announces (DONATION_REQUEST: "SelfActive", "Active", "Inactive"), its
// player's alliance banner (BANNER, shown once the alliance service answers) and HERO_BUTTON,
// which opens the hero window of the mercenary the event names ("mercenaryId", else "heroId";
// with the player's own mercenary of it when held) where the event names a cell ("coord"), or the
// mercenary centre when it names no mercenary.
//
// Main thread only.

#include <cstdint>

namespace vyk::quillon::feed {

struct FeedRowTemplates {
  static constexpr const char* TRANSLATE_BUTTON = "TranslateButton";
  static constexpr const char* MESSAGE = "Message";
  static constexpr const char* MESSAGE_KEY = "LocNameReference";
  static constexpr const char* DETAIL = "Detail";
  static constexpr const char* DETAIL_KEY = "LocDescriptionReference";
  static constexpr const char* COORDINATES = "Coordinates";
  static constexpr const char* ORIGIN = "Origin";
  static constexpr const char* ICON = "Icon";
  static constexpr const char* TARGET_ALLEGIANCE = "TargetAllegiance";
  // The relic city rows' cell and report control, the construction, zone and report group rows' labels.
  static constexpr const char* LOCATION = "Location";
  static constexpr const char* REPORT_AREA = "ReportArea";
  // The report control's path from the row.
  static constexpr const char* REPORT_BUTTON = "ReportArea/ReportButton";
  static constexpr const char* BUILDING = "Building";
  static constexpr const char* ACTION = "Action";
  static constexpr const char* LEVEL = "Level";
  static constexpr const char* ZONE = "Zone";
  static constexpr const char* REPORT_COUNT = "ReportCount";
  // The chat rows' author control (the author's name, opening the author's profile), the units
  // row's amount and the time divider's text.
  static constexpr const char* PLAYER_BUTTON = "PlayerButton";
  // The chat rows' states of their line's side: "RegularRoot" (another's) and "SelfRoot" (own).
  static constexpr const char* LINE_SIDE = "Side";
  static constexpr const char* AMOUNT = "Amount";
  static constexpr const char* TIME_AGO = "TimeAgo";
  static constexpr const char* DONATION_REQUEST = "DonationRequest";
  static constexpr const char* ALLEGIANCE = "Allegiance";
  static constexpr const char* BANNER = "AllianceBanner";
  static constexpr const char* HERO_BUTTON = "HeroButton";
  // The battle report row's text for a report shared without a comment.
  static constexpr const char* EMPTY_COMMENT_TEXT = "SHARED_REPORT_NO_COMMENT";
  // Registers the definition (again after the engine's templates were cleared); answers the
  // number of templates it holds.
  static int32_t Register();
};

}  // namespace vyk::quillon::feed
