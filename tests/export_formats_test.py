#!/usr/bin/env python3
"""frqdb export's receiver-program formats, read back as each program reads
them: gqrx's bookmarks.csv (its Bookmarks::load), SDR++'s frequency manager
file (its module's lists and its Import), SDR#'s frequencies.xml (.NET's
XmlSerializer of MemoryEntry), OpenWebRX's bookmarks.json
(owrx/bookmarks.py) and KiwiSDR's DX label CSV (its admin upload's CSV to
JSON conversion). An export onto a gqrx file that holds the listener's own
bookmarks keeps them. Run on the databases that both converters write from the
sample installation, and on a small database made here whose texts need
escaping.

usage: export_formats_test.py BIN_DIR SAMPLE_INSTALL_DIR
"""
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

BIN, SAMPLE = sys.argv[1], sys.argv[2]
FRQDB = os.path.join(BIN, "frqdb")
failures = []


def check(what, ok):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


# --- readers, one per program, written from its own loading code -----------

GQRX_MODES = {"Demod Off", "Raw I/Q", "AM", "AM-Sync", "LSB", "USB", "CW-L", "CW-U",
              "Narrow FM", "WFM (mono)", "WFM (stereo)", "WFM (oirt)"}


def read_gqrx(path):
    """Tag lines "name; color" up to the first empty line, then rows of
    exactly five ';' fields; lines trimmed, '#' lines skipped, UTF-8."""
    with open(path, encoding="utf-8", newline=None) as f:
        lines = f.read().split("\n")
    tags, rows, ignored = {}, [], []
    i = 0
    while i < len(lines):
        line = lines[i].strip()
        i += 1
        if not line:
            break
        if line.startswith("#"):
            continue
        fields = line.split(";")
        if len(fields) == 2:
            tags[fields[0].strip()] = fields[1].strip()
        else:
            ignored.append(line)
    for line in lines[i:]:
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        fields = line.split(";")
        if len(fields) != 5:
            ignored.append(line)
            continue
        rows.append({"frequency": int(fields[0]), "name": fields[1].strip(),
                     "modulation": fields[2].strip(), "bandwidth": int(fields[3]),
                     "tags": [t.strip() for t in fields[4].split(",")]})
    return tags, rows, ignored


SDRPP_MODES = range(8)  # NFM WFM AM DSB USB CW LSB RAW
SDRPP_AM = 2


def read_sdrpp(path):
    """The frequency manager's config: lists of {showOnWaterfall, bookmarks};
    a bookmark {frequency, bandwidth: double Hz, mode: int}. Import reads the
    top-level "bookmarks"."""
    with open(path, encoding="utf-8") as f:
        conf = json.load(f)
    lists = {}
    for name, lst in conf["lists"].items():
        assert isinstance(lst["showOnWaterfall"], bool), name
        lists[name] = lst["bookmarks"]
    assert conf["selectedList"] in lists, conf["selectedList"]
    assert isinstance(conf["bookmarkDisplayMode"], int)
    return lists, conf["bookmarks"]


SDRSHARP_DETECTORS = {"NFM", "WFM", "AM", "DSB", "LSB", "USB", "CW", "RAW"}
SDRSHARP_ORDER = ["IsFavourite", "Name", "GroupName", "Frequency", "DetectorType", "Shift",
                  "FilterBandwidth"]


def read_sdrsharp(path):
    """List<MemoryEntry> as XmlSerializer has it: ArrayOfMemoryEntry, the
    properties as elements; longs, an enum name, an xsd:boolean."""
    root = ET.parse(path).getroot()
    assert root.tag == "ArrayOfMemoryEntry", root.tag
    entries = []
    for e in root:
        assert e.tag == "MemoryEntry", e.tag
        assert [c.tag for c in e] == SDRSHARP_ORDER, [c.tag for c in e]
        v = {c.tag: (c.text or "") for c in e}
        assert v["IsFavourite"] in ("true", "false")
        assert re.fullmatch(r"-?\d+", v["Frequency"]), v["Frequency"]  # a long
        assert re.fullmatch(r"-?\d+", v["FilterBandwidth"]) and re.fullmatch(r"-?\d+", v["Shift"])
        assert v["DetectorType"] in SDRSHARP_DETECTORS, v["DetectorType"]
        v["Frequency"], v["FilterBandwidth"] = int(v["Frequency"]), int(v["FilterBandwidth"])
        entries.append(v)
    return entries


