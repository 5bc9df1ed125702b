# Fixtures of the decoration, device, difficulty, energy, gacha, gear,
# leaderboard, lightmap and relic city tables (mirrors in proto/GameTablesA.proto).
list(APPEND vyk_table_fixtures
  "decorations|mirror.tables.DecorationDataStorage|GameTablesA.proto"
  "devices|mirror.tables.DeviceScalerDataStorage|GameTablesA.proto"
  "difficulty|mirror.tables.DifficultyGameDataStorage|GameTablesA.proto")
list(APPEND vyk_table_fixtures
  "energy|mirror.tables.EnergyGameDataStorage|GameTablesA.proto"
  "gacha|mirror.tables.GachaDataStorage|GameTablesA.proto")
list(APPEND vyk_table_fixtures
  "gear|mirror.tables.GearGameDataStorage|GameTablesA.proto")
list(APPEND vyk_table_fixtures
  "leaderboards|mirror.tables.LeaderboardGameDataStorage|GameTablesA.proto")
list(APPEND vyk_table_fixtures
  "lightmaps|mirror.tables.LightmapDataStorage|GameTablesA.proto")
list(APPEND vyk_table_fixtures
  "relic_cities|mirror.tables.RelicCityGameDataStorage|GameTablesA.proto"
  "relic_city_map|mirror.tables.RelicCityMapDataStorage|GameTablesA.proto"
  "sample_relic_cities|mirror.tables.RelicCityGameDataStorage|GameTablesA.proto"
  "sample_relic_city_map|mirror.tables.RelicCityMapDataStorage|GameTablesA.proto"
  "sample_decorations|mirror.tables.DecorationDataStorage|GameTablesA.proto")
