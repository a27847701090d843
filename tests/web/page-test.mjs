// The browser build played in headless Chromium as a phone would: a touch on empty
// screen starts level 1, a drag steers, a screenshot shows the track and a gate row in
// their colours, the level is won and continued, and after a reload the saved level and
// balance are still there; the save's messages (another tab, a damaged save, storage
// switched off) show on the page; the page installs, and after one visit it plays offline.
// Prints the frames per second the page reached.
//
// Usage: node page-test.mjs URL CONTENT_DIR SERVER_PID   (playwright-core on NODE_PATH;
// the server at URL, process SERVER_PID, is stopped to play offline)
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const [url, contentDir, serverText] = process.argv.slice(2);
const serverPid = Number(serverText);
if (!url || !contentDir || !serverPid) {
  console.error('usage: node page-test.mjs URL CONTENT_DIR SERVER_PID');
  process.exit(2);
}

// A phone in portrait: 390 x 844 CSS pixels at 2 device pixels each.
const viewport = { width: 390, height: 844 };
const pixelRatio = 2;

function assetColour(name) {
  const hex = JSON.parse(readFileSync(path.join(contentDir, 'assets', `${name}.json`), 'utf8')).color;
  return [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
}

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
  return ok;
}

async function state(page) {
  return page.evaluate(() => (window.chamberState ? window.chamberState() : { phase: 'none' }));
}

// Polls the game's state until `want` holds or the time is up; returns the last state.
async function waitFor(page, want, seconds) {
  const end = Date.now() + seconds * 1000;
  let s = await state(page);
  while (!want(s) && Date.now() < end) {
    await page.waitForTimeout(100);
    s = await state(page);
  }
  return s;
}

// Touches through the browser's own touch input: real touchstart/move/end on the canvas.
async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y]) => ({ x, y, id: 1 })) });
}
async function drag(cdp, page, from, to, steps) {
  await touch(cdp, 'touchStart', [from]);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await touch(cdp, 'touchMove', [[from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]]);
    await page.waitForTimeout(16);
  }
  await touch(cdp, 'touchEnd', []);
}

// Counts, in a screenshot, the pixels of each colour: lighting scales a lit colour, so
// the channels' shares are compared (bright enough to tell), as the desktop test does.
async function colourCounts(page, png, colours) {
  return page.evaluate(async ({ b64, colours }) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const d = ctx.getImageData(0, 0, c.width, c.height).data;
    const counts = {};
    for (const name of Object.keys(colours)) counts[name] = 0;
    for (let i = 0; i < d.length; i += 4) {
      const s = d[i] + d[i + 1] + d[i + 2] + 1e-3;
      if (s < 60) continue;
      for (const [name, [r, g, b, tolerance]] of Object.entries(colours)) {
        const cs = r + g + b + 1e-3;
        if (Math.abs(d[i] / s - r / cs) < tolerance && Math.abs(d[i + 1] / s - g / cs) < tolerance &&
            Math.abs(d[i + 2] / s - b / cs) < tolerance)
          counts[name] += 1;
      }
    }
    return { counts, total: d.length / 4 };
  }, { b64: png.toString('base64'), colours });
}

