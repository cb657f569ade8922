// The web build in Debian's Chromium on a phone and a tablet, tapped with the browser's own touch events: the
// page loads, level 1 is played to its end, its result shows on the level list, and a game left after one pair
// is offered again after a reload (the data folder lives in the browser's storage). The game says where to tap
// through its test hook (screens/flow/BrowserTestHook.h). The pause menu's option keeps the whole game for
// offline play. Screenshots of every step go to SHOT_DIR; the
// figures printed are the time to the first drawn frame and the main thread's time per frame on a level's board
// and on one of the largest boards, still and while pairs leave it; that board, drawn frame by frame only where
// it changed, must then look as it does drawn whole.
// usage: node browser-test.js BUILD_DIR SHOT_DIR
const { chromium } = require('playwright-core');
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');

const [buildDir, shotDir] = process.argv.slice(2);
const devices = [
  { name: 'phone', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  { name: 'tablet', viewport: { width: 1024, height: 1366 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
];
const kStepTimeout = 60000;

// Serves the site in `folder` with the site's own server (tools/web/serve-site.py, as `make serve-web`), each
// request noted in `asked` as { path, encoding, bytes } (bytes as sent). Resolves to { address(), close() }.
// `link` ('MBIT,MS') makes the server a slow network of its own.
function serve(folder, asked = [], link = null) {
  const server = spawn('/usr/bin/python3', [path.join(__dirname, 'serve-site.py'), folder, '0', ...(link ? ['--link', link] : [])],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let pending = '';
    server.on('exit', (code) => reject(new Error(`the site's server stopped (${code})`)));
    server.stdout.on('data', (data) => {
      pending += data;
      const lines = pending.split('\n');
      pending = lines.pop();
      for (const line of lines) {
        const serving = line.match(/^serving http:\/\/[^:]+:(\d+)\//);
        if (serving) resolve({ address: () => ({ port: Number(serving[1]) }), close: () => server.kill() });
        const [method, address, encoding, status, bytes] = line.split(' ');
        if (method === 'GET' && status === '200')
          asked.push({ path: new URL(address, 'http://x').pathname, query: new URL(address, 'http://x').search, encoding, bytes: Number(bytes), at: Date.now() });
      }
    });
  });
}

// The game's dump with a matching free pair, or null before the game runs.
async function gameState(page) {
  const text = await page.evaluate(() =>
    (typeof Module !== 'undefined' && Module.calledRun) ? Module.UTF8ToString(Module._JadewellTestState()) : 'null');
  return JSON.parse(text);
}

async function until(page, what, test) {
  const deadline = Date.now() + kStepTimeout;
  for (;;) {
    const state = await gameState(page);
    if (state && test(state)) return state;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what} (screen ${state && state.screen})`);
    await page.waitForTimeout(100);
  }
}

function objectAt(state, objectPath) { return state.objects.find((object) => object.path === objectPath); }

// Taps where the game says a tap reaches `target`, in the page's pixels, once the object can be reached.
async function tap(page, target) {
  const deadline = Date.now() + kStepTimeout;
  for (;;) {
    const point = await page.evaluate((name) => {
      const argument = Module.allocateUTF8(name);
      const at = JSON.parse(Module.UTF8ToString(Module._JadewellPointOf(argument)));
      Module._free(argument);
      if (!at) return null;
      const canvas = Module.canvas, box = canvas.getBoundingClientRect();
      return { x: box.left + at[0] * box.width / canvas.width, y: box.top + at[1] * box.height / canvas.height };
    }, target);
    if (point) { await page.touchscreen.tap(point.x, point.y); return; }
    if (Date.now() > deadline) throw new Error(`no point of ${target} can be tapped`);
    await page.waitForTimeout(100);
  }
}

const onScreen = (name) => (state) => state.screen === name && !state.fade.active;

// From the main menu; a first start shows the tutorial, which is skipped.
async function enterLevelList(page, chapter = 1) {
  await tap(page, 'PlayButton');
  const next = await until(page, 'the chapters or the tutorial',
    (state) => onScreen('ClassicChaptersScene')(state) || onScreen('OnboardingScene')(state));
  if (next.screen === 'OnboardingScene') {
    await tap(page, 'SkipButton');
    await until(page, 'the chapters', onScreen('ClassicChaptersScene'));
  }
  await tap(page, `ChapterButton${chapter}`);
  await until(page, 'the level list', onScreen('ClassicLevelSelectScene'));
}

async function openLevel(page, level) {
  await tap(page, `LevelButton${level}`);
  return until(page, 'the board', (state) => onScreen('ClassicMahjongGameScene')(state) && state.pair.length === 2);
}

function shownTiles(state) { return state.board.tiles.filter((tile) => tile.shown).length; }

// Taps one matching pair and waits until both tiles have left the board.
async function removePair(page, state) {
  const before = shownTiles(state);
  await tap(page, state.pair[0]);
  await tap(page, state.pair[1]);
  return until(page, `the pair ${state.pair.join(' + ')} to go`, (now) => !now.board || shownTiles(now) <= before - 2);
}

// The main thread's busy time (Chrome's own TaskDuration) over four seconds on the board, per frame
// the browser showed meanwhile, and as a share of the time.
async function timePerFrame(page) {
  const session = await page.context().newCDPSession(page);
  await session.send('Performance.enable');
  const busy = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    return metrics.find((metric) => metric.name === 'TaskDuration').value;
  };
  const before = await busy();
  const frames = await page.evaluate(() => new Promise((resolve) => {
    let count = 0;
    const start = performance.now();
    const step = () => { count++; if (performance.now() - start < 4000) requestAnimationFrame(step); else resolve(count); };
    requestAnimationFrame(step);
  }));
  const seconds = (await busy()) - before;
  await session.detach();
  return { msPerFrame: seconds * 1000 / frames, frames, share: seconds / 4 };
}

async function playThrough(browser, device, url) {
  const { name, ...options } = device;
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  let firstFrame = null;
  page.on('console', (message) => {
    if (firstFrame === null && message.text().startsWith('First frame of')) firstFrame = Date.now();
    console.log(`[${name}] ${message.text()}`);
  });
  const shot = (step) => page.screenshot({ path: path.join(shotDir, `${name}-${step}.png`) });

  const asked = Date.now();
  await page.goto(url);
  await until(page, 'the main menu', onScreen('ClassicMahjongMainScene'));
  console.log(`${name}: first frame drawn ${firstFrame - asked} ms, main menu running ${Date.now() - asked} ms ` +
    'after the page was asked for');
  await shot('start');

  await enterLevelList(page);
  let state = await openLevel(page, 1);
  await page.waitForTimeout(1500);
  await shot('board');
  const cost = await timePerFrame(page);
  console.log(`${name}: level 1 board, ${cost.msPerFrame.toFixed(2)} ms of main-thread work per frame over ` +
    `${cost.frames} frames (${(cost.share * 100).toFixed(1)} % of the time)`);

  state = await gameState(page);
  let pairs = 0;
  while (state.gameplay.state !== 'levelcleared') {
    if (state.pair.length === 2) { state = await removePair(page, state); pairs++; }
    else state = await until(page, 'a free pair or the end', (now) => now.pair.length === 2 || now.gameplay.state === 'levelcleared');
  }
  console.log(`${name}: level 1 cleared by ${pairs} tapped pairs`);
  await page.waitForTimeout(1500);
  await shot('cleared');

  await tap(page, 'Canvas/EndOfGame/EndOfGamePanel/LevelsButton');
  state = await until(page, 'the level list after the level', onScreen('ClassicLevelSelectScene'));
  await page.waitForTimeout(500);
  await shot('levels');
  // The level's button shows its time. (A clear this fast is rated without stars, as a human cannot do it.)
  const result = state.objects.find((object) => object.path.endsWith('/LevelButton1/Text_ScoreTime'));
  if (!result || !/^\d+:\d\d$/.test(result.text)) throw new Error(`level 1 shows no time on the level list: ${JSON.stringify(result)}`);
  console.log(`${name}: the level list shows level 1 at ${result.text}`);

  state = await openLevel(page, 2);
  await removePair(page, state);
  // The saved game reaches the browser's storage a moment after the pair.
  await page.waitForTimeout(1000);
  await page.reload();
  state = await until(page, 'the saved game offered after the reload',
    (now) => onScreen('ClassicMahjongMainScene')(now) && objectAt(now, 'SavedGameCanvas/SavedGameDialog'));
  await page.waitForTimeout(500);
  await shot('saved-game');
  await tap(page, 'SavedGameCanvas/SavedGameDialog/DialogBox/OkButton');
  state = await until(page, 'the saved game', onScreen('ClassicMahjongGameScene'));
  const left = shownTiles(state), all = state.board.tiles.length;
  if (left !== all - 2) throw new Error(`the resumed game has ${left} of ${all} tiles, not all but the pair`);
  console.log(`${name}: the resumed level 2 has ${left} of ${all} tiles`);
  await shot('resumed');

  if (errors.length) throw new Error(`page errors:\n  ${errors.join('\n  ')}`);
  await context.close();
}

// The canvas's pixels as they are now, kept in the page as `name`.
async function keepCanvas(page, name) {
  await page.evaluate((name) => {
    const copy = document.createElement('canvas');
    copy.width = Module.canvas.width;
    copy.height = Module.canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(Module.canvas, 0, 0);
    window.keptCanvases = Object.assign(window.keptCanvases || {}, { [name]: context.getImageData(0, 0, copy.width, copy.height) });
  }, name);
}

// How many pixels of two kept canvases differ outside `skip` ([x, y, w, h] in canvas pixels).
async function differingPixels(page, first, second, skip) {
  return page.evaluate(({ first, second, skip }) => {
    const a = window.keptCanvases[first], b = window.keptCanvases[second];
    if (a.width !== b.width || a.height !== b.height) return -1;
    let count = 0;
    for (let y = 0; y < a.height; y++) {
      for (let x = 0; x < a.width; x++) {
        if (x >= skip[0] && x < skip[0] + skip[2] && y >= skip[1] && y < skip[1] + skip[3]) continue;
        const at = (y * a.width + x) * 4;
        if (a.data[at] !== b.data[at] || a.data[at + 1] !== b.data[at + 1] || a.data[at + 2] !== b.data[at + 2]) count++;
      }
    }
    return count;
  }, { first, second, skip });
}

// The play options of the pause menu offer, in the browser only, to keep the whole game for offline play: the
// player turns it on, the option shows the share kept while the files arrive and reads On once every pack is
// in; the page keeps the setting for the next visit. Turned off, it fetches nothing more than what was on its
// way.
async function keepWholeGameFromTheOptions(browser, device, url) {
  const { name, ...options } = device;
  const context = await browser.newContext(options);
  const page = await context.newPage();
  await page.goto(url);
  await until(page, 'the main menu', onScreen('ClassicMahjongMainScene'));
  await enterLevelList(page);
  await openLevel(page, 1);
  // Turned off at once, it lets the packs already on their way come in and fetches only what the game asks for.
  await page.evaluate(() => {
    const data = Module.jadewellData;
    data.keepWholeGame(true);
    data.keepWholeGame(false);
    window.expectedPacks = new Set([...data.arrived, ...[...data.fetching].map((pack) => pack.name)]);
  });
  await page.waitForFunction(() => Module.jadewellData.resting, null, { timeout: kStepTimeout, polling: 100 });
  await page.waitForTimeout(1000);
  const stopped = await page.evaluate(() => {
    const data = Module.jadewellData;
    const asked = new Set([...data.asked].map((pack) => pack.name));
    return { unasked: [...data.arrived].filter((name) => !window.expectedPacks.has(name) && !asked.has(name)),
      stored: localStorage.getItem('jadewell-keep-whole-game') };
  });
  if (stopped.stored !== null || stopped.unasked.length)
    throw new Error(`turned off at once, the page still fetched ${stopped.unasked.join(', ')} (stored: ${stopped.stored})`);
  await tap(page, 'PauseButton');
  await until(page, 'the pause menu', (state) => state.gameplay.state === 'paused');
  await tap(page, 'OptionsButton');
  const statePath = 'Canvas/PauseBackground/PlayOptions/WholeGameOption/State';
  const shown = async () => (objectAt(await gameState(page), statePath) || {}).text;
  const before = objectAt(await until(page, 'the whole-game option', (state) => objectAt(state, statePath)), statePath).text;
  if (before !== 'Off') throw new Error(`the option reads ${before} before it is pressed`);
  await tap(page, 'WholeGameOption');
  const seen = [];
  const deadline = Date.now() + kStepTimeout;
  for (let text = await shown(); text !== 'On'; text = await shown()) {
    if (!seen.includes(text)) seen.push(text);
    if (Date.now() > deadline) throw new Error(`the option never read On: it showed ${seen.join(', ')}`);
    await page.waitForTimeout(100);
  }
  await page.screenshot({ path: path.join(shotDir, `${name}-whole-game-kept.png`) });
  if (!seen.some((text) => /^\d+%$/.test(text))) throw new Error(`the option showed no share kept on the way: ${seen.join(', ')}`);
  const kept = await page.evaluate(() => ({ stored: localStorage.getItem('jadewell-keep-whole-game'),
    arrived: Module.jadewellData.arrived.size, all: Module.jadewellData.all.length, failed: Module.jadewellData.failed.size }));
  if (kept.stored !== '1' || kept.arrived !== kept.all || kept.failed) throw new Error(`keeping the whole game: ${JSON.stringify(kept)}`);
  console.log(`${name}: the whole-game option showed ${seen.join(', ')}, then On with all ${kept.all} packs in`);
  await context.close();
}

// The main thread's work per frame on one of the largest boards (chapter 6, level 298: 144 tiles), still
// and while pairs leave it, since a removal animates and redraws the board every frame. Each frame draws
// only where it changed, over the frame before: once the pairs are gone, the board must look as the same
// board drawn whole (which a new canvas size makes the game do); only the ticking clock may differ.
async function fullBoardCost(browser, device, url) {
  const { name, ...options } = device;
  const context = await browser.newContext(options);
  const page = await context.newPage();
  await page.goto(url);
  await until(page, 'the main menu', onScreen('ClassicMahjongMainScene'));
  await enterLevelList(page, 6);
  for (let turn = 0; turn < 14; turn++) {
    await tap(page, 'ArrowRight');
    await page.waitForTimeout(300);
  }
  let state = await openLevel(page, 298);
  await page.waitForTimeout(1500);
  const tiles = shownTiles(state);
  const still = await timePerFrame(page);
  console.log(`${name}: ${tiles}-tile board, still: ${still.msPerFrame.toFixed(2)} ms of main-thread work per frame ` +
    `over ${still.frames} frames (${(still.share * 100).toFixed(1)} % of the time)`);
  // Asking the game's state is a whole dump, so it is asked once a pair, not polled while the tiles go.
  let removing = true;
  const removals = (async () => {
    let pairs = 0;
    while (removing && state.pair.length === 2) {
      await tap(page, state.pair[0]);
      await tap(page, state.pair[1]);
      await page.waitForTimeout(450);
      state = await gameState(page);
      pairs++;
    }
    return pairs;
  })();
  const moving = await timePerFrame(page);
  removing = false;
  const pairs = await removals;
  console.log(`${name}: ${tiles}-tile board, ${pairs} pairs removed meanwhile: ${moving.msPerFrame.toFixed(2)} ms of ` +
    `main-thread work per frame over ${moving.frames} frames (${(moving.share * 100).toFixed(1)} % of the time)`);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(shotDir, `${name}-full-board.png`) });
  await keepCanvas(page, 'drawn in parts');
  const clock = objectAt(await gameState(page), 'Canvas/Clock').rect;
  await page.setViewportSize({ width: options.viewport.width + 1, height: options.viewport.height });
  await page.waitForTimeout(700);
  await page.setViewportSize(options.viewport);
  await page.waitForTimeout(1500);
  await keepCanvas(page, 'drawn whole');
  const margin = 12;
  const differing = await differingPixels(page, 'drawn in parts', 'drawn whole',
    [clock[0] - margin, clock[1] - margin, clock[2] + 2 * margin, clock[3] + 2 * margin]);
  if (differing !== 0) {
    await page.screenshot({ path: path.join(shotDir, `${name}-full-board-drawn-whole.png`) });
    throw new Error(`the board drawn frame by frame differs from it drawn whole in ${differing} pixels outside the clock`);
  }
  console.log(`${name}: after ${pairs} pairs the board drawn frame by frame matches it drawn whole`);
  await context.close();
}

async function main() {
  fs.mkdirSync(shotDir, { recursive: true });
  const server = await serve(buildDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
  let failed = false;
  for (const device of devices) {
    try {
      await playThrough(browser, device, url);
    } catch (error) {
      console.log(`${device.name}: FAILED: ${error.message}`);
      failed = true;
    }
  }
  try {
    await fullBoardCost(browser, devices[0], url);
  } catch (error) {
    console.log(`full board: FAILED: ${error.message}`);
    failed = true;
  }
  try {
    await keepWholeGameFromTheOptions(browser, devices[0], url);
  } catch (error) {
    console.log(`whole-game option: FAILED: ${error.message}`);
    failed = true;
  }
  if (await require('./page-loop-test.js').run(browser, url, shotDir)) failed = true;
  if (!(await require('./offline-test').checkDownloadsAndOffline(browser, url, buildDir, shotDir, devices[0]))) failed = true;
  await browser.close();
  server.close();
  process.exit(failed ? 1 : 0);
}

// The other scenarios play through the same steps.
module.exports = { devices, serve, gameState, until, tap, onScreen, enterLevelList, openLevel, shownTiles, removePair, objectAt,
  keepWholeGameFromTheOptions };
if (require.main === module) main().catch((error) => { console.error(error); process.exit(1); });
