# Fixtures of the logistics, manufacturing, marchless mission, news,
# objective, privilege, probability tree, push notification and recommended
# action tables (mirrors in proto/GameTablesB.proto).
list(APPEND vyk_table_fixtures
  "logistics|mirror.tables.LogisticsGameDataStorage|GameTablesB.proto"
  "manufacturing|mirror.tables.ManufacturingDataStorage|GameTablesB.proto"
  "marchless|mirror.tables.MarchlessPvEData|GameTablesB.proto"
  "news|mirror.tables.NewsGameDataStorage|GameTablesB.proto"
  "objectives|mirror.tables.ObjectiveGameDataStorage|GameTablesB.proto"
  "privileges|mirror.tables.PrivilegeGameDataStorage|GameTablesB.proto"
  "probability_tree|mirror.tables.ProbabilityTreeDataStorage|GameTablesB.proto"
  "push_notifications|mirror.tables.PushNotificationGameDataStorage|GameTablesB.proto"
  "recommended|mirror.tables.RecommendedGameDataStorage|GameTablesB.proto")