const launchArgs = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: launchArgs });
try {
  const context = await browser.newContext({ viewport, deviceScaleFactor: pixelRatio, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  const cdp = await context.newCDPSession(page);
  await page.goto(url);

  let s = await waitFor(page, (x) => x.phase === 'menu' && x.frames > 10, 60);
  check(s.phase === 'menu', `the page loads and shows the menu (phase ${s.phase})`);
  check(s.sound === false, 'no sound before the first touch');
  check(await page.evaluate(() => getComputedStyle(document.getElementById('overlay')).display === 'none'),
        'the loading screen is gone');
  check(s.levelText === 'Level 1', `the level text reads the first level ("${s.levelText}")`);
  // At 2 device pixels per CSS pixel the canvas' context is asked for antialiasing and
  // fills them all, unless a software rasteriser draws the page (no GPU: every pixel and
  // sample is the CPU's), which draws one pixel per CSS pixel and never samples.
  const drawn = await page.evaluate(() => {
    const probe = document.createElement('canvas').getContext('webgl2');
    const info = probe && probe.getExtension('WEBGL_debug_renderer_info');
    const renderer = probe ? String(probe.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : probe.RENDERER)) : '';
    const canvas = document.getElementById('canvas');
    const gl = canvas.getContext('webgl2');
    return { renderer, antialias: gl ? gl.getContextAttributes().antialias : null,
             width: canvas.width, cssWidth: canvas.getBoundingClientRect().width };
  });
  const software = /swiftshader|llvmpipe|softpipe|software/i.test(drawn.renderer);
  const ratio = drawn.width / drawn.cssWidth;
  check(drawn.antialias === !software && Math.abs(ratio - (software ? 1 : pixelRatio)) < 0.02,
        `the WebGL context ${drawn.antialias ? 'antialiases' : 'does not antialias'} at ${ratio.toFixed(2)} ` +
        `pixels per CSS pixel (device ${pixelRatio}x, ${software ? 'software' : 'GPU'}: ${drawn.renderer})`);

  // A touch on empty screen, below the track's middle, away from every button.
  await page.touchscreen.tap(viewport.width / 2, viewport.height * 0.7);
  s = await waitFor(page, (x) => x.phase === 'run', 5);
  check(s.phase === 'run', `the touch starts the run (phase ${s.phase})`);
  s = await waitFor(page, (x) => x.sound === true, 3);
  check(s.sound === true, 'the touch starts the sound');

  // A drag to the right and back: steering, then the lane it started in.
  const y = viewport.height * 0.75;
  await drag(cdp, page, [viewport.width / 2, y], [viewport.width / 2 + 60, y], 12);
  await drag(cdp, page, [viewport.width / 2 + 60, y], [viewport.width / 2, y], 12);
  s = await state(page);
  check(s.phase === 'run', `the run goes on after the drag (phase ${s.phase})`);
  const view = await page.evaluate(() => ({
    touchAction: getComputedStyle(document.getElementById('canvas')).touchAction,
    scrolled: window.scrollX !== 0 || window.scrollY !== 0,
    zoom: window.visualViewport ? window.visualViewport.scale : 1,
  }));
  check(view.touchAction === 'none' && !view.scrolled && view.zoom === 1,
        `the drag neither scrolls nor zooms the page (touch-action ${view.touchAction}, zoom ${view.zoom})`);

  // The track and a gate row in their colours, in one of the frames while the first row
  // comes close (the track is then most of the screen, the gates a small part of it).
  const colours = {
    track: [...assetColour('TrackMaterial'), 0.02],
    green: [...assetColour('GateGreen'), 0.06],
    red: [...assetColour('GateRed'), 0.06],
  };
  // Kept: the frame with the most of both gate colours among those that show the track.
  let best = { score: -1, counts: { track: 0, green: 0, red: 0 }, total: 1 };
  const shotsUntil = Date.now() + 14000;
  while (Date.now() < shotsUntil) {
    const { counts, total } = await colourCounts(page, await page.screenshot(), colours);
    const score = Math.min(counts.green, counts.red) / total;
    if (counts.track / total > 0.1 && score > best.score) best = { score, counts, total };
    if (best.score > 0.005) break;
    await page.waitForTimeout(150);
  }
  const { peak, spread } = await page.evaluate(() =>
    Module.chamberAudio ? { peak: Module.chamberAudio.peak, spread: Module.chamberAudio.spread } : { peak: 0, spread: 0 });
  check(peak > 0.01, `the shots are heard: Web Audio plays the mixer's sound (peak ${peak.toFixed(3)})`);
  check(peak <= 0.8913, `the mixer's limiter keeps the page's sound under -1 dBFS (peak ${peak.toFixed(3)})`);
  check(spread > 0.001, `the page plays stereo: left and right differ (by up to ${spread.toFixed(3)})`);
  const pct = (n) => ((100 * n) / best.total).toFixed(1) + '%';
  check(best.counts.track / best.total > 0.1, `the track is drawn in its colour (${pct(best.counts.track)} of the screen)`);
  check(best.score > 0.0015, `a gate row is drawn in its colours (green ${pct(best.counts.green)}, red ${pct(best.counts.red)})`);
  // The keyboard's pause during the run: Escape stops it under the overlay, P lets it go on.
  await page.keyboard.press('Escape');
  s = await waitFor(page, (x) => x.runPaused === true, 3);
  check(s.runPaused === true && s.phase === 'run', 'Escape during the run pauses it');
  const pausedFrames = s.frames;
  s = await waitFor(page, (x) => x.frames > pausedFrames + 20, 5);
  check(s.runPaused === true, 'the run stays paused while the page goes on drawing');
  await page.keyboard.press('KeyP');
  s = await waitFor(page, (x) => x.runPaused === false, 3);
  check(s.runPaused === false && s.phase === 'run', 'P resumes the run');

  // The frame rate is measured from here on, without screenshots loading the machine.
  const quietFrom = await state(page);

  // Played on to the win (the level plays itself once started); then Continue.
  s = await waitFor(page, (x) => x.phase === 'won' || x.phase === 'lost', 60);
  check(s.phase === 'won', `level 1 is won (phase ${s.phase})`);
  const quietSeconds = s.seconds - quietFrom.seconds;
  const fps = quietSeconds > 0 ? (s.frames - quietFrom.frames) / quietSeconds : 0;
  s = await waitFor(page, (x) => x.buttons && x.buttons.ContinueButton, 10);
  if (check(Boolean(s.buttons && s.buttons.ContinueButton), 'the success panel offers Continue')) {
    await page.touchscreen.tap(...s.buttons.ContinueButton);
    s = await waitFor(page, (x) => x.phase === 'menu' && x.levelText !== 'Level 1', 10);
  }
  const before = s;
  check(before.levelText === 'Level 2', `the next level is shown ("${before.levelText}")`);

  // Another tab or app: the page hides, the game pauses (and checkpoints its save), and
  // comes back when it shows again.
  const setVisibility = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setVisibility(true);
  s = await state(page);
  check(s.paused === true, 'a hidden page pauses the game');
  await setVisibility(false);
  s = await waitFor(page, (x) => x.paused === false, 2);
  check(s.paused === false, 'showing the page again resumes it');

  await page.reload();
  const after = await waitFor(page, (x) => x.phase === 'menu' && x.frames > 10, 60);
  check(after.levelText === before.levelText && after.savedLevel === before.savedLevel,
        `after a reload the stored level is still there ("${after.levelText}", saved ${after.savedLevel})`);
  check(after.savedMoney === before.savedMoney,
        `after a reload the stored money is still there (saved ${after.savedMoney}, before ${before.savedMoney})`);

  // The tab closed and the page opened again in a new one: the same.
  await page.close();
  const reopened = await context.newPage();
  await reopened.goto(url);
  const again = await waitFor(reopened, (x) => x.phase === 'menu' && x.frames > 10, 60);
  check(again.levelText === before.levelText && again.savedMoney === before.savedMoney,
        `after the tab is closed and opened again, too ("${again.levelText}", saved ${again.savedMoney})`);

  // The save's messages: each shows in the page's message line over the canvas, readable
  // on the phone, as the same line standard error gets (the console here).
  const printedLines = (p) => {
    const lines = [];
    p.on('console', (m) => lines.push(m.text()));
    return lines;
  };
  const messageLine = (p) => p.evaluate(() => {
    const m = document.getElementById('message');
    const r = m.getBoundingClientRect();
    return {
      text: m.textContent,
      shown: !m.hidden && r.height > 0 && r.top >= 0 && r.bottom <= innerHeight,
      fontSize: parseFloat(getComputedStyle(m).fontSize),
      centre: [(r.left + r.right) / 2, (r.top + r.bottom) / 2],
    };
  });
  const waitForMessage = async (p, seconds) => {
    const end = Date.now() + seconds * 1000;
    let m = await messageLine(p);
    while (!m.shown && Date.now() < end) {
      await p.waitForTimeout(100);
      m = await messageLine(p);
    }
    return m;
  };
  const shownAsPrinted = (m, lines) => m.shown && m.fontSize >= 12 && lines.includes(m.text);
  // The sound switch of the settings panel, once the panel has slid in: one tap is one
  // commit of the save.
  const toggleSound = async (p) => {
    await p.bringToFront();
    let x = await state(p);
    await p.touchscreen.tap(...x.buttons.SettingsButton);
    let last = null;
    x = await waitFor(p, (y) => {
      const at = y.buttons && y.buttons.SoundSwitch;
      const still = at && last && at[1] === last[1] && at[1] > 0 && at[1] < viewport.height;
      last = at;
      return still;
    }, 5);
    await p.touchscreen.tap(...x.buttons.SoundSwitch);
  };

  // Two tabs on one save: the one that finds the other's commit stops saving and says so.
  const linesOfFirst = printedLines(reopened);
  const second = await context.newPage();
  await second.goto(url);
  await waitFor(second, (x) => x.phase === 'menu' && x.frames > 10, 60);
  await toggleSound(second);
  await toggleSound(reopened);
  let line = await waitForMessage(reopened, 5);
  check(shownAsPrinted(line, linesOfFirst) && /in use by the game in another tab/.test(line.text),
        `the tab that finds another's save shows it (${line.shown ? `"${line.text}"` : 'nothing shown'})`);
  line = await messageLine(second);
  check(!line.shown, `the tab that saves shows nothing (${line.shown ? `"${line.text}"` : 'nothing shown'})`);
  await second.close();
  await reopened.close();

  // A damaged save is moved aside and play starts from defaults.
  const damaged = await context.newPage();
  const linesOfDamaged = printedLines(damaged);
  await damaged.goto(url + 'no-such-file');  // the site, before the game has opened its save
  await damaged.evaluate(() => {
    for (const key of Object.keys(localStorage)) {
      if (key.startsWith('chamber-run:') && !key.includes('.unreadable-')) localStorage.setItem(key, 'not a save');
    }
  });
  await damaged.goto(url);
  s = await waitFor(damaged, (x) => x.phase === 'menu' && x.frames > 10, 60);
  line = await waitForMessage(damaged, 5);
  const movedTo = /could not be read .*; moved it to '([^']+\.unreadable-[0-9-]+)' and starting from defaults\.$/;
  const aside = movedTo.exec(line.text);
  check(shownAsPrinted(line, linesOfDamaged) && aside !== null &&
        (await damaged.evaluate((k) => localStorage.getItem(k), aside[1])) === 'not a save' && s.levelText === 'Level 1',
        `a damaged save is moved aside, says so and plays from level 1 (${line.shown ? `"${line.text}"` : 'nothing shown'})`);
  await damaged.close();

  // The page may not use the browser's storage: play goes on in memory, and a tap puts
  // the message away.
  const locked = await browser.newContext({ viewport, deviceScaleFactor: pixelRatio, hasTouch: true, isMobile: true });
  await locked.addInitScript(() => {
    Object.defineProperty(window, 'localStorage', {
      configurable: true,
      get() { throw new DOMException('The storage is switched off.', 'SecurityError'); },
    });
  });
  const lockedPage = await locked.newPage();
  const linesOfLocked = printedLines(lockedPage);
  await lockedPage.goto(url);
  s = await waitFor(lockedPage, (x) => x.phase === 'menu' && x.frames > 10, 60);
  line = await waitForMessage(lockedPage, 5);
  check(shownAsPrinted(line, linesOfLocked) && /may not use the browser's storage/.test(line.text) && s.phase === 'menu',
        `storage switched off: the game plays and says so (${line.shown ? `"${line.text}"` : 'nothing shown'})`);
  if (line.shown) await lockedPage.touchscreen.tap(...line.centre);
  check(!(await messageLine(lockedPage)).shown, 'a tap puts the message away');
  await locked.close();

  // A browser without WebGL 2 gets a message, not a blank page.
  const bare = await browser.newContext({ viewport, hasTouch: true, isMobile: true });
  await bare.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  const barePage = await bare.newPage();
  await barePage.goto(url);
  const message = await barePage.evaluate(() => document.getElementById('status').textContent);
  check(/WebGL 2/.test(message), `without WebGL 2 the page says so ("${message}")`);
  await bare.close();

  // A phone adds the page to its home screen: Chromium finds nothing in the manifest
  // that keeps it from installing, and every icon it names loads at the size it gives,
  // a maskable one among them.
  // A profile of its own on disk: a private window's page is never installable.
  const appProfile = mkdtempSync(path.join(tmpdir(), 'chamber-page-app-'));
  const app = await chromium.launchPersistentContext(appProfile, {
    executablePath: '/usr/bin/chromium', headless: true, args: launchArgs,
    viewport, deviceScaleFactor: pixelRatio, hasTouch: true, isMobile: true,
  });
  const appPage = app.pages()[0] || await app.newPage();
  appPage.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  await appPage.goto(url);
  s = await waitFor(appPage, (x) => x.phase === 'menu' && x.frames > 10, 60);
  const appCdp = await app.newCDPSession(appPage);
  const manifest = await appCdp.send('Page.getAppManifest');
  const { installabilityErrors } = await appCdp.send('Page.getInstallabilityErrors');
  const faults = [...manifest.errors.map((e) => e.message), ...installabilityErrors.map((e) => e.errorId)];
  check(Boolean(manifest.url) && faults.length === 0,
        `the page can be installed (${manifest.url ? faults.join('; ') || 'no fault' : 'no manifest'})`);
  const icons = await appPage.evaluate(async () => {
    const href = document.querySelector('link[rel="manifest"]').href;
    const listed = (await (await fetch(href)).json()).icons || [];
    return Promise.all(listed.map(async (icon) => {
      const img = new Image();
      img.src = new URL(icon.src, href).href;
      const loaded = await img.decode().then(() => true, () => false);
      return { ...icon, loaded, width: img.naturalWidth, height: img.naturalHeight };
    }));
  });
  const wrong = icons.filter((i) => !i.loaded || `${i.width}x${i.height}` !== i.sizes);
  check(icons.length > 0 && wrong.length === 0 && icons.some((i) => (i.purpose || '').split(' ').includes('maskable')),
        `the manifest's icons load at their sizes (${icons.map((i) => `${i.src} ${i.loaded ? `${i.width}x${i.height}` : 'missing'}`).join(', ')})`);

  // After one visit the page's worker controls it, its files in one cache, the build's.
  const controlled = async () => appPage.evaluate(() => Boolean(navigator.serviceWorker.controller));
  const controlEnd = Date.now() + 30000;
  while (!(await controlled()) && Date.now() < controlEnd) await appPage.waitForTimeout(100);
  const version = /const VERSION = '([^']+)'/.exec(await (await fetch(new URL('service-worker.js', url))).text())[1];
  const cacheNames = await appPage.evaluate(() => caches.keys());
  check(await controlled() && cacheNames.length === 1 && cacheNames[0].endsWith(` ${version}`),
        `after one visit the page's worker controls it, its cache the build's (${cacheNames.join(', ') || 'no cache'})`);

  // The network gone (the server stopped as well: the browser's offline switch does not
  // reach a worker's own requests), a reload plays.
  if (await controlled()) {
    process.kill(serverPid);
    let down = false;
    for (let i = 0; i < 50 && !down; ++i) {
      down = await fetch(url).then(() => false, () => true);
      if (!down) await new Promise((r) => setTimeout(r, 100));
    }
    await app.setOffline(true);
    await appPage.reload();
    s = await waitFor(appPage, (x) => x.phase === 'menu' && x.frames > 10, 60);
    check(down && s.phase === 'menu', `offline, a reload shows the menu (phase ${s.phase}${down ? '' : ', the server still answers'})`);
    await appPage.touchscreen.tap(viewport.width / 2, viewport.height * 0.7);
    s = await waitFor(appPage, (x) => x.phase === 'run', 5);
    check(s.phase === 'run', `offline, a touch starts the run (phase ${s.phase})`);
  }
  await app.close();
  rmSync(appProfile, { recursive: true, force: true });

  console.log(`the page reached ${fps.toFixed(1)} frames per second (headless Chromium, ` +
              `${software ? 'software' : 'GPU'} WebGL drawing ${drawn.width} pixels across, ` +
              `${viewport.width}x${viewport.height} CSS pixels at ${pixelRatio}x, over the last ` +
              `${quietSeconds.toFixed(0)} s of level 1's run)`);
} finally {
  await browser.close();
}
if (failures > 0) {
  console.log(`${failures} check(s) failed`);
  process.exit(1);
}
