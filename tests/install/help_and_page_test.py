#!/usr/bin/env python3
"""A program's --help and its manual page name the same options, and every entry of every
section --help prints (keys, script commands, environment, files) is an entry of the page's
section of the same name.
    help_and_page_test.py PROGRAM PAGE      PAGE: the roff source, compressed or not"""
import os
import re
import subprocess
import sys

# An option: one or two dashes starting a word ("start-up" and "corrupt-N" are no options).
OPTION = re.compile(r"(?<![\w-])--?[A-Za-z][\w-]*")


def help_sections(text):
    """{title: [term, ...]} from the help's "Title:" lines and the "  term  text" lines under them."""
    sections, title = {}, None
    for line in text.splitlines():
        if re.fullmatch(r"[A-Z][\w ]*:", line):
            title = line[:-1]
            sections[title] = []
        elif title and re.match(r"  \S", line):
            sections[title].append(re.split(r"\s{2,}", line.strip())[0])
    return sections


def page_sections(text):
    """{TITLE: its lines} from the rendered page."""
    sections, title = {}, None
    for line in text.splitlines():
        if re.fullmatch(r"[A-Z][A-Z ]*", line):
            title = line
            sections[title] = []
        elif title:
            sections[title].append(line.strip())
    return sections


def main():
    program, page = sys.argv[1], sys.argv[2]
    shown = subprocess.run([program, "--help"], capture_output=True, text=True, check=True).stdout
    # ASCII, wide, so that no option is hyphenated or drawn with a typographic minus.
    env = dict(os.environ, LC_ALL="C", MANWIDTH="250", MAN_KEEP_FORMATTING="")
    rendered = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True, env=env, check=True)
    failures = [f"man: {line}" for line in rendered.stderr.splitlines()]
    text = rendered.stdout

    in_help, in_page = set(OPTION.findall(shown)), set(OPTION.findall(text))
    failures += [f"--help names {o}, the page does not" for o in sorted(in_help - in_page)]
    failures += [f"the page names {o}, --help does not" for o in sorted(in_page - in_help)]
    if not in_help:
        failures.append("--help names no option")

    page = page_sections(text)
    for title, terms in help_sections(shown).items():
        lines = page.get(title.upper())
        if lines is None:
            failures.append(f"the page has no section {title.upper()}")
            continue
        failures += [f"{title}: the page's section lacks {term!r}" for term in terms
                     if not any(line.startswith(term) for line in lines)]

    name = os.path.basename(program)
    for failure in failures:
        print(f"FAIL: {name}: {failure}")
    if not failures:
        print(f"ok: {name} --help and {os.path.basename(sys.argv[2])} name the same options and entries")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
