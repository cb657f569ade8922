// The site's downloads and its offline copy, in a fresh browser context: the first start fetches the code,
// the start pack and the player's language pack and nothing else before the game runs, under 15 MB as a
// server compresses them (gzip -9); a look asked for before its pack came waits for it; once the background
// packs are in, the game starts again with the network cut, from the service worker's cache.
// usage: require('./offline-test').checkDownloadsAndOffline(browser, url, buildDir, shotDir, device)
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const FIRST_START_LIMIT = 15e6;

// What the page must fetch before the game runs, for an English-speaking player; the browser may also ask
// for the worker, the manifest and the large icon then.
function firstStartFiles(site) {
  const files = ['index.html', 'page-texts.js', 'loader.js', 'packs.json', 'index.js', 'index.wasm', 'icon-192.png',
    'NotoSans-Regular.ttf'];
  for (const pack of site.packs.filter((p) => p.start || p.language === 'en'))
    files.push(`packs/${pack.name}.data`, `packs/${pack.name}.js`);
  return files;
}
const MAYBE_FIRST = ['sw.js', 'manifest.webmanifest', 'icon-512.png', 'favicon.ico'];

const compressedSize = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;

async function checkDownloadsAndOffline(browser, url, buildDir, shotDir, device) {
  const { name, ...deviceOptions } = device;
  const site = JSON.parse(fs.readFileSync(path.join(buildDir, 'packs.json')));
  const context = await browser.newContext({ ...deviceOptions, locale: 'en-US' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  let started = Date.now();
  // The first drawn frame and the screens loaded, as the game logs them.
  let firstFrameMs = null;
  const screens = [];
  page.on('console', (message) => {
    if (firstFrameMs === null && message.text().startsWith('First frame of')) firstFrameMs = Date.now() - started;
    if (message.text().startsWith('Loaded screen ')) screens.push(message.text().slice('Loaded screen '.length));
  });
  // The barnyard look's pack is held back until the player has asked for that look.
  let releaseLook;
  const lookHeld = new Promise((resolve) => { releaseLook = resolve; });
  // The page names the pack by its hash.
  await context.route(/\/packs\/look-barnyard\.data(\?|$)/, async (route) => { await lookHeld; await route.continue(); });
  await page.goto(url);
  await page.waitForSelector('#status', { state: 'detached', timeout: 120000 });
  const firstStart = { running: Date.now() - started };
  await page.waitForFunction(() => Module.jadewellData.startedAt !== undefined);
  // What the page asked for before the background packs started, by the browser's own timing.
  const firstFiles = await page.evaluate(() => ['index.html', ...performance.getEntriesByType('resource')
    .filter((entry) => entry.startTime < Module.jadewellData.startedAt)
    .map((entry) => new URL(entry.name).pathname.slice(1))]);
  const fetched = new Map(firstFiles.filter((file) => fs.existsSync(path.join(buildDir, file)))
    .map((file) => [file, compressedSize(path.join(buildDir, file))]));
  const failures = [];
  const expected = firstStartFiles(site);
  const unexpected = [...fetched.keys()].filter((file) => !expected.includes(file) && !MAYBE_FIRST.includes(file));
  const missing = expected.filter((file) => !fetched.has(file));
  if (unexpected.length) failures.push(`fetched before the game ran, unasked: ${unexpected.join(', ')}`);
  if (missing.length) failures.push(`not fetched before the game ran: ${missing.join(', ')}`);
  const firstBytes = [...fetched.values()].reduce((sum, size) => sum + size, 0);
  if (firstBytes >= FIRST_START_LIMIT) failures.push(`first start fetched ${firstBytes} bytes`);

  // The barnyard button of the main menu (lower right): the menu stays, under the pack's progress bar, until
  // the look has arrived.
  await page.waitForTimeout(3000);
  await page.mouse.click(deviceOptions.viewport.width - 53, deviceOptions.viewport.height - 53);
  await page.waitForTimeout(1500);
  if (!(await page.$('#status')) || screens.includes('BarnyardMahjongMainScene'))
    failures.push('the barnyard look did not wait for its pack under the progress bar');
  releaseLook();
  await page.waitForSelector('#status', { state: 'detached', timeout: 60000 });
  await page.waitForTimeout(1000);
  if (!screens.includes('BarnyardMahjongMainScene')) failures.push('the barnyard look did not load once its pack came');

  // The background packs arrive, and the worker keeps them.
  await page.waitForFunction(() => {
    const data = Module.jadewellData;
    return data && !data.running && data.queue.length === 0;
  }, null, { timeout: 120000 });
  const backgroundFailed = await page.evaluate(() => [...Module.jadewellData.failed].map((p) => p.name));
  if (backgroundFailed.length) failures.push(`background packs failed: ${backgroundFailed.join(', ')}`);
  const total = fs.readdirSync(path.join(buildDir, 'packs')).reduce(
    (sum, file) => sum + compressedSize(path.join(buildDir, 'packs', file)), 0) +
    compressedSize(path.join(buildDir, 'index.wasm')) + compressedSize(path.join(buildDir, 'index.js'));

  firstStart.frame = firstFrameMs;
  await context.setOffline(true);
  started = Date.now();
  firstFrameMs = null;
  await page.reload();
  await page.waitForSelector('#status', { state: 'detached', timeout: 60000 });
  const offlineStart = { running: Date.now() - started };
  await page.waitForTimeout(2000);
  offlineStart.frame = firstFrameMs;
  await page.screenshot({ path: path.join(shotDir, 'offline-start.png') });
  if (errors.length) failures.push(`page errors:\n  ${errors.join('\n  ')}`);
  console.log(`${name}, first start: ${(firstBytes / 1e6).toFixed(2)} MB compressed, running after` +
    ` ${firstStart.running} ms, first frame after ${firstStart.frame} ms; code and every pack` +
    ` ${(total / 1e6).toFixed(2)} MB compressed; offline start from the cache: running after` +
    ` ${offlineStart.running} ms, first frame after ${offlineStart.frame} ms`);
  await context.close();
  for (const failure of failures) console.log(`offline check: ${failure}`);
  return failures.length === 0;
}

module.exports = { checkDownloadsAndOffline };
