#!/usr/bin/env python3
"""Writes the seed corpora under fuzz/corpus/ from fixtures, independently of the code under test.

Protocol Buffers seeds come from `protoc --encode` of the text fixtures under tests/ against their
.proto mirrors; frames, JSON envelopes and preference files are built here from their documented
layouts. The malformed cases are those the unit tests already hold. Regression inputs found by
fuzzing live in fuzz/corpus/<name>/regress-* and are left alone by this script.

    python3 fuzz/make_corpus.py      # from the repository root; rewrites the generated seeds
"""
import base64
import os
import struct
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")
MODULE = "VYK.Quillon.ServerMessages"
# Just past the readers' nesting bound: mutations around it cross it both ways.
BOUND_DEPTH_SEED = 70
NS = "VYK.Quillon.Network.ServerMessages."


def protoc(proto_dir, proto, message, fixture):
    with open(fixture, "rb") as text:
        return subprocess.run(["protoc", f"--encode={message}", "-I", proto_dir, os.path.join(proto_dir, proto)],
                              stdin=text, check=True, capture_output=True).stdout


def write(corpus, name, data):
    folder = os.path.join(CORPUS, corpus)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def clean(corpus):
    folder = os.path.join(CORPUS, corpus)
    if os.path.isdir(folder):
        for name in os.listdir(folder):
            if not name.startswith("regress-"):
                os.remove(os.path.join(folder, name))


def hexbytes(text):
    return bytes.fromhex(text.replace(" ", ""))


def lzf_literal(body):
    """LZF stream made of literal runs only (control byte = run length - 1, runs of at most 32)."""
    out = bytearray()
    for i in range(0, len(body), 32):
        run = body[i:i + 32]
        out.append(len(run) - 1)
        out += run
    return bytes(out)


def lzf_compress(body):
    """A greedy LZF compressor (literal runs of at most 32 bytes, back-references of 3 to 264
    bytes at distances up to 8192), written from the format, so a seed never comes from the
    compressor the local server uses."""
    out = bytearray()
    literal = bytearray()
    last = {}
    i = 0

    def flush():
        for k in range(0, len(literal), 32):
            run = literal[k:k + 32]
            out.append(len(run) - 1)
            out.extend(run)
        literal.clear()

    while i < len(body):
        key = body[i:i + 3]
        ref = last.get(key) if len(key) == 3 else None
        last[key] = i
        if ref is not None and 0 < i - ref <= 8192:
            length = 3
            while length < 264 and i + length < len(body) and body[ref + length] == body[i + length]:
                length += 1
            flush()
            off = i - ref - 1
            if length - 2 < 7:
                out.append(((length - 2) << 5) | (off >> 8))
            else:
                out.append((7 << 5) | (off >> 8))
                out.append(length - 2 - 7)
            out.append(off & 0xff)
            for k in range(i + 1, i + length):
                last[body[k:k + 3]] = k
            i += length
        else:
            literal.append(body[i])
            i += 1
    flush()
    return bytes(out)


def nested(depth, inner=""):
    return "[" * depth + inner + "]" * depth


# Server messages nested and widened past anything a reader should walk: the nesting bound of
# the client's JSON reader is 64 levels (the envelope uses two).
def deep_and_wide_messages(depth):
    return {
        "deep_free_json": '{"data":{"$type":"%s","report":%s}}' % (tag("BattleReportNetResponse"), nested(depth)),
        "deep_wrong_typed_member": '{"data":{"$type":"%s","time":%s}}' % (tag("GetServerTimeNetResponse"), nested(depth)),
        "deep_type_tag": '{"data":{"$type":%s}}' % nested(depth),
        "deep_objects": '{"data":{"$type":"%s","report":%s1%s}}' % (
            tag("BattleReportNetResponse"), '{"a":' * depth, "}" * depth),
    }


