"""Loading and checking the colour table (content/Data/ColorTable.json)."""
import json
import os

import kinds

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DEFAULT_TABLE = os.path.join(ROOT, "content", "Data", "ColorTable.json")
DEFAULT_MAPS = os.path.join(ROOT, "content", "Data", "Maps")
MAX_TABLE_BYTES = 1 << 20

_ROW_KEYS = {"prefabNameToInitiate", "color", "prefabsArray"}


class TableError(Exception):
    pass


class ColorTable:
    def __init__(self, rows):
        self.rows = rows  # [(kind, (r, g, b, a), [template paths])] in table order
        self.kind_of = {}
        for kind, rgba, _ in rows:
            self.kind_of.setdefault(rgba[:3], kind)  # the first row of a colour wins
        self.rgb_of = {kind: rgba[:3] for kind, rgba, _ in reversed(rows)}


def _check_row(i, row):
    where = "row %d" % i
    if not isinstance(row, dict) or set(row) != _ROW_KEYS:
        raise TableError("%s: expected exactly the keys %s" % (where, sorted(_ROW_KEYS)))
    kind, color, prefabs = row["prefabNameToInitiate"], row["color"], row["prefabsArray"]
    if not isinstance(kind, str) or not kind:
        raise TableError("%s: prefabNameToInitiate must be a non-empty string" % where)
    where = "row %d (%s)" % (i, kind)
    if (not isinstance(color, list) or len(color) != 4
            or any(type(v) is not int or not 0 <= v <= 255 for v in color)):
        raise TableError("%s: color must be four whole numbers 0..255" % where)
    if color[3] != 255:
        raise TableError("%s: opacity must be 255, other rows never match a pixel" % where)
    if not isinstance(prefabs, list) or any(not isinstance(p, str) or not p for p in prefabs):
        raise TableError("%s: prefabsArray must be a list of resource paths" % where)
    if kind not in kinds.KINDS:
        raise TableError("%s: kind unknown to the level tools (add it to kinds.py)" % where)
    if kind in kinds.NEEDS_TEMPLATE and not prefabs:
        raise TableError("%s: this kind is built from the row's template; prefabsArray is empty" % where)
    return kind, tuple(color), list(prefabs)


def parse_table(text):
    try:
        data = json.loads(text)
    except ValueError as e:
        raise TableError("not valid JSON: %s" % e)
    if not isinstance(data, dict) or set(data) != {"colorToPrefabMappingArray"}:
        raise TableError("expected an object with the single key colorToPrefabMappingArray")
    raw_rows = data["colorToPrefabMappingArray"]
    if not isinstance(raw_rows, list):
        raise TableError("colorToPrefabMappingArray must be a list")
    rows = [_check_row(i, r) for i, r in enumerate(raw_rows)]
    seen_kind, seen_rgb, last_word = {}, {}, -1
    for i, (kind, rgba, _) in enumerate(rows):
        if kind in seen_kind:
            raise TableError("row %d (%s): kind repeats row %d" % (i, kind, seen_kind[kind]))
        if rgba[:3] in seen_rgb:
            raise TableError("row %d (%s): colour repeats row %d; only the first would ever be built"
                             % (i, kind, seen_rgb[rgba[:3]]))
        word = kinds.generator_word_index(kind)
        if word < last_word:
            raise TableError("row %d (%s): out of the generator's word order" % (i, kind))
        seen_kind[kind], seen_rgb[rgba[:3]], last_word = i, i, word
    missing = sorted(set(kinds.KINDS) - set(seen_kind))
    if missing:
        raise TableError("kinds missing from the table: %s" % ", ".join(missing))
    return ColorTable(rows)


def load_table(path=DEFAULT_TABLE):
    try:
        with open(path, "rb") as f:
            text = f.read(MAX_TABLE_BYTES + 1)
    except OSError as e:
        raise TableError("%s: cannot read: %s" % (path, e.strerror))
    if len(text) > MAX_TABLE_BYTES:
        raise TableError("%s: larger than %d bytes" % (path, MAX_TABLE_BYTES))
    try:
        return parse_table(text.decode("utf-8"))
    except (TableError, UnicodeDecodeError) as e:
        raise TableError("%s: %s" % (path, e))