OPENWEBRX_MODES = {"nfm", "wfm", "am", "sam", "lsb", "usb", "cw", "drm"}


def read_openwebrx(path):
    """A JSON array of {name, frequency, modulation}; OpenWebRX+ also reads
    description and keeps one bookmark per frequency."""
    with open(path, encoding="utf-8") as f:
        marks = json.load(f)
    assert isinstance(marks, list)
    for b in marks:
        assert isinstance(b["name"], str) and isinstance(b["frequency"], int), b
        assert b["modulation"] in OPENWEBRX_MODES, b
        assert isinstance(b.get("description", ""), str)
    return marks


KIWI_MODES = {"am", "amn", "usb", "lsb", "cw", "cwn", "nbfm", "iq", "drm", "usn", "lsn", "sam",
              "sau", "sal", "sas", "qam", "nnfm", "amw"}


def kiwi_split(line, delim):
    """Fields split at delim except between double quotes; a doubled quote
    neither opens nor closes. The fields keep their quotes."""
    fields, cur, quoted, i = [], "", False, 0
    while i < len(line):
        c = line[i]
        if c == '"' and line[i + 1:i + 2] == '"':
            cur += '""'
            i += 2
            continue
        if c == '"':
            quoted = not quoted
        elif c == delim and not quoted:
            fields.append(cur)
            cur = ""
            i += 1
            continue
        cur += c
        i += 1
    return fields + [cur]


def kiwi_number(field):
    """strtof after an optional leading ': an empty field is 0, a field
    without a number at its start refused."""
    if field == "":
        return 0.0
    m = re.match(r"\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?", field[1:] if field[:1] == "'" else field)
    if not m:
        raise ValueError(f"no number in {field!r}")
    return float(m.group(0))


def kiwi_text(field, empty_ok, decode):
    """The doubled quotes made single (again and again, as the import does),
    URL-decoded when decode; the text inside the quotes, or None for an
    empty field."""
    if field == "":
        if not empty_ok:
            raise ValueError("an empty text where one is needed")
        return None
    if len(field) > 2:
        while '""' in field:
            field = field.replace('""', '"', 1)
    if decode:
        field = re.sub(rb"%([0-9A-Fa-f]{2})", lambda m: bytes([int(m.group(1), 16)]),
                       field.encode("utf-8")).decode("utf-8")
    if field[:1] == '"' and field[-1:] == '"' and len(field) >= 2:
        field = field[1:-1]
    return field


def read_kiwisdr(path):
    """Lines up to each LF (the last line too must end in one); 12 or 13
    fields split at ';' (',' when the first line has no 12 or 13 at ';');
    the first line skipped when its first field starts with "freq"."""
    data = open(path, "rb").read().decode("utf-8")
    assert data.endswith("\n"), "the last line has no line end"
    labels, delim = [], ";"
    for number, line in enumerate(data[:-1].split("\n")):
        fields = kiwi_split(line, delim)
        if len(fields) not in (12, 13) and number == 0:
            delim = ","
            fields = kiwi_split(line, delim)
        assert len(fields) in (12, 13), (number, len(fields), line)
        if number == 0 and fields[0][:4].lower() == "freq":
            continue
        label = {"freq": kiwi_number(fields[0]),
                 "mode": kiwi_text(fields[1], False, False),
                 "ident": kiwi_text(fields[2], False, True),
                 "notes": kiwi_text(fields[3], True, True),
                 "ext": kiwi_text(fields[4], True, True),
                 "type": kiwi_text(fields[5], True, False),
                 "lo": kiwi_number(fields[6]), "hi": kiwi_number(fields[7]),
                 "offset": kiwi_number(fields[8]),
                 "begin": kiwi_number(fields[10]), "end": kiwi_number(fields[11])}
        assert label["mode"].lower() in KIWI_MODES, label
        dow = None
        if fields[9] != "":
            assert len(fields[9]) == 9, f"DOW {fields[9]!r} is not 7 letters in quotes"
            dow = sum(1 << (6 - i) for i, c in enumerate(fields[9][1:8]) if c != "_") or None
        label["dow"] = dow  # bit 6 Monday .. bit 0 Sunday; None: every day
        labels.append(label)
    return labels


