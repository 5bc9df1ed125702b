"""Tests of the message schema generator: what it rejects, and how it writes its outputs."""

import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import msggen  # noqa: E402

HEADER = "namespace VYK.Quillon.Network.ServerMessages\ngroup Sample\n"


class SchemaCase(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def schema(self, body, name="sample.msg", header=HEADER):
        path = os.path.join(self.dir.name, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(header + textwrap.dedent(body))
        return path

    def rejects(self, body, fragment, **kw):
        with self.assertRaises(msggen.SchemaError) as caught:
            msggen.load([self.schema(body, **kw)])
        self.assertIn(fragment, str(caught.exception))


class RejectsWhatItDoesNotUnderstand(SchemaCase):
    CASES = [
        ("unknown member type", "request A : BaseMessage {\n  X: Widget\n}\n", "unknown type Widget"),
        ("unknown type inside a list", "request A : BaseMessage {\n  X: list<Widget>\n}\n", "unknown type Widget"),
        ("unknown base", "request A : Nowhere {\n}\n", "unknown base class Nowhere"),
        ("duplicate class", "request A : BaseMessage {\n}\nreply A : BaseResponseMessage {\n}\n", "duplicate"),
        ("class named like a built-in", "request BaseMessage : BaseMessage {\n}\n", "duplicate"),
        ("duplicate member", "request A : BaseMessage {\n  X: int32\n  X: int64\n}\n", "duplicate member X"),
        ("two members on one wire name", "request A : BaseMessage {\n  X: int32\n  Y: int32 wire \"x\"\n}\n",
         "share the wire name"),
        ("integer default out of range", "request A : BaseMessage {\n  X: int16 = 40000\n}\n", "does not fit"),
        ("integer default not a number", "request A : BaseMessage {\n  X: int32 = ten\n}\n", "not an integer"),
        ("bool default", "request A : BaseMessage {\n  X: bool = yes\n}\n", "not true or false"),
        ("enum default not a value", "enum E : int32 {\n  A = 0\n}\nrequest R : BaseMessage {\n  X: E = B\n}\n",
         "not a value of E"),
        ("default on a list", "request A : BaseMessage {\n  X: list<int32> = 0\n}\n", "cannot have a default"),
        ("map key type", "request A : BaseMessage {\n  X: map<bool, int32>\n}\n", "map key type"),
        ("enum value without number", "enum E : int32 {\n  A\n}\n", "expected 'Name = number'"),
        ("duplicate enum value", "enum E : int32 {\n  A = 0\n  A = 1\n}\n", "duplicate value A"),
        ("enum value out of range", "enum E : uint8 {\n  A = 300\n}\n", "does not fit"),
        ("request on the reply base", "request A : BaseResponseMessage {\n}\n", "derives from BaseResponseMessage"),
        ("reply on the request base", "reply A : BaseMessage {\n}\n", "does not derive from BaseResponseMessage"),
        ("record deriving from a message", "request A : BaseMessage {\n}\nrecord R : A {\n}\n",
         "not both messages or both records"),
        ("message without a base", "request A {\n}\n", "needs a base class"),
        ("message as a member type", "request A : BaseMessage {\n}\nrecord R {\n  X: A\n}\n",
         "cannot be a member type"),
        ("constructor naming an unknown member", "request A : BaseMessage {\n  X: int32\n  ctor(Y)\n}\n",
         "unknown member Y"),
        ("unknown statement", "widget A {\n}\n", "cannot understand"),
        ("unknown member option", "request A : BaseMessage {\n  X: int32 frozen\n}\n", "unknown type int32frozen"),
        ("unclosed class", "request A : BaseMessage {\n  X: int32\n", "missing '}'"),
        ("derivation cycle", "record A : B {\n}\nrecord B : A {\n}\n", "derives from itself"),
    ]

    def test_rejects(self):
        for label, body, fragment in self.CASES:
            with self.subTest(label):
                self.rejects(body, fragment)

    def test_rejects_a_file_without_namespace_or_group(self):
        self.rejects("request A : BaseMessage {\n}\n", "must begin with 'namespace", header="group Sample\n")
        self.rejects("request A : BaseMessage {\n}\n", "'group Name' must follow",
                     header="namespace VYK.Quillon.Network.ServerMessages\n")

    def test_rejects_a_group_not_named_after_its_file(self):
        self.rejects("", "must be named after its file", name="other.msg")

    def test_rejects_a_duplicate_class_across_files(self):
        a = self.schema("request A : BaseMessage {\n}\n")
        b = self.schema("request A : BaseMessage {\n}\n", name="second.msg",
                        header="namespace VYK.Quillon.Network.ServerMessages\ngroup Second\n")
        with self.assertRaises(msggen.SchemaError) as caught:
            msggen.load([a, b])
        self.assertIn("duplicate class or enumeration A", str(caught.exception))


class Accepts(SchemaCase):
    def test_wire_names_defaults_and_kinds(self):
        vocab = msggen.load([self.schema("""
            enum Kind : int32 {
              Low = 0
              High = 5
            }
            record Inner {
              Level: int32
            }
            request Base : BaseMessage {
              Shared: int64
            }
            request Derived : Base {
              BuildingServerId: int64 wire "BuildingId"
              lowerCase: int32
              Limit: int32 = -2147483648
              Mode: Kind = High
              Token: string secret
              Items: map<int32, list<Inner>>
              ctor(lowerCase, Shared)
            }
            push Pushed : BaseResponseMessage {
            }
        """)])
        derived = vocab.classes["Derived"]
        self.assertEqual([m.wire_name() for m in vocab.all_members(derived)],
                         ["buildingId", "lowerCase", "limit", "mode", "token", "items", "shared"])
        self.assertEqual(vocab.member(derived, "Mode").default, 5)
        self.assertTrue(vocab.member(derived, "Token").secret)
        self.assertEqual(vocab.cpp_type(vocab.member(derived, "Items").type),
                         "std::optional<library::OrderedMap<int32_t, std::vector<"
                         "vyk::quillon::network::servermessages::Inner>>>")


class Outputs(SchemaCase):
    def test_writes_only_changed_outputs_and_marks_them_generated(self):
        path = self.schema("request A : BaseMessage {\n  X: int32\n}\n")
        out = os.path.join(self.dir.name, "out")
        msggen.generate([path], out)
        header = os.path.join(out, "net", "messages", "SampleMessages.h")
        with open(header, encoding="utf-8") as f:
            self.assertIn("GENERATED FILE", f.read())
        os.utime(header, (1, 1))
        _, changed = msggen.generate([path], out)
        self.assertEqual(changed, 0)
        self.assertEqual(os.stat(header).st_mtime, 1)
        with open(path, "a", encoding="utf-8") as f:
            f.write("request B : BaseMessage {\n}\n")
        _, changed = msggen.generate([path], out)
        self.assertGreater(changed, 0)
        self.assertNotEqual(os.stat(header).st_mtime, 1)

    def test_a_rejected_schema_writes_nothing(self):
        path = self.schema("request A : BaseMessage {\n  X: Widget\n}\n")
        out = os.path.join(self.dir.name, "out")
        self.assertEqual(msggen.main(["--out", out, path]), 1)
        self.assertFalse(os.path.exists(out))

    def test_samples_put_id_last(self):
        path = self.schema("request A : BaseMessage {\n  X: int32\n  Y: list<string>\n}\n")
        out = os.path.join(self.dir.name, "out")
        msggen.generate([path], out)
        with open(os.path.join(out, "net", "messages", "VocabularySamples.inc"), encoding="utf-8") as f:
            text = f.read()
        self.assertIn('VYK_VOCABULARY_SAMPLE("VYK.Quillon.Network.ServerMessages.A", '
                      '"\\"x\\":100002,\\"y\\":[\\"Text 4\\"],\\"id\\":17")', text)


if __name__ == "__main__":
    unittest.main()