def wide_messages():
    return {
        "wide_free_json_array": '{"data":{"$type":"%s","report":[%s]}}' % (
            tag("BattleReportNetResponse"), ",".join("[0]" for _ in range(2000))),
        "wide_free_json_object": '{"data":{"$type":"%s","report":{%s}}}' % (
            tag("BattleReportNetResponse"), ",".join('"k%d":%d' % (i, i) for i in range(1000))),
        "at_the_bound": '{"data":{"$type":"%s","report":%s}}' % (tag("BattleReportNetResponse"), nested(62)),
        "past_the_bound": '{"data":{"$type":"%s","report":%s}}' % (tag("BattleReportNetResponse"), nested(63)),
    }


def frame(protocol, compression, mtype, seq, body, declared=None):
    size = len(body) if declared is None else declared
    return struct.pack(">BBHii", protocol, compression, mtype, seq, size) + body


def tag(name):
    return f"{NS}{name}, {MODULE}"


def bad_words():
    clean("bad_words")
    fixtures = os.path.join(ROOT, "tests", "core", "fixtures")
    for name in ("bad_words_fr", "bad_words_en_empty", "bad_words_utf8"):
        write("bad_words", name, protoc(fixtures, "bad_words.proto", "BadWordsData",
                                        os.path.join(fixtures, name + ".txtpb")))
    write("bad_words", "empty", b"")
    write("bad_words", "unknown_fields", hexbytes("12 01 61 0a 02 78 78 18 96 01 12 01 62 0a 02 66 72"
                                                  " 25 01 02 03 04 29 01 02 03 04 05 06 07 08 12 01 63"))
    malformed = ["0a 05 66", "0a", "08 01", "15 01 02 03 04", "1b", "18 ff ff ff ff ff ff ff ff ff ff 01",
                 "00 01", "1a 80"]
    for i, text in enumerate(malformed):
        write("bad_words", f"malformed_{i}", hexbytes(text))


DOCUMENT_FIXTURES = {
    "map_view": [("map_view_full", "MapView.proto", "mirror.MapViewData"),
                 ("map_view_extras", "MapView.proto", "mirror.MapViewDataWithExtras")],
    "player_document": [
        ("player_document_full", "PlayerDocument.proto", "mirror.PlayerBaseDocumentDTOProto"),
        ("player_document_tech_only", "PlayerDocument.proto", "mirror.PlayerBaseDocumentDTOProto"),
        ("player_document_empty_sections", "PlayerDocument.proto", "mirror.PlayerBaseDocumentDTOProto"),
        ("player_document_extras", "PlayerDocument.proto", "mirror.PlayerBaseDocumentDTOProtoWithExtras"),
        ("player_document_all_sections", "PlayerDocumentUnknownFields.proto", "mirror.PlayerBaseDocumentDTOProto"),
    ],
    "relic_cities": [("relic_cities_full", "RelicCities.proto", "mirror.RelicCityServerDataProto")],
}
# The malformed bodies of the codec tests, by the message type they are sent as.
DOCUMENT_MALFORMED = {
    "map_view": ["08 80", "80", "08 ff ff ff ff ff ff ff ff ff ff 01", "12 05 0a", "12 03 0a 05 08",
                 "12 ff ff ff ff 0f", "00 01", "80 80 80 80 10 00", "0b", "0f", "10 01", "0a 00", "12 02 18 01",
                 "22 02 58 00", "22 03 5d 00 00"],
    "player_document": ["4a 05 1a 03 19 00 00", "4a 07 1a 05 1d 00 00 00 00", "41 00 00"],
    "relic_cities": ["0a 02 f8 01"],
}


def documents():
    proto_dir = os.path.join(ROOT, "tests", "codec", "proto")
    fixture_dir = os.path.join(ROOT, "tests", "codec", "fixtures")
    encoded = {}
    for corpus, fixtures in DOCUMENT_FIXTURES.items():
        clean(corpus)
        write(corpus, "empty", b"")
        for name, proto, message in fixtures:
            data = protoc(proto_dir, proto, message, os.path.join(fixture_dir, name + ".txtpb"))
            encoded[name] = data
            write(corpus, name, data)
        for i, text in enumerate(DOCUMENT_MALFORMED[corpus]):
            write(corpus, f"malformed_{i}", hexbytes(text))
    return encoded


