"""Tests of the one-definition check of class names, on small texts and fixture trees."""
import io
import os
import tempfile
import unittest
from contextlib import redirect_stdout

import classcheck


def names(text):
    return [name for name, _ in classcheck.definitions('a.h', text)]


class DefinitionsTest(unittest.TestCase):
    def test_what_counts_as_a_definition(self):
        cases = [
            # (text, the qualified names it defines)
            ('namespace a::b {\nclass X {};\n}  // namespace a::b\n', ['a::b::X']),
            ('namespace a {\nnamespace b {\nstruct X final : public Y<X> {\n};\n}\n}\n', ['a::b::X']),
            # a namespace closed by a bare brace ends there
            ('namespace e {\nclass T;\n}\nnamespace q {\nclass X {};\n}\n', ['q::X']),
            # nested, out-of-line, specialised and anonymous classes do not count
            ('namespace a {\nclass X {\n  struct Inner {};\n};\n}\n', ['a::X']),
            ('namespace a {\nstruct X::Impl {};\n}\n', []),
            ('template <>\nstruct std::hash<a::X> {\n};\n', []),
            ('namespace a {\nnamespace {\nclass Hidden {};\n}\n}\n', []),
            # a class inside a function body does not count
            ('namespace a {\nvoid F() {\n  struct Local {};\n}\n}\n', []),
            # braces and class words inside comments and literals are not read
            ('namespace a {\n// class Commented {\nconst char* t = "struct Quoted {";\nclass X {};\n}\n', ['a::X']),
            ('namespace a {\nconst char* r = R"(}})";\nclass X {};\n}\n', ['a::X']),
            # a declaration and a base list with a qualified name
            ('namespace a {\nclass X;\nclass Y : public b::X {};\n}\n', ['a::Y']),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(names(text), expected)

    def test_a_template_definition_counts_by_its_name(self):
        self.assertEqual(names('namespace a {\ntemplate <class T>\nclass Box {};\n}\n'), ['a::Box'])


class TreeTest(unittest.TestCase):
    def run_on(self, files):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, 'w', encoding='utf-8') as handle:
                    handle.write(text)
            out = io.StringIO()
            with redirect_stdout(out):
                status = classcheck.main(['--root', root])
            return status, out.getvalue()

    def test_one_name_in_two_files_is_reported_with_both_places(self):
        status, out = self.run_on({
            'base/Rig.h': 'namespace g {\nclass Rig {};\n}  // namespace g\n',
            'combat/Rig.h': '#pragma once\nnamespace g {\n\nclass Rig final {\n  int x;\n};\n}\n',
        })
        self.assertEqual(status, 1)
        self.assertIn('g::Rig is defined in 2 files: base/Rig.h:2, combat/Rig.h:4', out)

    def test_the_same_name_in_two_namespaces_or_one_file_is_fine(self):
        status, out = self.run_on({
            'a/X.h': 'namespace a {\nclass X {};\n}\n',
            'b/X.h': 'namespace b {\nclass X {};\n}\n',
            'c/X.cpp': 'namespace c {\nclass X {};\n#if 0\nclass X {};\n#endif\n}\n',
        })
        self.assertEqual(status, 0, out)


if __name__ == '__main__':
    unittest.main()
