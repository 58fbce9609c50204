"""Prints a deb822 apt source whose entries are deb-src twins of the machine's Debian entries
(one-line and deb822 formats): the same address, suites, components and signing key."""
import glob
import re

entries = []
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    with open(path, encoding="utf-8") as f:
        for stanza in re.split(r"\n\s*\n", f.read()):
            fields = {}
            for line in stanza.splitlines():
                if line.startswith("#") or ":" not in line or line[0].isspace():
                    continue
                name, value = line.split(":", 1)
                fields[name.strip().lower()] = value.strip()
            if "deb" in fields.get("types", "").split() and fields.get("enabled", "yes") != "no":
                entries.append(fields)
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        lines = open(path, encoding="utf-8").read().splitlines()
    except OSError:
        continue
    for line in lines:
        m = re.match(r"^deb\s+(\[(?P<opts>[^\]]*)\]\s+)?(?P<uri>\S+)\s+(?P<suite>\S+)\s+(?P<comps>.+)$", line.strip())
        if not m:
            continue
        fields = {"uris": m["uri"], "suites": m["suite"], "components": m["comps"]}
        for opt in (m["opts"] or "").split():
            if opt.startswith("signed-by="):
                fields["signed-by"] = opt.split("=", 1)[1]
        entries.append(fields)

seen = set()
for e in entries:
    if "debian" not in e.get("uris", ""):
        continue
    key = (e["uris"], e.get("suites"), e.get("components"))
    if key in seen:
        continue
    seen.add(key)
    print("Types: deb-src")
    print(f"URIs: {e['uris']}")
    print(f"Suites: {e['suites']}")
    print(f"Components: {e['components']}")
    if "signed-by" in e:
        print(f"Signed-By: {e['signed-by']}")
    print()
