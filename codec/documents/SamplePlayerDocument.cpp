/*
 * Builds one fixed player document by running six helpers over the same root record, each filling
 * its own sections in place. No helper reads what another wrote, so their order does not affect
 * the result. The sections agree with each other only because literals are repeated: mercenary
 * 102, gear 70001, alliance 800, realm 1 and the position (120, 340) each appear in more than one
 * place and have to be changed together.
 */
#include "codec/documents/SamplePlayerDocument.h"

#include <string>

#include "codec/documents/PlayerDocumentBuilders.h"

namespace vyk::codec {

using namespace quillon::network::playerdocument::protobuf;
using namespace builders;

namespace {

// Milliseconds, the unit of kSampleNowMs, so offsets can be added to it directly; an hour comes to
// 60 * 60000 = 3600000.
constexpr int64_t kMinute = 60000;
constexpr int64_t kHour = 60 * kMinute;

// Sets the scalar members only. Skills, gear and unlocked slots keep their constructor values
// unless the caller fills them: AddMercenariesAndAlliance adds some afterwards, AddArmy adds none.
MercenaryDTOProto Mercenary(int32_t id, int32_t level, int64_t xp, int32_t assignment) {
  MercenaryDTOProto mercenary;
  mercenary.id = id;
  mercenary.level = level;
  mercenary.xp = xp;
  mercenary.assignment = assignment;
  return mercenary;
}

MarchCoordDTOProto MarchCoord(int32_t x, int32_t y, int64_t playerId) {
  MarchCoordDTOProto end;
  end.coord = Coord(x, y);
  end.playerId = playerId;
  return end;
}

void AddFirstSections(PlayerBaseDocumentDTOProto& d) {
  // emplace creates the section and returns a reference into d, so the assignments below fill the
  // document itself. A second emplace on the same section would discard what was filled and start
  // again.
  auto& profile = d.profile.emplace();
  profile.name = "Commander";
  profile.avatar = 3;
  profile.vipRank = 1;
  profile.level = 12;
  profile.language = 0;

  auto& location = d.location.emplace();
  location.realmId = 1;
  location.x = 120;
  location.y = 340;

  auto& tech = d.tech.emplace();
  // One entry was completed an hour before the sample moment and the other completes 30 minutes
  // after it, so both outcomes of a comparison with kSampleNowMs occur. Only the running one gets
  // a timerId; the other keeps the constructor value.
  TechInstanceDTOProto done;
  done.techId = 101;
  done.levelWhenDone = 2;
  done.completionTime = kSampleNowMs - kHour;
  TechInstanceDTOProto running;
  running.techId = 102;
  running.levelWhenDone = 1;
  running.completionTime = kSampleNowMs + 30 * kMinute;
  running.timerId = 5001;
  tech.techList = {done, running};

  auto& boosts = d.boosts.emplace();
  boosts.playerBoosts = {Boost(1, 0, 0.1F)};
  boosts.allianceBoosts = {Boost(2, 50, 0.0F)};
  // The window spans the sample moment: it opens an hour before and closes an hour after, so one
  // of its two hours has passed at kSampleNowMs.
  TemporaryBoostDataDTOProto temporary;
  temporary.itemId = 301;
  temporary.startTime = kSampleNowMs - kHour;
  temporary.endTime = kSampleNowMs + kHour;
  temporary.boostData = Boost(3, 0, 0.25F);
  boosts.temporaryBoosts = {temporary};
}

void AddMercenariesAndAlliance(PlayerBaseDocumentDTOProto& d) {
  auto& section = d.mercenaries.emplace();
  MercenaryDTOProto hero = Mercenary(101, 12, 4500, 0);
  hero.skills = {Skill(1, 3), Skill(2, 1)};
  // The uid has to match a piece in the inventory: AddEconomySections creates Gear with the same
  // 70001 and passes 101, this mercenary's id, as the last argument.
  MercenaryGearRefDTOProto worn;
  worn.id = 0;
  worn.gearUid = 70001;
  hero.gear = {worn};
  hero.unlockedGearSlots = {0, 1};
  // AddArmy puts this mercenary into the march with the same four arguments, so a change here has
  // to be repeated there.
  MercenaryDTOProto second = Mercenary(102, 5, 800, 2);
  second.skills = {Skill(4, 1)};
  section.mercenaries = {hero, second};
  IntelBookmarkDTOProto bookmark;
  bookmark.mercenaryId = 102;
  bookmark.coord = Coord(130, 350);
  bookmark.inProgress = true;
  section.intel = {bookmark};

  auto& alliance = d.alliance.emplace();
  // The march in AddArmy repeats this id as its allianceId. The application (801) and the
  // invitation (802) use ids of their own, so neither refers to the current alliance.
  AllianceIdentificationDTOProto current;
  current.id = 800;
  current.name = "Iron Wolves";
  current.tag = "IRW";
  current.bannerId = 2;
  current.colorId = 4;
  alliance.current = current;
  AllianceApplicationDTOProto application;
  application.id = 801;
  application.name = "Oak Guard";
  application.tag = "OAK";
  application.timestamp = kSampleNowMs - 2 * kHour;
  alliance.applications = {application};
  AllianceInvitationDTOProto invitation;
  invitation.id = 802;
  invitation.name = "Sea Hawks";
  invitation.tag = "SEA";
  invitation.playerId = 555;
  invitation.playerName = "Recruiter";
  invitation.timestamp = kSampleNowMs - kHour;
  alliance.invitations = {invitation};
}

void AddEconomySections(PlayerBaseDocumentDTOProto& d) {
  auto& inventory = d.inventory.emplace();
  auto& stacks = inventory.stackables.emplace();
  // Two statues (type 10, the reference hash of "Statue") for the layout editor's tray.
  stacks.items = {Item(1, 0, 15000), Item(1, 1, 8000), Item(1, 5, 300), Item(0, 42, 3), Item(10, -1400427139, 2)};
  // The first piece is the one mercenary 101 wears; no mercenary's gear list refers to 70002, and
  // its last argument is 0.
  inventory.gear = {Gear(7, 70001, 2, 120, 101), Gear(8, 70002, 1, 0, 0)};
  ProductionDataDTOProto food;
  food.mainType = 1;
  food.subType = 0;
  food.hourlyProductionRate = 1200.0;
  food.snapshotTime = kSampleNowMs;
  food.boostIds = {1};
  inventory.production = {food};
  EnergyChargeDTOProto energy;
  energy.id = 1;
  energy.time = kSampleNowMs - 10 * kMinute;
  inventory.energyLastRechargeMap = {energy};

  auto& coolDowns = d.giftCoolDowns.emplace();
  GiftCooldownDTOProto coolDown;
  coolDown.key = "daily_gift";
  coolDown.cooldown = kSampleNowMs + 4 * kHour;
  coolDowns.coolDowns = {coolDown};

  auto& stores = d.stores.emplace();
  StoreDataDTOProto store;
  store.key = 1;
  store.dynamicIndex = 0;
  StoreDynamicInventoryDTOProto offer;
  offer.key = 1;
  offer.inventoryId = "offer_a";
  offer.timesPurchased = 0;
  store.dynamicInventory = {offer};
  store.createdTime = kSampleNowMs - 24 * kHour;
  stores.stores = {store};

  d.payouts.emplace().payouts = {"starter"};

  auto& manufacturing = d.manufacturing.emplace();
  ManufacturingDataDTOProto run;
  run.manufacturingId = "barracks_1";
  // These three times have to agree: 5 minutes since the start plus 5 minutes remaining make the
  // total of 10 minutes, 600000 ms. Changing one means adjusting another.
  run.totalTimeInMs = 10 * kMinute;
  run.remainingTimeInMs = 5 * kMinute;
  run.startTime = kSampleNowMs - 5 * kMinute;
  run.manufacturingObtainable = Item(7, 1, 50);
  run.premiumCost = {Item(1, 5, 10)};
  manufacturing.manufacturingQueues = {run};
}

void AddProgressSections(PlayerBaseDocumentDTOProto& d) {
  auto& achievements = d.achievements.emplace();
  // Each number sits in just one of the three lists, so no achievement is in two states at once.
  achievements.inProgress = {3};
  achievements.completeNotCollected = {2};
  achievements.complete = {1};

  d.oneTimeRewards.emplace().claimed = {"welcome"};

  auto& objectives = d.objectives.emplace();
  ObjectiveProgressDTOProto objective;
  objective.source = "daily";
  objective.objectiveRef = "obj_collect_food";
  objective.scaledTarget = 5000;
  objective.progress = 1200;
  objective.numCompleted = 0;
  objective.id = 9001;
  objectives.objectives = {objective};
  // The expiry is tied to the objective through its source, "daily", and not through objectiveRef
  // or id.
  ObjectiveExpiryDTOProto expiry;
  expiry.ref = "daily";
  expiry.time = kSampleNowMs + 24 * kHour;
  objectives.expiry = {expiry};

  auto& giftBars = d.giftBars.emplace();
  GiftBarDataDTOProto bar;
  bar.source = "event";
  bar.timestamp = kSampleNowMs;
  bar.calendarTick = 1;
  bar.giftbarReference = "gb_spring";
  bar.playerPoints = 40;
  // The only step is still ahead of the player: the bar holds 40 points and the threshold is 100.
  GiftBarRewardDTOProto step;
  step.pointThreshold = 100;
  step.reward = {Item(1, 0, 500)};
  bar.rewards = {step};
  bar.tickStartingTime = kSampleNowMs - kHour;
  giftBars.giftBars = {bar};

  auto& tasks = d.tasks.emplace();
  PlayerTaskDTOProto task;
  task.taskReference = "task_daily";
  task.lastGrantTime = kSampleNowMs - kHour;
  InProgressTaskDTOProto entry;
  entry.taskReference = "task_daily";
  entry.objectiveInstance = "oi_daily_1";
  // This reference points into the local entry, so the rewards have to be filled before entry is
  // placed in task.inProgress.
  auto& rewards = entry.rewards.emplace();
  rewards.stackables = {Item(1, 0, 1000)};
  entry.completed = false;
  task.inProgress = {entry};
  tasks.tasks = {task};
}

void AddArmy(PlayerBaseDocumentDTOProto& d, int64_t userId) {
  auto& army = d.army.emplace();
  army.armyCounter = 1;
  MarchDTOProto march;
  march.id = 1001;
  march.pairId = 1002;
  march.userId = userId;
  march.playerName = "Commander";
  march.allianceId = 800;
  march.realmId = 1;
  // The origin repeats the coordinates of the location section and the player's own id. The
  // destination lies 5 further along both axes and carries playerId 0.
  march.origin = MarchCoord(120, 340, userId);
  march.destination = MarchCoord(125, 345, 0);
  // The march is under way at the sample moment, with 1 minute gone and 2 to go, 180000 ms in all.
  march.startTime = kSampleNowMs - kMinute;
  march.completionTime = kSampleNowMs + 2 * kMinute;
  MarchArmyDTOProto force;
  force.playerId = userId;
  AssignedMercenaryDTOProto placed;
  placed.id = 102;
  placed.troopCount = 500;
  placed.troopType = 1;
  placed.casualties = 0;
  placed.mercenary = Mercenary(102, 5, 800, 2);
  placed.slot = 0;
  force.mercenaries = {placed};
  force.obtainables.emplace();
  force.boosts = {Boost(1, 0, 0.1F)};
  march.armies = {force};
  march.intent = 3;
  march.state = 1;
  army.activeMarches = {march};
  IdleMarchDTOProto idle;
  idle.startedAt = kSampleNowMs - 10 * kMinute;
  army.idleMarch = idle;
}

void AddBaseSections(PlayerBaseDocumentDTOProto& d) {
  auto& buildings = d.buildings.emplace();
  // Building types are the reference hashes of the sample world's "Headquarters" and "Farm".
  BuildingInstanceDTOProto headquarters;
  headquarters.buildingType = -1110236352;
  headquarters.currentLevel = 5;
  headquarters.slot = 0;
  headquarters.lastCollectTimestamp = kSampleNowMs - kHour;
  BuildingInstanceDTOProto farm;
  farm.buildingType = 1963910821;
  farm.currentLevel = 1;
  farm.slot = 14;
  farm.lastCollectTimestamp = kSampleNowMs - kHour;
  // Only the farm has an upgrade running, due 8 seconds after kSampleNowMs; the other three
  // buildings leave this member at its constructor value.
  farm.upgradeCompletionTime = kSampleNowMs + 8000;
  // The repair bay (the reference hash of "Repair_Bay"), where the garage's damaged vehicles go.
  BuildingInstanceDTOProto repairBay;
  repairBay.buildingType = 776274259;
  repairBay.currentLevel = 1;
  repairBay.slot = 21;
  repairBay.lastCollectTimestamp = kSampleNowMs - kHour;
  // The vehicle depot (the reference hash of "Depot"), the one building of its slot type.
  BuildingInstanceDTOProto depot;
  depot.buildingType = 1786798149;
  depot.currentLevel = 1;
  depot.slot = 2;
  depot.lastCollectTimestamp = kSampleNowMs - kHour;
  buildings.buildings = {headquarters, farm, repairBay, depot};

  // The same 25000 is the score in both leaderboard entries below, so the three values change
  // together.
  d.power.emplace().totalPower = 25000;

  auto& leaderBoards = d.leaderBoards.emplace();
  PlayerDocLeaderBoardDTOProto power;
  power.leaderBoardId = "power";
  power.rank = 42;
  power.score = 25000.0;
  leaderBoards.leaderBoards = {power};
  PlayerDocRealmLeaderBoardDTOProto realm;
  realm.leaderBoardId = "power";
  realm.rank = 7;
  realm.score = 25000.0;
  realm.realmId = 1;
  leaderBoards.realmLeaderboards = {realm};
}

}  // namespace

// userId reaches the root, the march, its origin and its army; the rest of the document is
// constant whatever id is passed.
PlayerBaseDocumentDTOProto SamplePlayerDocument(int64_t userId) {
  PlayerBaseDocumentDTOProto d;
  d.userId = userId;
  d.version = 1;
  AddFirstSections(d);
  AddMercenariesAndAlliance(d);
  AddEconomySections(d);
  AddProgressSections(d);
  AddArmy(d, userId);
  AddBaseSections(d);
  return d;
}

}  // namespace vyk::codec