def frames(documents_by_name):
    clean("frames")
    ping = '{"data":{"$type":"%s","id":6}}' % tag("PingNetResponse")
    error = ('{"data":{"$type":"%s","errorCode":17000,"errorMsg":"x","clazz":"y","id":3}}'
             % tag("ErrorNetResponse"))
    write("frames", "json_ping", frame(0, 0, 0, 0, ping.encode()))
    write("frames", "json_two_frames", frame(0, 0, 0, 0, ping.encode()) + frame(0, 0, 0, 0, error.encode()))
    write("frames", "json_empty_envelope", frame(0, 0, 0, 0, b'{"data":null}'))
    write("frames", "json_lzf", frame(0, 1, 0, 0, lzf_literal(ping.encode())))
    write("frames", "lzf_backref", frame(0, 1, 0, 0, bytes([0x03]) + b'{"a"' + bytes([0xe0, 0x10, 0x03])))
    write("frames", "binary_map_view", frame(1, 0, 1, 41, documents_by_name["map_view_full"]))
    write("frames", "binary_player_document_lzf", frame(1, 1, 2, 5, lzf_literal(documents_by_name["player_document_full"])))
    write("frames", "binary_relic_cities", frame(1, 0, 3, 7, documents_by_name["relic_cities_full"]))
    # Malformed frames of the codec tests, each followed by a good one.
    bad = [
        frame(2, 0, 0, 0, ping.encode()),                 # unknown protocol
        frame(0, 1, 0, 0, b"\xff\xff\xff\xff"),           # corrupt LZF
        frame(0, 0, 0, 0, b"{not json"),                  # unreadable JSON
        frame(0, 0, 0, 0, b'{"data":{"$type":"X.Y, Z"}}'),  # unknown class
        frame(1, 0, 9, 1, b"\x01"),                       # unknown binary type
        frame(1, 0, 1, 1, hexbytes("12 05 0a")),          # unreadable document
    ]
    for i, f in enumerate(bad):
        write("frames", f"malformed_{i}", f + frame(0, 0, 0, 0, ping.encode()))
    for i, size in enumerate((0, -1, 204801, 0x7fffffff)):
        write("frames", f"bad_size_{i}", frame(0, 0, 0, 0, b"", size) + frame(0, 0, 0, 0, ping.encode()))
    # Deep and wide bodies, each followed by a good frame; the deep ones compressed too (a body
    # nested 30,000 deep fits a 64 KiB input only so).
    for name, text in deep_and_wide_messages(BOUND_DEPTH_SEED).items():
        write("frames", name, frame(0, 0, 0, 0, text.encode()) + frame(0, 0, 0, 0, ping.encode()))
    for name, text in deep_and_wide_messages(30000).items():
        write("frames", name + "_30000_lzf", frame(0, 1, 0, 0, lzf_compress(text.encode())) +
              frame(0, 0, 0, 0, ping.encode()))
    for name, text in wide_messages().items():
        write("frames", name, frame(0, 0, 0, 0, text.encode()) + frame(0, 0, 0, 0, ping.encode()))
    write("frames", "partial_header", frame(0, 0, 0, 0, ping.encode())[:7])
    write("frames", "partial_body", frame(0, 0, 0, 0, ping.encode())[:20])


