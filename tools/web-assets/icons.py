"""Draws the page's icons (app/web/icon-192.png, icon-512.png) from the game's own picture: the
battle's first frame, cut to a square around the swordsman. Run with Debian's python3 (PIL) after
a native build, whenever the swordsman or the arena changes:
    /usr/bin/python3 tools/web-assets/icons.py build/release/app/riposte"""
import os
import pathlib
import subprocess
import sys
import tempfile

from PIL import Image

root = pathlib.Path(__file__).resolve().parents[2]
riposte = sys.argv[1]
with tempfile.TemporaryDirectory() as tmp:
    shot = os.path.join(tmp, "battle.png")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    subprocess.run([riposte, "--scene", "battle", "--screenshot", shot, "--at", "0", "--content", str(root / "content")],
                   check=True, env=env, stdout=subprocess.DEVNULL)
    picture = Image.open(shot).convert("RGB")
# The swordsman stands at a fixed place at the start of the battle (1280×720 picture).
scale = picture.width / 1280
box = [round(v * scale) for v in (215, 330, 495, 610)]
square = picture.crop(box)
for size in (192, 512):
    square.resize((size, size), Image.LANCZOS).save(root / "app" / "web" / f"icon-{size}.png", optimize=True)
