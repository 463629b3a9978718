#!/usr/bin/env python3
"""Generate the BUFR Table B / Table D text files of the codec's descriptor table store.

Source: the WMO master tables that Debian's package libeccodes-data installs,
    /usr/share/eccodes/definitions/bufr/tables/0/wmo/NN/element.table
    /usr/share/eccodes/definitions/bufr/tables/0/wmo/NN/sequence.def
for every master version NN from 13 to 27.

Output (relative to the repository root, or to --out):
    bufrtables/wmo/NN_0_0/BUFR_NN_0_0_TableB.txt
    bufrtables/wmo/NN_0_0/BUFR_NN_0_0_TableD.txt
    bufrtables/wmo/COUNTS.txt      NN_0_0,<TableB entries>,<TableD sequences>,<TableD member lines>
    bufrtables/local/common/BUFR_common_TableB.txt   (the network's local descriptors, LOCAL_B below)
    bufrtables/local/common/BUFR_common_TableD.txt   (header line only)

Usage:
    python3 tools/gen_bufrtables.py            generate, then run the self-check
    python3 tools/gen_bufrtables.py --check    only check the files already there
    options: --src DIR (ecCodes wmo table dir), --out DIR (directory that holds bufrtables/)

The self-check re-reads every generated line the way the codec's loader does (read_line with room 512,
a port of the codec's csvsplit, is_numeric on the numeric columns) and verifies that the columns come
back exactly as the generator meant them; with the ecCodes source present it also re-derives every
expected line from the source, so the files are compared value by value with ecCodes.

Standard library only.
"""

import argparse
import os
import re
import sys

VERSIONS = range(13, 28)
DEFAULT_SRC = "/usr/share/eccodes/definitions/bufr/tables/0/wmo"
MAX_LINE = 511          # read_line(file, line, 512) keeps at most 511 characters of a line

HEADER_B = ("No,FXY,BUFR_Scale,BUFR_ReferenceValue,BUFR_DataWidth_Bits,ClassNo,"
            "BUFR_Unit,ElementName_en,ElementName_cn")
HEADER_D = "No,FXY1,FXY2"

