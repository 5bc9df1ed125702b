#!/usr/bin/env python3
"""msggen: turns the message schema files (net/schema/*.msg) into the C++ message vocabulary.

One schema file per group declares enumerations, records and message classes once; this
program checks the whole set and writes, for every group, <Group>Messages.h/.cpp (structs,
member descriptors, Register<Group>Messages), plus VocabularyMessages.h/.cpp (the aggregate
registration, the class name lists and the developer-only check) and VocabularySamples.inc (one
sample JSON body per class, for the round-trip test).

It rejects anything it does not understand: an unknown statement, type, base or member, a
duplicate class, member or enumeration value, a default that does not fit its type, a message
kind that contradicts its base. Outputs are rewritten only when their content changes, so the
build does not recompile what did not change.

Usage: msggen.py --out DIR [--stamp FILE] SCHEMA...   (writes DIR/net/messages/*)
       msggen.py --check SCHEMA...        (only validates)

Schema format (one statement per line; '#' starts a comment):

  namespace VYK.Quillon.Network.ServerMessages   first statement of every file
  group Alliances                                the group name (Register<Group>Messages); it
                                                 is the file name with a capital first letter
  developer                                      the group's requests are developer-only
  include "net/messages/Extra.h"                 a header the generated header includes

  enum RecruitType : int32 {
    Public = 0                                   every value written explicitly
  }

  extern record DocumentGearData header "net/messages/PlayerDocumentMessages.h" [value]
      [cpp "ns::Type"] [sample '<json>']         defined by hand elsewhere, with its own codec
  foreign record Obtainable cpp "vyk::quillon::data::Obtainable" header "records/Obtainable.h"
      [value] {                                  a plain struct defined elsewhere; the codec
    Type: int32                                  (JsonTraits) is generated from these members
  }
  extern message MapForViewNetResponse : BaseResponseMessage header "..."
                                                 a message class written by hand elsewhere

  record Name [: Base] [value] { ... }           kinds: record, request, reply, push, message
  request Name : Base { ... }

  Inside a class body:
    Member: type [= default] [wire "WireName"] [secret] [init empty]
    ctor(MemberA, MemberB)                        a member-wise constructor (several allowed;
                                                  "ctor()" alone suppresses the default one)
    cpp "declaration;"                            a hand-written member declared in the class
  Without a ctor line a class with own members gets one constructor over its own members.

Types: bool int16 int32 int64 uint8 float double string RelativeTime json datetime,
list<T>, map<K,V> (K: int32, int64 or string), enumerations and records by name.
"""

import argparse
import json
import os
import re
import sys

CPP_NS = "vyk::quillon::network::servermessages"
PRIMITIVES = {
    "bool": "bool",
    "int16": "int16_t",
    "int32": "int32_t",
    "int64": "int64_t",
    "uint8": "uint8_t",
    "float": "float",
    "double": "double",
    "string": "std::string",
    "RelativeTime": "RelativeTime",
    "json": "Json",
    "datetime": "std::string",
}
INT_RANGES = {
    "int16": (-(2**15), 2**15 - 1),
    "int32": (-(2**31), 2**31 - 1),
    "int64": (-(2**63), 2**63 - 1),
    "uint8": (0, 255),
    "RelativeTime": (-(2**63), 2**63 - 1),
}
MAP_KEYS = {"int32", "int64", "string"}
BUILTIN_MESSAGES = {"BaseMessage": None, "BaseResponseMessage": "BaseMessage"}
KINDS = {"record", "request", "reply", "push", "message"}
IDENT = r"[A-Za-z_][A-Za-z0-9_]*"


class SchemaError(Exception):
    pass


# --- model ----------------------------------------------------------------------------------


class TypeRef:
    def __init__(self, kind, name=None, args=()):
        self.kind = kind  # prim | list | map | named
        self.name = name
        self.args = list(args)

    def __str__(self):
        if self.kind == "prim" or self.kind == "named":
            return self.name
        if self.kind == "list":
            return "list<%s>" % self.args[0]
        return "map<%s,%s>" % (self.args[0], self.args[1])


class Member:
    def __init__(self, name, type_ref, where):
        self.name = name
        self.type = type_ref
        self.where = where
        self.default = None  # python value
        self.default_text = None
        self.wire = None
        self.secret = False
        self.init_empty = False

    def wire_name(self):
        base = self.wire if self.wire is not None else self.name
        return base[0].lower() + base[1:] if base and "A" <= base[0] <= "Z" else base


class Enum:
    def __init__(self, name, underlying, where, group):
        self.name = name
        self.underlying = underlying
        self.values = []
        self.where = where
        self.group = group


class Class:
    def __init__(self, kind, name, base, where, group):
        self.kind = kind
        self.name = name
        self.base = base
        self.where = where
        self.group = group
        self.members = []
        self.ctors = []
        self.cpp = []
        self.value = False
        self.extern = None  # None | "extern" | "foreign"
        self.header = None
        self.cpp_name = None
        self.sample = None
        self.derived = []

    @property
    def is_message(self):
        return self.kind != "record"

    def qualified(self):
        return self.cpp_name or "%s::%s" % (CPP_NS, self.name)


class Group:
    def __init__(self, path):
        self.path = path
        self.name = None
        self.namespace = None
        self.developer = False
        self.includes = []
        self.items = []  # Enum | Class, in file order


# --- parsing --------------------------------------------------------------------------------


