#!/usr/bin/env python3
"""The English translation is complete and current: lupdate run over the sources (into a scratch
copy) finds no text that translations/tarnwick_en.ts lacks or leaves unfinished, and the file holds
no text the sources no longer have. Prints "ok" or each text at fault."""
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def messages(ts_path):
    found = {}
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            finished = (translation is not None and translation.get("type") not in ("unfinished", "vanished", "obsolete")
                        and (translation.text or "").strip() != "")
            found[(name, message.findtext("source"))] = finished
    return found


def main():
    root = Path(sys.argv[1])
    committed = messages(root / "translations" / "tarnwick_en.ts")
    with tempfile.TemporaryDirectory() as scratch:
        updated_path = Path(scratch) / "tarnwick_en.ts"
        subprocess.run([str(root / "tools" / "update-translations.sh"), "--into", str(updated_path)], check=True)
        updated = messages(updated_path)
    faults = []
    for (context, source), finished in sorted(updated.items()):
        if (context, source) not in committed:
            faults.append(f"not in the file: [{context}] {source!r}")
        elif not finished:
            faults.append(f"no English: [{context}] {source!r}")
    for (context, source) in sorted(set(committed) - set(updated)):
        faults.append(f"no longer in the sources: [{context}] {source!r}")
    if faults:
        print("\n".join(faults))
        print(f"{len(faults)} texts at fault; run tools/update-translations.sh and translate what it marks unfinished")
        return 1
    print(f"ok: {len(updated)} texts, each with its English")
    return 0


if __name__ == "__main__":
    sys.exit(main())
