#!/usr/bin/env python3
"""Writes the data-table files (*.etc) from the UTF-8 sources in sources/.

A source: its first lines are the file's header (the first one is the
file's title); each line "@page" starts a page, whose first line is the
page title.  Output: FE FE FE, the header, FE before every page, lines in
code page 437 ending in CR LF, and FE FE at the end.
Run: python3 make_etc.py   (from this directory)
"""
import pathlib

here = pathlib.Path(__file__).parent
for src in sorted((here / "sources").glob("*.txt")):
    parts = [[]]
    for line in src.read_text(encoding="utf-8").splitlines():
        if line == "@page":
            parts.append([])
        else:
            parts[-1].append(line.rstrip())
    out = bytearray(b"\xfe\xfe\xfe")
    for i, lines in enumerate(parts):
        if i:
            out += b"\xfe"
        for line in lines:
            if len(line) > 78:
                raise SystemExit(f"{src.name}: line too wide: {line}")
            out += line.encode("cp437") + b"\r\n"
    out += b"\xfe\xfe"
    (here / (src.stem.lower() + ".etc")).write_bytes(bytes(out))