# ---------------------------------------------------------------------------------------------------------
# Local descriptors of the observation network (local set, version "common").
# (FXY, scale, reference, width, unit, name). The reasoning for each is in bufrtables/README.md.
LOCAL_B = [
    ("001192", 0, 0, 8, "Code table", "TYPE OF UPPER-AIR REPORT (LOCAL)"),
    ("002201", 0, 0, 8, "Numeric", "DATA SECTION IDENTIFIER (LOCAL)"),
    ("002203", 0, 0, 4, "Code table", "ACID-RAIN SAMPLE INDICATOR (LOCAL)"),
    ("002204", 0, 0, 4, "Code table", "ACID-RAIN INSTRUMENT INDICATOR (LOCAL)"),
    ("002205", 0, 0, 6, "d", "ACID-RAIN SAMPLE STORAGE TIME BEFORE MEASUREMENT (LOCAL)"),
    ("002206", 0, 0, 4, "Code table", "ACID-RAIN MEASUREMENT INDICATOR (LOCAL)"),
    ("002207", 0, 0, 4, "Code table", "OBSERVATION MODE (MANUAL OR AUTOMATIC) (LOCAL)"),
    ("012197", 1, -1000, 11, "K", "TEMPERATURE CHANGE OVER THE PAST 24 HOURS (LOCAL)"),
    ("013195", 1, 0, 10, "g cm-2", "SNOW PRESSURE (LOCAL)"),
    ("014192", 0, 0, 12, "W m-2", "DIRECT SOLAR RADIATION IRRADIANCE (LOCAL)"),
    ("014193", 0, 0, 12, "W m-2", "DIFFUSE SOLAR RADIATION IRRADIANCE (LOCAL)"),
    ("014194", 0, 0, 12, "W m-2", "GLOBAL SOLAR RADIATION IRRADIANCE (LOCAL)"),
    ("014195", 0, 0, 12, "W m-2", "REFLECTED SOLAR RADIATION IRRADIANCE (LOCAL)"),
    ("014201", 2, 0, 13, "MJ m-2", "REFLECTED SOLAR RADIATION EXPOSURE (LOCAL)"),
    ("014206", 0, -2048, 12, "W m-2", "NET RADIATION IRRADIANCE (LOCAL)"),
    ("014207", 1, 0, 10, "W m-2", "ULTRAVIOLET RADIATION IRRADIANCE (LOCAL)"),
    ("014208", -3, 0, 14, "J m-2", "ULTRAVIOLET RADIATION EXPOSURE (LOCAL)"),
    ("014209", 0, 0, 8, "Code table", "STATE OF THE UNDERLYING SURFACE AT THE RADIATION SITE (LOCAL)"),
    ("014211", 2, 0, 13, "MJ m-2", "DIRECT SOLAR RADIATION EXPOSURE (LOCAL)"),
    ("014212", 2, 0, 13, "MJ m-2", "DIFFUSE SOLAR RADIATION EXPOSURE (LOCAL)"),
    ("014213", 2, 0, 13, "MJ m-2", "GLOBAL SOLAR RADIATION EXPOSURE (LOCAL)"),
    ("014214", 2, -4096, 13, "MJ m-2", "NET RADIATION EXPOSURE (LOCAL)"),
    ("020192", 0, 0, 9, "Code table", "WEATHER PHENOMENON DURING ACID-RAIN SAMPLING (LOCAL)"),
    ("020193", 3, 0, 10, "m", "DIAMETER OF WIRE ICING, NORTH-SOUTH (LOCAL)"),
    ("020194", 3, 0, 10, "m", "THICKNESS OF WIRE ICING, NORTH-SOUTH (LOCAL)"),
    ("020195", 3, 0, 10, "m", "DIAMETER OF WIRE ICING, EAST-WEST (LOCAL)"),
    ("020196", 3, 0, 10, "m", "THICKNESS OF WIRE ICING, EAST-WEST (LOCAL)"),
    ("020197", 0, 0, 4, "Code table", "TYPE OF WIRE ICING (LOCAL)"),
    ("020211", 0, 0, 9, "Code table", "PRESENT WEATHER OF THE MINUTE (LOCAL)"),
    ("020212", 0, 0, 800, "CCITT IA5", "WEATHER PHENOMENA OF THE HOUR, TEXT (LOCAL)"),
    ("026195", 0, 0, 5, "h", "HOUR OF OCCURRENCE OF EXTREME VALUE (LOCAL)"),
    ("026196", 0, 0, 6, "min", "MINUTE OF OCCURRENCE OF EXTREME VALUE (LOCAL)"),
]


# ---------------------------------------------------------------------------------------------------------
# Ports of the codec's text utilities (trim, is_numeric, csvsplit), checked against their edge cases.

def c_trim(s):
    """trim(): drop trailing ' ' in place and return the text from the first non-blank on."""
    return s.rstrip(" ").lstrip(" ")


def is_numeric(s):
    """is_numeric(src, strlen(src)): first char sign or digit, the rest digits; empty text is not."""
    if not s:
        return False
    if not (s[0] in "+-" or s[0].isdigit()):
        return False
    return all("0" <= c <= "9" for c in s[1:])


def csvsplit(src, maxn):
    """A port of the codec's csvsplit(src, fields, max), on a Python string; returns the stored fields."""
    s = c_trim(src)
    fields = []
    pos = 0
    while True:
        if s.startswith('"', pos):
            # quoted field: separator is the first quotation mark followed by a comma (after the opening one)
            idx = s.find('",', pos + 1)
            if idx < 0:
                break
            field, nxt = s[pos + 1:idx], idx + 2
        else:
            idx = s.find(",", pos)
            if idx < 0:
                break
            field, nxt = s[pos:idx], idx + 1
        if len(fields) >= maxn:
            return fields
        fields.append(c_trim(field))
        pos = nxt
    rest = s[pos:]
    if rest.startswith('"'):
        rest = rest[1:]
        j = rest.rfind('"')
        if j >= 0:
            rest = rest[:j]
    if len(fields) < maxn:
        fields.append(rest)       # the last field is stored without trim
    return fields


