"""Tests of the layer check on small fixture trees."""
import io
import os
import tempfile
import unittest
from contextlib import redirect_stdout, redirect_stderr

import layercheck

RULES = """
# a comment
low:
mid: low
high: mid
high/sub: high
ui: low
screens: high
tests: *
"""

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))

# The layers, lowest first, as the top-level folders of the tree.
TOP_LEVEL_ORDER = ['log', 'platform', 'core', 'records', 'codec', 'app', 'net', 'data', 'account', 'player',
                   'assets', 'binding', 'logic', 'ui', 'scripting', 'base', 'economy', 'map', 'heroes', 'combat',
                   'social', 'screens', 'diag', 'client']


class FixtureTree:
    def __init__(self, files, rules=RULES):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        self.write('layers.txt', rules)
        for path, text in files.items():
            self.write(path, text)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as f:
            f.write(text)

    def run(self):
        out, err = io.StringIO(), io.StringIO()
        with redirect_stdout(out), redirect_stderr(err):
            code = layercheck.main(['--root', self.root, '--rules', os.path.join(self.root, 'layers.txt')])
        return code, out.getvalue(), err.getvalue()

    def close(self):
        self.dir.cleanup()


class LayerCheckTest(unittest.TestCase):
    def check(self, files, rules=RULES):
        tree = FixtureTree(files, rules)
        self.addCleanup(tree.close)
        return tree.run()

    def test_downward_and_transitive_includes_pass(self):
        code, out, _ = self.check({
            'low/a.h': '#pragma once\n',
            'mid/b.h': '#include "low/a.h"\n',
            'high/c.cpp': '#include "mid/b.h"\n#include "low/a.h"\n#include <vector>\n',
            'high/sub/d.cpp': '#include "high/c.h"\n#include "low/a.h"\n',
        })
        self.assertEqual(code, 0, out)

    def test_upward_include_fails_naming_file_line_and_rule(self):
        code, out, err = self.check({
            'low/a.h': '#pragma once\n\n#include "mid/b.h"\n',
            'mid/b.h': '#pragma once\n',
        })
        self.assertEqual(code, 1)
        self.assertIn('low/a.h:3: "low" may not include "mid/b.h" (of "mid")', out)
        self.assertIn('1 include(s)', err)

    def test_a_subfolder_is_its_own_layer(self):
        # high may not reach into its own higher subfolder.
        code, out, _ = self.check({
            'high/c.cpp': '#include "high/sub/d.h"\n',
            'high/sub/d.h': '#pragma once\n',
        })
        self.assertEqual(code, 1)
        self.assertIn('high/c.cpp:1: "high" may not include "high/sub/d.h" (of "high/sub")', out)

    def test_include_beside_the_file_is_resolved_against_its_folder(self):
        code, out, _ = self.check({
            'low/x/local.h': '#pragma once\n',
            'low/x/user.cpp': '#include "local.h"\n',
            'mid/b.h': '#pragma once\n',
            'low/x/bad.cpp': '#include "../../mid/b.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertEqual(out.count('may not include'), 1)
        self.assertIn('low/x/bad.cpp:1:', out)

    def test_library_headers_outside_the_tree_are_ignored(self):
        code, out, _ = self.check({'low/a.cpp': '#include "gtest/gtest.h"\n#include "fmt/core.h"\n'})
        self.assertEqual(code, 0, out)

    def test_star_allows_everything(self):
        code, out, _ = self.check({'tests/t.cpp': '#include "high/sub/d.h"\n', 'high/sub/d.h': ''})
        self.assertEqual(code, 0, out)

    def test_file_in_a_folder_without_a_rule_fails(self):
        code, out, _ = self.check({'newlib/n.cpp': '#include "low/a.h"\n'})
        self.assertEqual(code, 1)
        self.assertIn('newlib/n.cpp:1: folder not in the layer table', out)

    def test_unreadable_table_is_exit_two(self):
        for rules, message in [('low\n', 'expected "folder: folders"'),
                               ('low:\nlow: mid\n', 'repeated folder'),
                               ('low: nowhere\n', 'has no line of its own')]:
            with self.subTest(rules=rules):
                code, _, err = self.check({}, rules)
                self.assertEqual(code, 2)
                self.assertIn(message, err)

    def test_a_window_class_in_a_feature_folder_fails_naming_file_line_and_class(self):
        code, out, err = self.check({
            'high/PlantedUI.h': ('#pragma once\n'
                                 '// A window that belongs in screens/.\n'
                                 'class PlantedUI final\n'
                                 '    : public engine::Cloneable<PlantedUI, AshveldUI<PlantedUIData>> {\n'
                                 '};\n'),
        })
        self.assertEqual(code, 1)
        self.assertIn('high/PlantedUI.h:3: class "PlantedUI" derives from the game window base AshveldUI', out)
        self.assertIn('1 include(s) or window(s)', err)

    def test_window_classes_in_ui_and_screens_and_mentions_pass(self):
        code, out, _ = self.check({
            'ui/Base.h': 'template <class T> class AshveldUI : public CameraSpaceWindow<T> {};\n'
                         'class PromptUI final : public AshveldUI<PromptUIData> {};\n',
            'screens/feature/FeatureUI.h': 'class FeatureUI final : public AshveldUI<FeatureUIData> {};\n',
            'high/Notes.h': '// class OldUI : public AshveldUI<OldUIData> { moved to screens/\n'
                            '/* class Older : AshveldUI<X> {} */\n'
                            'struct FeatureUIData final : WindowUIData { AshveldUI<int>* owner; };\n',
        })
        self.assertEqual(code, 0, out)

    def test_the_tree_reads_its_layers_off_the_top_level_folders(self):
        rules = layercheck.read_rules(os.path.join(REPO, 'docs', 'layers.txt'))
        allowed = layercheck.closure(rules)
        order = []
        for folder in rules:
            top = folder.split('/', 1)[0]
            if top in ('tools', 'tests', 'bench', 'fuzz'):
                continue
            if top not in order:
                order.append(top)
        self.assertEqual(order, TOP_LEVEL_ORDER)
        # Each folder's lines are one run: a later top-level folder sees every folder of the earlier ones.
        folders = [f for f in rules if f.split('/', 1)[0] in TOP_LEVEL_ORDER]
        for higher, lower in ((h, l) for i, h in enumerate(folders) for l in folders[:i]):
            if higher.split('/', 1)[0] != lower.split('/', 1)[0]:
                self.assertIn(lower, allowed[higher], f'{higher} cannot reach {lower}')
        for top in TOP_LEVEL_ORDER:
            self.assertTrue(os.path.isdir(os.path.join(REPO, top)), top)

    def test_commented_out_include_is_not_read(self):
        code, out, _ = self.check({'low/a.h': '// #include "mid/b.h"\n', 'mid/b.h': ''})
        self.assertEqual(code, 0, out)


if __name__ == '__main__':
    unittest.main()
