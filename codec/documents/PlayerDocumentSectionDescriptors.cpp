// Field tables of the player document's mercenary, alliance, army, progress
// (achievements, one-time rewards, objectives, gift bars, tasks, obtainable
// sets) and leaderboard sections, and of the records the type table registers
// beside them without any document carrying them (SkillDTOProto, the schedule
// records, PlayerDocVersionSectionDTOProto).
//
// Rules, as for every document record: required numbers are always written,
// required texts and nested records whenever present; optional numbers only
// when not 0, optional texts only when not ""; lists one field per element,
// number lists also read packed; unknown fields kept and written back last.
#include "codec/documents/DescriptorMacros.h"
#include "codec/documents/DocumentDescriptors.h"
#include "codec/engine/ValueCodec.h"

namespace vyk::codec {

using namespace vyk::quillon::network::playerdocument::protobuf;

namespace {

// --- mercenaries (root field 6) ---

constexpr FieldDescriptor kPlayerDocMercenarySectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerDocMercenarySectionDTOProto, mercenaries, 1, LengthDelimited, Required,
                    List),
    VYK_CODEC_FIELD(PlayerDocMercenarySectionDTOProto, intel, 2, LengthDelimited, Required, List),
};

// unlockedGearSlots is a list of numbers, not a count. Slots 1, 2 and 3 are written as 30 01 30 02
// 30 03, and a packed 32 03 01 02 03 is read as the same list. skills and gear are nested records,
// which protobuf cannot pack, so they have one field per element in either direction.
constexpr FieldDescriptor kMercenaryDTOProto[] = {
    VYK_CODEC_FIELD(MercenaryDTOProto, id, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(MercenaryDTOProto, level, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(MercenaryDTOProto, skills, 3, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(MercenaryDTOProto, gear, 4, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(MercenaryDTOProto, xp, 5, Varint, Required, Single),
    VYK_CODEC_FIELD(MercenaryDTOProto, unlockedGearSlots, 6, Varint, Required, List),
    VYK_CODEC_FIELD(MercenaryDTOProto, assignment, 7, Varint, Required, Single),
};

// This is the record the Skill builder fills: Skill(12, 0) gives 08 0C 10 00. The level is
// Required, so a skill at level 0 keeps its second field.
constexpr FieldDescriptor kMercenarySkillDTOProto[] = {
    VYK_CODEC_FIELD(MercenarySkillDTOProto, id, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(MercenarySkillDTOProto, level, 2, Varint, Required, Single),
};

// The record names a piece of gear by gearUid and carries none of its data. Level and xp are found
// in GearDTOProto, which has both an id and a uid, so the two must not be confused when looking a
// piece up.
constexpr FieldDescriptor kMercenaryGearRefDTOProto[] = {
    VYK_CODEC_FIELD(MercenaryGearRefDTOProto, id, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(MercenaryGearRefDTOProto, gearUid, 2, Varint, Required, Single),
};

// Both members are Required because 0 is a value that has to survive: Coord(120, 0) is sent as 08
// 78 10 00. As Optional numbers, a 0 would vanish and look like a member that was never set.
constexpr FieldDescriptor kCoordDTOProto[] = {
    VYK_CODEC_FIELD(CoordDTOProto, x, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(CoordDTOProto, y, 2, Varint, Required, Single),
};

// The coordinate is a nested record with its own length. Mercenary 3 at Coord(5, 7) with
// inProgress 1 gives 08 03 12 04 08 05 10 07 18 01. An inProgress of 0 is written too, as 18 00,
// since the member is Required.
constexpr FieldDescriptor kIntelBookmarkDTOProto[] = {
    VYK_CODEC_FIELD(IntelBookmarkDTOProto, mercenaryId, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(IntelBookmarkDTOProto, coord, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(IntelBookmarkDTOProto, inProgress, 3, Varint, Required, Single),
};

// --- alliance (root field 7) ---

constexpr FieldDescriptor kPlayerDocAllianceSectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerDocAllianceSectionDTOProto, current, 1, LengthDelimited, Optional, Single),
    VYK_CODEC_FIELD(PlayerDocAllianceSectionDTOProto, applications, 2, LengthDelimited, Required,
                    List),
    VYK_CODEC_FIELD(PlayerDocAllianceSectionDTOProto, invitations, 3, LengthDelimited, Required,
                    List),
};

// Numbers, wire forms and presence rules match AllianceDisplayData of the map view document, so
// equal values give equal bytes. They are still two types with two tables, and a change meant for
// both has to be made twice.
constexpr FieldDescriptor kAllianceIdentificationDTOProto[] = {
    VYK_CODEC_FIELD(AllianceIdentificationDTOProto, id, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(AllianceIdentificationDTOProto, name, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(AllianceIdentificationDTOProto, tag, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(AllianceIdentificationDTOProto, bannerId, 4, Varint, Required, Single),
    VYK_CODEC_FIELD(AllianceIdentificationDTOProto, colorId, 5, Varint, Required, Single),
};

// Fields 1 to 3 match AllianceIdentificationDTOProto, but 4 is a timestamp here and bannerId
// there. Both are varints, so decoding with the wrong table raises no wire error and yields a time
// as a banner.
constexpr FieldDescriptor kAllianceApplicationDTOProto[] = {
    VYK_CODEC_FIELD(AllianceApplicationDTOProto, id, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(AllianceApplicationDTOProto, name, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(AllianceApplicationDTOProto, tag, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(AllianceApplicationDTOProto, timestamp, 4, Varint, Required, Single),
};

// id, name and tag keep the numbers they have in an application, while playerId and playerName
// take 4 and 5 and push timestamp to 6. Code that handles both records must not assume that the
// timestamp has one number.
constexpr FieldDescriptor kAllianceInvitationDTOProto[] = {
    VYK_CODEC_FIELD(AllianceInvitationDTOProto, id, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(AllianceInvitationDTOProto, name, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(AllianceInvitationDTOProto, tag, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(AllianceInvitationDTOProto, playerId, 4, Varint, Required, Single),
    VYK_CODEC_FIELD(AllianceInvitationDTOProto, playerName, 5, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(AllianceInvitationDTOProto, timestamp, 6, Varint, Required, Single),
};

// --- achievements (14) and one-time rewards (15) ---

constexpr FieldDescriptor kPlayerAchievementsSectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerAchievementsSectionDTOProto, inProgress, 1, Varint, Required, List),
    VYK_CODEC_FIELD(PlayerAchievementsSectionDTOProto, completeNotCollected, 2, Varint, Required,
                    List),
    VYK_CODEC_FIELD(PlayerAchievementsSectionDTOProto, complete, 3, Varint, Required, List),
};

// claimed holds length-delimited elements, unlike the number lists of the achievements section.
// There is no packed form for these, so every claimed reward costs its own tag and length.
constexpr FieldDescriptor kPlayerOneTimeRewardsSectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerOneTimeRewardsSectionDTOProto, claimed, 1, LengthDelimited, Required, List),
};

// --- army (root field 17) ---

constexpr FieldDescriptor kPlayerDocArmySectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerDocArmySectionDTOProto, armyCounter, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(PlayerDocArmySectionDTOProto, activeMarches, 2, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(PlayerDocArmySectionDTOProto, completedMarches, 3, LengthDelimited, Required,
                    List),
    VYK_CODEC_FIELD(PlayerDocArmySectionDTOProto, reinforcements, 4, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(PlayerDocArmySectionDTOProto, inboundMarches, 5, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(PlayerDocArmySectionDTOProto, rallyPendingMarches, 6, LengthDelimited, Required,
                    List),
    VYK_CODEC_FIELD(PlayerDocArmySectionDTOProto, joinedRallyMarches, 7, LengthDelimited, Required,
                    List),
    VYK_CODEC_FIELD(PlayerDocArmySectionDTOProto, incomingRallies, 8, LengthDelimited, Required,
                    List),
    VYK_CODEC_FIELD(PlayerDocArmySectionDTOProto, idleMarch, 9, LengthDelimited, Optional, Single),
};

// allianceId is Required in a rally but Optional in a march, so an id of 0 is visible here and
// left out there. availableSlots is Required as well: a rally with no free slot says so with 30
// 00. An empty marches list leaves no trace, so field 5 may be missing although it is marked
// Required.
constexpr FieldDescriptor kRallyDTOProto[] = {
    VYK_CODEC_FIELD(RallyDTOProto, rallyId, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(RallyDTOProto, realmId, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(RallyDTOProto, allianceId, 3, Varint, Required, Single),
    VYK_CODEC_FIELD(RallyDTOProto, leaderId, 4, Varint, Required, Single),
    VYK_CODEC_FIELD(RallyDTOProto, marches, 5, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(RallyDTOProto, availableSlots, 6, Varint, Required, Single),
    VYK_CODEC_FIELD(RallyDTOProto, creationTime, 7, Varint, Required, Single),
    VYK_CODEC_FIELD(RallyDTOProto, departureTime, 8, Varint, Required, Single),
    VYK_CODEC_FIELD(RallyDTOProto, destination, 9, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(RallyDTOProto, state, 10, Varint, Required, Single),
};

// The army section holds this record as an optional member, so its presence already carries
// information. startedAt is Required and keeps the body from being empty: with 0 the record is
// sent as 4A 02 08 00, which differs from no idle march at all.
constexpr FieldDescriptor kIdleMarchDTOProto[] = {
    VYK_CODEC_FIELD(IdleMarchDTOProto, startedAt, 1, Varint, Required, Single),
};

// userId, playerName, allianceId and rallyId are Optional, so a march without them simply skips 3,
// 4, 5 and 14; for the numbers, 0 and absent mean the same to a reader. Everything else is
// Required, including pairId, whose 0 is sent as 10 00. origin and destination are nested records
// with the same wire form, so exchanging 7 and 8 would turn marches around without a decoding
// error.
constexpr FieldDescriptor kMarchDTOProto[] = {
    VYK_CODEC_FIELD(MarchDTOProto, id, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(MarchDTOProto, pairId, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(MarchDTOProto, userId, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(MarchDTOProto, playerName, 4, LengthDelimited, Optional, Single),
    VYK_CODEC_FIELD(MarchDTOProto, allianceId, 5, Varint, Optional, Single),
    VYK_CODEC_FIELD(MarchDTOProto, realmId, 6, Varint, Required, Single),
    VYK_CODEC_FIELD(MarchDTOProto, origin, 7, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MarchDTOProto, destination, 8, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MarchDTOProto, startTime, 9, Varint, Required, Single),
    VYK_CODEC_FIELD(MarchDTOProto, completionTime, 10, Varint, Required, Single),
    VYK_CODEC_FIELD(MarchDTOProto, armies, 11, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(MarchDTOProto, intent, 12, Varint, Required, Single),
    VYK_CODEC_FIELD(MarchDTOProto, state, 13, Varint, Required, Single),
    VYK_CODEC_FIELD(MarchDTOProto, rallyId, 14, Varint, Optional, Single),
};

// The coordinate sits one level deeper than in an intel bookmark's coord member, with optional ids
// beside it. Coord(5, 7) without ids encodes to 0A 04 08 05 10 07, and a playerId of 9 appends 10
// 09. A place with neither id has field 1 alone.
constexpr FieldDescriptor kMarchCoordDTOProto[] = {
    VYK_CODEC_FIELD(MarchCoordDTOProto, coord, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MarchCoordDTOProto, playerId, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(MarchCoordDTOProto, allianceId, 3, Varint, Optional, Single),
};

// The army's own id is at 5 and Optional, while field 1, the usual place for an id, holds
// playerId. obtainables is one nested record and boosts is a list, though both have the same wire
// form. An empty obtainables record that is present still goes out as 1A 00.
constexpr FieldDescriptor kMarchArmyDTOProto[] = {
    VYK_CODEC_FIELD(MarchArmyDTOProto, playerId, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(MarchArmyDTOProto, mercenaries, 2, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(MarchArmyDTOProto, obtainables, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MarchArmyDTOProto, boosts, 4, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(MarchArmyDTOProto, id, 5, Varint, Optional, Single),
};

// The nested mercenary record comes on top of the assignment's own id, and gear is a separate list
// of this record at 7, so a writer has to fill both levels. casualties and slot are Required: an
// army without losses sends 20 00, and a mercenary in slot 0 sends 30 00.
constexpr FieldDescriptor kAssignedMercenaryDTOProto[] = {
    VYK_CODEC_FIELD(AssignedMercenaryDTOProto, id, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(AssignedMercenaryDTOProto, troopCount, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(AssignedMercenaryDTOProto, troopType, 3, Varint, Required, Single),
    VYK_CODEC_FIELD(AssignedMercenaryDTOProto, casualties, 4, Varint, Required, Single),
    VYK_CODEC_FIELD(AssignedMercenaryDTOProto, mercenary, 5, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(AssignedMercenaryDTOProto, slot, 6, Varint, Required, Single),
    VYK_CODEC_FIELD(AssignedMercenaryDTOProto, gear, 7, LengthDelimited, Required, List),
};

// The layout is the same as that of MercenarySkillDTOProto, but the type is different. The Skill
// builder creates the mercenary record, not this one, and a field added here has no effect on
// mercenary skills.
constexpr FieldDescriptor kSkillDTOProto[] = {
    VYK_CODEC_FIELD(SkillDTOProto, id, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(SkillDTOProto, level, 2, Varint, Required, Single),
};

// --- schedules (no document carries them) ---

constexpr FieldDescriptor kScheduleStorageDTOProto[] = {
    VYK_CODEC_FIELD(ScheduleStorageDTOProto, entries, 1, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(ScheduleStorageDTOProto, nextId, 2, Varint, Required, Single),
};

// topic and data are both length-delimited, and this wire form does not tell text, raw bytes and
// nested records apart. The table alone does not say how data is to be read; the member's declared
// type does. An expiry of 0 is sent as 20 00.
constexpr FieldDescriptor kScheduleDataDTOProto[] = {
    VYK_CODEC_FIELD(ScheduleDataDTOProto, topic, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ScheduleDataDTOProto, schedulerId, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(ScheduleDataDTOProto, data, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ScheduleDataDTOProto, expiry, 4, Varint, Required, Single),
};

// --- objectives (21), gift bars (22), tasks (23), obtainable sets ---

constexpr FieldDescriptor kPlayerDocObjectivesSectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerDocObjectivesSectionDTOProto, objectives, 1, LengthDelimited, Required,
                    List),
    VYK_CODEC_FIELD(PlayerDocObjectivesSectionDTOProto, expiry, 2, LengthDelimited, Required, List),
};

// Expiry times have their own list in the objectives section, because ObjectiveProgressDTOProto
// has no time member. ref names what the time belongs to, so whoever adds or removes an objective
// has a second list to consider.
constexpr FieldDescriptor kObjectiveExpiryDTOProto[] = {
    VYK_CODEC_FIELD(ObjectiveExpiryDTOProto, ref, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ObjectiveExpiryDTOProto, time, 2, Varint, Required, Single),
};

// progress and numCompleted are Required, so an objective nobody has started yet sends 20 00 28 00
// and is not confused with an incomplete record. The id stands last, at 6, not at 1 as in most
// records here; field 1 is source, which is length-delimited.
constexpr FieldDescriptor kObjectiveProgressDTOProto[] = {
    VYK_CODEC_FIELD(ObjectiveProgressDTOProto, source, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ObjectiveProgressDTOProto, objectiveRef, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ObjectiveProgressDTOProto, scaledTarget, 3, Varint, Required, Single),
    VYK_CODEC_FIELD(ObjectiveProgressDTOProto, progress, 4, Varint, Required, Single),
    VYK_CODEC_FIELD(ObjectiveProgressDTOProto, numCompleted, 5, Varint, Required, Single),
    VYK_CODEC_FIELD(ObjectiveProgressDTOProto, id, 6, Varint, Required, Single),
};

// With no gift bars the body is empty. Each bar is one field 1 with its own length and contains
// its reward steps, so lists are nested two levels deep below this section.
constexpr FieldDescriptor kPlayerGiftBarSectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerGiftBarSectionDTOProto, giftBars, 1, LengthDelimited, Required, List),
};

// closedTime is Optional, so a bar with no closing time goes from 6 straight to 8. The other three
// times and counters, timestamp, calendarTick and tickStartingTime, are sent even when 0.
// giftbarReference and source are both length-delimited and differ only by number.
constexpr FieldDescriptor kGiftBarDataDTOProto[] = {
    VYK_CODEC_FIELD(GiftBarDataDTOProto, source, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(GiftBarDataDTOProto, timestamp, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(GiftBarDataDTOProto, calendarTick, 3, Varint, Required, Single),
    VYK_CODEC_FIELD(GiftBarDataDTOProto, giftbarReference, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(GiftBarDataDTOProto, playerPoints, 5, Varint, Required, Single),
    VYK_CODEC_FIELD(GiftBarDataDTOProto, rewards, 6, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(GiftBarDataDTOProto, closedTime, 7, Varint, Optional, Single),
    VYK_CODEC_FIELD(GiftBarDataDTOProto, tickStartingTime, 8, Varint, Required, Single),
};

// Despite its singular name, reward is a list, so one threshold can grant several things.
// rewardedTime is Optional and disappears at 0: a step at 500 points that has not been granted and
// lists no rewards is just 08 F4 03.
constexpr FieldDescriptor kGiftBarRewardDTOProto[] = {
    VYK_CODEC_FIELD(GiftBarRewardDTOProto, pointThreshold, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(GiftBarRewardDTOProto, rewardedTime, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(GiftBarRewardDTOProto, reward, 3, LengthDelimited, Required, List),
};

// Each task nests its own inProgress list, so the running instances are reached through their task
// and not from this section directly.
constexpr FieldDescriptor kPlayerTasksSectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerTasksSectionDTOProto, tasks, 1, LengthDelimited, Required, List),
};

// inProgress is a list of nested records here, a single varint in IntelBookmarkDTOProto and a list
// of numbers in the achievements section, so the name says nothing about the type. A task never
// granted sends its lastGrantTime of 0 as 10 00.
constexpr FieldDescriptor kPlayerTaskDTOProto[] = {
    VYK_CODEC_FIELD(PlayerTaskDTOProto, taskReference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerTaskDTOProto, lastGrantTime, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(PlayerTaskDTOProto, inProgress, 3, LengthDelimited, Required, List),
};

// taskReference is repeated here although the enclosing task has one as well, so an instance can
// be understood on its own and a writer has to fill both. objectiveInstance and rewards are single
// nested records. completed is Required, so an unfinished instance states it with 20 00.
constexpr FieldDescriptor kInProgressTaskDTOProto[] = {
    VYK_CODEC_FIELD(InProgressTaskDTOProto, taskReference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(InProgressTaskDTOProto, objectiveInstance, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(InProgressTaskDTOProto, rewards, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(InProgressTaskDTOProto, completed, 4, Varint, Required, Single),
};

// With all three lists empty the set encodes to zero bytes. A parent that holds it as a present
// required member still writes tag and length 0, so an empty set and a missing one stay distinct
// on the wire. mercenary is a list in spite of its singular name.
constexpr FieldDescriptor kObtainableSetDTOProto[] = {
    VYK_CODEC_FIELD(ObtainableSetDTOProto, stackables, 1, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(ObtainableSetDTOProto, gear, 2, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(ObtainableSetDTOProto, mercenary, 3, LengthDelimited, Required, List),
};

// Numbers 1 to 4 line up with GearDTOProto, with subType in the place of id, but uid is Optional
// here and Required there. Gear without a uid therefore skips field 2, while owned gear always
// sends it. There is no assignee.
constexpr FieldDescriptor kObtainableGearDTOProto[] = {
    VYK_CODEC_FIELD(ObtainableGearDTOProto, subType, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(ObtainableGearDTOProto, uid, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(ObtainableGearDTOProto, level, 3, Varint, Required, Single),
    VYK_CODEC_FIELD(ObtainableGearDTOProto, xp, 4, Varint, Required, Single),
};

// The order differs from MercenaryDTOProto: skills is 2 and level 3 here, level is 2 and skills 3
// there, and xp is 4 instead of 5. Rows must not be copied between the two tables, as numbers and
// wire forms would no longer match the data.
constexpr FieldDescriptor kObtainableMercenaryDTOProto[] = {
    VYK_CODEC_FIELD(ObtainableMercenaryDTOProto, subType, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(ObtainableMercenaryDTOProto, skills, 2, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(ObtainableMercenaryDTOProto, level, 3, Varint, Required, Single),
    VYK_CODEC_FIELD(ObtainableMercenaryDTOProto, xp, 4, Varint, Required, Single),
};

// --- leaderboards (24) and the version record ---

constexpr FieldDescriptor kPlayerDocLeaderBoardSectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerDocLeaderBoardSectionDTOProto, leaderBoards, 1, LengthDelimited, Required,
                    List),
    VYK_CODEC_FIELD(PlayerDocLeaderBoardSectionDTOProto, realmLeaderboards, 2, LengthDelimited,
                    Required, List),
};

// A score always goes out as fixed64; one sent in single precision is widened.
constexpr FieldDescriptor kPlayerDocLeaderBoardDTOProto[] = {
    VYK_CODEC_FIELD(PlayerDocLeaderBoardDTOProto, leaderBoardId, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerDocLeaderBoardDTOProto, rank, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(PlayerDocLeaderBoardDTOProto, score, 3, Fixed64, Required, Single, kWidenFixed32),
};

constexpr FieldDescriptor kPlayerDocRealmLeaderBoardDTOProto[] = {
    VYK_CODEC_FIELD(PlayerDocRealmLeaderBoardDTOProto, leaderBoardId, 1, LengthDelimited, Required,
                    Single),
    VYK_CODEC_FIELD(PlayerDocRealmLeaderBoardDTOProto, rank, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(PlayerDocRealmLeaderBoardDTOProto, score, 3, Fixed64, Required, Single,
                    kWidenFixed32),
    VYK_CODEC_FIELD(PlayerDocRealmLeaderBoardDTOProto, realmId, 4, Varint, Required, Single),
};

// gamedata is the only member and Optional, so the record can encode to nothing. It is unrelated
// in form to the root's version member, which is a required varint at 50.
constexpr FieldDescriptor kPlayerDocVersionSectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerDocVersionSectionDTOProto, gamedata, 1, LengthDelimited, Optional, Single),
};

}  // namespace

// A record can be described only after its table, so these lines follow all of them, in the same
// order, which makes a forgotten entry easy to spot. Records that no document carries are listed
// too, since the type table registers them. Each line passes Keep, in step with the rule that
// unknown fields survive reading and writing.
VYK_RECORD_DESCRIPTOR(PlayerDocMercenarySectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(MercenaryDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(MercenarySkillDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(MercenaryGearRefDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(CoordDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(IntelBookmarkDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerDocAllianceSectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(AllianceIdentificationDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(AllianceApplicationDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(AllianceInvitationDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerAchievementsSectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerOneTimeRewardsSectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerDocArmySectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(RallyDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(IdleMarchDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(MarchDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(MarchCoordDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(MarchArmyDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(AssignedMercenaryDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(SkillDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(ScheduleStorageDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(ScheduleDataDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerDocObjectivesSectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(ObjectiveExpiryDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(ObjectiveProgressDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerGiftBarSectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(GiftBarDataDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(GiftBarRewardDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerTasksSectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerTaskDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(InProgressTaskDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(ObtainableSetDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(ObtainableGearDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(ObtainableMercenaryDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerDocLeaderBoardSectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerDocLeaderBoardDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerDocRealmLeaderBoardDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerDocVersionSectionDTOProto, Keep)

}  // namespace vyk::codec