def json_messages():
    clean("json_messages")
    valid = [
        '{"data":{"$type":"%s","id":2}}' % tag("PingNetResponse"),
        '{"data":{"$type":"%s","errorCode":17000,"errorMsg":"x","clazz":"y","id":3}}' % tag("ErrorNetResponse"),
        '{"data":{"$type":"%s","id":-1}}' % tag("PingNetRequest"),
        '{"data":{"$type":"%s","responseId":7,"id":9}}' % tag("RetryNetRequest"),
        '{"data":{"$type":"%s","Topic":"news \\u00e9\\"q\\"","id":1}}' % tag("SubscribeAckPushMessage"),
        '{"data":{"$type":"%s","id":4}}' % tag("SuccessNetResponse"),
        '\ufeff{"data":{"$type":"%s","ERRORCODE":408,"unknown":[1,{}]}} /* trailing */' % tag("ErrorNetResponse"),
        '{"data":{"id":3,"$type":"%s"}}' % tag("PingNetResponse"),
        '{"data":null}',
    ]
    for i, text in enumerate(valid):
        write("json_messages", f"valid_{i}", text)
    malformed = [
        '{"data":{"$type":"%s","errorCode":"5"}}' % tag("ErrorNetResponse"),
        '{"data":{"$type":"%s","errorCode":2147483648}}' % tag("ErrorNetResponse"),
        '{"data":{"$type":"%s","errorCode":1.5}}' % tag("ErrorNetResponse"),
        '{"data":{"$type":"%sNoSuchNetResponse, %s"}}' % (NS, MODULE),
        '{"data":{"$type":"%sPingNetResponse, OtherModule"}}' % NS,
        '{"data":{"$type":"%sPingNetResponse"}}' % NS,
        '{"data":{"$type":"%s"}}' % tag("NestedObject"),
        '{"data":{"$type":7}}',
        '{"data":5}',
        '{"data":{}}{"data":{}}',
        '{"data":{',
        '[1,2]',
    ]
    for i, text in enumerate(malformed):
        write("json_messages", f"malformed_{i}", text)
    for name, text in deep_and_wide_messages(BOUND_DEPTH_SEED).items():
        write("json_messages", name, text)
    for name, text in wide_messages().items():
        write("json_messages", name, text)


def player_prefs():
    clean("player_prefs")
    write("player_prefs", "valid", '{"version":1,"entries":{"Level":{"type":"int","value":-2147483648},'
                                   '"MusicVolume":{"type":"float","value":0.10000000149011612},'
                                   '"Odd":{"type":"float","value":"NaN"},'
                                   '"Far":{"type":"float","value":"-Infinity"},'
                                   '"Name":{"type":"string","value":"Zo\\u00eb \\"quoted\\""}}}')
    write("player_prefs", "empty_store", '{"version":1,"entries":{}}')
    malformed = [
        "", "not json", "[]", '{"entries":[]}', '{"entries":{"a":5}}',
        '{"entries":{"a":{"type":"int","value":2147483648}}}',
        '{"entries":{"a":{"type":"int","value":"5"}},"b":{"type":"bool","value":true}}',
        '{"entries":{"a":{"type":"float","value":"nan"},"b":{"type":7,"value":1}}}',
        '{"entries":{"a":{"type":"string"}}}',
    ]
    for i, text in enumerate(malformed):
        write("player_prefs", f"malformed_{i}", text)


