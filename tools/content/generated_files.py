"""Writes generated content files, or with --check lists those that are out of date."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]


def render(document):
    return json.dumps(document, indent=2, ensure_ascii=False) + "\n"


def write_or_check(outputs, argv, tool):
    """outputs: {path: text}. Returns the exit status."""
    check = "--check" in argv
    stale = []
    for path, text in outputs.items():
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(str(path.relative_to(ROOT)))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    if stale:
        print("out of date (run %s): %s" % (tool, ", ".join(stale)))
        return 1
    return 0
