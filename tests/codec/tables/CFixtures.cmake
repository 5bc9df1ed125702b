# Fixtures of the slot, zone, static terrain, store, task, technology, tech
# tree and unit tables and of the local save records (mirrors in
# proto/GameTablesC.proto).
list(APPEND vyk_table_fixtures
  "slots|mirror.tables.SlotGameDataStorage|GameTablesC.proto"
  "sample_slots|mirror.tables.SlotGameDataStorage|GameTablesC.proto"
  "slot_zones|mirror.tables.SlotZoneGameDataStorage|GameTablesC.proto"
  "slot_zones_packed|mirror.tables.SlotZoneGameDataStoragePacked|GameTablesC.proto"
  "static_terrain|mirror.tables.StaticTerrainDataStorage|GameTablesC.proto"
  "sample_static_terrain|mirror.tables.StaticTerrainDataStorage|GameTablesC.proto"
  "store|mirror.tables.StoreGameDataStorage|GameTablesC.proto"
  "store_generic|mirror.tables.StoreGenericStorage|GameTablesC.proto"
  "tasks|mirror.tables.TaskGameDataStorage|GameTablesC.proto"
  "techs|mirror.tables.TechDataStorage|GameTablesC.proto"
  "tech_trees|mirror.tables.TechTreeDataStorage|GameTablesC.proto"
  "units|mirror.tables.UnitGameDataStorage|GameTablesC.proto"
  "viewed_news|mirror.tables.ViewedNewsDataStorage|GameTablesC.proto"
  "viewed_news_packed|mirror.tables.ViewedNewsDataStoragePacked|GameTablesC.proto"
  "recommended_actions|mirror.tables.RecommendedActionDataStorage|GameTablesC.proto"
  "static_missions|mirror.tables.StaticMissionSaveData|GameTablesC.proto"
  "static_missions_packed|mirror.tables.StaticMissionSaveDataPacked|GameTablesC.proto"
  "bad_words|mirror.tables.BadWordsData|GameTablesC.proto"
  "sample_bad_words|mirror.tables.BadWordsData|GameTablesC.proto")