def strip_comment(line):
    out = []
    quote = None
    for ch in line:
        if quote:
            out.append(ch)
            if ch == quote:
                quote = None
        elif ch in "\"'":
            quote = ch
            out.append(ch)
        elif ch == "#":
            break
        else:
            out.append(ch)
    return "".join(out).strip()


def parse_type(text, where):
    text = text.replace(" ", "")
    pos = 0

    def parse():
        nonlocal pos
        m = re.compile(IDENT).match(text, pos)
        if not m:
            raise SchemaError("%s: cannot read type '%s'" % (where, text))
        name = m.group(0)
        pos = m.end()
        if name in ("list", "map"):
            if pos >= len(text) or text[pos] != "<":
                raise SchemaError("%s: %s needs <...> in '%s'" % (where, name, text))
            pos += 1
            first = parse()
            args = [first]
            if name == "map":
                if pos >= len(text) or text[pos] != ",":
                    raise SchemaError("%s: map needs a key and a value type in '%s'" % (where, text))
                pos += 1
                args.append(parse())
            if pos >= len(text) or text[pos] != ">":
                raise SchemaError("%s: unclosed %s in '%s'" % (where, name, text))
            pos += 1
            return TypeRef(name, name, args)
        if name in PRIMITIVES:
            return TypeRef("prim", name)
        return TypeRef("named", name)

    result = parse()
    if pos != len(text):
        raise SchemaError("%s: unexpected text after type in '%s'" % (where, text))
    return result


def take_quoted(rest, where):
    rest = rest.strip()
    if not rest or rest[0] not in "\"'":
        raise SchemaError("%s: expected a quoted text at '%s'" % (where, rest))
    quote = rest[0]
    end = rest.find(quote, 1)
    if end < 0:
        raise SchemaError("%s: unterminated text at '%s'" % (where, rest))
    return rest[1:end], rest[end + 1:].strip()


def parse_class_options(rest, cls, where, allow):
    """Reads header/cpp/sample/value options of extern and foreign declarations."""
    while rest:
        word = rest.split(None, 1)[0]
        tail = rest[len(word):].strip()
        if word == "value" and "value" in allow:
            cls.value = True
            rest = tail
        elif word in ("header", "cpp", "sample") and word in allow:
            text, rest = take_quoted(tail, where)
            if word == "header":
                cls.header = text
            elif word == "cpp":
                cls.cpp_name = text
            else:
                try:
                    json.loads(text)
                except ValueError as e:
                    raise SchemaError("%s: sample is not JSON: %s" % (where, e))
                cls.sample = text
        else:
            raise SchemaError("%s: unknown option '%s'" % (where, word))


def parse_file(path):
    group = Group(path)
    with open(path, encoding="utf-8") as f:
        lines = f.readlines()
    current = None  # Enum or Class being filled
    for number, raw in enumerate(lines, 1):
        where = "%s:%d" % (os.path.basename(path), number)
        line = strip_comment(raw)
        if not line:
            continue
        if current is not None:
            if line == "}":
                current = None
                continue
            if isinstance(current, Enum):
                m = re.fullmatch(r"(%s)\s*=\s*(-?[0-9]+)" % IDENT, line)
                if not m:
                    raise SchemaError("%s: expected 'Name = number' in enum %s" % (where, current.name))
                current.values.append((m.group(1), int(m.group(2)), where))
                continue
            parse_class_line(current, line, where)
            continue
        if group.namespace is None:
            m = re.fullmatch(r"namespace\s+([A-Za-z][A-Za-z0-9.]*)", line)
            if not m:
                raise SchemaError("%s: the file must begin with 'namespace ...'" % where)
            group.namespace = m.group(1)
            continue
        m = re.fullmatch(r"group\s+(%s)" % IDENT, line)
        if m:
            if group.name:
                raise SchemaError("%s: second group statement" % where)
            group.name = m.group(1)
            continue
        if group.name is None:
            raise SchemaError("%s: 'group Name' must follow the namespace" % where)
        if line == "developer":
            group.developer = True
            continue
        m = re.fullmatch(r'include\s+"([^"]+)"', line)
        if m:
            group.includes.append(m.group(1))
            continue
        m = re.fullmatch(r"enum\s+(%s)\s*:\s*(int32|int16|int64|uint8)\s*\{" % IDENT, line)
        if m:
            current = Enum(m.group(1), m.group(2), where, group)
            group.items.append(current)
            continue
        m = re.fullmatch(r"extern\s+record\s+(%s)\s*(.*)" % IDENT, line)
        if m:
            cls = Class("record", m.group(1), None, where, group)
            cls.extern = "extern"
            parse_class_options(m.group(2), cls, where, {"value", "header", "cpp", "sample"})
            if not cls.header:
                raise SchemaError("%s: extern record %s needs a header" % (where, cls.name))
            group.items.append(cls)
            continue
        m = re.fullmatch(r"extern\s+message\s+(%s)\s*:\s*(%s)\s*(.*)" % (IDENT, IDENT), line)
        if m:
            cls = Class("message", m.group(1), m.group(2), where, group)
            cls.extern = "extern"
            parse_class_options(m.group(3), cls, where, {"header"})
            if not cls.header:
                raise SchemaError("%s: extern message %s needs a header" % (where, cls.name))
            group.items.append(cls)
            continue
        m = re.fullmatch(r"foreign\s+record\s+(%s)\s*(.*?)\s*\{" % IDENT, line)
        if m:
            cls = Class("record", m.group(1), None, where, group)
            cls.extern = "foreign"
            parse_class_options(m.group(2), cls, where, {"value", "header", "cpp"})
            if not cls.header or not cls.cpp_name:
                raise SchemaError("%s: foreign record %s needs cpp and header" % (where, cls.name))
            group.items.append(cls)
            current = cls
            continue
        m = re.fullmatch(r"(%s)\s+(%s)\s*(?::\s*(%s))?\s*(value)?\s*\{" % (IDENT, IDENT, IDENT), line)
        if m and m.group(1) in KINDS:
            cls = Class(m.group(1), m.group(2), m.group(3), where, group)
            cls.value = bool(m.group(4))
            if cls.is_message and cls.base is None:
                raise SchemaError("%s: message %s needs a base class" % (where, cls.name))
            if cls.is_message and cls.value:
                raise SchemaError("%s: a message cannot be a value type" % where)
            group.items.append(cls)
            current = cls
            continue
        raise SchemaError("%s: cannot understand '%s'" % (where, line))
    if current is not None:
        raise SchemaError("%s: missing '}' at the end of the file" % os.path.basename(path))
    if group.name is None:
        raise SchemaError("%s: no group statement" % os.path.basename(path))
    stem = os.path.splitext(os.path.basename(path))[0]
    if group.name != stem[:1].upper() + stem[1:]:
        # The build derives the output names from the file names.
        raise SchemaError("%s: group %s must be named after its file (%s)" % (
            os.path.basename(path), group.name, stem[:1].upper() + stem[1:]))
    return group


