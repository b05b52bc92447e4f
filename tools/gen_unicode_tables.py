#!/usr/bin/env python3
"""Generates util/unicode_tables.cpp: the character table and the permitted-character automaton.

The character data comes from the Unicode Character Database (UnicodeData.txt and ReadMe.txt,
by default from /usr/share/unicode as the Debian package unicode-data installs it). The output
is committed, so building the library never needs the database.

Usage: tools/gen_unicode_tables.py [--ucd DIR] [--out FILE]
"""

import argparse
import os
import re
import sys

# The repertoire the library describes: inclusive ranges of code points.
REPERTOIRE = [
    (0x0009, 0x0009), (0x000A, 0x000A), (0x000D, 0x000D), (0x0020, 0x007E), (0x00A0, 0x00AC),
    (0x00AE, 0x017E), (0x0187, 0x0188), (0x018F, 0x018F), (0x0192, 0x0192), (0x0197, 0x0197),
    (0x01A0, 0x01A1), (0x01AF, 0x01B0), (0x01B7, 0x01B7), (0x01CD, 0x01DC), (0x01DE, 0x01DF),
    (0x01E2, 0x01F0), (0x01F4, 0x01F5), (0x01F8, 0x01FF), (0x0212, 0x0213), (0x0218, 0x021B),
    (0x021E, 0x021F), (0x0227, 0x0233), (0x0259, 0x0259), (0x0268, 0x0268), (0x0292, 0x0292),
    (0x02B0, 0x02B0), (0x02B3, 0x02B3), (0x02B9, 0x02BA), (0x02BE, 0x02BF), (0x02C6, 0x02C6),
    (0x02C8, 0x02C8), (0x02CC, 0x02CC), (0x02DC, 0x02DC), (0x02E2, 0x02E2), (0x0300, 0x0302),
    (0x0304, 0x0304), (0x0306, 0x0308), (0x030B, 0x030D), (0x0310, 0x0310), (0x0315, 0x0315),
    (0x031B, 0x031B), (0x0323, 0x0323), (0x0325, 0x0328), (0x0331, 0x0331), (0x035F, 0x035F),
    (0x0386, 0x0386), (0x0388, 0x038A), (0x038C, 0x038C), (0x038E, 0x03A1), (0x03A3, 0x03CE),
    (0x040D, 0x040D), (0x0410, 0x042A), (0x042C, 0x042C), (0x042E, 0x044A), (0x044C, 0x044C),
    (0x044E, 0x044F), (0x045D, 0x045D), (0x1D48, 0x1D48), (0x1D57, 0x1D57), (0x1E02, 0x1E03),
    (0x1E06, 0x1E07), (0x1E0A, 0x1E11), (0x1E17, 0x1E17), (0x1E1C, 0x1E2B), (0x1E2F, 0x1E37),
    (0x1E3A, 0x1E3B), (0x1E40, 0x1E49), (0x1E52, 0x1E5B), (0x1E5E, 0x1E63), (0x1E6A, 0x1E6F),
    (0x1E80, 0x1E87), (0x1E8C, 0x1E97), (0x1E9E, 0x1E9E), (0x1EA0, 0x1EF9), (0x2018, 0x201A),
    (0x201C, 0x201E), (0x2020, 0x2021), (0x2026, 0x2026), (0x2030, 0x2030), (0x2032, 0x2033),
    (0x2039, 0x203A), (0x2070, 0x2070), (0x2074, 0x2079), (0x207F, 0x2089), (0x20AC, 0x20AC),
    (0x2122, 0x2122), (0x221E, 0x221E), (0x2264, 0x2265),
]
REPERTOIRE_SIZE = 781
INDEXED_RECORDS = 512  # records 0..511 are indexed by code point
TABLE_SIZE = 921  # indexed records, the repertoire from U+0200 on, the end marker

# General category -> (charClass, category).
CATEGORIES = {
    "Cc": (0, 1), "Nd": (2, 3), "No": (2, 0), "Po": (4, 0), "Pi": (4, 11), "Pf": (4, 12),
    "Ps": (4, 16), "Pe": (4, 17), "Pd": (4, 18), "Pc": (4, 19), "Lu": (5, 6), "Ll": (5, 7),
    "Lm": (5, 9), "Lo": (5, 0), "So": (8, 0), "Sk": (8, 9), "Sm": (8, 10), "Sc": (8, 13),
    "Zs": (14, 15), "Mn": (20, 21),
}
EMPTY_CLASS = 22

