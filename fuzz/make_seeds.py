#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into fuzz/corpus/<target>/.

The seeds are small files of our own making that show the fuzzer the shapes
the core reads: saves that follow the anchor rule, definition files, name
tables and language files, each with the line ends and damage that real files
carry. Run it again after changing it; the files it writes are kept in git.
"""

import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
ANCHOR = bytes([0xAB, 0xCD, 0xEF])


def write(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def save(size, anchor, records=(), extra_anchor=None):
    data = bytearray((i * 7 + 3) % 0xA0 for i in range(size))
    start = anchor - 856
    for r in range(96):
        rec = records[r] if r < len(records) else (255, 255, 255, 255, 0, 0, 0, 0)
        data[start + 8 * r : start + 8 * r + 8] = bytes(rec)
    for at in [anchor, size - 24] + ([extra_anchor] if extra_anchor is not None else []):
        data[at : at + 3] = ANCHOR
    return bytes(data)


def edits(*items):
    """Four edits of (slot index, kind, value): kind & 3 is 1 item, 2 modifier,
    3 both; kind >> 2 picks the form of the text (9: the plain number)."""
    out = b""
    for slot, kind, value in items:
        out += struct.pack("<BBH", slot, kind, value)
    return out.ljust(16, b"\0")


def slot_block():
    records = [
        (255, 255, 255, 255, 0, 0, 0, 9),
        (5, 1, 7, 7, 7, 7, 7, 3),
        (18, 255, 0, 0, 0, 0, 0, 0),
        (0, 0, 0, 0, 0, 0, 0, 0),
        (255, 254, 0, 0, 0, 0, 0, 255),
        (255, 255, 0, 0, 0, 0, 0, 1),
    ]
    base = save(1200, 900, records)
    write("fuzz_slot_block", "unchanged", base + edits())
    write("fuzz_slot_block", "set_numbers",
          base + edits((0, 9 << 2 | 1, 261), (1, 9 << 2 | 2, 200), (3, 9 << 2 | 3, 0)))
    write("fuzz_slot_block", "set_bad_texts",
          base + edits((2, 0 << 2 | 1, 0), (4, 4 << 2 | 2, 7), (5, 5 << 2 | 1, 1), (6, 7 << 2 | 3, 1)))
    write("fuzz_slot_block", "set_same_number_other_text", base + edits((1, 3 << 2 | 1, 261)))
    write("fuzz_slot_block", "anchor_only_at_end", save(2000, 1976, records) + edits((7, 9 << 2 | 1, 5)))
    write("fuzz_slot_block", "anchor_before_856", save(1200, 900, records, extra_anchor=100) + edits())
    write("fuzz_slot_block", "exactly_24_bytes", bytes(range(24)))
    write("fuzz_slot_block", "23_bytes", bytes(range(23)))


def definition_lists():
    t = "fuzz_definition_lists"
    write(t, "item_kinds", b"itemsfile version 3\r\n2\r\n itm_no_item no_item 0 0\r\n 0 0 0 0 0\r\n"
          b"  itm_axe Axe 0 0\r\n 1 2 3\r\n")
    write(t, "item_edge_lines", b"itm\r\n   itm\r\nITM_axe x\r\nitm_bare\r\n\titm_tab x\r\n\r\n")
    write(t, "lone_cr", b"itm_a a\ritm_b b\r")
    write(t, "lf_cr", b"itm_a a\n\ritm_b b\n")
    write(t, "nul", b"itm_a a\r\nitm_b b\0itm_c c\r\n")
    write(t, "modifiers", b"plain 1.0\r\nsharp 1.2 0\r\nabc\r\nabcd\r\n  lf only\n")


def name_tables():
    t = "fuzz_name_tables"

    def table(entries, body):
        e = "".join(x + "\n" for x in entries).encode()
        return struct.pack("<H", len(e)) + e + body

    bom = b"\xEF\xBB\xBF"
    axes = "A|Axe\r\nAp|Axes\r\nB|Bow\r\nBp|Bows\r\n".encode()
    write(t, "items_bom", table(["A ", "B "], bom + axes))
    write(t, "items_no_bom", table(["A ", "B "], axes))
    write(t, "short_line", table(["A ", "B "], bom + "A|Axe\r\nAp|Axes\r\nxy\r\nB|Bow\r\n".encode()))
    write(t, "lf_only", table(["itm_axe ", " itm_bow "], "itm_axe|斧\nitm_bow|弓\n".encode()))
    write(t, "no_final_line_end", table(["C "], "A|Axe\r\nB|Bow\r\n\r\nC|Cut".encode()))
    write(t, "no_bar", table(["", "x "], "no bar here\r\nx|y\r\n".encode()))
    write(t, "four_byte", table(["e "], "e|\U0001F600 smile\r\n".encode()))
    write(t, "malformed", table(["a ", "b "], b"a|\xE6\x96\r\nb|\xC0\xAFok\xFF\r\n\xED\xA0\x80|s\r\n"))
    edges = "".join(chr(c) for c in (0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFF, 0x10000,
                                     0x10FFFF))
    write(t, "boundaries", table(["e "], ("e|" + edges + "\r\n").encode()))
    write(t, "beyond_boundaries",
          table(["e "], b"e|\xE0\x9F\xBF\xED\xA0\x80\xF4\x90\x80\x80\xF0\x8F\xBF\xBF\xC1\xBF\r\n"))
    write(t, "utf16", table(["a "], "\ufeffa|b\r\n".encode("utf-16-le")))


def read_first_line():
    t = "fuzz_read_first_line"
    write(t, "crlf", b"en\r\n")
    write(t, "no_line_end", b"en")
    write(t, "cr_cr_lf", b"\r\r\nen\r\n")
    write(t, "empty", b"")
    write(t, "bom", b"\xEF\xBB\xBFcns\r\n")
    write(t, "ctrl_z", b"de\x1Arest\r\n")
    write(t, "lone_cr", b"c\rn\rs\nnext")
    write(t, "traversal", b"../../x\r\n")
    write(t, "windows_traversal", b"..\\..\\x\r\n")
    write(t, "drive", b"C:x\r\n")
    write(t, "nul", b"c\0ns\r\n")
    write(t, "long_line", b"x" * 5000 + b"\r\n")


def loadout():
    t = "fuzz_loadout"
    head = b'{"format": "inveditor-loadout", "version": 1, "module": "Demo", "slots": ['
    write(t, "two_slots", head + b'\n{"slot": 1, "item": "itm_axe", "modifier": "imod_sharp"},'
          b'\n{"slot": 2, "item": null, "modifier": null}\n]}\n')
    write(t, "hex", head + b'{"slot": 3, "item": {"hex": "69746dff"}, "modifier": null}]}')
    write(t, "escapes", head + b'{"slot": 4, "item": "\\u001b[31m\\u009b", "modifier": "a"}]}')
    write(t, "key_twice", head + b'{"slot": 5, "slot": 6, "item": null}]}')
    write(t, "overflow", head + b'{"slot": 1e309, "item": null}]}')
    write(t, "deep", b"[" * 40 + b"]" * 40)


def backup_record():
    t = "fuzz_backup_record"
    name = b"s.sav"
    write(t, "v2", bytes([len(name)]) + name + b"inveditor backups 2\n"
          b"1772600767\t2049\t131\t6144\t1772600767123456789\tlanded\ts.sav.20260304-050607.bak\n"
          b"1772600768\t2049\t132\t6144\t1772600768123456789\tpending\ts.sav.20260304-050608-2.bak\n")
    odd = b"a\nb%.sav"
    write(t, "escaped", bytes([len(odd)]) + odd + b"inveditor backups 2\n"
          b"1\t2\t3\t4\t5\tlanded\ta%0Ab%25.sav.20260304-050607.bak\n")
    write(t, "v1", bytes([len(name)]) + name + b"inveditor backups 1\n"
          b"1772600767\t131\ts.sav.20260304-050607.bak\n1\t1\t../s.sav.20260304-050607.bak\n")


if __name__ == "__main__":
    slot_block()
    definition_lists()
    name_tables()
    read_first_line()
    loadout()
    backup_record()