def parse_class_line(cls, line, where):
    m = re.fullmatch(r"ctor\s*\(([^)]*)\)", line)
    if m:
        params = [p.strip() for p in m.group(1).split(",") if p.strip()]
        cls.ctors.append((params, where))
        return
    m = re.fullmatch(r"cpp\s+(.*)", line)
    if m:
        text, rest = take_quoted(m.group(1), where)
        if rest:
            raise SchemaError("%s: text after cpp declaration" % where)
        cls.cpp.append(text)
        return
    m = re.fullmatch(r"(%s)\s*:\s*(.+)" % IDENT, line)
    if not m:
        raise SchemaError("%s: cannot understand '%s' in %s" % (where, line, cls.name))
    name, rest = m.group(1), m.group(2)
    # The type runs up to the first option keyword or '='.
    tm = re.match(r"([A-Za-z0-9_<>, ]+?)(?=\s*(=|\bwire\b|\bsecret\b|\binit\b|$))", rest)
    if not tm:
        raise SchemaError("%s: cannot read the type of %s" % (where, name))
    member = Member(name, parse_type(tm.group(1), where), where)
    rest = rest[tm.end():].strip()
    while rest:
        if rest.startswith("="):
            rest = rest[1:].strip()
            if rest[:1] in "\"'":
                text, rest = take_quoted(rest, where)
                member.default_text = json.dumps(text)
                member.default = text
            else:
                token = rest.split(None, 1)[0]
                rest = rest[len(token):].strip()
                member.default_text = token
        elif rest.startswith("wire"):
            text, rest = take_quoted(rest[4:], where)
            if not re.fullmatch(IDENT, text):
                raise SchemaError("%s: bad wire name '%s'" % (where, text))
            member.wire = text
        elif re.match(r"secret\b", rest):
            member.secret = True
            rest = rest[6:].strip()
        elif re.match(r"init\s+empty\b", rest):
            member.init_empty = True
            rest = re.sub(r"^init\s+empty", "", rest).strip()
        else:
            raise SchemaError("%s: unknown member option '%s'" % (where, rest))
    cls.members.append(member)


# --- checking -------------------------------------------------------------------------------