# Printable Latin-9 characters that are nevertheless not permitted.
NOT_PERMITTED = {0x00A0, 0x00A9, 0x00AD, 0x00B6, 0x00B7}
PERMITTED_COUNT = 186

# Letters whose case partner is deliberately left out.
NO_CASE_PARTNER = [
    (0x00B5, 0x00B5), (0x00DF, 0x00DF), (0x0108, 0x0109), (0x011C, 0x011D), (0x0124, 0x0125),
    (0x0130, 0x0133), (0x0138, 0x0138), (0x0149, 0x0149), (0x015C, 0x015D), (0x016C, 0x016D),
    (0x0187, 0x0188), (0x0192, 0x0192), (0x0197, 0x0197), (0x01D5, 0x01DC), (0x01E2, 0x01E3),
    (0x01F0, 0x01F0), (0x01F8, 0x01F9), (0x0386, 0x0386), (0x0388, 0x038A), (0x038C, 0x038C),
    (0x038E, 0x03A1), (0x03A3, 0x03CE), (0x040D, 0x040D), (0x0410, 0x042A), (0x042C, 0x042C),
    (0x042E, 0x044A), (0x044C, 0x044C), (0x044E, 0x044F), (0x045D, 0x045D), (0x1E96, 0x1E97),
    (0x1EAC, 0x1EAC),
]

# Combining marks: characters of the repertoire the automaton accepts only behind a base.
COMBINING_MARKS = [
    0x0300, 0x0301, 0x0302, 0x0304, 0x0306, 0x0307, 0x0308, 0x030B, 0x030C, 0x030D, 0x0310,
    0x0315, 0x031B, 0x0323, 0x0325, 0x0326, 0x0327, 0x0328, 0x0331, 0x035F,
]
# Single characters the automaton accepts besides the repertoire.
EXTRA_SINGLES = [(0x03CF, 0x03F9)]

# Bases and the sequences of combining marks (and letters) the automaton accepts behind them.
COMBINING_SEQUENCES = [
    ("Aa", [[0x030B]]),
    ("Cc", [[0x0300], [0x0304], [0x0306], [0x0308], [0x0315], [0x0323], [0x0326],
            [0x0328, 0x0306]]),
    ("DdLl", [[0x0302], [0x0325], [0x0325, 0x0304], [0x0325, 0x0308], [0x0326]]),
    ("FfPp", [[0x0300], [0x0304], [0x0315], [0x0323]]),
    ("GgKk", [[0x0300], [0x0302], [0x0304], [0x0307], [0x0315], [0x031B], [0x0326],
              [0x035F, 0x0048], [0x035F, 0x0068]]),
    ("H", [[0x0304], [0x0326], [0x0331]]),
    ("h", [[0x0304], [0x0326]]),
    ("J", [[0x0301], [0x030C]]),
    ("j", [[0x0301]]),
    ("Mm", [[0x0300], [0x0302], [0x0306], [0x0310]]),
    ("Nn", [[0x0302], [0x0304], [0x0306], [0x0326]]),
    ("Rr", [[0x0306], [0x0325], [0x0325, 0x0304], [0x0325, 0x0308]]),
    ("Ss", [[0x0300], [0x0304], [0x031B, 0x0304], [0x031B, 0x0308], [0x0331]]),
    ("T", [[0x0300], [0x0304], [0x0308], [0x0315], [0x031B]]),
    ("t", [[0x0300], [0x0304], [0x0315], [0x031B]]),
    ("Uu", [[0x0307]]),
    ("Zz", [[0x0300], [0x0304], [0x0306], [0x0308], [0x0327]]),
    ([0x00C7, 0x00E7, 0x0107, 0x0127], [[0x0306]]),
    ([0x00CC, 0x00CD, 0x010C, 0x010D], [[0x0315], [0x0323]]),
    ([0x00D3, 0x0113, 0x014D], [[0x030D]]),
    ([0x00DB, 0x00FB, 0x011B, 0x013B, 0x03E4, 0x03E5, 0x1E32, 0x1E33, 0x1E62, 0x1E63, 0x1E6C,
      0x1E6D, 0x1EE4, 0x1EE5], [[0x0304], [0x0308]]),
    ([0x00EA, 0x00EB, 0x00FF, 0x012A, 0x012B, 0x013F], [[0x0301]]),
    ([0x017D, 0x017E], [[0x0326], [0x0327]]),
    ([0x03CC, 0x03CD, 0x1EA0, 0x1EA1, 0x1ECC, 0x1ECD], [[0x0308]]),
]