def selftest_ports():
    """The edge cases of the codec's csvsplit and is_numeric, so the ports themselves are checked."""
    cases = [
        (('a,"b,c",d', 9), ["a", "b,c", "d"]),
        (('a, "b,c",d', 9), ["a", '"b', 'c"', "d"]),
        (("a,,b", 9), ["a", "", "b"]),
        (("  a , b ,c  ", 9), ["a", "b", "c"]),
        (("a,b, c", 9), ["a", "b", " c"]),            # last field keeps its leading blank
        (('a,b,"c,d"', 9), ["a", "b", "c,d"]),        # quoted last field: cut at its last quotation mark
        (('a,b,"c "x" d"', 9), ["a", "b", 'c "x" d']),
        (("a,b,c,d", 3), ["a", "b", "c"]),            # max reached: the rest is dropped
        (("a,b,", 9), ["a", "b", ""]),
    ]
    for (src, n), want in cases:
        got = csvsplit(src, n)
        if got != want:
            raise SystemExit("csvsplit port: %r gives %r, want %r" % (src, got, want))
    for text, want in (("+", True), ("-12", True), ("007", True), ("", False), ("1.5", False),
                       (" 1", False), ("12a", False)):
        if is_numeric(text) != want:
            raise SystemExit("is_numeric port: %r" % text)


def read_lines(path):
    """read_line(file, line, 512) over a whole file: lines cut at 511 characters, LF not kept."""
    with open(path, "rb") as f:
        data = f.read()
    text = data.decode("ascii")   # the generated files are pure ASCII; anything else is an error
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return lines


# ---------------------------------------------------------------------------------------------------------
# Encoding of one column so that csvsplit reads it back whole.

def clean_text(s):
    s = s.replace("\t", " ").replace("\r", " ").replace("\n", " ")
    return s.strip(" ")


def encode_middle(value):
    """A field that is followed by another field (csvsplit ends it at the next comma, a quoted one at its
    first quotation mark followed by a comma)."""
    if "," not in value and not value.startswith('"'):
        return value
    if value.startswith(","):
        raise SystemExit("a quoted text may not begin with a comma: %r" % value)
    if '",' in value:
        # a quotation mark followed by a comma would end the quoted field early
        value = value.replace('"', "'")
    return '"' + value + '"'


def encode_last(value):
    """The last field of a line (csvsplit cuts a quoted one at its last quotation mark)."""
    if "," not in value and not value.startswith('"'):
        return value
    if value.startswith(","):
        raise SystemExit("a quoted text may not begin with a comma: %r" % value)
    if '",' in value:
        # a quotation mark followed by a comma would end the quoted field early
        value = value.replace('"', "'")
    return '"' + value + '"'


def expected_after_split(value, last):
    """What csvsplit gives back for a value written with encode_middle / encode_last."""
    enc = encode_last(value) if last else encode_middle(value)
    if enc.startswith('"'):
        return enc[1:-1]
    return value


def map_unit(unit, etype, code):
    """ecCodes unit spelling -> the codec's ("CCITT IA5", "Code table", "Flag table" are tested by substring)."""
    u = clean_text(unit)
    u = u.replace("CODE TABLE", "Code table").replace("FLAG TABLE", "Flag table")
    kind = ("IA5" if "CCITT IA5" in u else "CODE" if "Code table" in u
            else "FLAG" if "Flag table" in u else "NUM")
    want = {"string": "IA5", "table": "CODE", "flag": "FLAG"}.get(etype, "NUM")
    if kind != want:
        raise SystemExit("unit %r of %s does not match its ecCodes type %r" % (unit, code, etype))
    return u


def line_b(no, fxy, scale, ref, width, unit, name_en, name_cn):
    """Build one Table B line; names are shortened (cn first) if the line would pass 511 characters."""
    cols = [str(no), fxy, str(scale), str(ref), str(width), fxy[1:3]]
    shortened = False
    while True:
        line = ",".join(cols + [encode_middle(unit), encode_middle(name_en), encode_last(name_cn)])
        if len(line) <= MAX_LINE:
            return line, name_en, name_cn, shortened
        shortened = True
        excess = len(line) - MAX_LINE
        if len(name_cn) > 0:
            name_cn = name_cn[:max(0, len(name_cn) - excess)].rstrip(" ")
        else:
            name_en = name_en[:len(name_en) - excess].rstrip(" ")


