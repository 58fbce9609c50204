'use strict';
// The site of tools/web in a real browser: Debian's chromium driven by playwright-core, posing as
// a phone held sideways (844×390, two device pixels to one, touch only). The fight is read from
// the game's trace (the page keeps it when opened with ?trace) and from screenshots.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { spawn } = require('node:child_process');
const { chromium } = require('playwright-core');

const web = process.env.RIPOSTE_WEB;
const root = path.resolve(__dirname, '..', '..');
const shots = path.join(web, 'shots');
const phone = { width: 844, height: 390 };

// The game draws a 16:9 picture in the middle of the screen: a point of the picture given as
// fractions of its width and height, in page pixels.
function onPicture(fx, fy) {
  const scale = Math.min(phone.width / 16, phone.height / 9);
  const w = 16 * scale, h = 9 * scale;
  return { x: (phone.width - w) / 2 + fx * w, y: (phone.height - h) / 2 + fy * h };
}
// Where the buttons and touch controls are (their centres on the picture).
const agree = onPicture(0.385, 0.824);
const newGame = onPicture(0.5, 0.439);
const walkRight = onPicture(0.134, 0.896);
const ballSlot1 = onPicture(0.781, 0.896);
const pauseButton = onPicture(0.5, 0.084);
const pauseSettings = onPicture(0.5, 0.483);
const timerSwitch = onPicture(0.8646, 0.463);
const settingsBack = onPicture(0.5, 0.876);
const menuSettings = onPicture(0.5, 0.747);

function serve() {
  const server = spawn('python3', [path.join(root, 'tools/web-assets/serve.py'), path.join(web, 'site')],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', (line) => resolve({ server, url: String(line).trim() }));
    server.once('exit', (code) => reject(new Error('the server ended with ' + code)));
  });
}

// A finger held on one point for `ms` of real time.
async function hold(cdp, point, ms) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: point.x, y: point.y }] });
  await new Promise((r) => setTimeout(r, ms));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// The middle (page pixels, x) of the swordsman's blue coat in a screenshot of the page: the
// browser decodes the picture, the arena's band between the health bars and the touch controls
// is searched.
async function swordsmanX(page) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async (data) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const top = Math.round(image.height * 0.3), bottom = Math.round(image.height * 0.72);
    const pixels = g.getImageData(0, top, image.width, bottom - top).data;
    let sum = 0, count = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      const r = pixels[i], gr = pixels[i + 1], b = pixels[i + 2];
      if (r < 80 && gr > 60 && gr < 110 && b > 130 && b - r > 70) { sum += (i / 4) % image.width; count++; }
    }
    return count > 200 ? (sum / count) * window.innerWidth / image.width : null;
  }, png);
}

async function until(what, test, ms = 5000) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, 100));
  }
}