COMPLETE = 254  # the character read so far is complete; read the byte again from state 0
REJECT = 255


def expand(ranges):
    for first, last in ranges:
        yield from range(first, last + 1)


def utf8(code_points):
    return "".join(chr(c) for c in code_points).encode("utf-8")


def read_ucd(ucd_dir):
    data = {}
    with open(os.path.join(ucd_dir, "UnicodeData.txt"), encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split(";")
            cp = int(fields[0], 16)
            if cp > 0xFFFF:
                continue
            data[cp] = {
                "category": fields[2],
                "decomposition": fields[5],
                "upper": int(fields[12], 16) if fields[12] else 0,
                "lower": int(fields[13], 16) if fields[13] else 0,
            }
    with open(os.path.join(ucd_dir, "ReadMe.txt"), encoding="utf-8") as f:
        match = re.search(r"Version (\d+\.\d+\.\d+)", f.read())
    if not match:
        sys.exit("no Unicode version found in ReadMe.txt")
    return data, match.group(1)


def latin9_code(cp):
    try:
        code = chr(cp).encode("iso8859_15")[0]
    except UnicodeEncodeError:
        return 0
    return 0 if cp == 0x00A0 else code


def make_record(cp, ucd, no_partner):
    entry = ucd.get(cp)
    if entry is None:
        sys.exit("U+%04X is not in the database" % cp)
    if entry["category"] not in CATEGORIES:
        sys.exit("U+%04X has the unexpected category %s" % (cp, entry["category"]))
    char_class, category = CATEGORIES[entry["category"]]
    latin9 = latin9_code(cp)
    printable = latin9 and (0x20 <= latin9 <= 0x7E or latin9 >= 0xA0)
    permitted = 1 if printable and cp not in NOT_PERMITTED else 0
    partner = 0
    if category == 6 and cp not in no_partner:
        partner = entry["lower"]
    elif category == 7 and cp not in no_partner:
        partner = entry["upper"]
    decomposition = b""
    if entry["decomposition"] and not entry["decomposition"].startswith("<"):
        decomposition = utf8(int(p, 16) for p in entry["decomposition"].split())
    if len(decomposition) > 5:
        sys.exit("decomposition of U+%04X is longer than 5 bytes" % cp)
    return (cp, char_class, category, latin9, permitted, partner, decomposition)


EMPTY_RECORD = (0xFFFF, EMPTY_CLASS, EMPTY_CLASS, 0, 0, 0, b"")


def build_char_table(ucd):
    repertoire = sorted(set(expand(REPERTOIRE)))
    if len(repertoire) != REPERTOIRE_SIZE:
        sys.exit("repertoire has %d code points" % len(repertoire))
    no_partner = set(expand(NO_CASE_PARTNER))
    records = {cp: make_record(cp, ucd, no_partner) for cp in repertoire}
    table = [records.get(cp, EMPTY_RECORD) for cp in range(INDEXED_RECORDS)]
    table += [records[cp] for cp in repertoire if cp >= INDEXED_RECORDS]
    table.append(EMPTY_RECORD)
    if len(table) != TABLE_SIZE:
        sys.exit("character table has %d records" % len(table))
    permitted = sum(r[4] for r in records.values())
    if permitted != PERMITTED_COUNT:
        sys.exit("%d permitted characters" % permitted)
    return table


def accepted_characters():
    marks = set(COMBINING_MARKS)
    singles = [cp for cp in expand(REPERTOIRE) if cp not in marks]
    singles += list(expand(EXTRA_SINGLES))
    characters = [[cp] for cp in singles]
    for bases, sequences in COMBINING_SEQUENCES:
        base_points = [ord(b) for b in bases] if isinstance(bases, str) else bases
        for base in base_points:
            characters += [[base] + seq for seq in sequences]
    return [utf8(c) for c in characters]


def build_automaton():
    """Trie of the accepted characters' bytes, turned into a minimal table automaton."""
    children = [{}]
    complete = [False]
    for seq in accepted_characters():
        node = 0
        for byte in seq:
            if byte not in children[node]:
                children.append({})
                complete.append(False)
                children[node][byte] = len(children) - 1
            node = children[node][byte]
        complete[node] = True
    # Reading on greedily behind a complete character is exact only when no byte that extends a
    # character could also start one.
    for node, kids in enumerate(children):
        if complete[node]:
            for byte in kids:
                if byte in children[0]:
                    sys.exit("byte %02X both extends and starts a character" % byte)

    def row(node, names):
        out = []
        for byte in range(256):
            if byte in children[node]:
                out.append(names[children[node][byte]])
            else:
                out.append("C" if complete[node] else "R")
        return tuple(out)

    # Moore refinement: states stay together while their rows agree class by class.
    names = [0] * len(children)
    while True:
        signatures = {}
        new_names = []
        for node in range(len(children)):
            key = (node == 0, complete[node], row(node, names))
            new_names.append(signatures.setdefault(key, len(signatures)))
        if len(signatures) == len(set(names)):
            break
        names = new_names
    names = new_names

    # Number the classes: the start state first, breadth-first; a state with only complete
    # entries last, so that the table's final entry (last state, byte FF) is 254.
    representative = {}
    for node in range(len(children)):
        representative.setdefault(names[node], node)
    order = [names[0]]
    seen = {names[0]}
    pos = 0
    while pos < len(order):
        node = representative[order[pos]]
        pos += 1
        for byte in range(256):
            if byte in children[node]:
                cls = names[children[node][byte]]
                if cls not in seen:
                    seen.add(cls)
                    order.append(cls)
    leaves = [c for c in order if not children[representative[c]] and complete[representative[c]]]
    if len(leaves) != 1:
        sys.exit("expected one leaf state, found %d" % len(leaves))
    order.remove(leaves[0])
    order.append(leaves[0])
    if len(order) >= COMPLETE:
        sys.exit("automaton has %d states" % len(order))
    number = {cls: i for i, cls in enumerate(order)}

    table = []
    for cls in order:
        node = representative[cls]
        for byte in range(256):
            if byte in children[node]:
                table.append(number[names[children[node][byte]]])
            else:
                table.append(COMPLETE if complete[node] else REJECT)
    if table[-1] != COMPLETE:
        sys.exit("last entry of the automaton is not 254")

    runs = []
    for value in table:
        if runs and runs[-1][0] == value and runs[-1][1] < 0xFFFF:
            runs[-1][1] += 1
        else:
            runs.append([value, 1])
    return len(order), runs


def c_record(r):
    cp, char_class, category, latin9, permitted, partner, decomposition = r
    dec = list(decomposition) + [0] * (6 - len(decomposition))
    return "    {0x%04X, %d, %d, 0x%02X, %d, 0x%04X, {%s}}," % (
        cp, char_class, category, latin9, permitted, partner,
        ", ".join("0x%02X" % b for b in dec))


def write_output(path, version, table, states, runs):
    lines = [
        "// Generated by tools/gen_unicode_tables.py from the Unicode Character Database,",
        "// Unicode version %s. Do not edit; run the script again instead." % version,
        "// clang-format off",
        "#include \"util/unicode_tables.h\"",
        "",
        "namespace ivra::util::utf8str::tables {",
        "",
        "const char kUnicodeVersion[] = \"%s\";" % version,
        "",
        "// Records 0 to 511 by code point, then the repertoire from U+0200 on, then the end marker.",
        "const UnicodeCharInfo kCharTable[kCharTableSize] = {",
    ]
    lines += [c_record(r) for r in table]
    lines += [
        "};",
        "",
        "const std::size_t kAutomatonStates = %d;" % states,
        "const std::size_t kAutomatonRunCount = %d;" % len(runs),
        "",
        "// (value, count) runs; expanded in order they give the table row by row.",
        "const AutomatonRun kAutomatonRuns[] = {",
    ]
    for i in range(0, len(runs), 8):
        lines.append("    " + " ".join("{%d, %d}," % (v, c) for v, c in runs[i:i + 8]))
    lines += ["};", "", "}  // namespace ivra::util::utf8str::tables", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--ucd", default="/usr/share/unicode")
    parser.add_argument("--out", default=os.path.join(here, "..", "util", "unicode_tables.cpp"))
    args = parser.parse_args()
    ucd, version = read_ucd(args.ucd)
    table = build_char_table(ucd)
    states, runs = build_automaton()
    write_output(args.out, version, table, states, runs)
    print("Unicode %s: %d records, automaton of %d states in %d runs" %
          (version, len(table), states, len(runs)))


if __name__ == "__main__":
    main()