class Vocabulary:
    def __init__(self, groups):
        self.groups = groups
        self.enums = {}
        self.classes = {}
        names = {}
        seen_groups = {}
        for g in groups:
            if g.name in seen_groups:
                raise SchemaError("%s: group %s is also declared in %s" % (g.path, g.name, seen_groups[g.name]))
            seen_groups[g.name] = g.path
            for item in g.items:
                if item.name in names or item.name in BUILTIN_MESSAGES or item.name in PRIMITIVES:
                    raise SchemaError("%s: duplicate class or enumeration %s (first at %s)" % (
                        item.where, item.name, names.get(item.name, "built-in")))
                names[item.name] = item.where
                if isinstance(item, Enum):
                    self.enums[item.name] = item
                else:
                    self.classes[item.name] = item
        for e in self.enums.values():
            self.check_enum(e)
        for c in self.classes.values():
            self.check_class(c)
        for c in self.classes.values():
            if c.base and c.base in self.classes:
                self.classes[c.base].derived.append(c)

    def check_enum(self, e):
        lo, hi = INT_RANGES[e.underlying]
        seen = set()
        if not e.values:
            raise SchemaError("%s: enumeration %s has no values" % (e.where, e.name))
        for name, value, where in e.values:
            if name in seen:
                raise SchemaError("%s: duplicate value %s in %s" % (where, name, e.name))
            seen.add(name)
            if not lo <= value <= hi:
                raise SchemaError("%s: value %d does not fit %s" % (where, value, e.underlying))

    def root_of(self, c):
        chain = []
        while c is not None:
            if c.name in chain:
                raise SchemaError("%s: %s derives from itself" % (c.where, c.name))
            chain.append(c.name)
            if c.base is None:
                return c.name
            if c.base in BUILTIN_MESSAGES:
                return "BaseMessage" if c.is_message else None
            base = self.classes.get(c.base)
            if base is None:
                raise SchemaError("%s: unknown base class %s of %s" % (c.where, c.base, c.name))
            c = base
        return None

    def derives_from(self, c, name):
        while c is not None:
            if c.name == name or c.base == name:
                return True
            if c.base == "BaseResponseMessage" or c.base is None:
                return name == "BaseMessage" and c.base is not None
            if c.base == "BaseMessage":
                return False
            c = self.classes.get(c.base)
        return False

    def check_class(self, c):
        if c.base is not None and c.base not in BUILTIN_MESSAGES and c.base not in self.classes:
            raise SchemaError("%s: unknown base class %s of %s" % (c.where, c.base, c.name))
        root = self.root_of(c)
        if c.base is not None and c.base not in BUILTIN_MESSAGES:
            base = self.classes[c.base]
            if base.is_message != c.is_message:
                raise SchemaError("%s: %s and its base %s are not both messages or both records" % (
                    c.where, c.name, c.base))
        if c.is_message and root != "BaseMessage":
            raise SchemaError("%s: message %s does not derive from BaseMessage" % (c.where, c.name))
        is_response = self.derives_from(c, "BaseResponseMessage")
        if c.kind == "request" and is_response:
            raise SchemaError("%s: request %s derives from BaseResponseMessage" % (c.where, c.name))
        if c.kind in ("reply", "push") and not is_response:
            raise SchemaError("%s: %s %s does not derive from BaseResponseMessage" % (c.where, c.kind, c.name))
        if c.extern == "extern":
            return
        seen = set()
        wires = set()
        for m in c.members:
            if m.name in seen:
                raise SchemaError("%s: duplicate member %s in %s" % (m.where, m.name, c.name))
            seen.add(m.name)
            if m.wire_name() in wires:
                raise SchemaError("%s: two members of %s share the wire name %s" % (m.where, c.name, m.wire_name()))
            wires.add(m.wire_name())
            self.check_type(m.type, m.where, top=True)
            if m.default_text is not None:
                self.check_default(m)
            if m.init_empty and m.type.kind not in ("list", "map"):
                raise SchemaError("%s: 'init empty' needs a list or a map" % m.where)
        all_members = {m.name for m in self.all_members(c)}
        for params, where in c.ctors:
            for p in params:
                if p not in all_members:
                    raise SchemaError("%s: constructor of %s names unknown member %s" % (where, c.name, p))
            if len(set(params)) != len(params):
                raise SchemaError("%s: constructor of %s names a member twice" % (where, c.name))
        signatures = [tuple(self.cpp_type(self.member(c, p).type) for p in params) for params, _ in c.ctors]
        if len(set(signatures)) != len(signatures):
            raise SchemaError("%s: two constructors of %s have the same parameter types" % (c.where, c.name))

    def member(self, c, name):
        for m in self.all_members(c):
            if m.name == name:
                return m
        raise SchemaError("%s: no member %s" % (c.where, name))

    def all_members(self, c):
        """Own members first, then the bases' (the wire order)."""
        out = []
        while c is not None:
            out.extend(c.members)
            c = self.classes.get(c.base) if c.base else None
        return out

    def check_type(self, t, where, top=False):
        if t.kind == "prim":
            return
        if t.kind == "list":
            self.check_type(t.args[0], where)
            return
        if t.kind == "map":
            key = t.args[0]
            if key.kind != "prim" or key.name not in MAP_KEYS:
                raise SchemaError("%s: map key type %s is not int32, int64 or string" % (where, key))
            self.check_type(t.args[1], where)
            return
        if t.name in self.enums:
            return
        target = self.classes.get(t.name)
        if target is None:
            raise SchemaError("%s: unknown type %s" % (where, t.name))
        if target.is_message:
            raise SchemaError("%s: a message (%s) cannot be a member type" % (where, t.name))

    def check_default(self, m):
        t = m.type
        text = m.default_text
        where = m.where
        if t.kind == "prim" and t.name in INT_RANGES:
            if not re.fullmatch(r"-?[0-9]+", text):
                raise SchemaError("%s: default %s of %s is not an integer" % (where, text, m.name))
            lo, hi = INT_RANGES[t.name]
            if not lo <= int(text) <= hi:
                raise SchemaError("%s: default %s does not fit %s" % (where, text, t.name))
            m.default = int(text)
        elif t.kind == "prim" and t.name in ("float", "double"):
            try:
                m.default = float(text)
            except ValueError:
                raise SchemaError("%s: default %s of %s is not a number" % (where, text, m.name))
        elif t.kind == "prim" and t.name == "bool":
            if text not in ("true", "false"):
                raise SchemaError("%s: default %s of %s is not true or false" % (where, text, m.name))
            m.default = text == "true"
        elif t.kind == "prim" and t.name == "string":
            if not text.startswith('"'):
                raise SchemaError("%s: default of text member %s must be quoted" % (where, m.name))
        elif t.kind == "named" and t.name in self.enums:
            values = {n: v for n, v, _ in self.enums[t.name].values}
            if text not in values:
                raise SchemaError("%s: default %s is not a value of %s" % (where, text, t.name))
            m.default = values[text]
        else:
            raise SchemaError("%s: member %s of type %s cannot have a default" % (where, m.name, t))

    # --- C++ spelling -----------------------------------------------------------------------

    def is_value_record(self, name):
        c = self.classes.get(name)
        return c is not None and c.value

    def cpp_type(self, t, top=True):
        if t.kind == "prim":
            return PRIMITIVES[t.name]
        if t.kind == "list":
            inner = "std::vector<%s>" % self.cpp_type(t.args[0], top=False)
            return "std::optional<%s>" % inner if top else inner
        if t.kind == "map":
            inner = "library::OrderedMap<%s, %s>" % (PRIMITIVES[t.args[0].name], self.cpp_type(t.args[1], top=False))
            return "std::optional<%s>" % inner if top else inner
        if t.name in self.enums:
            return "%s::%s" % (CPP_NS, self.enums[t.name].name)
        c = self.classes[t.name]
        if c.value or not top:
            return c.qualified()
        return "std::shared_ptr<%s>" % c.qualified()

    def cpp_default(self, m):
        """The C++ initialiser of a member, or '' for value-initialisation."""
        t = m.type
        if m.init_empty:
            return "std::in_place"
        if m.default_text is None:
            if t.kind == "prim" and t.name in ("bool", "int16", "int32", "int64", "uint8", "float", "double"):
                return "{}"
            if t.kind == "named" and t.name in self.enums:
                return "{}"
            return ""
        return self.cpp_literal(m)

    def cpp_literal(self, m):
        t = m.type
        if t.kind == "prim" and t.name == "RelativeTime":
            return "RelativeTime(int64_t{%s})" % self.int_literal(m.default)
        if t.kind == "prim" and t.name in INT_RANGES:
            return "%s{%s}" % (PRIMITIVES[t.name], self.int_literal(m.default))
        if t.kind == "prim" and t.name == "float":
            return repr(m.default) + "F"
        if t.kind == "prim" and t.name == "double":
            return repr(m.default)
        if t.kind == "prim" and t.name == "bool":
            return "true" if m.default else "false"
        if t.kind == "prim" and t.name == "string":
            return "std::string(%s)" % m.default_text
        return "%s::%s::%s" % (CPP_NS, t.name, m.default_text)

    @staticmethod
    def int_literal(v):
        if v == -(2**63):
            return "std::numeric_limits<int64_t>::min()"
        if v < -(2**31):
            return "%dLL" % v
        if v == -(2**31):
            return "(-2147483647 - 1)"
        return str(v)

    # --- samples ----------------------------------------------------------------------------

    def sample_value(self, t, seed, depth=0):
        """A JSON text of a non-default value of type t, as the writer prints it."""
        if t.kind == "prim":
            n = t.name
            if n == "bool":
                return "true"
            if n == "int16":
                return str(300 + seed)
            if n == "uint8":
                return str(7 + seed % 100)
            if n == "int32":
                return str(100000 + seed)
            if n in ("int64",):
                return str(5000000000 + seed)
            if n == "RelativeTime":
                return str(1500 + seed)
            if n == "float":
                return "%d.5" % (1 + seed % 50)
            if n == "double":
                return "%d.25" % (2 + seed % 50)
            if n in ("string", "datetime"):
                return json.dumps("Text %d" % seed)
            if n == "json":
                return '{"Free":[1,"two",null]}'
        if t.kind == "list":
            return "[%s]" % self.sample_value(t.args[0], seed + 1, depth + 1)
        if t.kind == "map":
            key = {"int32": "7", "int64": "9000000000", "string": "Key"}[t.args[0].name]
            return '{"%s":%s}' % (key, self.sample_value(t.args[1], seed + 1, depth + 1))
        if t.name in self.enums:
            return str(self.enums[t.name].values[-1][1])
        c = self.classes[t.name]
        if c.sample is not None:
            return c.sample
        if depth > 20:
            return "null" if not c.value else self.record_body(c, seed, depth)
        return "{%s}" % self.record_body(c, seed, depth + 1)

    def record_body(self, c, seed, depth):
        parts = []
        for i, m in enumerate(self.all_members(c)):
            parts.append('"%s":%s' % (m.wire_name(), self.sample_value(m.type, seed + i + 1, depth)))
        return ",".join(parts)