# ---------------------------------------------------------------------------------------------------------
# Source parsing.

def parse_element_table(path):
    entries = []
    with open(path, encoding="ascii") as f:
        for raw in f:
            raw = raw.rstrip("\n")
            if not raw.strip() or raw.startswith("#"):
                continue
            parts = raw.split("|")
            if len(parts) != 11:
                raise SystemExit("%s: unexpected line %r" % (path, raw))
            code, _abbr, etype, name, unit, scale, ref, width = parts[:8]
            if not re.fullmatch(r"0\d{5}", code):
                raise SystemExit("%s: bad code %r" % (path, code))
            for v in (scale, ref):
                if not re.fullmatch(r"-?\d+", v):
                    raise SystemExit("%s: %s bad number %r" % (path, code, v))
            if not re.fullmatch(r"\d+", width) or int(width) == 0:
                raise SystemExit("%s: %s bad width %r" % (path, code, width))
            entries.append({"code": code, "type": etype, "name": clean_text(name),
                            "unit": map_unit(unit, etype, code),
                            "scale": int(scale), "ref": int(ref), "width": int(width)})
    codes = [e["code"] for e in entries]
    if len(set(codes)) != len(codes):
        raise SystemExit("%s: duplicate codes" % path)
    return entries


SEQ_RE = re.compile(r'"(\d{6})"\s*=\s*\[([^\]]*)\]')


def parse_sequence_def(path):
    with open(path, encoding="ascii") as f:
        text = f.read()
    seqs = []
    for m in SEQ_RE.finditer(text):
        members = [t.strip() for t in m.group(2).split(",") if t.strip()]
        for t in members:
            if not re.fullmatch(r"[0-3]\d{5}", t):
                raise SystemExit("%s: sequence %s has bad member %r" % (path, m.group(1), t))
        if not members:
            raise SystemExit("%s: empty sequence %s" % (path, m.group(1)))
        seqs.append((m.group(1), members))
    leftover = SEQ_RE.sub("", text)
    if leftover.strip():
        raise SystemExit("%s: unparsed text %r" % (path, leftover.strip()[:80]))
    keys = [s for s, _ in seqs]
    if len(set(keys)) != len(keys):
        raise SystemExit("%s: duplicate sequences" % path)
    return seqs


# ---------------------------------------------------------------------------------------------------------
# Model of the files: for every file, the list of (line text, expected columns after csvsplit).

def table_b_rows(entries, notes, tag):
    rows = []
    for no, e in enumerate(entries, 1):
        line, en, cn, short = line_b(no, e["code"], e["scale"], e["ref"], e["width"],
                                     e["unit"], e["name"], e["name"])
        if short:
            notes.append("%s %s: name shortened to fit %d characters" % (tag, e["code"], MAX_LINE))
        cols = [str(no), e["code"], str(e["scale"]), str(e["ref"]), str(e["width"]), e["code"][1:3],
                expected_after_split(e["unit"], False), expected_after_split(en, False),
                expected_after_split(cn, True)]
        rows.append((line, cols))
    return rows


def table_d_rows(seqs):
    rows = []
    no = 0
    for seq, members in seqs:
        for m in members:
            no += 1
            rows.append(("%d,%s,%s" % (no, seq, m), [str(no), seq, m]))
    return rows


def local_entries():
    return [{"code": c, "scale": s, "ref": r, "width": w, "unit": u, "name": n}
            for c, s, r, w, u, n in LOCAL_B]


def build_model(src):
    """Returns {relative path: (header, rows)}, counts {version: (B, Dseq, Dlines)}, notes."""
    model, counts, notes = {}, {}, []
    for v in VERSIONS:
        vdir = os.path.join(src, str(v))
        entries = parse_element_table(os.path.join(vdir, "element.table"))
        seqs = parse_sequence_def(os.path.join(vdir, "sequence.def"))
        name = "%d_0_0" % v
        model["wmo/%s/BUFR_%s_TableB.txt" % (name, name)] = (HEADER_B, table_b_rows(entries, notes, name))
        model["wmo/%s/BUFR_%s_TableD.txt" % (name, name)] = (HEADER_D, table_d_rows(seqs))
        counts[name] = (len(entries), len(seqs), sum(len(m) for _, m in seqs))
    model["local/common/BUFR_common_TableB.txt"] = (HEADER_B, table_b_rows(local_entries(), notes, "common"))
    model["local/common/BUFR_common_TableD.txt"] = (HEADER_D, [])
    return model, counts, notes


