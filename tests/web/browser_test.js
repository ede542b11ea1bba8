// The game in a real browser: the web bundle served from 127.0.0.1 as a plain static host would,
// played in headless Chromium by touch as a phone's player would, the game asked through the
// page's testing hook what it shows.
//
//   node tests/web/browser_test.js BUNDLE_DIR [--figures FILE] [--shots DIR]
// Prints one line a check and "N passed, M failed"; exits 1 on any failure.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { Browser } = require('./devtools');
const { decodePng } = require('./png');
const { serve } = require('../../scripts/web/serve');

const args = process.argv.slice(2);
const bundle = args[0];
const option = (name) => { const i = args.indexOf(name); return i > 0 ? args[i + 1] : undefined; };
const figuresFile = option('--figures');
const shotsDir = option('--shots');
if (!bundle || !fs.existsSync(path.join(bundle, 'index.html'))) {
  console.error('usage: node browser_test.js BUNDLE_DIR [--figures FILE] [--shots DIR] (BUNDLE_DIR holds index.html)');
  process.exit(2);
}

// A phone held upright: 1080x1920 device pixels.
const kPhone = { width: 540, height: 960, deviceScaleFactor: 2, mobile: true };
const kChecks = 12;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const figures = {};
const results = [];
const consoleLines = [];

async function check(name, body) {
  const began = Date.now();
  try {
    await body();
    results.push(true);
    console.log(`[ OK ] ${name} (${Date.now() - began} ms)`);
  } catch (error) {
    results.push(false);
    console.log(`[FAIL] ${name}: ${error.message}`);
    throw error;  // later checks stand on this one
  }
}

function expect(condition, message) { if (!condition) throw new Error(message); }

async function query(page, what) {
  const answer = await page.evaluate(`tessera.query(${JSON.stringify(what)})`);
  if (!answer.startsWith('ok ')) throw new Error(`the game cannot say ${what}: ${answer}`);
  return answer.slice(3);
}

async function waitForAnswer(page, what, wanted, seconds) {
  const until = Date.now() + seconds * 1000;
  let last = '';
  for (;;) {
    last = await page.evaluate(`tessera.query(${JSON.stringify(what)})`);
    if (last === 'ok ' + wanted) return;
    if (Date.now() > until) throw new Error(`${what} is "${last}" after ${seconds} s, not "${wanted}"`);
    await sleep(50);
  }
}

async function pointOf(page, what) {
  const at = await page.evaluate(`tessera.pressPoint(${JSON.stringify(what)})`);
  if (!at) throw new Error(`the game shows no ${what}: ${await page.evaluate(
    `Module.ccall('tessera_press_point', 'string', ['string'], [${JSON.stringify(what)}])`)}`);
  return at;
}

// A click of a mouse, or of a pen on a tablet: the browser reports both as mouse events with
// their kind of pointer.
async function click(page, what, pointerType = 'mouse') {
  const at = await pointOf(page, what);
  for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased']) {
    await page.send('Input.dispatchMouseEvent', { type, x: at.x, y: at.y, button: type === 'mouseMoved' ? 'none' : 'left',
                                                  buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1, pointerType });
    await sleep(30);
  }
}

async function touch(page, type, at) {
  await page.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: at.x, y: at.y }] });
}

async function tap(page, what) {
  const at = await pointOf(page, what);
  await touch(page, 'touchStart', at);
  await sleep(60);
  await touch(page, 'touchEnd', at);
}

// A flick: down on one piece, a few moves towards the next, up.
async function flick(page, from, to) {
  await touch(page, 'touchStart', from);
  for (let step = 1; step <= 4; ++step) {
    await sleep(16);
    await touch(page, 'touchMove', { x: from.x + (to.x - from.x) * step / 4, y: from.y + (to.y - from.y) * step / 4 });
  }
  await sleep(16);
  await touch(page, 'touchEnd', to);
}

// Waits until the board has held still for half a second (a cascade over, pieces landed), at most 10 s.
async function boardAtRest(page) {
  let last = '', still = 0;
  for (const until = Date.now() + 10000; still < 5 && Date.now() < until; await sleep(100)) {
    const board = await page.evaluate("tessera.query('board')");
    still = board === last ? still + 1 : 0;
    last = board;
  }
}

function drawnShare(png) {
  const { width, height, pixels } = decodePng(png);
  const colours = new Set();
  let lit = 0;
  for (let i = 0; i < width * height; ++i) {
    const [r, g, b] = [pixels[i * 4], pixels[i * 4 + 1], pixels[i * 4 + 2]];
    colours.add((r << 16) | (g << 8) | b);
    if (r + g + b > 30) ++lit;
  }
  return { lit: lit / (width * height), colours: colours.size, width, height };
}

