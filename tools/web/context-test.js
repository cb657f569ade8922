// The browser game on a phone when the browser takes its graphics context away (a page in the background, a
// GPU reset), made to happen with WEBGL_lose_context: while the context is lost the page covers the dead
// canvas with its notice, takes the taps and throws nothing; once the context is back the page starts again
// and the puzzle comes back with the same tiles, drawn. Screenshots go to SHOT_DIR.
// usage: node context-test.js BUILD_DIR SHOT_DIR
const { chromium } = require('playwright-core');
const fs = require('fs');
const path = require('path');
const { devices, serve, until, tap, onScreen, enterLevelList, openLevel, removePair, objectAt } = require('./browser-test');

const phone = devices.find((device) => device.name === 'phone');
const kLostFor = 3000;
const kSlowStorage = 1500;

// The tiles on the board, each as its face and place.
const tilesLeft = (state) =>
  state.board.tiles.filter((tile) => tile.shown).map((tile) => `${tile.name}@${tile.row},${tile.column},${tile.depth}`).sort();

const loseContext = (page) => page.evaluate(() => {
  window.loseContextForTest = Module.canvas.getContext('webgl').getExtension('WEBGL_lose_context');
  window.loseContextForTest.loseContext();
});
const restoreContext = (page) => page.evaluate(() => window.loseContextForTest.restoreContext());

const noticeShown = (page) => page.$eval('#display-notice', (notice) => !notice.hidden && notice.getBoundingClientRect().height > 0);

// How many of a grid of the canvas's pixels differ from its first pixel: a canvas that shows nothing has none.
const pixelsUnlikeTheFirst = (page) => page.evaluate(() => {
  const copy = document.createElement('canvas');
  copy.width = Module.canvas.width;
  copy.height = Module.canvas.height;
  const context = copy.getContext('2d');
  context.drawImage(Module.canvas, 0, 0);
  const { data } = context.getImageData(0, 0, copy.width, copy.height);
  let differing = 0;
  for (let y = 0; y < copy.height; y += 16)
    for (let x = 0; x < copy.width; x += 16) {
      const at = 4 * (y * copy.width + x);
      if (Math.abs(data[at] - data[0]) + Math.abs(data[at + 1] - data[1]) + Math.abs(data[at + 2] - data[2]) > 24) differing++;
    }
  return differing;
});

// After the page started again: the saved game is offered and taken, and its board is drawn.
async function resumeAfterRestart(page, what) {
  const state = await until(page, `the saved game offered ${what}`,
    (now) => onScreen('ClassicMahjongMainScene')(now) && objectAt(now, 'SavedGameCanvas/SavedGameDialog'));
  await tap(page, 'SavedGameCanvas/SavedGameDialog/DialogBox/OkButton');
  return until(page, `the saved game ${what}`, (now) => onScreen('ClassicMahjongGameScene')(now) && now.pair.length === 2);
}

async function main() {
  const [buildDir, shotDir] = process.argv.slice(2);
  fs.mkdirSync(shotDir, { recursive: true });
  const server = await serve(buildDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
  const failures = [];
  const expect = (ok, what) => { if (!ok) failures.push(what); };
  const { name, ...options } = phone;
  const context = await browser.newContext(options);
  const page = await context.newPage();
  page.on('pageerror', (error) => failures.push(`page error: ${error}`));
  const shot = (step) => page.screenshot({ path: path.join(shotDir, `context-${step}.png`) });
  try {
    await page.goto(url);
    await until(page, 'the main menu', onScreen('ClassicMahjongMainScene'));
    await enterLevelList(page);
    let state = await openLevel(page, 3);
    for (let pair = 0; pair < 3; pair++) state = await removePair(page, state);
    await page.waitForTimeout(1000);
    const before = tilesLeft(state);

    // Kept lost a while: the notice covers the canvas and a tap on a free pair reaches nothing.
    await loseContext(page);
    await page.waitForFunction(() => !document.getElementById('display-notice').hidden, null, { timeout: 5000 });
    await tap(page, state.pair[0]);
    await tap(page, state.pair[1]);
    await page.waitForTimeout(kLostFor);
    expect(await noticeShown(page), 'the notice is not shown while the context is lost');
    await shot('lost');
    const whileLost = await until(page, 'the game while the context is lost', () => true);
    expect(tilesLeft(whileLost).join() === before.join(), `taps reached the board while the context was lost: ` +
      `${before.length} tiles before, ${tilesLeft(whileLost).length} after`);
    console.log(`context: lost for ${kLostFor} ms, the notice shown, the taps on a pair kept from the board`);

    await Promise.all([page.waitForEvent('load', { timeout: 30000 }), restoreContext(page)]);
    state = await resumeAfterRestart(page, 'after the context came back');
    await page.waitForTimeout(1000);
    await shot('restored');
    const after = tilesLeft(state);
    expect(after.join() === before.join(), `after the context came back the board has ${after.length} tiles, ` +
      `before it was lost ${before.length}; differing: ${after.filter((t) => !before.includes(t)).concat(before.filter((t) => !after.includes(t))).join(' ')}`);
    const drawn = await pixelsUnlikeTheFirst(page);
    expect(drawn > 500, `the canvas after the context came back shows almost nothing (${drawn} sampled pixels differ)`);
    expect(!(await noticeShown(page)), 'the notice stays after the context came back');
    console.log(`context: lost and given back: the page started again, the saved game has the same ${after.length} ` +
      `tiles; ${drawn} sampled pixels unlike the first`);

    // A pair, and the context lost and given back at once, on a storage as slow as a phone's can be: the
    // page stores the pair before it starts again.
    await page.evaluate((delay) => {
      const readStored = IDBFS.getRemoteSet;
      IDBFS.getRemoteSet = (mount, callback) => setTimeout(() => readStored.call(IDBFS, mount, callback), delay);
    }, kSlowStorage);
    state = await removePair(page, state);
    const justBefore = tilesLeft(state);
    await Promise.all([page.waitForEvent('load', { timeout: 30000 }), loseContext(page).then(() => restoreContext(page))]);
    state = await resumeAfterRestart(page, 'after a pair and a context lost at once');
    const justAfter = tilesLeft(state);
    expect(justAfter.join() === justBefore.join(),
      `a pair just before the context was lost: ${justAfter.length} tiles after, ${justBefore.length} before`);
    console.log(`context: a pair, then lost and given back at once: the same ${justAfter.length} tiles`);
    await shot('restored-at-once');
  } catch (error) {
    failures.push(error.message);
    await shot('failed').catch(() => {});
  }
  await context.close();
  await browser.close();
  server.close();
  for (const failure of failures) console.log(`context test: FAILED: ${failure}`);
  process.exit(failures.length ? 1 : 0);
}

main().catch((error) => { console.error(error); process.exit(1); });
