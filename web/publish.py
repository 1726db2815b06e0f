"""Makes the site a static host serves from what the build made: the game's files under names
that carry a hash of their contents (a host may keep them for good), the page that names them,
the web app's manifest and icons, the offline worker with this build's file list, and a .gz (and
a .br, where Debian's brotli is installed) beside every file for hosts that send those as they are.
  publish.py BUILD_FOLDER SITE_FOLDER"""
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import icons  # noqa: E402

# Files loaded by name from the page or the game's script, renamed with their hash.
HASHED = ("munchfire.js", "munchfire.wasm", "munchfire.data", "page.js")
THEME = "#1b1d2a"


def hashed_name(name, data):
    stem, dot, suffix = name.rpartition(".")
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:12]}{dot}{suffix}"


def manifest(icon_entries):
    return {
        "name": "Munchfire",
        "short_name": "Munchfire",
        "description": "Buy food and drinks, merge them into stronger items, then fight in the arena.",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "display_override": ["fullscreen", "standalone"],
        "orientation": "portrait",
        "background_color": THEME,
        "theme_color": THEME,
        "icons": icon_entries,
    }


def copy_hashed(build, site):
    """Copies the game's files under their hashed names; returns {name: {url, size}}."""
    files = {}
    for name in HASHED:
        data = (build / name).read_bytes()
        url = hashed_name(name, data)
        (site / url).write_bytes(data)
        files[name] = {"url": url, "size": len(data)}
    return files


def write_page(build, site, files):
    page = (build / "index.html").read_text(encoding="utf-8")
    table = {name: entry for name, entry in files.items() if name != "page.js"}
    page = page.replace("window.MUNCHFIRE_FILES = {};", f"window.MUNCHFIRE_FILES = {json.dumps(table)};")
    page = page.replace('src="page.js"', f'src="{files["page.js"]["url"]}"')
    (site / "index.html").write_text(page, encoding="utf-8")


def write_worker(build, site, cached):
    digest = hashlib.sha256()
    for name in cached:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (build / "sw.js").read_text(encoding="utf-8")
    urls = ["./"] + [name for name in cached if name != "index.html"]
    worker = worker.replace("@VERSION@", digest.hexdigest()[:12]).replace("@FILES@", json.dumps(urls))
    (site / "sw.js").write_text(worker, encoding="utf-8")


def compress(site):
    brotli = shutil.which("brotli")
    for file in sorted(p for p in site.iterdir() if p.suffix not in (".gz", ".br")):
        data = file.read_bytes()
        (site / (file.name + ".gz")).write_bytes(gzip.compress(data, 9, mtime=0))
        if brotli:
            subprocess.run([brotli, "-f", "-q", "11", "-o", str(site / (file.name + ".br")), str(file)], check=True)


def publish(build, site):
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)
    files = copy_hashed(build, site)
    write_page(build, site, files)
    entries = icons.write_icons(site)
    (site / "manifest.webmanifest").write_text(json.dumps(manifest(entries), indent=1), encoding="utf-8")
    cached = ["index.html", "manifest.webmanifest"] + [e["src"] for e in entries] + [f["url"] for f in files.values()]
    write_worker(build, site, cached)
    compress(site)


if __name__ == "__main__":
    publish(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
