"""Checks scripts/make_bundles.py: the bundle layout the client reads, the hashes and the mapping."""
import hashlib
import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "make_bundles.py")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as handle:
        handle.write(data)


class MakeBundlesTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        write(os.path.join(self.root, "tables", "Items.bytes"), b"items")
        write(os.path.join(self.root, "tables", "deep", "Units.bytes"), b"units")
        write(os.path.join(self.root, "over", "Items.bytes"), b"items v1")
        write(os.path.join(self.root, "texts", "Text_EN.bytes"), b"")

    def run_script(self, *specs):
        out = os.path.join(self.root, "out")
        result = subprocess.run([sys.executable, SCRIPT, out, *specs], capture_output=True, text=True)
        return out, result

    def test_bundles_are_flat_indexed_and_hashed_by_their_index(self):
        out, result = self.run_script(f"game_data={self.root}/tables", f"game_data={self.root}/over",
                                      f"texts={self.root}/texts")
        self.assertEqual(result.returncode, 0, result.stderr)
        folder = os.path.join(out, "Android")
        with open(os.path.join(folder, "game_data", "bundle.json"), "rb") as handle:
            index_bytes = handle.read()
        index = json.loads(index_bytes)
        self.assertEqual(index["name"], "game_data")
        self.assertEqual([f["name"] for f in index["files"]], ["Items.bytes", "Units.bytes"])
        items = index["files"][0]
        self.assertEqual(items["size"], 8)
        self.assertEqual(items["sha256"], hashlib.sha256(b"items v1").hexdigest())
        with open(os.path.join(folder, "Android", "AssetBundleManifest.json")) as handle:
            manifest = json.load(handle)["bundles"]
        self.assertEqual(manifest["game_data"]["hash"], hashlib.sha256(index_bytes).hexdigest())
        self.assertEqual(sorted(manifest), ["asset_mapping", "game_data", "texts"])
        with open(os.path.join(folder, "asset_mapping", "assetMapping.bytes"), "rb") as handle:
            mapping = handle.read()
        # {game_data: Items, Units} {texts: Text_EN}, written by hand.
        self.assertEqual(mapping.hex(), "0a190a0967616d655f6461746112054974656d731205556e697473"
                                        "0a100a0574657874731207546578745f454e")

    def test_the_same_input_gives_the_same_bytes(self):
        first, _ = self.run_script(f"texts={self.root}/texts")
        with open(os.path.join(first, "Android", "Android", "bundle.json"), "rb") as handle:
            once = handle.read()
        again, _ = self.run_script(f"texts={self.root}/texts")
        with open(os.path.join(again, "Android", "Android", "bundle.json"), "rb") as handle:
            self.assertEqual(handle.read(), once)

    def test_clashing_and_unsafe_names_are_refused(self):
        write(os.path.join(self.root, "clash", "a", "Items.bytes"), b"1")
        write(os.path.join(self.root, "clash", "b", "Items.bytes"), b"2")
        for specs in ([f"game_data={self.root}/clash"], [f"../evil={self.root}/texts"],
                      [f"game_data={self.root}/tables", f"more={self.root}/over"], [f"Android={self.root}/texts"]):
            _, result = self.run_script(*specs)
            self.assertNotEqual(result.returncode, 0, specs)


if __name__ == "__main__":
    unittest.main()
