// The game on a phone's page: the canvas has the device's pixels and follows a turn of the phone, a pinch
// zooms the board without zooming or scrolling the page, a finger drags it and a double tap fits it again,
// touches come as fingers only, the browser's back reaches the game, and the tab's CPU while the screen is
// still (and the sound's state around the first touch). Called by browser-test.js; returns whether it
// failed.
const path = require('path');

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const boardArguments = ['--screen', 'ClassicMahjongGameScene', '--level', '1'];
const idleSeconds = 10;
// Between the score bar and the board, zoomed or not: a tap there does nothing.
const emptySpot = { x: 195, y: 150 };
// A part of the board that no clock or score covers.
const boardPart = { x: 0, y: 320, width: 390, height: 380 };

// The page's own script sets Module; the launch arguments are added to it as it does.
function passArguments(args) {
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get() { return undefined; },
    set(value) {
      value.arguments = args;
      Object.defineProperty(window, 'Module', { value, writable: true, configurable: true });
    },
  });
}

// Counts the page's requests for animation frames.
function countFrameRequests() {
  const request = window.requestAnimationFrame.bind(window);
  window.frameRequests = 0;
  window.requestAnimationFrame = (callback) => { window.frameRequests += 1; return request(callback); };
}

async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 1, radiusY: 1, force: 1 })),
  });
}

// Two fingers from `from` to `to` pixels either side of the centre, in steps a finger's pace apart.
async function pinch(page, cdp, centre, from, to) {
  const steps = 12;
  const at = (d) => [[centre.x - d, centre.y], [centre.x + d, centre.y]];
  await touch(cdp, 'touchStart', at(from));
  for (let step = 1; step <= steps; ++step) {
    await page.waitForTimeout(16);
    await touch(cdp, 'touchMove', at(from + ((to - from) * step) / steps));
  }
  await touch(cdp, 'touchEnd', []);
}

// One finger from `from` to `to`.
async function drag(page, cdp, from, to) {
  const steps = 12;
  await touch(cdp, 'touchStart', [[from.x, from.y]]);
  for (let step = 1; step <= steps; ++step) {
    await page.waitForTimeout(16);
    await touch(cdp, 'touchMove', [[from.x + ((to.x - from.x) * step) / steps, from.y + ((to.y - from.y) * step) / steps]]);
  }
  await touch(cdp, 'touchEnd', []);
}

// A finger's tap, held as a real one is: the board's gestures see a finger only while it is down at a
// frame (Playwright's own tap lifts it at once).
async function tap(page, cdp, at) {
  await touch(cdp, 'touchStart', [[at.x, at.y]]);
  await page.waitForTimeout(80);
  await touch(cdp, 'touchEnd', []);
}

async function backingStore(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return { width: canvas.width, height: canvas.height };
  });
}

// The main thread's busy time over `seconds`, as a share of one core.
async function busyShare(page, cdp, seconds) {
  const taskSeconds = async () =>
    (await cdp.send('Performance.getMetrics')).metrics.find((metric) => metric.name === 'TaskDuration').value;
  const before = await taskSeconds();
  await page.waitForTimeout(seconds * 1000);
  return ((await taskSeconds()) - before) / seconds;
}

// The main thread's share and the frames asked for while the page stands; the frames asked for.
async function idleFigure(page, cdp, what) {
  const requests = () => page.evaluate(() => window.frameRequests);
  const before = await requests();
  const share = await busyShare(page, cdp, idleSeconds);
  const asked = (await requests()) - before;
  console.log(`page: ${what}: main thread busy ${(share * 100).toFixed(2)} % of a core, ${asked} frames asked for, over ${idleSeconds} s`);
  return asked;
}

async function run(browser, url, shotDir) {
  const failures = [];
  const expect = (ok, what) => { if (!ok) failures.push(what); };
  const page = await browser.newPage(phone);
  const log = [];
  page.on('pageerror', (error) => failures.push(`page error: ${error}`));
  page.on('console', (message) => log.push(message.text()));
  await page.addInitScript(passArguments, boardArguments);
  await page.addInitScript(countFrameRequests);
  await page.goto(url);
  await page.waitForSelector('#status', { state: 'detached', timeout: 120000 });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.waitForTimeout(3000);

  const store = await backingStore(page);
  expect(store.width === 390 * 3 && store.height === 844 * 3, `backing store ${store.width}x${store.height}`);

  const sound = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  const soundBefore = await sound();
  const mouseDowns = () => page.evaluate(() => window.mouseDownsSeen || 0);
  await page.evaluate(() => window.addEventListener('mousedown', () => { window.mouseDownsSeen = (window.mouseDownsSeen || 0) + 1; }, true));
  await idleFigure(page, cdp, `board with its clock, sound ${soundBefore}`);
  await page.screenshot({ path: path.join(shotDir, 'phone-board.png') });
  const before = await page.screenshot({ clip: boardPart });
  await pinch(page, cdp, { x: 195, y: 422 }, 40, 150);
  await page.waitForTimeout(1000);
  await page.screenshot({ path: path.join(shotDir, 'phone-board-pinched.png') });
  const pinched = await page.screenshot({ clip: boardPart });
  expect(!before.equals(pinched), 'the pinch left the board as it was');
  await drag(page, cdp, { x: 195, y: 500 }, { x: 295, y: 560 });
  await page.waitForTimeout(500);
  expect(!pinched.equals(await page.screenshot({ clip: boardPart })), 'a finger did not drag the zoomed board');
  const view = await page.evaluate(() => ({ scale: visualViewport.scale, x: scrollX, y: scrollY }));
  expect(view.scale === 1 && view.x === 0 && view.y === 0, `the page moved: ${JSON.stringify(view)}`);
  await tap(page, cdp, emptySpot);
  await page.waitForTimeout(100);
  await tap(page, cdp, emptySpot);
  await page.waitForTimeout(1000);
  await page.screenshot({ path: path.join(shotDir, 'phone-board-fitted.png') });
  expect(before.equals(await page.screenshot({ clip: boardPart })), 'a double tap did not bring back the fitted board');
  expect((await mouseDowns()) === 0, 'a touch came as a mouse click too');
  const soundAfter = await sound();
  // Headless Chromium lets the sound start without a gesture, so this only says what it saw.
  console.log(`page: sound ${soundBefore} before the first touch, ${soundAfter} after`);

  await idleFigure(page, cdp, `board with its clock, sound ${soundAfter}`);

  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(1500);
  const turned = await backingStore(page);
  expect(turned.width === 844 * 3 && turned.height === 390 * 3, `turned backing store ${turned.width}x${turned.height}`);
  await page.screenshot({ path: path.join(shotDir, 'phone-board-turned.png') });

  const address = page.url();
  log.length = 0;
  await page.evaluate(() => history.back());
  await page.waitForTimeout(3000);
  expect(page.url() === address, `back left the page for ${page.url()}`);
  const reached = log.find((line) => /First frame of \w*Level\w* drawn/.test(line));
  expect(reached, 'back did not lead to the level list');
  await page.screenshot({ path: path.join(shotDir, 'phone-back.png') });
  // The level list stands still: at most the frames of the fade that brought it.
  const asked = await idleFigure(page, cdp, `level list, sound ${await sound()}`);
  expect(asked <= 2, `the still level list asked for ${asked} frames`);

  await page.close();
  for (const failure of failures) console.log(`page: ${failure}`);
  return failures.length > 0;
}

module.exports = { run };
