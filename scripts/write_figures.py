#!/usr/bin/env python3
"""Writes a figures table into a Markdown page, between the page's two marker lines
    <!-- figures: begin -->  and  <!-- figures: end -->
replacing what was there; the prose around the markers is kept. A page without both markers (or
with them out of order) is refused and left as it was.
    write_figures.py PAGE TABLE_FILE NOTE      NOTE: one line said above the table (where, when)"""
import pathlib
import sys

BEGIN, END = "<!-- figures: begin -->", "<!-- figures: end -->"


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: write_figures.py PAGE TABLE_FILE NOTE")
    page, table, note = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
    lines = page.read_text().splitlines()
    try:
        begin, end = lines.index(BEGIN), lines.index(END)
    except ValueError:
        sys.exit(f"{page} lacks the marker lines {BEGIN} and {END}")
    if end < begin:
        sys.exit(f"{page}: {END} comes before {BEGIN}")
    block = [BEGIN, note, "", *table.read_text().rstrip("\n").splitlines(), END]
    page.write_text("\n".join(lines[:begin] + block + lines[end + 1:]) + "\n")


if __name__ == "__main__":
    main()
