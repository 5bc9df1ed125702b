/*
 * Collects the outputs of a list of importers in memory and then replaces two output folders with
 * them. Run first refuses an output place that would swallow the design tables, then calls Build,
 * and calls WriteAll only if Build added no error. Build gives each importer the same CSVDataBag
 * and turns exceptions into lines of one shared error list, so a failure does not stop the steps
 * after it. Put is the gate to the output map and refuses bad or repeated names. WriteAll stages
 * the map on disk, moves each folder into place and undoes the finished moves if a later one
 * fails.
 */
#include "tools/import/ImportRun.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "tools/import/BadWordsImporter.h"
#include "tools/import/importers/AllianceJSONData.h"
#include "tools/import/importers/BundleJSONData.h"
#include "tools/import/importers/GachaJSONData.h"
#include "tools/import/importers/GiftBarJSONData.h"
#include "tools/import/importers/LeaderboardJSONData.h"
#include "tools/import/importers/MapTilesJSONData.h"
#include "tools/import/importers/RelicCityJSONData.h"
#include "tools/import/importers/StoreGenericJSONData.h"
#include "tools/import/importers/StoreJSONData.h"
#include "tools/import/importers/TaskJSONData.h"
#include "tools/import/ImportSteps.h"
#include "tools/import/importers/AchievementJSONData.h"
#include "tools/import/importers/BattleJSONData.h"
#include "tools/import/importers/BuildingJSONData.h"
#include "tools/import/importers/CalendarJSONData.h"
#include "tools/import/importers/CommanderJSONData.h"
#include "tools/import/importers/ConditionJSONData.h"
#include "tools/import/importers/CostsGenericJSONData.h"
#include "tools/import/importers/DisplayPackageJSONData.h"
#include "tools/import/importers/EnergyJSONData.h"
#include "tools/import/importers/GameVariablesJSONData.h"
#include "tools/import/importers/GearJSONData.h"
#include "tools/import/importers/GlobalTypesJSONData.h"
#include "tools/import/importers/HeroEquipmentJSONData.h"
#include "tools/import/importers/ItemJSONData.h"
#include "tools/import/importers/LogisticsJSONData.h"
#include "tools/import/importers/ManufacturingJSONData.h"
#include "tools/import/importers/MarchlessPvEJSONData.h"
#include "tools/import/importers/MercenaryJSONData.h"
#include "tools/import/importers/ObjectiveJSONData.h"
#include "tools/import/importers/ProbabilityTreeJSONData.h"
#include "tools/import/importers/RecommendedJSONData.h"
#include "tools/import/importers/SkillJSONData.h"
#include "tools/import/importers/SlotsJSONData.h"
#include "tools/import/importers/TestJSONData.h"
#include "tools/import/importers/UnitJSONData.h"
#include "tools/import/importers/ZoneJSONData.h"
#include "tools/import/importers/CombatResultsJSONData.h"
#include "tools/import/importers/DeviceScalerJSONData.h"
#include "tools/import/importers/DifficultyCodexPrivilegeJSONData.h"
#include "tools/import/importers/InitialJSONData.h"
#include "tools/import/importers/MapJSONData.h"
#include "tools/import/importers/MapNeutralArmyJSONData.h"
#include "tools/import/importers/MapResourceJSONData.h"
#include "tools/import/importers/NewsJSONData.h"
#include "tools/import/importers/PushNotificationJSONData.h"
#include "tools/import/importers/QuestJSONData.h"
#include "tools/import/importers/TechTreeJSONData.h"
#include "tools/import/tables/BoostsJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/ImportLog.h"