async function shot(page, name) {
  const png = await page.screenshot();
  if (shotsDir) fs.writeFileSync(path.join(shotsDir, name + '.png'), png);
  return png;
}

async function openPage(browser, url, { refuseStorage = false } = {}) {
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride', kPhone);
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  if (refuseStorage)  // as a private window or a blocked site does
    await page.send('Page.addScriptToEvaluateOnNewDocument', { source:
      "Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('refused', 'SecurityError'); } });" });
  await page.send('Page.navigate', { url });
  return page;
}

async function firstFrame(page, seconds) {
  await page.waitFor('typeof tessera !== "undefined" && tessera.frames.count > 2', seconds, 'the first frames');
}

// The figures in a few lines: what a player downloads and waits for, how smooth a level runs.
function report(f) {
  const spread = (list) => {
    if (!list || !list.length) return 'none';
    const sorted = [...list].sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(1);
    return `${list.length} frames, median ${at(0.5)} ms, 90% ${at(0.9)}, 99% ${at(0.99)}, longest ${at(1)}; ` +
           `${list.filter((t) => t > 33).length} over 33 ms`;
  };
  const mb = (bytes) => (bytes / 1048576).toFixed(2) + ' MiB';
  console.log(`Figures: ${mb(f.bundleBytes)} served, ${mb(f.bundleGzipBytes)} gzipped; first frame ` +
              `${f.firstFrameMs} ms after navigation; WebAssembly memory at most ${mb(f.peakWasmBytes || 0)}`);
  console.log(`Level 1 at 1080x1920, 10 s after the first: between frames ${spread(f.levelFrameMs)}`);
  console.log(`  the game's own work in a frame: ${spread(f.levelFrameWorkMs)}`);
  console.log(`  the longest frame's work from the title to the level: ${(f.longestWorkBeforeLevelMs || 0).toFixed(1)} ms`);
}

