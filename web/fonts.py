"""The browser's fonts: only the glyphs the game can show, which cuts the two fonts from 1.4 MB to a
few tens of kilobytes. The game's texts are string literals in its sources and its data assets; its
numbers and names are formatted from printable ASCII. Every character found there is kept.
  fonts.py stage SOURCE_ROOT OUT_FOLDER   copies SOURCE_ROOT/assets to OUT_FOLDER, fonts subset
  fonts.py check SOURCE_ROOT FONT...      fails naming any character a font lacks
Runs with Debian's Python (/usr/bin/python3), which has Debian's fonttools."""
import pathlib
import subprocess
import sys
import tempfile

# Where the game's shipped texts live.
TEXT_FOLDERS = ("app", "game", "toolkit", "engine", "assets")
TEXT_SUFFIXES = (".cpp", ".h", ".json")
# Numbers, money, names typed by the game and every label in ASCII.
PRINTABLE_ASCII = {chr(c) for c in range(0x20, 0x7F)}


def string_literals(text):
    """The characters inside the double-quoted literals of C++ or JSON `text`."""
    found = set()
    inside = False
    escaped = False
    for ch in text:
        if inside:
            if escaped:
                escaped = False
            elif ch == "\\":
                escaped = True
            elif ch == '"':
                inside = False
            elif ch != "\n":
                found.add(ch)
        elif ch == '"':
            inside = True
        elif ch == "\n":
            # A quote inside a comment or a character literal ends with its line.
            inside = False
    return found


def needed_characters(root):
    """Every character a shipped text can show, as a sorted string."""
    chars = set(PRINTABLE_ASCII)
    for folder in TEXT_FOLDERS:
        for file in sorted((root / folder).rglob("*")):
            if file.suffix in TEXT_SUFFIXES and file.is_file():
                chars |= string_literals(file.read_text(encoding="utf-8", errors="replace"))
    # The ellipsis and the box shown for a missing glyph are drawn by the font itself.
    chars.add("\u2026")
    return "".join(sorted(c for c in chars if c.isprintable() or c == " "))


def subset_bytes(font, text):
    with tempfile.TemporaryDirectory() as folder:
        out = pathlib.Path(folder) / font.name
        subprocess.run(
            ["pyftsubset", str(font), f"--text={text}", f"--output-file={out}",
             "--layout-features=kern,liga", "--no-hinting", "--desubroutinize"],
            check=True, stderr=subprocess.DEVNULL)
        return out.read_bytes()


def write_if_changed(path, data):
    """Keeps the file (and its time) when its bytes are the same, so that nothing relinks."""
    if path.exists() and path.read_bytes() == data:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def stage(root, out):
    text = needed_characters(root)
    source = root / "assets"
    wanted = set()
    for file in sorted(p for p in source.rglob("*") if p.is_file()):
        relative = file.relative_to(source)
        wanted.add(relative)
        data = subset_bytes(file, text) if file.suffix == ".ttf" else file.read_bytes()
        write_if_changed(out / relative, data)
    for stale in [p for p in out.rglob("*") if p.is_file() and p.relative_to(out) not in wanted]:
        stale.unlink()


def missing(root, font):
    """The characters the shipped texts need that `font` has no glyph for."""
    from fontTools.ttLib import TTFont

    cmap = TTFont(str(font)).getBestCmap()
    return [c for c in needed_characters(root) if ord(c) not in cmap]


def check(root, fonts):
    failed = False
    for font in fonts:
        lacking = missing(root, font)
        if lacking:
            failed = True
            codes = ", ".join(f"U+{ord(c):04X} {c!r}" for c in lacking)
            print(f"{font}: no glyph for {codes}", file=sys.stderr)
    return 1 if failed else 0


def main():
    command, root = sys.argv[1], pathlib.Path(sys.argv[2])
    if command == "stage":
        stage(root, pathlib.Path(sys.argv[3]))
        return 0
    if command == "check":
        return check(root, [pathlib.Path(p) for p in sys.argv[3:]])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
