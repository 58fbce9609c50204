"""Prints every character that the game can write on screen: printable ASCII and every other
character found in the content files and the game's code. The page's fonts are cut down to these."""
import pathlib
import sys

root = pathlib.Path(sys.argv[1])
chars = {chr(c) for c in range(0x20, 0x7F)}
files = list((root / "content").rglob("*.json"))
for folder in ("app", "engine", "game"):
    files += (root / folder).rglob("*.cpp")
    files += (root / folder).rglob("*.hpp")
for f in files:
    chars |= {c for c in f.read_text(encoding="utf-8") if ord(c) > 0x7F}
print("".join(sorted(chars)))