def load(paths):
    groups = [parse_file(p) for p in paths]
    return Vocabulary(groups)


# --- emitting -------------------------------------------------------------------------------


def header_name(group):
    return "%sMessages" % group.name


def emit_group(vocab, g, schema_rel):
    h = []
    h.append("#pragma once")
    h.append("// GENERATED FILE: made by tools/msggen/msggen.py from %s. Do not edit;" % schema_rel)
    h.append("// change the schema instead. Group %s of the server message vocabulary." % g.name)
    h.append("")
    h.append("#include <cstdint>")
    h.append("#include <limits>")
    h.append("#include <memory>")
    h.append("#include <optional>")
    h.append("#include <string>")
    h.append("#include <vector>")
    h.append("")
    h.append('#include "core/OrderedMap.h"')
    h.append('#include "core/TypeName.h"')
    h.append('#include "net/BaseMessage.h"')
    h.append('#include "net/MessageTypeRegistry.h"')
    h.append('#include "net/messages/VocabularyJson.h"')
    deps = set()
    headers = []
    for item in g.items:
        if isinstance(item, Class):
            if item.extern and item.header and item.header not in headers:
                headers.append(item.header)
            for m in item.members:
                collect_groups(vocab, m.type, deps)
            if item.base in vocab.classes:
                deps.add(vocab.classes[item.base].group.name)
    for inc in g.includes:
        if inc not in headers:
            headers.append(inc)
    for dep in sorted(deps - {g.name}):
        headers.append("net/messages/%sMessages.h" % dep)
    for inc in headers:
        h.append('#include "%s"' % inc)
    h.append("")
    h.append("namespace %s {" % CPP_NS)
    h.append("")
    h.append("using library::OrderedMap;")
    h.append("")
    c_lines = []
    c_lines.append("// GENERATED FILE: made by tools/msggen/msggen.py from %s. Do not edit." % schema_rel)
    c_lines.append('#include "net/messages/%s.h"' % header_name(g))
    c_lines.append("")
    c_lines.append("namespace %s {" % CPP_NS)
    c_lines.append("")
    foreign_traits = []
    registered = []
    for item in ordered_items(vocab, g):
        if isinstance(item, Enum):
            h.append("enum class %s : %s {" % (item.name, PRIMITIVES[item.underlying]))
            for name, value, _ in item.values:
                h.append("  %s = %s," % (name, vocab.int_literal(value)))
            h.append("};")
            h.append("")
            continue
        if item.extern == "extern":
            continue
        if item.extern == "foreign":
            foreign_traits.append(item)
            continue
        emit_class(vocab, g, item, h, c_lines)
        if item.is_message:
            registered.append(item.name)
    h.append("// Registers every message class of this group (the first registration of a name wins).")
    h.append("void Register%sMessages(MessageTypeRegistry& pRegistry);" % g.name)
    h.append("")
    h.append("}  // namespace %s" % CPP_NS)
    if foreign_traits:
        h.append("")
        h.append("namespace vyk::quillon::network {")
        for f in foreign_traits:
            emit_foreign_traits(vocab, f, h)
        h.append("}  // namespace vyk::quillon::network")
    h.append("")
    c_lines.append("void Register%sMessages(MessageTypeRegistry& pRegistry) {" % g.name)
    for name in registered:
        c_lines.append("  pRegistry.Register<%s>();" % name)
    if not registered:
        c_lines.append("  (void)pRegistry;  // this group declares records only")
    c_lines.append("}")
    c_lines.append("")
    c_lines.append("}  // namespace %s" % CPP_NS)
    c_lines.append("")
    return "\n".join(h), "\n".join(c_lines), registered


