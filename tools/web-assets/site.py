"""Writes the page's own files into the site folder beside the game's riposte.js, .wasm and .data:
index.html, page.js (with the download sizes for its loading bar), the manifest with its icons,
and the service worker, named after a hash of the whole site so that a new build replaces the
cached one. Then a .gz twin of every file for compressed serving.
Usage: site.py PAGE_FOLDER SITE_FOLDER"""
import gzip
import hashlib
import pathlib
import shutil
import sys

page, site = (pathlib.Path(p) for p in sys.argv[1:3])
for name in ("index.html", "manifest.webmanifest", "icon-192.png", "icon-512.png"):
    shutil.copy(page / name, site / name)
sizes = {k: (site / f"riposte.{k}").stat().st_size for k in ("wasm", "data")}
(site / "page.js").write_text((page / "page.js").read_text(encoding="utf-8")
                              .replace("@WASM_SIZE@", str(sizes["wasm"]))
                              .replace("@DATA_SIZE@", str(sizes["data"])), encoding="utf-8")
digest = hashlib.sha256()
for f in sorted(site.iterdir()):
    digest.update(f.name.encode())
    digest.update(f.read_bytes())
(site / "sw.js").write_text((page / "sw.js").read_text(encoding="utf-8")
                            .replace("@VERSION@", digest.hexdigest()[:16]), encoding="utf-8")
for f in sorted(site.iterdir()):
    if f.suffix in (".html", ".js", ".wasm", ".data", ".webmanifest"):
        with open(f"{f}.gz", "wb") as out, gzip.GzipFile(fileobj=out, mode="wb", compresslevel=9, mtime=0) as z:
            z.write(f.read_bytes())