# The roots of fuzz/TableFuzzer.cpp, by their selector byte: (mirror message, mirror file, the
# test fixtures of the root, whether the input is a local save text (Base64) rather than bytes).
TABLE_ROOTS = [
    ("AchievementGameDataStorage", "GameTables.proto", ["achievements"], False),
    ("AllianceGameDataStorage", "GameTables.proto", ["alliance"], False),
    ("BattleGameDataStorage", "GameTables.proto", ["battle"], False),
    ("BuildingDataStorage", "GameTables.proto", ["buildings"], False),
    ("DisplayPackageDataStorage", "GameTables.proto", ["display_packages"], False),
    ("GlobalTypeGameDataStorage", "GameTables.proto", ["global_type"], False),
    ("IndependentMenuGameDataStorage", "GameTables.proto", ["independent_menus"], False),
    ("ItemGameDataStorage", "GameTables.proto", ["items"], False),
    ("MapTileGameDataStorage", "GameTables.proto", ["map_tiles"], False),
    ("MercenariesData", "GameTables.proto", ["mercenaries"], False),
    ("SkillDataRoot", "GameTables.proto", ["skills"], False),
    ("GameTextDataStorage", "GameTables.proto", ["text_en"], False),
    ("GameVariablesDataStorage", "GameTables.proto", ["global_variables"], False),
    ("AssetBundleNameMapping", "GameTables.proto", ["asset_mapping"], False),
    ("BundleGameDataStorage", "GameTables.proto", ["bundles"], False),
    ("GiftBarGameDataStorage", "GameTables.proto", ["gift_bars"], False),
    ("CalendarGameDataStorage", "GameTables.proto", ["calendars"], False),
    ("CodexGameDataStorage", "GameTables.proto", ["codex"], False),
    ("CommanderGameDataStorage", "GameTables.proto", ["commanders"], False),
    ("ConditionDataStorage", "GameTables.proto", ["conditions"], False),
    ("CostsGenericGameDataStorage", "GameTables.proto", ["costs_generic"], False),
    ("DecorationDataStorage", "GameTablesA.proto", ["decorations"], False),
    ("DeviceScalerDataStorage", "GameTablesA.proto", ["devices"], False),
    ("DifficultyGameDataStorage", "GameTablesA.proto", ["difficulty"], False),
    ("EnergyGameDataStorage", "GameTablesA.proto", ["energy"], False),
    ("GachaDataStorage", "GameTablesA.proto", ["gacha"], False),
    ("GearGameDataStorage", "GameTablesA.proto", ["gear"], False),
    ("LeaderboardGameDataStorage", "GameTablesA.proto", ["leaderboards"], False),
    ("LightmapDataStorage", "GameTablesA.proto", ["lightmaps"], False),
    ("RelicCityGameDataStorage", "GameTablesA.proto", ["relic_cities"], False),
    ("RelicCityMapDataStorage", "GameTablesA.proto", ["relic_city_map"], False),
    ("LogisticsGameDataStorage", "GameTablesB.proto", ["logistics"], False),
    ("ManufacturingDataStorage", "GameTablesB.proto", ["manufacturing"], False),
    ("MarchlessPvEData", "GameTablesB.proto", ["marchless"], False),
    ("NewsGameDataStorage", "GameTablesB.proto", ["news"], False),
    ("ObjectiveGameDataStorage", "GameTablesB.proto", ["objectives"], False),
    ("PrivilegeGameDataStorage", "GameTablesB.proto", ["privileges"], False),
    ("ProbabilityTreeDataStorage", "GameTablesB.proto", ["probability_tree"], False),
    ("PushNotificationGameDataStorage", "GameTablesB.proto", ["push_notifications"], False),
    ("RecommendedGameDataStorage", "GameTablesB.proto", ["recommended"], False),
    ("SlotGameDataStorage", "GameTablesC.proto", ["slots"], False),
    ("SlotZoneGameDataStorage", "GameTablesC.proto", ["slot_zones"], False),
    ("StaticTerrainDataStorage", "GameTablesC.proto", ["static_terrain"], False),
    ("StoreGameDataStorage", "GameTablesC.proto", ["store"], False),
    ("StoreGenericStorage", "GameTablesC.proto", ["store_generic"], False),
    ("TaskGameDataStorage", "GameTablesC.proto", ["tasks"], False),
    ("TechDataStorage", "GameTablesC.proto", ["techs"], False),
    ("TechTreeDataStorage", "GameTablesC.proto", ["tech_trees"], False),
    ("UnitGameDataStorage", "GameTablesC.proto", ["units"], False),
    ("ViewedNewsDataStorage", "GameTablesC.proto", ["viewed_news"], True),
    ("RecommendedActionDataStorage", "GameTablesC.proto", ["recommended_actions"], True),
    ("StaticMissionSaveData", "GameTablesC.proto", ["static_missions"], True),
    ("SocialAccountDataStorage", "GameTablesC.proto", [], True),
]