def ordered_items(vocab, g):
    """The group's items with every class after the classes of the group it names (its base
    and its member types), otherwise in file order."""
    def refs(c):
        names = set()
        if isinstance(c, Class):
            if c.base:
                names.add(c.base)
            stack = [m.type for m in c.members]
            while stack:
                t = stack.pop()
                if t.kind in ("list", "map"):
                    stack.extend(t.args)
                elif t.kind == "named":
                    names.add(t.name)
        return names
    in_group = {i.name: i for i in g.items}
    done, out, busy = set(), [], set()

    def visit(item):
        if item.name in done:
            return
        if item.name in busy:
            raise SchemaError("%s: %s needs itself to be complete" % (item.where, item.name))
        busy.add(item.name)
        for name in sorted(refs(item)):
            if name in in_group and name != item.name:
                visit(in_group[name])
        busy.discard(item.name)
        done.add(item.name)
        out.append(item)
    for item in g.items:
        visit(item)
    return out


def collect_groups(vocab, t, out):
    if t.kind in ("list", "map"):
        for a in t.args:
            collect_groups(vocab, a, out)
    elif t.kind == "named":
        item = vocab.enums.get(t.name) or vocab.classes.get(t.name)
        out.add(item.group.name)


def emit_class(vocab, g, c, h, cc):
    kind_note = {"request": "request", "reply": "reply", "push": "push", "message": "message",
                 "record": "record"}[c.kind]
    derived = bool(c.derived)
    final = "" if derived else " final"
    if c.is_message:
        base = c.base
        h.append("// %s" % kind_note)
        h.append("class %s%s : public %s {" % (c.name, final, base))
        h.append("  VYK_NET_MESSAGE(%s)" % c.name)
        h.append(" public:")
        root = "BaseMessage"
    else:
        h.append("// record")
        if c.base:
            h.append("struct %s%s : public %s {" % (c.name, final, c.base))
            root = vocab.root_of(c)
        else:
            h.append("struct %s%s {" % (c.name, final))
            h.append("  using JsonRoot = %s;" % c.name)
            root = c.name
    h.append("  %s() = default;" % c.name)
    if derived and not c.is_message and not c.base:
        h.append("  virtual ~%s() = default;" % c.name)
        h.append("  %s(const %s&) = default;" % (c.name, c.name))
        h.append("  %s& operator=(const %s&) = default;" % (c.name, c.name))
    ctors = c.ctors
    if not ctors and c.members:
        ctors = [([m.name for m in c.members], c.where)]
    for params, _ in ctors:
        if not params:
            continue
        args = ", ".join("%s p%s" % (vocab.cpp_type(vocab.member(c, p).type), p) for p in params)
        explicit = "explicit " if len(params) == 1 else ""
        h.append("  %s%s(%s);" % (explicit, c.name, args))
        inits = []
        body = []
        own = [m.name for m in c.members]
        # Members are initialised in declaration order, whatever the parameter order.
        for p in sorted((p for p in params if p in own), key=own.index):
            inits.append("%s(std::move(p%s))" % (p, p))
        for p in params:
            if p not in own:
                body.append("  this->%s = std::move(p%s);" % (p, p))
        cc.append("%s::%s(%s)" % (c.name, c.name, args))
        if inits:
            cc.append("    : " + ", ".join(inits))
        cc.append("{")
        cc.extend(body)
        cc.append("}")
        cc.append("")
    h.append("")
    for m in c.members:
        init = vocab.cpp_default(m)
        if init == "std::in_place":
            h.append("  %s %s{std::in_place};" % (vocab.cpp_type(m.type), m.name))
        elif init:
            h.append("  %s %s = %s;" % (vocab.cpp_type(m.type), m.name, init))
        else:
            h.append("  %s %s;" % (vocab.cpp_type(m.type), m.name))
    for decl in c.cpp:
        h.append("  %s" % decl)
    if not c.is_message:
        h.append("")
        h.append("  static const ClassDescriptor<%s>& JsonDescriptor();" % root)
    h.append("};")
    full = "%s.%s" % (g.namespace, c.name)
    h.append('VYK_TYPE_NAME(%s, "%s")' % (c.name, full))
    h.append("")
    # Descriptor.
    if c.base is None:
        base_desc = "nullptr"
    else:
        base_desc = "&%s::JsonDescriptor()" % c.base
    cc.append("const ClassDescriptor<%s>& %s::JsonDescriptor() {" % (root, c.name))
    cc.append("  using T = %s;" % c.name)
    if c.members:
        cc.append("  static const auto descriptor = MakeClassDescriptor<T>(TypeNameOf<T>(), %s, {" % base_desc)
        for i, m in enumerate(c.members):
            opts = []
            if m.wire is not None:
                opts.append('.wireName = "%s"' % m.wire)
            if m.default_text is not None:
                opts.append(".defaultValue = %s" % vocab.cpp_literal(m))
            if m.secret:
                opts.append(".flags = MemberFlags::Secret")
            sep = "," if i + 1 < len(c.members) else ""
            if opts:
                cc.append('      JsonMember("%s", &T::%s, MemberOptions<%s>{%s})%s' % (
                    m.name, m.name, vocab.cpp_type(m.type), ", ".join(opts), sep))
            else:
                cc.append('      JsonMember("%s", &T::%s)%s' % (m.name, m.name, sep))
        cc.append("  });")
    else:
        cc.append("  static const auto descriptor = MakeClassDescriptor<T>(TypeNameOf<T>(), %s, {});" % base_desc)
    cc.append("  return descriptor;")
    cc.append("}")
    cc.append("")