async function main() {
  fs.mkdirSync(shotsDir || '.', { recursive: true });
  // What a static host sends: every file, compressed as such hosts compress them.
  let bytes = 0, compressed = 0;
  for (const name of fs.readdirSync(bundle)) {
    const content = fs.readFileSync(path.join(bundle, name));
    bytes += content.length;
    compressed += zlib.gzipSync(content, { level: 9 }).length;
  }
  figures.bundleBytes = bytes;
  figures.bundleGzipBytes = compressed;

  const server = serve(bundle, 0, () => {});
  await new Promise((r) => server.once('listening', r));
  // With the game's trace lines in the console, which a failing check shows.
  const url = `http://127.0.0.1:${server.address().port}/?verbose`;
  const browser = await Browser.launch({ log: (line) => consoleLines.push(line) });
  try {
    const page = await openPage(browser, url);
    const loadBegan = Date.now();
    await check('the first frame is drawn', async () => {
      await firstFrame(page, 30);
      figures.firstFrameMs = await page.evaluate('Math.round(tessera.frames.firstAt)');
      figures.firstFrameWallMs = Date.now() - loadBegan;
      await sleep(1500);  // the title's pictures come in over a few frames
      const drawn = drawnShare(await shot(page, 'title'));
      expect(drawn.width === 1080 && drawn.height === 1920, `the page is ${drawn.width}x${drawn.height} device pixels`);
      expect(drawn.lit > 0.2 && drawn.colours > 100,
             `the frame is nearly empty: ${Math.round(drawn.lit * 100)}% lit, ${drawn.colours} colours`);
    });
    await check('sound starts with the first touch', async () => {
      const sound = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'";
      expect(await page.evaluate(sound) === 'suspended', `sound is ${await page.evaluate(sound)} before any touch`);
      await tap(page, 'button CanvasGlobal/Play');
      await page.waitFor(`(${sound}) === 'running'`, 5, 'sound to start');
    });
    await check("the page is the game's: its title and icon, no scrolling, zooming or selecting", async () => {
      expect(await page.evaluate('document.title') === 'Tessera', 'the page is not titled Tessera');
      expect(await page.evaluate("document.querySelector('link[rel=icon]').href.startsWith('data:image/svg+xml;base64,')"),
             'the page has not the game icon');
      expect(await page.evaluate("getComputedStyle(document.getElementById('loading')).display") === 'none',
             'the loading bar still shows');
      const styles = await page.evaluate(`JSON.stringify([getComputedStyle(canvas).touchAction,
        getComputedStyle(document.body).userSelect, getComputedStyle(document.documentElement).overflow,
        document.querySelector('meta[name=viewport]').content.includes('user-scalable=no')])`);
      expect(styles === '["none","none","hidden",true]', `the page may scroll, zoom or select: ${styles}`);
      // A long drag over the page, as a finger trying to scroll it, leaves it where it was.
      await flick(page, { x: 40, y: 900 }, { x: 40, y: 200 });  // beside the title's buttons
      expect(await page.evaluate('window.scrollY + document.documentElement.scrollTop') === 0, 'the page scrolled');
    });
    await check('a tap on Play reaches the map', async () => {
      await waitForAnswer(page, 'state', 'Map', 20);
      await sleep(1000);
      await shot(page, 'map');
    });
    let lifesOnMap = 0;
    await check('a level opens', async () => {
      lifesOnMap = Number(await query(page, 'lifes'));
      await tap(page, 'marker 1');
      await waitForAnswer(page, 'window MenuPlay', 'open', 10);
      await sleep(800);  // the window takes presses once it has popped in
      await tap(page, 'button CanvasGlobal/MenuPlay/Image/Play');
      await waitForAnswer(page, 'state', 'Playing', 30);
    });
    await check('a flick swaps two pieces and the move counter falls', async () => {
      // The level's opening settles before pieces take a swap.
      await sleep(1000);
      figures.longestWorkBeforeLevelMs = await page.evaluate('Math.max.apply(null, tessera.frames.work)');
      await page.evaluate('tessera.frames.times = []; tessera.frames.work = []');
      await sleep(10000);
      figures.levelFrameMs = await page.evaluate('tessera.frames.times');
      figures.levelFrameWorkMs = await page.evaluate('tessera.frames.work');
      await shot(page, 'level');
      const limit = Number(await query(page, 'limit'));
      const hint = (await query(page, 'hint')).split(' ');
      expect(hint.length === 3, `the game finds no move: ${hint.join(' ')}`);
      const [col, row, direction] = [Number(hint[0]), Number(hint[1]), hint[2]];
      const next = { left: [col - 1, row], right: [col + 1, row], up: [col, row - 1], down: [col, row + 1] }[direction];
      const from = await pointOf(page, `piece ${col} ${row}`);
      const to = await pointOf(page, `piece ${next[0]} ${next[1]}`);
      await flick(page, from, to);
      await page.waitFor(`tessera.query('limit') === 'ok ${limit - 1}'`, 5, `the move counter to fall from ${limit}`);
      expect(await query(page, 'moves') === '1', 'the swap was not counted as a move');
      const lifesInPlay = await query(page, 'key Lifes');
      expect(Number(lifesInPlay) === lifesOnMap - 1, `the level took no life: ${lifesOnMap} on the map, ${lifesInPlay} now`);
      await sleep(1000);
      await shot(page, 'swapped');
    });
    figures.peakWasmBytes = await page.evaluate('tessera.frames.peakBytes');
    await check('a hidden tab draws nothing and saves the time it left', async () => {
      const leftBefore = await query(page, 'key DateOfExit');
      const other = await browser.newPage({ besides: page });
      await browser.send('Target.activateTarget', { targetId: other.targetId });
      await page.waitFor('document.hidden', 5, 'the tab to be hidden');
      const frames = await page.evaluate('tessera.frames.count');
      await sleep(1000);
      expect(await page.evaluate('tessera.frames.count') === frames, 'frames ran in a hidden tab');
      const left = await query(page, 'key DateOfExit');
      expect(left !== leftBefore, `the time of leaving was not saved (still "${left}")`);
      await browser.send('Target.activateTarget', { targetId: page.targetId });
      await page.waitFor(`tessera.frames.count > ${frames + 10}`, 5, 'frames again once shown');
      expect(await query(page, 'state') === 'Playing', 'the level did not go on');
    });
    let won = false;
    await check('a level played to its end is won, or lost with the continue offer', async () => {
      // The hint finder's moves, as a player taking the hints would play them, until the moves run
      // out. The board is new each game, so the score may or may not reach a star.
      for (let move = 0; move < 60 && (await query(page, 'state')) === 'Playing'; ++move) {
        await boardAtRest(page);
        const hint = (await query(page, 'hint')).split(' ');
        const limit = Number(await query(page, 'limit'));
        if (hint.length !== 3) { await sleep(300); continue; }
        const [col, row, direction] = [Number(hint[0]), Number(hint[1]), hint[2]];
        const next = { left: [col - 1, row], right: [col + 1, row], up: [col, row - 1], down: [col, row + 1] }[direction];
        try {
          await flick(page, await pointOf(page, `piece ${col} ${row}`), await pointOf(page, `piece ${next[0]} ${next[1]}`));
          await page.waitFor(`tessera.query('limit') !== 'ok ${limit}' || tessera.query('state') !== 'ok Playing'`, 1.5);
        } catch (e) { /* the board was still moving: the next hint tries again */ }
        await sleep(200);
      }
      const where = `${await page.evaluate("['state', 'limit', 'score', 'stars'].map((q) => q + ' ' + tessera.query(q)).join(', ')")}`;
      await page.waitFor("tessera.query('window MenuComplete') === 'ok open' || tessera.query('window PreFailed') === 'ok open'",
                         30, `the level to end in MenuComplete or PreFailed (after the moves: ${where})`);
      won = (await query(page, 'window MenuComplete')) === 'open';
      await sleep(1500);
      await shot(page, won ? 'won' : 'continue-offer');
      if (won) {
        expect(Number(await query(page, 'stars')) >= 1, 'the level was won without a star');
        await tap(page, 'button CanvasGlobal/MenuComplete/Image/Next');
      } else {
        await tap(page, 'button CanvasGlobal/PreFailed/GiveUp');
        await waitForAnswer(page, 'window MenuFailed', 'open', 10);
        await sleep(800);
        await tap(page, 'button CanvasGlobal/MenuFailed/Image/Play');
      }
      await waitForAnswer(page, 'state', 'Map', 20);
    });
    await check('a reload keeps the progress', async () => {
      const lifesBefore = await query(page, 'key Lifes');
      // The old page answers until the reload replaces it: its frames must not pass for the new
      // page's, whose game may not have started when the tap comes.
      await page.evaluate('window.beforeReload = true');
      await page.send('Page.reload');
      await page.waitFor('window.beforeReload === undefined', 30, 'the reloaded page');
      await firstFrame(page, 30);
      await sleep(500);
      await tap(page, 'button CanvasGlobal/Play');
      await waitForAnswer(page, 'state', 'Map', 20);
      const lifes = await query(page, 'key Lifes');
      expect(lifes === lifesBefore, `the profile holds ${lifes} lives after the reload, not ${lifesBefore}`);
      const stars = Number(await query(page, 'key Level.001.StarsCount'));
      expect(!won || stars >= 1, `level 1, won, has ${stars} stars after the reload`);
    });
    await check('the gems shop opens from the map', async () => {
      await tap(page, 'button LevelsMap/MapHud/TopBar/AddGems');
      await waitForAnswer(page, 'window GemsShop', 'open', 5);
      await sleep(800);
      await shot(page, 'shop');
    });
    await check('the game fills the window again when the phone turns', async () => {
      await page.send('Emulation.setDeviceMetricsOverride', { ...kPhone, width: kPhone.height, height: kPhone.width });
      await page.waitFor('canvas.width === 1920 && canvas.height === 1080', 5, 'the canvas to take the landscape shape');
      await sleep(1500);
      const drawn = drawnShare(await shot(page, 'landscape'));
      expect(drawn.width === 1920 && drawn.lit > 0.2 && drawn.colours > 100, 'the landscape frame is nearly empty');
      await page.send('Emulation.setDeviceMetricsOverride', kPhone);
      await page.waitFor('canvas.width === 1080 && canvas.height === 1920', 5, 'the canvas to turn back');
    });
    await check('a page with storage refused still plays, by mouse and pen', async () => {
      const refused = await openPage(browser, url, { refuseStorage: true });
      await firstFrame(refused, 30);
      await refused.waitFor("document.getElementById('notice').style.display === 'block'", 5,
                            'the notice that progress will not be kept');
      await sleep(500);
      // This player has a mouse, and then a pen.
      await click(refused, 'button CanvasGlobal/Play');
      await waitForAnswer(refused, 'state', 'Map', 20);
      expect(Number(await query(refused, 'lifes')) === lifesOnMap, 'the refused page did not start afresh');
      await sleep(500);
      await click(refused, 'marker 1', 'pen');
      await waitForAnswer(refused, 'window MenuPlay', 'open', 10);
      await sleep(800);
      await shot(refused, 'refused');
    });
  } catch (error) {
    // Said by the check that failed; the page's console tells why.
    console.log('The page said:\n  ' + consoleLines.slice(-30).join('\n  '));
  } finally {
    await browser.close();
    server.close();
  }
  if (figuresFile) fs.writeFileSync(figuresFile, JSON.stringify(figures, null, 1));
  report(figures);
  const passed = results.filter((r) => r).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  process.exit(results.length === passed && passed === kChecks ? 0 : 1);
}

main().catch((error) => {
  console.log(`[FAIL] ${error.stack}`);
  process.exit(1);
});
