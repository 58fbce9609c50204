'use strict';
// One game, one simulation: a headless bot fight of the wasm build under node reports and traces
// exactly what the desktop build does for the same seed (wall-clock timing aside).
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');

const web = process.env.RIPOSTE_WEB;
const root = path.resolve(__dirname, '..', '..');

function fight(command, seed, tracePath) {
  const args = ['--headless', '--autoplay', '--seconds', '200', '--seed', String(seed), '--report', 'json',
                '--trace', tracePath, '--content', path.join(root, 'content')];
  const out = execFileSync(command[0], [...command.slice(1), ...args], { stdio: ['ignore', 'pipe', 'ignore'] });
  const report = JSON.parse(out);
  delete report.wall_ms_per_frame;
  return { report, trace: fs.readFileSync(tracePath, 'utf8') };
}

for (const seed of [1, 7]) {
  test(`seed ${seed}: the wasm build fights as the desktop build does`, () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'riposte-fight-'));
    try {
      const desktop = fight([path.join(web, 'native/app/riposte')], seed, path.join(dir, 'desktop.trace'));
      const wasm = fight(['node', '--no-experimental-fetch', path.join(web, 'game/app/riposte_node.js')], seed,
                         path.join(dir, 'wasm.trace'));
      assert.ok(desktop.report.frames > 1000, 'a fight of some length');
      assert.deepStrictEqual(wasm.report, desktop.report);
      assert.ok(wasm.trace === desktop.trace, 'the traces are the same byte for byte');
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
}