namespace vyk::import {

namespace fs = std::filesystem;

namespace {

// Game data files the client loads although their importers' flags are off.
constexpr std::string_view kClientLoaded[] = {"ProbabilityTree.bytes", "Skills.bytes", "TechsData.bytes",
                                              "Marchless.bytes"};
// Text_en.bytes is written whatever its provider's flag says; ShouldWriteProtobuf checks this
// prefix together with the .bytes ending.
constexpr std::string_view kTextFilePrefix = "Text_";

// Stores a way to make T, not a T: each call of make gives a new provider, so the static importer
// list carries no state from one Build to the next. The name is only a view, so pass a literal or
// something else that lives as long as the list.
template <class T>
ImportRun::Importer Row(std::string_view pName) {
  return ImportRun::Importer{pName, [] { return std::make_unique<T>(); }};
}

// A JSON-only view, made from the registry by pMake.
ImportRun::Importer ViewRow(std::string_view pName, std::string_view pOutput, JsonViewStep::Make pMake) {
  // The lambda copies the view pOutput, not its characters, so these too must outlive the importer
  // list.
  return ImportRun::Importer{pName, [pOutput, pMake] { return std::make_unique<JsonViewStep>(pOutput, pMake); }};
}

}  // namespace

// Built once, on the first call, and shared afterwards. The order matters for messages: if two
// importers produce the same output path, the later one is reported, and a missing table is
// reported when the first importer that needs it runs.
const std::vector<ImportRun::Importer>& ImportRun::Importers() {
  static const std::vector<Importer> importers = {
      Row<GlobalTypesJSONData>("GlobalTypesJSONData"),
      Row<DisplayPackageJSONData>("DisplayPackageJSONData"),
      Row<ConditionJSONData>("ConditionJSONData"),
      Row<ProbabilityTreeJSONData>("ProbabilityTreeJSONData"),
      Row<CostsGenericJSONData>("CostsGenericJSONData"),
      Row<CalendarJSONData>("CalendarJSONData"),
      Row<GameVariablesJSONData>("GameVariablesJSONData"),
      Row<PlayerVariablesJSONData>("PlayerVariablesJSONData"),
      Row<ItemJSONData>("ItemJSONData"),
      Row<UnitJSONData>("UnitJSONData"),
      Row<ManufacturingJSONData>("ManufacturingJSONData"),
      Row<BuildingJSONData>("BuildingJSONData"),
      Row<SlotsJSONData>("SlotsJSONData"),
      Row<ZoneJSONData>("ZoneJSONData"),
      Row<EnergyJSONData>("EnergyJSONData"),
      Row<LogisticsJSONData>("LogisticsJSONData"),
      // Battle presentation, objectives and the goals built on them.
      Row<BattleJSONData>("BattleJSONData"),
      Row<FXLoadoutJSONData>("FXLoadoutJSONData"),
      Row<ProjectileJSONData>("ProjectileJSONData"),
      Row<ObjectiveJSONData>("ObjectiveJSONData"),
      Row<RecommendedJSONData>("RecommendedJSONData"),
      Row<AchievementJSONData>("AchievementJSONData"),
      // The commander and hero equipment.
      Row<CommanderJSONData>("CommanderJSONData"),
      Row<EquipmentJSONData>("EquipmentJSONData"),
      Row<RetireHeroJSONData>("RetireHeroJSONData"),
      Row<GearJSONData>("GearJSONData"),
      Row<SkillJSONData>("SkillJSONData"),
      Row<MercenaryJSONData>("MercenaryJSONData"),
      Row<MarchlessPvEJSONData>("MarchlessPvEJSONData"),
      // Alliance, world, event and store tables.
      Row<AllianceJSONData>("AllianceJSONData"),
      Row<RelicCityJSONData>("RelicCityJSONData"),
      Row<MapTilesJSONData>("MapTilesJSONData"),
      Row<GachaJSONData>("GachaJSONData"),
      Row<TaskJSONData>("TaskJSONData"),
      Row<GiftBarJSONData>("GiftBarJSONData"),
      Row<LeaderboardJSONData>("LeaderboardJSONData"),
      Row<StoreGenericJSONData>("StoreGenericJSONData"),
      Row<BundleJSONData>("BundleJSONData"),
      Row<StoreJSONData>("StoreJSONData"),
      Row<DeviceScalerJSONData>("DeviceScalerJSONData"),
      Row<DifficultyJSONData>("DifficultyJSONData"),
      Row<CodexJSONData>("CodexJSONData"),
      Row<PrivilegeJSONData>("PrivilegeJSONData"),
      Row<IndependentMenuJSONData>("IndependentMenuJSONData"),
      Row<TechTreeJSONData>("TechTreeJSONData"),
      Row<TechGraphsStep>("TechsJSONData"),
      Row<TextsStep>("TextJSONData"),
      Row<NewsJSONData>("NewsJSONData"),
      Row<PushNotificationJSONData>("PushNotificationJSONData"),
      ViewRow("CombatResultsJSONData", CombatResultsJSONData::COMBAT_RESULTS_OUTPUT,
              [](CSVDataBag& pBag) { return CombatResultsJSONData(pBag.CombatResults()).SerializeJson(); }),
      ViewRow("InactivePlayerJSONData", InactivePlayerJSONData::INACTIVE_PLAYER_OUTPUT,
              [](CSVDataBag& pBag) { return InactivePlayerJSONData(pBag.InactivePlayer()).SerializeJson(); }),
      ViewRow("InitialJSONData", InitialJSONData::INITAL_DATA_OUTPUT,
              [](CSVDataBag& pBag) { return InitialJSONData::FromBag(pBag).SerializeJson(); }),
      ViewRow("MapJSONData", MapJSONData::MAP_OUTPUT, [](CSVDataBag& pBag) { return MapJSONData(pBag).SerializeJson(); }),
      ViewRow("MapNeutralArmyJSONData", MapNeutralArmyJSONData::PVE_DATA_OUTPUT,
              [](CSVDataBag& pBag) {
                return MapNeutralArmyJSONData(pBag.MapNeutralArmy(), pBag.Unit(), pBag).SerializeJson();
              }),
      ViewRow("MapResourceJSONData", MapResourceJSONData::MAP_RESOURCE_OUTPUT,
              [](CSVDataBag& pBag) { return MapResourceJSONData(pBag.MapResource(), pBag).SerializeJson(); }),
      ViewRow("QuestJSONData", QuestJSONData::QUESTS_OUTPUT,
              [](CSVDataBag& pBag) { return QuestJSONData(pBag).SerializeJson(); }),
  };
  return importers;
}

// Decides by file name as well as by flag. The NEVER_WRITTEN test comes first, so it wins even
// over a provider whose flag is on; the two name rules at the end can only add files, not hold one
// back.
bool ImportRun::ShouldWriteProtobuf(const IProtobufGameDataProvider& pProvider) {
  const std::string name = pProvider.ProtobufFileName();
  if (name == NEVER_WRITTEN) return false;
  if (pProvider.ShouldGenerateProtobuf()) return true;
  for (std::string_view loaded : kClientLoaded) {
    if (name == loaded) return true;
  }
  return name.starts_with(kTextFilePrefix) && name.ends_with(".bytes");
}

// Looser than BadWordsJSONData::IsPlainName: spaces, leading dots and non-ASCII letters pass,
// while both kinds of slash, control characters and the two folder names . and .. do not.
bool ImportRun::IsPlainFileName(std::string_view pName) {
  if (pName.empty() || pName == "." || pName == "..") return false;
  for (char c : pName) {
    // Without the cast, a platform with signed char would see the UTF-8 byte 0xC3 as -61, which is
    // below 0x20, and would refuse every accented name.
    if (c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

void ImportRun::Put(std::map<std::string, std::string>& pOutputs, std::string_view pFolder, const std::string& pName,
                    std::string pBytes) {
  if (!IsPlainFileName(pName)) throw FormatError("Output name [" + pName + "] is not a plain file name");
  const std::string path = std::string(pFolder) + "/" + pName;
  // try_emplace leaves the first output in the map when the path is taken. The exception then
  // becomes an error in Build, which keeps Run from writing either of them.
  if (!pOutputs.try_emplace(path, std::move(pBytes)).second) {
    throw FormatError("Two outputs are named [" + path + "]");
  }
}

// The returned map can be partly filled even when errors were added: what a step put in before it
// failed stays there. Callers must look at pErrors before they use the outputs.
std::map<std::string, std::string> ImportRun::Build(std::vector<std::string>& pErrors,
                                                    const std::vector<Importer>& pImporters) {
  std::map<std::string, std::string> outputs;
  std::error_code error;
  // The error_code overload does not throw, so a folder that is absent and one that cannot be
  // examined both end here, with one message instead of a failure from each importer.
  if (!fs::is_directory(fs::path(options.dataFolder) / CSVData::FolderName, error)) {
    pErrors.push_back("No design table folder [" + (fs::path(options.dataFolder) / CSVData::FolderName).string() + "]");
    return outputs;
  }
  CSVDataBag bag(options.dataFolder);
  // A missing table stops every importer that needs it: it is one fault, reported once.
  std::set<std::string, std::less<>> missingTables;
  // Runs one piece of work and turns its exception into a line in pErrors. The first matching
  // handler wins, so std::exception must stay last; moved up, it would take the specific errors
  // and put the step name before messages that already carry their place. Missing tables are told
  // apart by message text: three importers that fail with the same text add one line.
  const auto step = [&pErrors, &missingTables](std::string_view pName, const std::function<void()>& pWork) {
    try {
      pWork();
    } catch (const MissingTableError& failure) {
      if (missingTables.insert(failure.what()).second) pErrors.push_back(failure.what());
    } catch (const CellError& failure) {
      pErrors.push_back(failure.what());  // leads with the cell's place
    } catch (const ReportedErrors& failure) {
      pErrors.push_back(failure.what());  // closes the faults written above, each with its place
    } catch (const std::exception& failure) {
      pErrors.push_back(std::string(pName) + ": " + failure.what());
    }
  };
  for (const Importer& importer : pImporters) {
    step(importer.name, [&] {
      // The provider lives only for this step, so whatever has to last must be in outputs before
      // the lambda ends.
      std::unique_ptr<IAshveldGameDataProvider> provider = importer.make();
      provider->Populate(bag);
      // The three casts are separate tests, not alternatives: a provider that implements several
      // interfaces delivers through each of them. They come after Populate because the provider's
      // content is read here.
      if (const auto* proto = dynamic_cast<const IProtobufGameDataProvider*>(provider.get())) {
        if (ShouldWriteProtobuf(*proto)) Put(outputs, GAME_DATA_FOLDER, proto->ProtobufFileName(), proto->SerializeProtobuf());
      }
      if (const auto* json = dynamic_cast<const IJSONDataProvider*>(provider.get())) {
        if (json->ShouldGenerateJson()) Put(outputs, JSON_FOLDER, json->JsonFileName(), json->SerializeJson());
      }
      if (const auto* many = dynamic_cast<const IManyOutputsProvider*>(provider.get())) {
        // The parts are taken by value so that bytes can be moved into the map instead of copied
        // again.
        for (auto [folder, name, bytes] : many->Outputs()) Put(outputs, folder, name, std::move(bytes));
      }
    });
  }
  // This step and the two after it run whatever pImporters holds, so a Build with a short list of
  // importers, or an empty one, still reads their tables and can still report their errors.
  step("TestJSONData", [&] {
    const TestJSONData test(bag.GetCSVData(std::string(TestJSONData::TEST_SOURCE)));
    Put(outputs, JSON_FOLDER, std::string(TestJSONData::TEST_OUTPUT), test.SerializeJson());
  });
  // A check without an output: it can fail the run only by throwing.
  step("BoostsJSONData", [&] { BoostsJSONData::ValidateBoostsData(bag); });
  step("BadWordsJSONData", [&] {
    const BadWordsJSONData badWords(bag.BadWords());
    // Two columns with the same symbol meet in Put: for en, de, en the first two files are added,
    // the third throws, and the JSON view below is not reached.
    for (const auto& list : badWords.GetData()) {
      const BadWordDataProvider provider(list);
      Put(outputs, GAME_DATA_FOLDER, provider.ProtobufFileName(), provider.SerializeProtobuf());
    }
    Put(outputs, JSON_FOLDER, std::string(BadWordsJSONData::BAD_WORDS_DATA_JSON), badWords.SerializeJson());
  });
  if (!bag.AbsentTables().empty()) {
    // Written with --verbose: the tables a world may lack are no fault.
    ImportLog::Info(fmt::format("{} design tables this world lacks are left empty: {}", bag.AbsentTables().size(),
                                   fmt::join(bag.AbsentTables(), ", ")));
  }
  return outputs;
}

// The real file system calls, used unless SetMoves puts others in their place.
ImportRun::Moves ImportRun::DefaultMoves() {
  Moves standard;
  // Swaps two paths in one step, so each stays whole at every moment. False (errno set) where the
  // file system cannot swap.
  standard.exchange = [](const std::string& pFrom, const std::string& pTo) {
    // RENAME_EXCHANGE needs both paths to exist, which is why WriteAll first checks for the live
    // folder. Failure for whatever reason gives false, and the caller then falls back to plain
    // moves.
    return ::renameat2(AT_FDCWD, pFrom.c_str(), AT_FDCWD, pTo.c_str(), RENAME_EXCHANGE) == 0;
  };
  standard.rename = [](const std::string& pFrom, const std::string& pTo, std::error_code& pError) {
    // The overload with an error code lets MovePath tell a cross-device failure from the others
    // without catching an exception.
    fs::rename(pFrom, pTo, pError);
  };
  return standard;
}

// Expects pTo to be absent. Otherwise the copy would go into the existing folder, and a failed
// copy would delete that folder whole.
void ImportRun::MovePath(const std::string& pFrom, const std::string& pTo) const {
  std::error_code error;
  moves.rename(pFrom, pTo, error);
  if (!error) return;
  if (error != std::errc::cross_device_link) throw fs::filesystem_error("cannot rename", pFrom, pTo, error);
  // Different file systems: a whole copy first, then the source goes; a failed copy leaves the
  // source as it was and no part of the copy.
  try {
    // Symbolic links are copied as links, as a rename would keep them, and not replaced by what
    // they point to.
    fs::copy(pFrom, pTo, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  } catch (...) {
    // The error code keeps a failed cleanup from throwing, so the rethrow below still carries the
    // reason the copy failed.
    fs::remove_all(pTo, error);
    throw;
  }
  fs::remove_all(pFrom);
}

// Works in three stages: write everything under staging/new, move the two folders into place one
// by one, and on an exception walk back through swapped. Until the second stage starts, the live
// folders are not touched, so a full disk while writing costs only the staging folder.
bool ImportRun::WriteAll(const std::map<std::string, std::string>& pOutputs, std::vector<std::string>& pErrors) {
  // Only OUT/game_data and OUT/json are ours: each is built whole in a staging folder inside OUT
  // (so on the same file system) and swapped into place; anything else in OUT stays untouched.
  const fs::path out = fs::absolute(fs::path(options.outFolder)).lexically_normal();
  // A trailing slash leaves an empty file name: /tmp/out/ becomes /tmp/out through parent_path,
  // while /tmp/out is taken as it is.
  const fs::path target = out.has_filename() ? out : out.parent_path();
  // The process id keeps the staging folders of two runs with different ids apart. One left behind
  // under the same id is removed before use.
  const fs::path staging = target / fmt::format(".import-staging-{}", ::getpid());
  const std::string folders[] = {std::string(GAME_DATA_FOLDER), std::string(JSON_FOLDER)};
  std::error_code error;
  std::vector<std::string> swapped;
  try {
    fs::create_directories(target);
    fs::remove_all(staging, error);
    // Both folders are made even if no output goes into one of them, since the move loop expects
    // both. That live folder is then replaced by an empty one, just as files no longer produced
    // vanish from the other.
    for (const std::string& folder : folders) fs::create_directories(staging / "new" / folder);
    fs::create_directories(staging / "old");
    for (const auto& [path, bytes] : pOutputs) {
      const fs::path file = staging / "new" / path;
      // Needed for outputs in a subfolder, whose parent is not one of the two folders made above.
      fs::create_directories(file.parent_path());
      std::ofstream stream(file, std::ios::binary | std::ios::trunc);
      stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      stream.close();
      // Checked after close because buffered bytes may reach the disk only then; an earlier check
      // could miss a full disk.
      if (!stream) throw std::runtime_error("could not write " + file.string());
    }
    for (const std::string& folder : folders) {
      const fs::path fresh = staging / "new" / folder;
      const fs::path live = target / folder;
      // symlink_status does not follow links, so a link whose target is gone still counts as
      // present and is swapped or moved aside itself, not mistaken for a free place.
      if (fs::symlink_status(live).type() == fs::file_type::not_found) {
        MovePath(fresh, live);
      } else if (!moves.exchange(fresh, live)) {
        // No swap on this file system: the old folder moves aside, then the new one in.
        MovePath(live, staging / "old" / folder);
        // This folder is not in swapped yet, so the outer handler would not restore it; the old
        // content has to go back here. The inner handler swallows its own failure so that the
        // rethrow reports the first one.
        try {
          MovePath(fresh, live);
        } catch (...) {
          try {
            MovePath(staging / "old" / folder, live);
          } catch (...) {
          }
          throw;
        }
      }
      // Added only once the new folder is in place. If json fails after game_data succeeded, the
      // rollback below handles game_data alone.
      swapped.push_back(folder);
    }
  } catch (const std::exception& failure) {
    // A folder already swapped gets its old content back, so OUT is as it was.
    for (const std::string& folder : swapped) {
      const fs::path live = target / folder;
      const fs::path fresh = staging / "new" / folder;
      const fs::path aside = staging / "old" / folder;
      // Where the old content lies tells how the folder was replaced. Still present under new: it
      // was exchanged, and the old content is there. Present under old: it was moved aside. In
      // neither: there was no live folder before the run. The order of the tests relies on a plain
      // move having emptied its place under new.
      if (fs::exists(fresh)) {
        // The swap put the old content in the staging folder: it goes back the way it came, or
        // (where a second swap fails) by a move.
        if (!moves.exchange(fresh, live)) {
          // Live holds the new outputs at this point; clearing it gives MovePath the free
          // destination it expects.
          fs::remove_all(live, error);
          try {
            MovePath(fresh, live);
          } catch (...) {
          }
        }
      } else if (fs::exists(aside)) {
        fs::remove_all(live, error);
        try {
          MovePath(aside, live);
        } catch (...) {
        }
      } else {
        // Nothing stood here before, so removing the new folder restores the earlier state.
        fs::remove_all(live, error);
      }
    }
    fs::remove_all(staging, error);
    pErrors.push_back(std::string("writing the outputs: ") + failure.what());
    return false;
  }
  // On success, staging holds the replaced outputs. A failure to delete them is ignored, as the
  // new ones are already in place.
  fs::remove_all(staging, error);
  return true;
}

int ImportRun::Run() {
  std::vector<std::string> errors;
  // OUT/game_data and OUT/json are replaced as a whole, so neither may hold the design tables.
  const fs::path out = fs::weakly_canonical(fs::absolute(options.outFolder));
  // weakly_canonical resolves links and .. but accepts a path whose end does not exist yet, so the
  // comparison below works on real locations even before OUT is first made.
  const fs::path data = fs::weakly_canonical(fs::absolute(options.dataFolder));
  for (const std::string_view folder : {GAME_DATA_FOLDER, JSON_FOLDER}) {
    const fs::path replaced = out / folder;
    // Compares whole path components. With OUT /w and data in /w/json/src, all of /w/json is
    // matched and the run is refused; data in /w/json2 differs at the last component and passes,
    // where a comparison of characters would refuse it. Data in /w itself passes too, since only
    // the two subfolders are replaced.
    const auto [replacedEnd, dataAt] = std::mismatch(replaced.begin(), replaced.end(), data.begin(), data.end());
    if (replacedEnd == replaced.end()) {
      ImportLog::Error("The output folder [" + (fs::path(options.outFolder) / folder).string() +
                       "] holds the data folder [" + options.dataFolder + "]; it would be replaced. Nothing was written.");
      return 1;
    }
  }
  const auto outputs = Build(errors);
  // WriteAll adds its own line to errors when it fails, so the code below reports a failed build
  // and a failed write alike.
  if (errors.empty() && WriteAll(outputs, errors)) {
    ImportLog::Info(fmt::format("{} files written to {}", outputs.size(), options.outFolder));
    return 0;
  }
  for (const std::string& line : errors) ImportLog::Error(line);
  // Counts the lines in errors, not the failed importers: several that lack the same table can
  // count as one.
  ImportLog::Error(fmt::format("{} error{}; nothing was written to {}", errors.size(), errors.size() == 1 ? "" : "s",
                               options.outFolder));
  return 1;
}

}  // namespace vyk::import
