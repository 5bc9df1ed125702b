#!/usr/bin/env python3
"""Checks that every quoted #include of the tree respects the layer table (docs/layers.txt).

usage: layercheck.py [--root DIR] [--rules FILE]

Also checks that every game window (a class deriving from the game window base, AshveldUI)
lives in ui/ or screens/: a feature folder keeps its services and models and opens its windows
through their window data only.

Exit 0 when every include is allowed; 1 with one line per broken rule
("file:line: rule broken"); 2 when the table itself is unreadable.
"""
import argparse
import os
import re
import subprocess
import sys

SOURCE_EXTENSIONS = ('.h', '.hpp', '.cpp', '.cc', '.inc')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# The game window base and the folders its subclasses may live in.
WINDOW_BASE = 'AshveldUI'
WINDOW_FOLDERS = ('ui', 'screens', 'tests')
# A class head up to its body: "class Name [final] : bases {".
CLASS_HEAD = re.compile(r'\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:([^;{]*)\{')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)


class RulesError(Exception):
    pass


def read_rules(path):
    rules = {}
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            line = raw.split('#', 1)[0].strip()
            if not line:
                continue
            if ':' not in line:
                raise RulesError(f'{path}:{number}: expected "folder: folders"')
            folder, deps = line.split(':', 1)
            folder = folder.strip().strip('/')
            if not folder or folder in rules:
                raise RulesError(f'{path}:{number}: empty or repeated folder "{folder}"')
            rules[folder] = deps.split()
    for folder, deps in rules.items():
        for dep in deps:
            if dep != '*' and dep not in rules:
                raise RulesError(f'{path}: "{folder}" names "{dep}", which has no line of its own')
    return rules


def closure(rules):
    """Every folder each folder may include: itself, its listed folders, transitively."""
    allowed = {}
    for start in rules:
        seen = {start}
        stack = [start]
        while stack:
            for dep in rules[stack.pop()]:
                if dep not in seen:
                    seen.add(dep)
                    if dep != '*':
                        stack.append(dep)
        allowed[start] = seen
    return allowed


def owner(path, folders):
    """The longest folder of the table containing path, or None."""
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + '/'):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def list_files(root):
    try:
        out = subprocess.run(['git', '-C', root, 'ls-files', '-co', '--exclude-standard'],
                             capture_output=True, text=True, check=True).stdout
        files = out.splitlines()
    except (OSError, subprocess.CalledProcessError):
        files = []
        for base, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith('.') and d != 'build']
            for name in names:
                files.append(os.path.relpath(os.path.join(base, name), root))
    return sorted(f.replace(os.sep, '/') for f in files
                  if f.endswith(SOURCE_EXTENSIONS) and not f.startswith('build/'))


def resolve(root, including, target):
    """The tree path an include names: beside the including file first, then from the root."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), target)).replace(os.sep, '/')
    if not beside.startswith('../') and os.path.isfile(os.path.join(root, beside)):
        return beside
    return os.path.normpath(target).replace(os.sep, '/')


def strip_comments(text):
    """The text with its comments blanked, line breaks kept (so line numbers stay)."""
    return COMMENT.sub(lambda m: re.sub(r'[^\n]', ' ', m.group(0)), text)


def window_classes(text):
    """(line, class name) of each class in text that derives from the game window base."""
    code = strip_comments(text)
    found = []
    for m in CLASS_HEAD.finditer(code):
        if re.search(r'\b' + WINDOW_BASE + r'\s*<', m.group(2)):
            found.append((code.count('\n', 0, m.start()) + 1, m.group(1)))
    return found


def check(root, rules):
    allowed = closure(rules)
    folders = list(rules)
    problems = []
    for rel in list_files(root):
        mine = owner(rel, folders)
        if mine is None:
            problems.append(f'{rel}:1: folder not in the layer table (add it to docs/layers.txt)')
            continue
        if '*' in allowed[mine]:
            continue
        try:
            with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
                lines = f.readlines()
        except OSError as e:
            problems.append(f'{rel}:1: unreadable ({e.strerror})')
            continue
        if rel.split('/', 1)[0] not in WINDOW_FOLDERS:
            for number, name in window_classes(''.join(lines)):
                problems.append(f'{rel}:{number}: class "{name}" derives from the game window base '
                                f'{WINDOW_BASE} outside ui/ and screens/ (a feature\'s windows live in '
                                f'screens/<feature>/)')
        for number, text in enumerate(lines, 1):
            m = INCLUDE.match(text)
            if not m:
                continue
            target = resolve(root, rel, m.group(1))
            theirs = owner(target, folders)
            if theirs is None or theirs in allowed[mine]:
                continue  # outside the tree (a library header) or allowed
            listed = ', '.join(rules[mine]) or 'nothing else'
            problems.append(f'{rel}:{number}: "{mine}" may not include "{m.group(1)}" '
                            f'(of "{theirs}"); "{mine}" may include: {listed}')
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument('--root', default=os.path.normpath(os.path.join(here, '..', '..')))
    parser.add_argument('--rules', default=None)
    args = parser.parse_args(argv)
    rules_path = args.rules or os.path.join(args.root, 'docs', 'layers.txt')
    try:
        rules = read_rules(rules_path)
    except (OSError, RulesError) as e:
        print(f'layercheck: {e}', file=sys.stderr)
        return 2
    problems = check(args.root, rules)
    for p in problems:
        print(p)
    if problems:
        print(f'layercheck: {len(problems)} include(s) or window(s) break the layer table', file=sys.stderr)
        return 1
    print('layercheck: every include and window respects the layer table')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