def emit_foreign_traits(vocab, f, h):
    t = f.qualified()
    h.append("")
    h.append("// The wire form of %s (written from the schema's member list)." % f.name)
    h.append("template <>")
    h.append("struct JsonTraits<%s> {" % t)
    h.append("  static void Write(const %s& pValue, JsonWriter& pWriter) {" % t)
    h.append("    pWriter.BeginObject();")
    for m in f.members:
        h.append('    pWriter.Key("%s");' % m.wire_name())
        h.append("    JsonTraits<%s>::Write(pValue.%s, pWriter);" % (vocab.cpp_type(m.type), m.name))
    h.append("    pWriter.EndObject();")
    h.append("  }")
    h.append("  static void Read(const Json& pJson, %s& pValue) {" % t)
    h.append("    if (!pJson.is_object()) {")
    h.append('      throw JsonContractError("Expected a JSON object, found " + DescribeJsonValue(pJson));')
    h.append("    }")
    for m in f.members:
        h.append('    if (const Json* v = FindMember(pJson, "%s")) {' % m.wire_name())
        h.append("      JsonTraits<%s>::Read(*v, pValue.%s);" % (vocab.cpp_type(m.type), m.name))
        h.append("    } else {")
        if m.default_text is not None:
            h.append("      pValue.%s = %s;" % (m.name, vocab.cpp_literal(m)))
        else:
            h.append("      pValue.%s = {};" % m.name)
        h.append("    }")
    h.append("  }")
    h.append("};")
    if not f.value:
        h.append("template <>")
        h.append("struct JsonTraits<std::shared_ptr<%s>> {" % t)
        h.append("  static void Write(const std::shared_ptr<%s>& pValue, JsonWriter& pWriter) {" % t)
        h.append("    if (pValue) {")
        h.append("      JsonTraits<%s>::Write(*pValue, pWriter);" % t)
        h.append("    } else {")
        h.append("      pWriter.Null();")
        h.append("    }")
        h.append("  }")
        h.append("  static void Read(const Json& pJson, std::shared_ptr<%s>& pValue) {" % t)
        h.append("    if (pJson.is_null()) {")
        h.append("      pValue.reset();")
        h.append("      return;")
        h.append("    }")
        h.append("    auto item = std::make_shared<%s>();" % t)
        h.append("    JsonTraits<%s>::Read(pJson, *item);" % t)
        h.append("    pValue = std::move(item);")
        h.append("  }")
        h.append("};")