test('the game plays in a phone browser', { timeout: 240000 }, async (t) => {
  fs.mkdirSync(shots, { recursive: true });
  const { server, url } = await serve();
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
    // Playwright lets every page play sound unasked; a phone's browser waits for a gesture.
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
  });
  t.after(async () => { await browser.close(); server.kill(); });
  const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  // Each change of the game's audio state, seen from inside the page (asking from the test
  // would count as a gesture and let the sound start by itself).
  await context.addInitScript(() => {
    let last = '';
    setInterval(() => {
      const audio = window.Module && window.Module.SDL2 && window.Module.SDL2.audioContext;
      if (audio && audio.state !== last) console.log('audio: ' + (last = audio.state));
    }, 50);
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const cdp = await context.newCDPSession(page);
  const figures = {};
  const trace = (kind) => page.evaluate((k) => window.riposte.trace.filter((r) => r.kind === k), kind);

  // The test reads the page only through its console until the first touch: asking the page
  // anything counts as a gesture, which would let the sound start by itself.
  const audioRunning = page.waitForEvent('console', { predicate: (m) => m.text() === 'audio: running', timeout: 90000 });
  let touched = false;
  let soundBeforeTouch = null;
  audioRunning.then(() => { soundBeforeTouch = !touched; }, () => {});
  const sceneLoaded = (scene) => page.waitForEvent('console', { predicate: (m) => m.text() === `riposte: loading ${scene}`, timeout: 30000 });

  await t.test('loads without page errors, asks for the privacy policy on the first visit and reaches the main menu', async () => {
    const shown = page.waitForEvent('console', { predicate: (m) => m.text().startsWith('riposte: first frame'), timeout: 60000 });
    await page.goto(url + 'index.html?trace');
    figures.firstFrameMs = Number(/(\d+) ms/.exec((await shown).text())[1]);
    // The prompt comes 2 s of game time after the first frame, and holds the menu back until
    // the player agrees (were it not there, the menu would load before the tap and never after).
    await page.waitForTimeout(4000);
    await page.screenshot({ path: path.join(shots, 'privacy_prompt.png') });
    const menu = sceneLoaded('scenes/menu.json');
    touched = true;
    await page.touchscreen.tap(agree.x, agree.y);
    await menu;
    const agreed = (await trace('event')).filter((r) => r.target === '@Policy' && r.operation === 'Agree');
    assert.strictEqual(agreed.length, 1, 'the prompt was answered once');
    await page.waitForTimeout(2000);  // its fade from black
    await page.screenshot({ path: path.join(shots, 'menu.png') });
    assert.deepStrictEqual(errors, []);
  });

  await t.test('a tap starts the sound, and one on new game the battle with its countdown', async () => {
    const battle = sceneLoaded('scenes/battle.json');
    await page.touchscreen.tap(newGame.x, newGame.y);
    await audioRunning;
    assert.strictEqual(soundBeforeTouch, false, 'no sound before the first touch');
    await battle;
    await until('the battle', async () => (await trace('scene.loaded')).some((r) => r.scene === 'scenes/battle.json' && r.succeeded));
    const countdown = async (step) => (await trace('countdown')).some((r) => r.step === step);
    await until('the countdown', () => countdown(2), 10000);
    await page.screenshot({ path: path.join(shots, 'countdown.png') });
    await until('the fight', () => countdown('release'), 10000);
  });

  await t.test('holding the walk area moves the swordsman', async () => {
    const before = await swordsmanX(page);
    assert.ok(before !== null, 'the swordsman is on the screen');
    await hold(cdp, walkRight, 1000);
    // A blow that lands just then flashes the coat white for a moment: look until it shows.
    const after = await until('the swordsman on the screen after the walk', () => swordsmanX(page), 3000);
    assert.ok(after - before > 15, `the swordsman walked right: ${before} → ${after}`);
  });

  await t.test('a tap on a skill ball starts a move', async () => {
    // The move starts only when the swordsman is free (not hurt, not in another move): a few tries.
    const consumed = (await trace('balls.consume')).length;
    await until('a ball consumed by the tap', async () => {
      await page.touchscreen.tap(ballSlot1.x, ballSlot1.y);
      await new Promise((r) => setTimeout(r, 400));
      return (await trace('balls.consume')).length > consumed;
    });
    await page.screenshot({ path: path.join(shots, 'fight.png') });
    const press = (await trace('balls.consume'))[consumed];
    const triggers = await trace('animator.trigger');
    assert.ok(triggers.some((r) => r.object === 'Player' && r.frame >= press.frame),
              `the swordsman's animator started the move of a ${press.ball} ball`);
  });

  await t.test('the frame rate is measured', async () => {
    figures.framesPerSecond = await page.evaluate(() => new Promise((resolve) => {
      let frames = 0;
      const start = performance.now();
      function frame(now) {
        frames++;
        if (now - start < 3000) requestAnimationFrame(frame);
        else resolve(frames * 1000 / (now - start));
      }
      requestAnimationFrame(frame);
    }));
    assert.ok(figures.framesPerSecond > 10, `${figures.framesPerSecond} frames a second`);
  });

  await t.test('a setting changed on the settings screen survives a reload, which works offline', async () => {
    // From the fight: the pause button, the pause panel's settings, the fight timer's switch,
    // back (which stores the change); each store asks the page to write the player's files out.
    const file = '/libsdl/Riposte/Riposte/settings.json';
    await page.touchscreen.tap(pauseButton.x, pauseButton.y);
    await until('the pause panel', async () => (await trace('pause')).some((r) => r.state === 'open'));
    await page.touchscreen.tap(pauseSettings.x, pauseSettings.y);
    await until('the settings screen', async () => (await trace('settings.screen')).some((r) => r.state === 'open'));
    await page.screenshot({ path: path.join(shots, 'settings.png') });
    await page.touchscreen.tap(timerSwitch.x, timerSwitch.y);
    await until('the timer switched off', async () => (await trace('setting')).some((r) => r.key === 'showTimer' && r.value === 0));
    await page.touchscreen.tap(settingsBack.x, settingsBack.y);
    await until('the settings screen closed', async () => (await trace('settings.screen')).some((r) => r.state === 'close'));
    const text = await page.evaluate((f) => FS.readFile(f, { encoding: 'utf8' }), file);
    assert.strictEqual(JSON.parse(text).ints.showTimer, 0);
    // The game's own write-out may have finished already: one more, waited for, before the reload.
    await page.evaluate(() => new Promise((resolve) => {
      Module.onUserFilesStored = resolve;
      Module.persistUserFiles();
    }));

    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    const shown = page.waitForEvent('console', { predicate: (m) => m.text().startsWith('riposte: first frame'), timeout: 60000 });
    await page.reload();
    await shown;
    await context.setOffline(false);
    assert.strictEqual(await page.evaluate((f) => FS.readFile(f, { encoding: 'utf8' }), file), text);
    assert.deepStrictEqual(errors, []);
  });

  await t.test('the canvas is drawn at the screen density, at most 2, and the mouse still hits', async () => {
    await until('the menu again', async () => (await trace('scene.load')).some((r) => r.scene === 'scenes/menu.json'), 30000);
    await page.waitForTimeout(1500);  // its fade from black
    const drawnAt = (ratio, width = phone.width) => until(`the canvas drawn at ${ratio}× of ${width}`, () => page.evaluate(([r, w]) => {
      const c = document.getElementById('canvas');
      return c.clientWidth === w && Math.abs(c.width - w * r) <= 1 && Math.abs(c.height - c.clientHeight * r) <= 1;
    }, [ratio, width]));
    await drawnAt(2);
    await page.screenshot({ path: path.join(shots, 'menu_dpr2.png') });
    const settings = async (state) => (await trace('settings.screen')).filter((r) => r.state === state).length;
    // The mouse speaks in the page's pixels, the picture is drawn in the screen's.
    await page.mouse.click(menuSettings.x, menuSettings.y);
    await until('the settings screen from a click', async () => (await settings('open')) === 1);
    // The page resized on a screen of another density: the canvas takes the new one, capped at 2.
    const metrics = (width, deviceScaleFactor) =>
      cdp.send('Emulation.setDeviceMetricsOverride', { width, height: phone.height, deviceScaleFactor, mobile: true });
    await metrics(800, 3);
    await drawnAt(2, 800);
    await metrics(phone.width, 2);
    await drawnAt(2);
    await page.mouse.click(settingsBack.x, settingsBack.y);
    await until('the settings screen closed by a click', async () => (await settings('close')) === 1);
    await metrics(800, 1);
    await drawnAt(1, 800);
    await metrics(phone.width, 2);
    await drawnAt(2);
    assert.deepStrictEqual(errors, []);
  });

  fs.writeFileSync(path.join(web, 'browser-figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log('browser figures: ' + JSON.stringify(figures));
});
