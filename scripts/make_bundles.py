#!/usr/bin/env python3
"""Builds one version of the client's asset bundles from folders of files.

    make_bundles.py OUT NAME=DIR [NAME=DIR ...] [--platform Android]

Each NAME=DIR adds the files below DIR (any depth, laid flat by file name) to the bundle NAME; a
later NAME=DIR for the same bundle lays its files over the earlier ones. The result is

    OUT/<platform>/<bundle>/<file>...        the bundle's files, flat
    OUT/<platform>/<bundle>/bundle.json      {"name", "files": [{"name", "size", "sha256"}]}
    OUT/<platform>/asset_mapping/assetMapping.bytes
                                             the asset name mapping (protobuf: repeated entry
                                             field 1 {bundle name field 1, asset name field 2})
    OUT/<platform>/<platform>/AssetBundleManifest.json
                                             {"bundles": {"<bundle>": {"hash", "dependencies"}}}
    OUT/<platform>/<platform>/bundle.json    the manifest bundle's own index

A bundle's hash is the SHA-256 of its bundle.json bytes. Everything is written in a fixed order, so
the same input gives the same bytes. Two files of one name in a bundle, or one asset name (a file
name without its extension) in two bundles, are refused.
"""
import hashlib
import json
import os
import shutil
import sys

INDEX = "bundle.json"
MANIFEST = "AssetBundleManifest.json"
MAPPING_BUNDLE = "asset_mapping"
MAPPING_ASSET = "assetMapping.bytes"


def fail(message):
    sys.exit("make_bundles: " + message)


def safe_name(name):
    return bool(name) and name not in (".", "..") and not any(c in name for c in "/\\:") and name != INDEX


def gather(sources):
    bundles = {}
    for name, folder in sources:
        if not safe_name(name):
            fail(f"unsafe bundle name {name!r}")
        if not os.path.isdir(folder):
            fail(f"{folder} is not a folder")
        files = bundles.setdefault(name, {})
        seen = {}
        for root, dirs, names in os.walk(folder):
            dirs.sort()
            for file in sorted(names):
                if file == INDEX or file.startswith("."):
                    continue
                if not safe_name(file):
                    fail(f"unsafe file name {file!r} in {root}")
                if file in seen:
                    fail(f"two files named {file!r} in {folder}: {seen[file]} and {root}")
                seen[file] = root
                with open(os.path.join(root, file), "rb") as handle:
                    files[file] = handle.read()
    return bundles


def index_bytes(name, files):
    entries = [{"name": f, "size": len(b), "sha256": hashlib.sha256(b).hexdigest()} for f, b in sorted(files.items())]
    return (json.dumps({"name": name, "files": entries}, indent=1, sort_keys=True) + "\n").encode()


def write_bundle(folder, name, files):
    path = os.path.join(folder, name)
    os.makedirs(path)
    for file, data in sorted(files.items()):
        with open(os.path.join(path, file), "wb") as handle:
            handle.write(data)
    index = index_bytes(name, files)
    with open(os.path.join(path, INDEX), "wb") as handle:
        handle.write(index)
    return hashlib.sha256(index).hexdigest()


def varint(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def field(number, data):
    return varint(number << 3 | 2) + varint(len(data)) + data


def mapping_bytes(bundles):
    out = b""
    owner = {}
    for name, files in sorted(bundles.items()):
        assets = sorted({os.path.splitext(f)[0] for f in files})
        for asset in assets:
            if asset in owner:
                fail(f"the asset name {asset!r} is in the bundles {owner[asset]!r} and {name!r}")
            owner[asset] = name
        entry = field(1, name.encode()) + b"".join(field(2, a.encode()) for a in assets)
        out += field(1, entry)
    return out


def main(argv):
    platform = "Android"
    if "--platform" in argv:
        at = argv.index("--platform")
        platform = argv[at + 1]
        del argv[at:at + 2]
    if len(argv) < 2:
        fail(__doc__)
    out = argv[0]
    sources = []
    for argument in argv[1:]:
        name, sep, folder = argument.partition("=")
        if not sep:
            fail(f"expected NAME=DIR, not {argument!r}")
        sources.append((name, folder))
    bundles = gather(sources)
    if platform in bundles or MAPPING_BUNDLE in bundles:
        fail(f"the bundle names {platform!r} and {MAPPING_BUNDLE!r} are reserved")
    folder = os.path.join(out, platform)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(folder)
    bundles[MAPPING_BUNDLE] = {MAPPING_ASSET: mapping_bytes(bundles)}
    hashes = {name: write_bundle(folder, name, files) for name, files in sorted(bundles.items())}
    manifest = {"bundles": {name: {"hash": h, "dependencies": []} for name, h in sorted(hashes.items())}}
    write_bundle(folder, platform, {MANIFEST: (json.dumps(manifest, indent=1, sort_keys=True) + "\n").encode()})
    for name, h in sorted(hashes.items()):
        print(f"make_bundles: {out}: {name} {h[:12]}")


if __name__ == "__main__":
    main(sys.argv[1:])
