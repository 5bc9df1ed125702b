#!/usr/bin/env python3
"""Checks that no two files of the tree define a class of the same fully qualified name.

usage: classcheck.py [--root DIR]

Two definitions of one name in one namespace break the one-definition rule: the linker keeps one
copy of each inline member, template instance and virtual table, so code built against the other
definition reads and writes an object of the wrong layout. Classes in anonymous namespaces, nested
classes defined out of line ("struct Outer::Impl {") and template specialisations are not counted.

Comments and literals are left out; braces are followed one by one, so only classes defined
directly in namespaces are read.

Exit 0 when every name has one defining file; 1 with one line per name defined more than once.
"""
import argparse
import bisect
import collections
import os
import re
import subprocess
import sys

SOURCE_EXTENSIONS = ('.h', '.hpp', '.cpp', '.cc', '.inc')
SKIPPED_FOLDERS = ('build', '.git', 'node_modules')
LITERALS = re.compile(r'//[^\n]*|/\*.*?\*/|R"(?P<d>[^(\s]*)\(.*?\)(?P=d)"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                      re.S)
# A namespace opening, a class head up to its body, or a single brace.
TOKEN = re.compile(
    r'(?P<namespace>\b(?:inline\s+)?namespace\s*(?P<name>[\w:]*)\s*\{)'
    r'|(?P<head>(?P<template>\btemplate\s*<[^;{}]*>\s*)?\b(?:class|struct)\s+(?P<cname>\w+(?:::\w+)*)(?![\w:<])'
    r'(?:\s+final)?\s*(?::(?!:)[^;{}]*)?\{)'
    r'|[{}]')
ANONYMOUS = '<anonymous>'


def source_files(root):
    try:
        out = subprocess.run(['git', '-C', root, 'ls-files', '-co', '--exclude-standard'],
                             capture_output=True, text=True, check=True).stdout.splitlines()
        files = [f for f in out if f.endswith(SOURCE_EXTENSIONS)]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for base, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if d not in SKIPPED_FOLDERS]
            for name in names:
                if name.endswith(SOURCE_EXTENSIONS):
                    files.append(os.path.relpath(os.path.join(base, name), root))
    return sorted(f for f in files if os.path.isfile(os.path.join(root, f)))


def strip(text):
    """The text with comments, string and character literals blanked (line breaks kept)."""
    def blank(match):
        return re.sub(r'[^\n]', ' ', match.group(0))
    return LITERALS.sub(blank, text)


def definitions(path, text):
    """Yields (qualified name, line) for every counted class head of one file.

    Braces are followed one by one, so a namespace closed by a bare "}" ends where it does; a
    class head counts only directly inside namespaces (not inside a class or a function).
    """
    del path
    code = strip(text)
    scopes = []  # a namespace's name, ANONYMOUS, or None for any other brace
    line_starts = [0]
    for match in re.finditer(r'\n', code):
        line_starts.append(match.end())
    for match in TOKEN.finditer(code):
        if match.group('namespace') is not None:
            scopes.append(match.group('name') or ANONYMOUS)
        elif match.group('head') is not None:
            inside_namespaces = all(scope is not None for scope in scopes)
            template, name = match.group('template'), match.group('cname')
            scopes.append(None)
            if not inside_namespaces or ANONYMOUS in scopes[:-1] or '::' in name:
                continue
            if template is not None and re.match(r'template\s*<\s*>', template):
                continue
            line = bisect.bisect_right(line_starts, match.start('cname'))
            yield '::'.join([scope for scope in scopes[:-1]] + [name]), line
        elif match.group(0) == '{':
            scopes.append(None)
        elif match.group(0) == '}':
            if scopes:
                scopes.pop()


def check(root):
    found = collections.defaultdict(list)
    for rel in source_files(root):
        try:
            with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as handle:
                text = handle.read()
        except OSError as error:
            print(f'{rel}:1: unreadable ({error.strerror})')
            continue
        for name, line in definitions(rel, text):
            found[name].append((rel, line))
    problems = []
    for name, places in sorted(found.items()):
        files = sorted({rel for rel, _ in places})
        if len(files) > 1:
            where = ', '.join(f'{rel}:{line}' for rel, line in places)
            problems.append(f'{name} is defined in {len(files)} files: {where}')
    return problems


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=os.path.join(os.path.dirname(__file__), '..', '..'))
    args = parser.parse_args(argv)
    problems = check(os.path.abspath(args.root))
    for problem in problems:
        print(problem)
    if problems:
        print(f'classcheck: {len(problems)} class name(s) defined in more than one file')
        return 1
    print('classcheck: every class name has one defining file')
    return 0


if __name__ == '__main__':
    sys.exit(main())