def remote_config():
    """Remote configuration bodies after a first byte that is the build number / 10."""
    clean("remote_config")
    sections = ('{"android":{"version":{"100":{"url":"a.example:1"},"250":{"url":"b.example:2","tolvConfigure":"FALSE"},'
                '"300":{"url":"c.example:3"},"default":{"url":"d.example:4","tolvConfigure":false}}}}')
    seeds = {
        "default_only": (0, '{"android":{"version":{"default":{"url":"127.0.0.1:4200","tolvConfigure":false}}}}'),
        "build_sections": (25, sections),
        "build_below_all": (5, sections),
        "build_above_all": (255, sections),
        "tied_keys": (30, '{"android":{"version":{"300":{"url":"a:1"},"0300":{"url":"b:2"}}}}'),
        "section_not_object": (30, '{"android":{"version":{"300":[1,2],"default":{"url":"x:1"}}}}'),
        "bad_urls": (0, '{"android":{"version":{"default":{"url":"a:b:1"}}}}'),
        "bad_port": (0, '{"android":{"version":{"default":{"url":"host:99999999999"}}}}'),
        "url_not_text": (0, '{"android":{"version":{"default":{"url":4200,"tolvConfigure":"yes"}}}}'),
        "no_platform": (0, '{"ios":{"version":{"default":{}}}}'),
        "version_not_object": (0, '{"android":{"version":"default"}}'),
        "not_json": (0, '{"android":'),
        "empty": (0, ''),
    }
    for name, (build, text) in seeds.items():
        write("remote_config", name, bytes([build]) + text.encode("utf-8"))


def server_endpoints():
    """Target lists of the monitoring server, as the developer start-up screen reads them."""
    clean("server_endpoints")
    target = '{"labels":{"instance":"10.0.0.%d:9100","group":"realm-%d"},"health":"%s"}'
    many = ",".join(target % (i, i, "up" if i % 2 else "down") for i in range(60))
    seeds = {
        "two_targets": '{"data":{"activeTargets":[' + target % (1, 1, "up") + "," + target % (2, 2, "down") + "]}}",
        "no_group": '{"data":{"activeTargets":[{"labels":{"instance":"host"},"health":"up"}]}}',
        "stops_at_bad_target": '{"data":{"activeTargets":[' + target % (1, 1, "up") + ',{"labels":{}},'
                               + target % (3, 3, "up") + "]}}",
        "over_the_cut": '{"data":{"activeTargets":[' + many + "]}}",
        "targets_not_list": '{"data":{"activeTargets":{}}}',
        "no_data": '{"status":"success"}',
        "not_json": '{"data":',
        "empty": "",
    }
    for name, text in seeds.items():
        write("server_endpoints", name, text)


def tables():
    clean("tables")
    proto_dir = os.path.join(ROOT, "tests", "codec", "tables", "proto")
    fixture_dir = os.path.join(ROOT, "tests", "codec", "tables", "fixtures")
    for selector, (message, proto, fixtures, is_save) in enumerate(TABLE_ROOTS):
        write("tables", f"{selector:02d}_empty", bytes([selector]))
        for name in fixtures:
            data = protoc(proto_dir, proto, "mirror.tables." + message,
                          os.path.join(fixture_dir, name + ".txtpb"))
            if is_save:
                data = base64.b64encode(data)
            write("tables", f"{selector:02d}_{name}", bytes([selector]) + data)
    # The packed form of the global type table, read as its unpacked root.
    packed = protoc(proto_dir, "GameTables.proto", "mirror.tables.GlobalTypeGameDataStoragePacked",
                    os.path.join(fixture_dir, "global_type_packed.txtpb"))
    write("tables", "05_global_type_packed", bytes([5]) + packed)
    for i, text in enumerate(DOCUMENT_MALFORMED["map_view"]):
        write("tables", f"malformed_{i}", bytes([i % len(TABLE_ROOTS)]) + hexbytes(text))


def main():
    bad_words()
    encoded = documents()
    frames(encoded)
    json_messages()
    player_prefs()
    remote_config()
    server_endpoints()
    tables()
    return 0


if __name__ == "__main__":
    sys.exit(main())