def counts_text(counts):
    return "".join("%s,%d,%d,%d\n" % ((k,) + counts[k]) for k in sorted(counts, key=lambda n: int(n.split("_")[0])))


# ---------------------------------------------------------------------------------------------------------
# Writing and checking.

def write_all(out, model, counts):
    base = os.path.join(out, "bufrtables")
    for rel, (header, rows) in model.items():
        path = os.path.join(base, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="ascii", newline="\n") as f:
            f.write(header + "\n")
            for line, _cols in rows:
                f.write(line + "\n")
    with open(os.path.join(base, "wmo", "COUNTS.txt"), "w", encoding="ascii", newline="\n") as f:
        f.write(counts_text(counts))


def check_line_format(path, lineno, line, is_d, errors):
    """Structural checks that need no source: what the loader will do with this line."""
    where = "%s:%d" % (path, lineno)
    if len(line) > MAX_LINE:
        errors.append("%s: %d characters (> %d)" % (where, len(line), MAX_LINE))
    if "\r" in line:
        errors.append("%s: CR in line" % where)
    if line.startswith("#") or len(line) < 5:
        errors.append("%s: the loader would skip this line" % where)
    fields = csvsplit(line, 3 if is_d else 9)
    if is_d:
        if len(fields) != 3:
            errors.append("%s: %d fields, want 3" % (where, len(fields)))
            return fields
        for i in (1, 2):
            if not is_numeric(fields[i]) or len(fields[i]) != 6:
                errors.append("%s: column %d %r not a six-digit numeric descriptor" % (where, i + 1, fields[i]))
    else:
        if len(fields) != 9:
            errors.append("%s: %d fields, want 9" % (where, len(fields)))
            return fields
        for i in range(1, 6):
            if not is_numeric(fields[i]):
                errors.append("%s: column %d %r not numeric" % (where, i + 1, fields[i]))
        if len(fields[1]) != 6 or fields[1][0] != "0":
            errors.append("%s: FXY %r is not an element descriptor" % (where, fields[1]))
        elif is_numeric(fields[5]) and int(fields[5]) != int(fields[1][1:3]):
            errors.append("%s: ClassNo %r is not the XX of %s" % (where, fields[5], fields[1]))
        if len(fields[6]) > 256 or len(fields[7]) > 512 or len(fields[8]) > 1024:
            errors.append("%s: unit or name longer than the BItem fields" % where)
        if fields[1][3:].isdigit() and int(fields[1][3:]) >= 192 and "/wmo/" in path.replace(os.sep, "/"):
            errors.append("%s: local descriptor in the WMO set" % where)
    return fields