def emit_aggregate(vocab, registered_by_group):
    h = [
        "#pragma once",
        "// GENERATED FILE: made by tools/msggen/msggen.py from net/schema/*.msg. Do not edit.",
        "// The whole server message vocabulary: one registration call, the class name lists the",
        "// schema declares, and the developer-only check of the send path.",
        "",
        "#include <span>",
        "#include <string_view>",
        "",
        '#include "net/BaseMessage.h"',
        '#include "net/MessageTypeRegistry.h"',
        "",
        "namespace %s {" % CPP_NS,
        "",
        "// Registers every message class of every group.",
        "void RegisterVocabularyMessages(MessageTypeRegistry& pRegistry);",
        "// The message classes the generated groups register, in schema order.",
        "std::span<const std::string_view> VocabularyMessageNames();",
        "// The record classes the schema generates (not those declared extern or foreign).",
        "std::span<const std::string_view> VocabularyRecordNames();",
        "// True for a message of a developer group: only developer builds may send it.",
        "bool IsDeveloperMessage(const ClassDescriptor<BaseMessage>& pClass);",
        "",
        "}  // namespace %s" % CPP_NS,
        "",
    ]
    c = [
        "// GENERATED FILE: made by tools/msggen/msggen.py from net/schema/*.msg. Do not edit.",
        '#include "net/messages/VocabularyMessages.h"',
        "",
        "#include <array>",
        "",
    ]
    for g in vocab.groups:
        c.append('#include "net/messages/%s.h"' % header_name(g))
    c.append("")
    c.append("namespace %s {" % CPP_NS)
    c.append("")
    c.append("void RegisterVocabularyMessages(MessageTypeRegistry& pRegistry) {")
    for g in vocab.groups:
        c.append("  Register%sMessages(pRegistry);" % g.name)
    c.append("}")
    c.append("")
    messages = [n for g in vocab.groups for n in registered_by_group[g.name]]
    records = [cl.name for g in vocab.groups for cl in g.items
               if isinstance(cl, Class) and not cl.is_message and not cl.extern]
    for label, names in (("VocabularyMessageNames", messages), ("VocabularyRecordNames", records)):
        c.append("std::span<const std::string_view> %s() {" % label)
        c.append("  static constexpr std::array<std::string_view, %d> names = {" % len(names))
        for n in names:
            c.append('      "%s",' % n)
        c.append("  };")
        c.append("  return names;")
        c.append("}")
        c.append("")
    c.append("bool IsDeveloperMessage(const ClassDescriptor<BaseMessage>& pClass) {")
    dev = [n for g in vocab.groups if g.developer for n in registered_by_group[g.name]]
    if dev:
        c.append("  static const std::array<const ClassDescriptor<BaseMessage>*, %d> developer = {" % len(dev))
        for n in dev:
            c.append("      &%s::JsonDescriptor()," % n)
        c.append("  };")
        c.append("  for (const auto* d : developer) {")
        c.append("    if (d == &pClass) return true;")
        c.append("  }")
    else:
        c.append("  (void)pClass;")
    c.append("  return false;")
    c.append("}")
    c.append("")
    c.append("}  // namespace %s" % CPP_NS)
    c.append("")
    return "\n".join(h), "\n".join(c)


def emit_samples(vocab, registered_by_group):
    out = ["// GENERATED FILE: made by tools/msggen/msggen.py from net/schema/*.msg. Do not edit.",
           "// One sample per generated message class: its full type name and the JSON members it",
           "// is written with (every member set to a value other than its default), \"id\" last.",
           "// Entries: VYK_VOCABULARY_SAMPLE(full type name, members text).", ""]
    for g in vocab.groups:
        for name in registered_by_group[g.name]:
            cl = vocab.classes[name]
            body = vocab.record_body(cl, 1, 1)
            body = body + ("," if body else "") + '"id":17'
            out.append("VYK_VOCABULARY_SAMPLE(%s, %s)" % (
                json.dumps("%s.%s" % (g.namespace, name)), json.dumps(body)))
    out.append("")
    return "\n".join(out)


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)
    return True


def generate(paths, out_dir):
    vocab = load(paths)
    outputs = {}
    registered = {}
    for g in vocab.groups:
        rel = "net/schema/" + os.path.basename(g.path)
        h, c, names = emit_group(vocab, g, rel)
        registered[g.name] = names
        outputs["%s.h" % header_name(g)] = h
        outputs["%s.cpp" % header_name(g)] = c
    ah, ac = emit_aggregate(vocab, registered)
    outputs["VocabularyMessages.h"] = ah
    outputs["VocabularyMessages.cpp"] = ac
    outputs["VocabularySamples.inc"] = emit_samples(vocab, registered)
    changed = 0
    for name, text in outputs.items():
        if write_if_changed(os.path.join(out_dir, "net", "messages", name), text):
            changed += 1
    return vocab, changed


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", help="output folder (the generated include root)")
    parser.add_argument("--check", action="store_true", help="validate only")
    parser.add_argument("--stamp", help="a file touched after every successful run")
    parser.add_argument("schemas", nargs="+")
    args = parser.parse_args(argv)
    try:
        if args.check or not args.out:
            load(args.schemas)
        else:
            generate(sorted(args.schemas, key=os.path.basename), args.out)
            if args.stamp:
                with open(args.stamp, "w", encoding="utf-8") as f:
                    f.write("msggen ran\n")
    except SchemaError as e:
        print("msggen: error: %s" % e, file=sys.stderr)
        return 1
    except OSError as e:
        print("msggen: error: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