# --- the databases ------------------------------------------------------------

work = tempfile.mkdtemp()
try:
    env = dict(os.environ, SOURCE_DATE_EPOCH="1386267889", XDG_CONFIG_HOME=os.path.join(work, "cfg"))
    inst = os.path.join(work, "orbitune")
    shutil.copytree(SAMPLE, inst)
    subprocess.run([os.path.join(BIN, "skedwise"), "--install-dir", inst, "--no-download", "--quiet"],
                   check=True, env=env)
    subprocess.run([os.path.join(BIN, "towerwise"), "--install-dir", inst, "--quiet"], check=True, env=env)
    dbs = [os.path.join(inst, "Data", "FrqData0C.bin"), os.path.join(inst, "Data", "FrqData0D.bin")]

    records = []
    for db in dbs:
        out = subprocess.run([FRQDB, "dump", db, "--format", "json"], check=True, env=env,
                             capture_output=True).stdout
        records += json.loads(out)["records"]
    record_hz = {round(float(r["frequencyKhz"]) * 1000) for r in records}

    def export(fmt, files, *extra):
        path = os.path.join(work, "out." + fmt)
        if os.path.exists(path):
            os.remove(path)
        p = subprocess.run([FRQDB, "export", *files, "--install-dir", inst, "--to", fmt, "-o", path,
                            *extra], env=env, capture_output=True, text=True)
        check(f"{fmt}: export exits 0 ({p.stderr.strip()})", p.returncode == 0)
        return path

    # A database of a few records whose texts need escaping: a header record
    # of zeros, then records of frequency, station, language, schedule,
    # country, region, the converted flag and (DRM) drmWord and drmMarker.
    def record(khz, station, language, start, end, country=826, region=6, drm=False, days=0x7F):
        r = bytearray(348)
        struct.pack_into("<I", r, 0, khz * 1000)
        r[20:20 + len(station)] = station
        r[68:68 + len(language)] = language
        struct.pack_into("<H", r, 230, region << 1)
        struct.pack_into("<I", r, 250, country)
        struct.pack_into("<I", r, 327, start | end << 11 | days << 22)
        struct.pack_into("<I", r, 339, 0x100 | 12)
        if drm:
            struct.pack_into("<I", r, 258, 0x10080000 | country)
            r[347] = 8
        return bytes(r)

    odd = b'Caf\xe9 & <Radio> "A;B,C" \\ \x80'  # Windows-1252: e-acute, the euro sign
    odd_utf8 = 'Café & <Radio> "A;B,C" \\ €'
    crafted = os.path.join(work, "crafted.bin")
    with open(crafted, "wb") as f:
        f.write(bytes(348))
        f.write(record(9420, odd, b"English", 18 * 60, 19 * 60))
        f.write(record(9420, odd, b"English", 20 * 60, 21 * 60))
        f.write(record(15110, b"DRM Test", b"Arabic", 600, 720, country=414, region=2, drm=True))
        f.write(record(6000, b"Night", b"Spanish", 22 * 60, 1440, country=32, region=3))
        f.write(record(6000, b"Night", b"Spanish", 0, 120, country=32, region=3))
        f.write(record(7300, b"Tagged", b"Fr,en;ch", 60, 120))
        f.write(record(7310, b"Hashed", b"#Esperanto", 60, 120))
        # Sunday (the day set's bit 6) and Monday (bit 5) only.
        f.write(record(7320, b"100% Weekend", b"Dutch", 1080, 1140, days=0x60))

    def test_gqrx():
        tags, rows, ignored = read_gqrx(export("gqrx", dbs))
        check("gqrx: no line that gqrx would skip", ignored == [])
        check("gqrx: every tag used is declared with a colour",
              all(t in tags for r in rows for t in r["tags"]) and
              all(re.fullmatch(r"#[0-9a-f]{6}", c) for c in tags.values()))
        check("gqrx: frequencies in Hz, each a record's", {r["frequency"] for r in rows} == record_hz)
        check("gqrx: modulations gqrx knows", all(r["modulation"] in GQRX_MODES for r in rows))
        check("gqrx: Deutsche Welle on 6005 kHz",
              any(r["frequency"] == 6005000 and r["name"].startswith("Deutsche Welle") for r in rows))
        check("gqrx: KBS World Radio's DRM on 3955 kHz tagged DRM",
              any(r["frequency"] == 3955000 and "DRM" in r["tags"] and r["bandwidth"] == 10000 for r in rows))
        by_hz = {}
        for r in rows:
            by_hz.setdefault(r["frequency"], []).append(r)
        check("gqrx: MW filters by region (693 kHz Europe 9 kHz, 630 kHz America 10 kHz)",
              by_hz[693000][0]["bandwidth"] == 9000 and by_hz[630000][0]["bandwidth"] == 10000)
        check("gqrx: short wave 7 kHz", all(r["bandwidth"] == 7000 for r in by_hz[6005000]))
        check("gqrx: tagged by band", "31 m" in tags and "MW" in tags)
        tags, rows, ignored = read_gqrx(export("gqrx", dbs, "--band", "31m"))
        check("gqrx: --band 31m keeps 31 m only",
              rows and all(9400000 <= r["frequency"] <= 9900000 for r in rows))

        tags, rows, ignored = read_gqrx(export("gqrx", [crafted], "--group", "language"))
        check("gqrx crafted: no skipped line", ignored == [])
        check("gqrx crafted: one bookmark per station and frequency", len(rows) == 6)
        check("gqrx crafted: every tag declared, none read as a comment",
              all(t in tags for r in rows for t in r["tags"]) and "Esperanto" in tags)
        cafe = [r for r in rows if r["frequency"] == 9420000]
        check("gqrx crafted: ';' out of the name, the rest as it was",
              len(cafe) == 1 and cafe[0]["name"] ==
              'Café & <Radio> "A,B,C" \\ € 1800-1900 2000-2100 English')
        check("gqrx crafted: a tag with ',' and ';' stays one tag",
              [r["tags"] for r in rows if r["frequency"] == 7300000] == [["Fr en ch", "frqdb"]])
        check("gqrx crafted: the night as one span",
              [r["name"] for r in rows if r["frequency"] == 6000000] == ["Night 2200-0200 Spanish"])

    def test_sdrpp():
        lists, top = read_sdrpp(export("sdrpp", dbs))
        listed = [b for lst in lists.values() for b in lst.values()]
        check("sdrpp: every bookmark of the lists also at the top, names unique",
              len(listed) == len(top) and sorted(map(json.dumps, listed)) == sorted(map(json.dumps, top.values())))
        check("sdrpp: frequencies and bandwidths are doubles",
              all(isinstance(b["frequency"], float) and isinstance(b["bandwidth"], float) for b in listed))
        check("sdrpp: frequencies in Hz, each a record's", {round(b["frequency"]) for b in listed} == record_hz)
        check("sdrpp: AM", all(b["mode"] == SDRPP_AM for b in listed))
        check("sdrpp: one list per band", "31 m" in lists and "MW" in lists and
              all(9400000 <= b["frequency"] <= 9900000 for b in lists["31 m"].values()))
        check("sdrpp: Deutsche Welle on 6005 kHz",
              any(n.startswith("Deutsche Welle") and b["frequency"] == 6005000.0 for n, b in top.items()))
        check("sdrpp: DRM named", any(n.startswith("KBS World Radio DRM") for n in top))

        lists, top = read_sdrpp(export("sdrpp", [crafted], "--group", "language"))
        check("sdrpp crafted: the texts as they were",
              any(n.startswith(odd_utf8) for n in top) and "Fr,en;ch" in lists)

    def test_sdrsharp():
        entries = read_sdrsharp(export("sdrsharp", dbs))
        check("sdrsharp: frequencies in Hz, each a record's", {e["Frequency"] for e in entries} == record_hz)
        check("sdrsharp: AM, no shift", all(e["DetectorType"] == "AM" and e["Shift"] == "0" for e in entries))
        check("sdrsharp: grouped by band", {"MW", "31 m"} <= {e["GroupName"] for e in entries})
        check("sdrsharp: Deutsche Welle on 6005 kHz",
              any(e["Frequency"] == 6005000 and e["Name"].startswith("Deutsche Welle") for e in entries))
        check("sdrsharp: Radio Östereich, UTF-8 from the record's Windows-1252",
              any(e["Name"].startswith("Radio Östereich International") for e in entries))

        entries = read_sdrsharp(export("sdrsharp", [crafted], "--group", "country"))
        check("sdrsharp crafted: markup characters come back",
              any(e["Name"].startswith(odd_utf8 + " 1800-1900") for e in entries))
        check("sdrsharp crafted: DRM named, 10 kHz",
              [(e["Name"].split(" ")[:3], e["FilterBandwidth"]) for e in entries if e["Frequency"] == 15110000]
              == [(["DRM", "Test", "DRM"], 10000)])
        check("sdrsharp crafted: grouped by country name",
              {e["GroupName"] for e in entries} >= {"United Kingdom", "Argentina"})

    def test_openwebrx():
        marks = read_openwebrx(export("openwebrx", dbs))
        freqs = [b["frequency"] for b in marks]
        check("openwebrx: one bookmark per frequency", len(freqs) == len(set(freqs)))
        check("openwebrx: frequencies in Hz, each a record's", set(freqs) == record_hz)
        check("openwebrx: Deutsche Welle on 6005 kHz",
              any(b["frequency"] == 6005000 and "Deutsche Welle" in b["name"] for b in marks))
        drm_only = {}
        for r in records:
            hz = round(float(r["frequencyKhz"]) * 1000)
            drm_only[hz] = drm_only.get(hz, True) and r["drmMarker"] == 8
        check(f"openwebrx: drm where every record of the frequency is DRM ({sum(drm_only.values())} such)",
              any(drm_only.values()) and
              all(b["modulation"] == ("drm" if drm_only[b["frequency"]] else "am") for b in marks))
        stations = {}
        for r in records:
            if r["stationName"].strip():
                stations.setdefault(round(float(r["frequencyKhz"]) * 1000), set()).add(r["stationName"].strip())
        shared = {hz: names for hz, names in stations.items() if len(names) > 1}
        by_hz = {b["frequency"]: b for b in marks}
        check(f"openwebrx: the stations of a shared frequency in one bookmark ({len(shared)} such)",
              shared and all(all(n + ": " in by_hz[hz]["description"] for n in names)
                             for hz, names in shared.items()))

        marks = read_openwebrx(export("openwebrx", [crafted]))
        cafe = [b for b in marks if b["frequency"] == 9420000]
        check("openwebrx crafted: the texts as they were, times in the description",
              len(cafe) == 1 and cafe[0]["name"] == odd_utf8 and
              "1800-1900 2000-2100 UTC" in cafe[0]["description"])
        check("openwebrx crafted: DRM only where every station there is DRM",
              {b["frequency"]: b["modulation"] for b in marks}.get(15110000) == "drm" and
              cafe[0]["modulation"] == "am")

    def test_gqrx_merge():
        # The listener's own file: a tag of theirs, a tag of the same name as
        # one of ours (their colour wins), their rows, and a line gqrx skips.
        path = os.path.join(work, "bookmarks.csv")
        own = ("# Tag name          ;  color\n"
               "Ham                 ; #123456\n"
               "31 m                ; #abcdef\n"
               "\n"
               "# Frequency ; Name                     ; Modulation          ;  Bandwidth; Tags\n"
               "     7074000; FT8 40 m                 ; USB                 ;       2700; Ham\n"
               "     9999000; My 31 m find             ; AM                  ;       7000; 31 m\n"
               "not a bookmark\n")
        with open(path, "w", encoding="utf-8") as f:
            f.write(own)

        def export_onto(*extra):
            p = subprocess.run([FRQDB, "export", *dbs, "--install-dir", inst, "--to", "gqrx", "-o", path,
                                *extra], env=env, capture_output=True, text=True)
            check(f"gqrx merge: export exits 0 ({p.stderr.strip()})", p.returncode == 0)
            return p.stdout

        said = export_onto()
        check("gqrx merge: the old file kept as bookmarks.csv~",
              open(path + "~", encoding="utf-8").read() == own)
        check("gqrx merge: the summary counts the rows kept",
              "2 entries not written by frqdb kept; the old file kept as " + path + "~" in said)
        tags, rows, ignored = read_gqrx(path)
        mine = [r for r in rows if "frqdb" not in r["tags"]]
        ours = [r for r in rows if "frqdb" in r["tags"]]
        check("gqrx merge: the listener's rows as they were",
              [(r["frequency"], r["name"], r["modulation"], r["bandwidth"], r["tags"]) for r in mine] ==
              [(7074000, "FT8 40 m", "USB", 2700, ["Ham"]), (9999000, "My 31 m find", "AM", 7000, ["31 m"])])
        check("gqrx merge: the listener's tags and colours kept",
              tags.get("Ham") == "#123456" and tags.get("31 m") == "#abcdef")
        check("gqrx merge: the line gqrx skips kept", ignored == ["not a bookmark"])
        check("gqrx merge: every record's frequency among ours", {r["frequency"] for r in ours} == record_hz)
        check("gqrx merge: every tag used declared",
              all(t in tags for r in rows for t in r["tags"]))
        merged = open(path, encoding="utf-8").read()

        # Again, with 31 m only: our earlier rows go, and the tags only they used.
        export_onto("--band", "31m")
        check("gqrx merge again: the merged file kept as bookmarks.csv~",
              open(path + "~", encoding="utf-8").read() == merged)
        tags, rows, ignored = read_gqrx(path)
        ours = [r for r in rows if "frqdb" in r["tags"]]
        check("gqrx merge again: only the new rows of ours",
              ours and all(9400000 <= r["frequency"] <= 9900000 for r in ours))
        check("gqrx merge again: the listener's rows still there",
              [r["name"] for r in rows if "frqdb" not in r["tags"]] == ["FT8 40 m", "My 31 m find"])
        check("gqrx merge again: a tag only our old rows used is gone, theirs stay",
              "MW" not in tags and tags.get("Ham") == "#123456" and tags.get("31 m") == "#abcdef")

    def test_kiwisdr():
        labels = read_kiwisdr(export("kiwisdr", dbs))

        # What each record should give: kHz, begin, end as HHMM, and the days
        # from Monday (bit 6) to Sunday (bit 0); the record's day set has
        # Sunday in bit 28 and Monday to Saturday in bits 27 to 22.
        def expected(r):
            sched = int(r["schedule"], 16)
            days = sched >> 22 & 0x7F
            dow = None
            if days not in (0, 0x7F):
                dow = sum(1 << (6 - i) for i, bit in enumerate([27, 26, 25, 24, 23, 22, 28]) if sched >> bit & 1)
            start, end = sched & 0x7FF, sched >> 11 & 0x7FF
            return (float(r["frequencyKhz"]), start // 60 * 100 + start % 60, end // 60 * 100 + end % 60, dow)

        got = [(l["freq"], l["begin"], l["end"], l["dow"]) for l in labels]
        check("kiwisdr: one label per record, with its kHz, days and times",
              sorted(got, key=repr) == sorted(map(expected, records), key=repr))
        check(f"kiwisdr: some records with days of their own ({sum(l['dow'] is not None for l in labels)})",
              any(l["dow"] is not None for l in labels))
        dw = [l for l in labels if l["freq"] == 6005 and l["ident"] == "Deutsche Welle"]
        check("kiwisdr: Deutsche Welle on 6005 kHz, 0400-0500 every day, AM 7 kHz, its notes",
              len(dw) == 1 and (dw[0]["mode"], dw[0]["begin"], dw[0]["end"], dw[0]["dow"]) == ("AM", 400, 500, None)
              and (dw[0]["lo"], dw[0]["hi"]) == (-3500, 3500) and dw[0]["notes"] == "German, Germany, Nauen")
        check("kiwisdr: KBS World Radio's DRM on 3955 kHz, 10 kHz wide",
              any(l["freq"] == 3955 and l["mode"] == "DRM" and (l["lo"], l["hi"]) == (-5000, 5000) for l in labels))

        labels = read_kiwisdr(export("kiwisdr", [crafted]))
        check("kiwisdr crafted: the texts as they were (quotes, ';', '%')",
              [l["ident"] for l in labels if l["freq"] == 9420] == [odd_utf8, odd_utf8] and
              [l["ident"] for l in labels if l["freq"] == 7320] == ["100% Weekend"])
        check("kiwisdr crafted: Sunday and Monday as M_____S",
              [l["dow"] for l in labels if l["freq"] == 7320] == [0b1000001])
        check("kiwisdr crafted: the night's two records, 2200-2400 and 0000-0200",
              sorted((l["begin"], l["end"]) for l in labels if l["freq"] == 6000) == [(0, 200), (2200, 2400)])
        check("kiwisdr crafted: DRM", [l["mode"] for l in labels if l["freq"] == 15110] == ["DRM"])
        check("kiwisdr: no record, the legend alone",
              read_kiwisdr(export("kiwisdr", dbs, "--khz", "1-2")) == [])

    def test_empty():
        # No record selected: still a file that each program reads, with nothing in it.
        tags, rows, ignored = read_gqrx(export("gqrx", dbs, "--khz", "1-2"))
        check("empty gqrx: no bookmark, no skipped line", rows == [] and ignored == [])
        lists, top = read_sdrpp(export("sdrpp", dbs, "--khz", "1-2"))
        check("empty sdrpp: one empty list", top == {} and list(lists.values()) == [{}])
        check("empty sdrsharp: no entry", read_sdrsharp(export("sdrsharp", dbs, "--khz", "1-2")) == [])
        check("empty openwebrx: no bookmark", read_openwebrx(export("openwebrx", dbs, "--khz", "1-2")) == [])

    # A file that its program could not read at all fails its format.
    for name, test in [("gqrx", test_gqrx), ("sdrpp", test_sdrpp), ("sdrsharp", test_sdrsharp),
                       ("openwebrx", test_openwebrx), ("gqrx merge", test_gqrx_merge),
                       ("kiwisdr", test_kiwisdr), ("empty files", test_empty)]:
        try:
            test()
        except Exception as e:  # noqa: BLE001
            check(f"{name}: read back ({type(e).__name__}: {e})", False)
finally:
    if os.environ.get("KEEP"):
        print(work)
    else:
        shutil.rmtree(work)

print(f"{len(failures)} failed" if failures else "all passed")
sys.exit(1 if failures else 0)