def check(out, src_available, src):
    selftest_ports()
    base = os.path.join(out, "bufrtables")
    errors = []
    nlines = 0
    model = counts = None
    if src_available:
        model, counts, _notes = build_model(src)
    # every file that the loader could reach
    present = {}
    for setname in ("wmo", "local"):
        setdir = os.path.join(base, setname)
        for ent in sorted(os.listdir(setdir)):
            vdir = os.path.join(setdir, ent)
            if not os.path.isdir(vdir):
                continue
            for kind in ("B", "D"):
                rel = "%s/%s/BUFR_%s_Table%s.txt" % (setname, ent, ent, kind)
                path = os.path.join(base, rel)
                if not os.path.exists(path):
                    errors.append("%s missing" % rel)
                    continue
                with open(path, "rb") as f:
                    raw = f.read()
                if b"\r" in raw:
                    errors.append("%s: contains CR" % rel)
                if not raw.endswith(b"\n"):
                    errors.append("%s: last line has no LF" % rel)
                lines = read_lines(path)
                present[rel] = lines
                want_header = HEADER_D if kind == "D" else HEADER_B
                if not lines or lines[0] != want_header:
                    errors.append("%s: header line differs" % rel)
                seen = set()
                for i, line in enumerate(lines[1:], 2):
                    nlines += 1
                    fields = check_line_format(rel, i, line, kind == "D", errors)
                    if kind == "B" and len(fields) == 9:
                        if fields[1] in seen:
                            errors.append("%s:%d: duplicate %s" % (rel, i, fields[1]))
                        seen.add(fields[1])
    if model is not None:
        want_files = set(model)
        have_files = set(present)
        for rel in sorted(want_files - have_files):
            errors.append("%s: expected file missing" % rel)
        for rel in sorted(have_files - want_files):
            errors.append("%s: unexpected file" % rel)
        for rel in sorted(want_files & have_files):
            header, rows = model[rel]
            lines = present[rel][1:]
            if len(lines) != len(rows):
                errors.append("%s: %d lines, source gives %d" % (rel, len(lines), len(rows)))
            is_d = rel.endswith("TableD.txt")
            for i, (line, (want_line, want_cols)) in enumerate(zip(lines, rows), 2):
                if line != want_line:
                    errors.append("%s:%d: line differs from the one derived from the source" % (rel, i))
                got = csvsplit(line, 3 if is_d else 9)
                if got != want_cols:
                    errors.append("%s:%d: columns read back %r, written %r" % (rel, i, got, want_cols))
        with open(os.path.join(base, "wmo", "COUNTS.txt"), encoding="ascii") as f:
            if f.read() != counts_text(counts):
                errors.append("wmo/COUNTS.txt differs from the source counts")
    # COUNTS.txt against the files themselves (works without the source too)
    with open(os.path.join(base, "wmo", "COUNTS.txt"), encoding="ascii") as f:
        for row in f.read().splitlines():
            name, nb, nseq, nmem = row.split(",")
            b = present.get("wmo/%s/BUFR_%s_TableB.txt" % (name, name), [None])[1:]
            d = present.get("wmo/%s/BUFR_%s_TableD.txt" % (name, name), [None])[1:]
            dseq = {csvsplit(x, 3)[1] for x in d}
            if (len(b), len(dseq), len(d)) != (int(nb), int(nseq), int(nmem)):
                errors.append("COUNTS.txt row %s: files hold %d,%d,%d" % (row, len(b), len(dseq), len(d)))
    return errors, nlines


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--src", default=DEFAULT_SRC, help="ecCodes bufr/tables/0/wmo directory")
    ap.add_argument("--out", default=os.path.dirname(here), help="directory that holds bufrtables/")
    ap.add_argument("--check", action="store_true", help="only check the generated files")
    args = ap.parse_args()
    src_ok = all(os.path.exists(os.path.join(args.src, str(v), f))
                 for v in VERSIONS for f in ("element.table", "sequence.def"))

    if not args.check:
        if not src_ok:
            sys.exit("ecCodes WMO tables not found under %s (apt-get install libeccodes-data)" % args.src)
        model, counts, notes = build_model(args.src)
        write_all(args.out, model, counts)
        for name in sorted(counts, key=lambda n: int(n.split("_")[0])):
            b, nseq, nmem = counts[name]
            print("%s: Table B %d entries; Table D %d sequences, %d member lines" % (name, b, nseq, nmem))
        nlocal = len(model["local/common/BUFR_common_TableB.txt"][1])
        print("common (local): Table B %d entries; Table D 0 sequences" % nlocal)
        for n in notes:
            print("note:", n)
        if not notes:
            print("no line exceeds %d characters; no name was shortened" % MAX_LINE)

    if not src_ok:
        print("ecCodes source not found: checking the files without comparing them to the source")
    errors, nlines = check(args.out, src_ok, args.src)
    for e in errors[:50]:
        print("CHECK:", e)
    if errors:
        print("check FAILED: %d problems" % len(errors))
        sys.exit(1)
    print("check passed: %d table lines re-split with csvsplit and verified%s"
          % (nlines, " against the ecCodes source" if src_ok else ""))


if __name__ == "__main__":
    main()
