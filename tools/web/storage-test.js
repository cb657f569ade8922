// The browser game's storage and page on a phone: a full storage quota is told to the player, in the game's
// language, loses nothing stored before, and a save goes through again once there is room; the canvas follows a change of the
// pixel ratio that comes without a resize (browser zoom, another screen); an update of the site fetches only
// the files that changed.
// usage: node storage-test.js BUILD_DIR SHOT_DIR
const { chromium } = require('playwright-core');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { devices, serve, until, tap, onScreen, enterLevelList, openLevel, shownTiles, removePair, objectAt } = require('./browser-test');

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const kNoticeTimeout = 10000;

// Runs in the page before its scripts: while sessionStorage names a failure, the browser's storage refuses
// writes in that shape. A full quota shows either as a write refused at once or, as Chromium reports it,
// as writes that all succeed and a commit the browser aborts, with no request left to fail.
function failStorageWritesOnRequest() {
  const put = IDBObjectStore.prototype.put;
  const quotaFull = () => new DOMException('The quota has been exceeded.', 'QuotaExceededError');
  const writesUnderWay = new WeakMap();
  IDBObjectStore.prototype.put = function (...args) {
    const failure = sessionStorage.getItem('storageFailure');
    if (failure === 'refused') throw quotaFull();
    const request = put.apply(this, args);
    if (failure === 'abortedCommit') {
      const transaction = this.transaction;
      writesUnderWay.set(transaction, (writesUnderWay.get(transaction) || 0) + 1);
      request.addEventListener('success', () => {
        const left = writesUnderWay.get(transaction) - 1;
        writesUnderWay.set(transaction, left);
        if (left) return;
        Object.defineProperty(transaction, 'error', { value: quotaFull() });
        transaction.abort();
      });
    }
    return request;
  };
}

const setFailure = (page, failure) =>
  page.evaluate((shape) => (shape ? sessionStorage.setItem('storageFailure', shape) : sessionStorage.removeItem('storageFailure')), failure);

// Every stored file of the data folder as its time and a digest of its bytes, read from IndexedDB itself.
function storedFolder(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/persistent');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const files = {};
      const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) { db.close(); resolve(files); return; }
        let digest = 2166136261;
        for (const byte of at.value.contents || []) digest = Math.imul(digest ^ byte, 16777619) >>> 0;
        files[at.key] = `${at.value.timestamp.getTime()}:${(at.value.contents || []).length}:${digest}`;
        at.continue();
      };
    };
  }));
}

const savedGameOf = (folder) => Object.entries(folder).find(([name]) => name.endsWith('/savedgame.dat'));
const changedEntries = (before, after) =>
  [...new Set([...Object.keys(before), ...Object.keys(after)])].filter((name) => before[name] !== after[name]);

async function storedWhen(page, what, test) {
  const deadline = Date.now() + kNoticeTimeout;
  for (;;) {
    const folder = await storedFolder(page);
    if (test(folder)) return folder;
    if (Date.now() > deadline) throw new Error(`the browser's storage never held ${what}`);
    await page.waitForTimeout(200);
  }
}

// Whether the canvas, and the game in it, take what the storage notice leaves of the page: none of the
// canvas under the notice, its pixels its box's. Throws after the timeout, with the boxes seen.
async function canvasBesideNotice(page, what) {
  const fits = () => {
    const notice = document.getElementById('storage-notice');
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const noticeBottom = notice.hidden ? 0 : notice.getBoundingClientRect().bottom;
    const seen = `notice to ${noticeBottom.toFixed(1)}, canvas ${box.top.toFixed(1)}-${box.bottom.toFixed(1)} of ` +
      `${innerHeight}, ${canvas.width}x${canvas.height} pixels`;
    const followed = Math.abs(canvas.height - box.height * devicePixelRatio) <= 1 &&
      Math.abs(canvas.width - box.width * devicePixelRatio) <= 1;
    return { ok: box.top >= noticeBottom - 0.5 && Math.abs(box.bottom - innerHeight) <= 0.5 && followed, seen };
  };
  try {
    await page.waitForFunction(`(${fits.toString()})().ok`, null, { timeout: kNoticeTimeout });
  } catch (timedOut) {
    throw new Error(`${what}: the canvas does not take what the notice leaves (${(await page.evaluate(fits)).seen})`);
  }
  return (await page.evaluate(fits)).seen;
}

const noticeText = (page) => page.$eval('#storage-notice', (notice) => (notice.hidden ? '' : notice.textContent));

// A pair removed while the storage refuses each shape of a full quota: the player reads a notice, the
// stored folder is the one before, byte for byte; once writes work, the next pair is stored and the
// notice goes. Then a pair that could not be stored, a reload, and the game resumes from the last one that was.
async function fullQuota(browser, url, shotDir, expect) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  page.on('pageerror', (error) => expect(false, `page error: ${error}`));
  await page.addInitScript(failStorageWritesOnRequest);
  await page.goto(url);
  await until(page, 'the main menu', onScreen('ClassicMahjongMainScene'));
  await enterLevelList(page);
  let state = await removePair(page, await openLevel(page, 2));
  console.log(`storage: the data folder holds ${Object.keys(await storedWhen(page, 'a saved game', savedGameOf)).join(', ')}`);

  for (const shape of ['refused', 'abortedCommit']) {
    await setFailure(page, shape);
    // A copy already under way may still land.
    await page.waitForTimeout(1000);
    const stored = await storedFolder(page);
    state = await removePair(page, state);
    await page.waitForSelector('#storage-notice', { state: 'visible', timeout: kNoticeTimeout });
    const told = await noticeText(page);
    expect(/storage .* is full/.test(told), `${shape}: the notice says "${told}"`);
    const beside = await canvasBesideNotice(page, `${shape}: the notice shown`);
    await page.screenshot({ path: path.join(shotDir, `storage-full-${shape}.png`) });
    // The copy that failed may still be settling; what is stored must not move meanwhile.
    await page.waitForTimeout(1000);
    const moved = changedEntries(stored, await storedFolder(page));
    expect(moved.length === 0, `${shape}: ${moved.join(', ')} changed in storage while its writes failed`);

    await setFailure(page, null);
    state = await removePair(page, state);
    const before = savedGameOf(stored)[1];
    await storedWhen(page, 'the saved game after the writes worked again', (folder) => savedGameOf(folder)[1] !== before);
    await page.waitForSelector('#storage-notice', { state: 'hidden', timeout: kNoticeTimeout });
    const whole = await canvasBesideNotice(page, `${shape}: the notice gone`);
    console.log(`storage: ${shape}: told "${told}" (${beside}); stored again once writes worked, the notice gone (${whole})`);
  }

  const tilesStored = shownTiles(state);
  await setFailure(page, 'abortedCommit');
  await removePair(page, state);
  await page.waitForSelector('#storage-notice', { state: 'visible', timeout: kNoticeTimeout });
  await page.reload();
  await until(page, 'the saved game offered after the reload',
    (now) => onScreen('ClassicMahjongMainScene')(now) && objectAt(now, 'SavedGameCanvas/SavedGameDialog'));
  await tap(page, 'SavedGameCanvas/SavedGameDialog/DialogBox/OkButton');
  state = await until(page, 'the saved game', onScreen('ClassicMahjongGameScene'));
  expect(shownTiles(state) === tilesStored,
    `resumed with ${shownTiles(state)} tiles, the last stored game had ${tilesStored}`);
  console.log(`storage: after a reload the game resumes with the ${tilesStored} tiles last stored`);
  await page.screenshot({ path: path.join(shotDir, 'storage-resumed.png') });
  await context.close();
}

// The text of `key` in the string file of the game's language `code`.
function stringOf(code, key) {
  const file = fs.readFileSync(path.join(__dirname, '../../data/Localization', code, 'Default'), 'utf8');
  const line = file.split('\n').find((l) => l.startsWith(`"${key}"`));
  return line && line.slice(line.indexOf('=') + 1).trim().replace(/^"|"$/g, '');
}

// Runs in the page before its scripts: the text the status box shows once the page's scripts have run.
function keepLoadingText() {
  document.addEventListener('DOMContentLoaded', () => {
    window.loadingTextSeen = document.getElementById('status-text').textContent;
  });
}

// The page's own texts in the language the game works out from the browser's: the loading text, the notice
// of a full storage and the one of lost graphics are the string file's, in the language the game itself
// asks the page for when it waits for its language's pictures.
async function noticesInPlayersLanguage(browser, url, shotDir, expect) {
  const tablet = devices.find((device) => device.name === 'tablet');
  const cases = [{ locale: 'de-DE', code: 'de', device: phone }, { locale: 'ja-JP', code: 'jp', device: phone },
    { locale: 'zh-TW', code: 'zh/trad', device: tablet }];
  for (const { locale, code, device: { name, ...device } } of cases) {
    const context = await browser.newContext({ ...device, locale });
    const page = await context.newPage();
    page.on('pageerror', (error) => expect(false, `${locale}: page error: ${error}`));
    await page.addInitScript(failStorageWritesOnRequest);
    await page.addInitScript(keepLoadingText);
    await page.goto(url);
    await until(page, 'the main menu', onScreen('ClassicMahjongMainScene'));
    await page.evaluate(() => {
      const data = Module.jadewellData;
      const stillArriving = data.stillArriving.bind(data);
      window.languageFoldersAsked = [];
      data.stillArriving = (folder) => {
        if (folder.startsWith('Localization/')) window.languageFoldersAsked.push(folder);
        return stillArriving(folder);
      };
    });
    await enterLevelList(page);
    const asked = await page.evaluate(() => window.languageFoldersAsked);
    expect(asked.length > 0 && asked.every((folder) => folder === `Localization/${code}`),
      `${locale}: the game asked for ${asked.join(', ') || 'no language folder'}, not Localization/${code}`);
    const texts = await page.evaluate(() => ({
      language: pageLanguage,
      loading: window.loadingTextSeen,
      graphics: document.querySelector('#display-notice [data-text]').textContent,
    }));
    expect(texts.language === code, `${locale}: the page's language is ${texts.language}, not ${code}`);
    for (const [key, shown] of [['webLoading', texts.loading], ['webDisplayLost', texts.graphics]])
      expect(shown === stringOf(code, key), `${locale}: the page shows "${shown}" for ${key}, not "${stringOf(code, key)}"`);

    const state = await openLevel(page, 2);
    await setFailure(page, 'refused');
    await removePair(page, state);
    await page.waitForSelector('#storage-notice', { state: 'visible', timeout: kNoticeTimeout });
    const told = await noticeText(page);
    expect(told === stringOf(code, 'webStorageFull'), `${locale}: the storage notice says "${told}"`);
    const beside = await canvasBesideNotice(page, `${locale}: the notice shown`);
    await page.screenshot({ path: path.join(shotDir, `storage-full-${code.replace('/', '-')}-${name || 'phone'}.png`) });
    console.log(`page texts: ${locale}: the game and the page speak ${code}; loading "${texts.loading}"; notice "${told}" (${beside})`);
    await context.close();
  }
}

// Runs in the page before its scripts: keeps the media queries on the screen's resolution that the page
// watches.
function keepResolutionQueries() {
  const matchMedia = window.matchMedia.bind(window);
  window.resolutionQueries = [];
  window.matchMedia = (query) => {
    const list = matchMedia(query);
    if (query.includes('resolution')) window.resolutionQueries.push(list);
    return list;
  };
}

// The canvas keeps the device's pixels when only the pixel ratio changes, as a move to another screen
// does. Chromium's emulation changes the ratio without telling the page (no resize, and the query on the
// old ratio stops matching without its change event), so the test sends that change event, as the browser
// does on a real change of screen.
async function pixelRatioChange(browser, url, shotDir, expect) {
  const page = await browser.newPage(phone);
  await page.addInitScript(keepResolutionQueries);
  await page.goto(url);
  await until(page, 'the main menu', onScreen('ClassicMahjongMainScene'));
  const cdp = await page.context().newCDPSession(page);
  const { width, height } = phone.viewport;
  for (const ratio of [2, 1.5, 3]) {
    await cdp.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: true });
    await page.evaluate(() => {
      const watched = window.resolutionQueries[window.resolutionQueries.length - 1];
      if (watched && !watched.matches) watched.dispatchEvent(new Event('change'));
    });
    const wanted = { width: Math.round(width * ratio), height: Math.round(height * ratio) };
    const followed = await page.waitForFunction((size) => {
      const canvas = document.getElementById('canvas');
      return canvas.width === size.width && canvas.height === size.height;
    }, wanted, { timeout: kNoticeTimeout }).then(() => true, () => false);
    const seen = await page.evaluate(() => `${document.getElementById('canvas').width}x${document.getElementById('canvas').height}`);
    expect(followed, `at a pixel ratio of ${ratio} the canvas is ${seen}, not ${wanted.width}x${wanted.height}`);
    console.log(`page: pixel ratio ${ratio}: canvas ${seen}`);
    await page.screenshot({ path: path.join(shotDir, `pixel-ratio-${ratio}.png`) });
  }
  await page.close();
}

// The next version of the site in SITE_DIR: the same code, one file added to the start pack, laid out by the
// site's own build step with the settings of the build folder that holds SITE_DIR.
function changedSite(siteDir) {
  const cache = fs.readFileSync(path.join(siteDir, '..', 'CMakeCache.txt'), 'utf8');
  const setting = (name) => (cache.match(new RegExp(`^${name}:[A-Z]+=(.*)$`, 'm')) || [])[1];
  const sourceData = path.join(setting('CMAKE_HOME_DIRECTORY'), 'data');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'jadewell-update-'));
  const data = path.join(folder, 'data');
  const site = path.join(folder, 'site');
  fs.cpSync(sourceData, data, { recursive: true });
  fs.writeFileSync(path.join(data, 'next-version.txt'), 'a file only the next version has\n');
  fs.mkdirSync(site);
  for (const file of ['index.js', 'index.wasm']) fs.copyFileSync(path.join(siteDir, file), path.join(site, file));
  execFileSync('/usr/bin/python3', [path.join(__dirname, 'pack-site.py'), __dirname, site, `${data}@/data`,
    `${setting('JADEWELL_WEB_ASSETS')}@/assets`, ...[setting('JADEWELL_WEB_DATA')].filter(Boolean)], { stdio: 'ignore' });
  return { folder, site };
}

// The files of `site` whose bytes differ from those of `before`.
function changedFiles(before, after, folder = '') {
  return fs.readdirSync(path.join(after, folder), { withFileTypes: true }).flatMap((entry) => {
    const file = path.join(folder, entry.name);
    if (entry.isDirectory()) return changedFiles(before, after, file);
    const old = path.join(before, file);
    return fs.existsSync(old) && fs.readFileSync(old).equals(fs.readFileSync(path.join(after, file))) ? [] : [`/${file}`];
  });
}

// The server is asked for the page by the site's address.
const pageFile = (asked) => (asked === '/' ? '/index.html' : asked);

async function acrossReloads(step) {
  for (;;) {
    try {
      return await step();
    } catch (error) {
      if (!/context was destroyed|navigat/i.test(error.message)) throw error;
    }
  }
}

const backgroundPacksIn = (page) => page.waitForFunction(() => Module.jadewellData && Module.jadewellData.resting,
  null, { timeout: 120000 });

// A returning player's first start after an update: the page starts under the new version and fetches the
// files that changed, nothing else, and the worker keeps no file that only the old version named.
async function update(browser, url, shotDir, expect, server) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  page.on('pageerror', (error) => expect(false, `page error: ${error}`));
  server.asked.length = 0;
  await page.goto(url);
  await until(page, 'the main menu', onScreen('ClassicMahjongMainScene'));
  await backgroundPacksIn(page);
  const loaded = new Set(server.asked.map((request) => pageFile(request.path)));
  const next = changedSite(server.buildDir);
  try {
    const changed = changedFiles(server.buildDir, next.site);
    // What the page loads that changed, and nothing else: the worker's update check is its own script.
    const wanted = changed.filter((file) => loaded.has(file)).sort();
    server.asked.length = 0;
    server.root = next.site;
    await page.reload();
    // The page starts again once it finds the new version.
    await acrossReloads(() => until(page, 'the main menu of the next version', onScreen('ClassicMahjongMainScene')));
    await backgroundPacksIn(page);
    await page.waitForTimeout(1000);
    const fetched = [...new Set(server.asked.map((request) => pageFile(request.path)))].sort();
    const version = JSON.parse(fs.readFileSync(path.join(next.site, 'packs.json'))).version;
    const running = await page.evaluate(async () => (await (await fetch('packs.json')).json()).version);
    expect(running === version, `the page runs version ${running}, not the update's ${version}`);
    expect(wanted.some((file) => file.startsWith('/packs/')), `the next version changed no pack the page loads: ${changed.join(', ')}`);
    expect(fetched.join() === wanted.join(), `the update fetched ${fetched.join(', ')}, not the changed ${wanted.join(', ')}`);
    const kept = await page.evaluate(async () => (await (await caches.open('jadewell-site')).keys()).map((r) => r.url));
    const hashes = JSON.parse(fs.readFileSync(path.join(next.site, 'packs.json'))).files;
    const stale = kept.filter((address) => {
      const url = new URL(address);
      const file = url.pathname.slice(1) || 'index.html';
      return file in hashes && url.searchParams.get('v') !== hashes[file];
    });
    expect(stale.length === 0, `the worker still keeps the old version's ${stale.join(', ')}`);
    const bytes = (files) => files.reduce((sum, file) => sum + fs.statSync(path.join(next.site, file)).size, 0);
    console.log(`update: ${changed.length} files changed (${changed.join(', ')}); the first start had fetched ` +
      `${loaded.size} files; the update fetched ${fetched.length} (${fetched.join(', ')}), ` +
      `${(bytes(fetched) / 1e6).toFixed(2)} MB; the worker keeps ${kept.length} files`);
    await page.screenshot({ path: path.join(shotDir, 'update-started.png') });
  } finally {
    server.root = server.buildDir;
    fs.rmSync(next.folder, { recursive: true, force: true });
    await context.close();
  }
}

async function main() {
  const [buildDir, shotDir] = process.argv.slice(2);
  fs.mkdirSync(shotDir, { recursive: true });
  // The server's folder is a link that can be turned to the next version's site.
  const link = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'jadewell-served-')), 'site');
  const site = {
    buildDir,
    asked: [],
    set root(folder) {
      fs.rmSync(link, { force: true });
      fs.symlinkSync(path.resolve(folder), link);
    },
  };
  site.root = buildDir;
  const server = await serve(link, site.asked);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
  const failures = [];
  const expect = (ok, what) => { if (!ok) failures.push(what); };
  for (const scenario of [fullQuota, noticesInPlayersLanguage, pixelRatioChange, update]) {
    try {
      await scenario(browser, url, shotDir, expect, site);
    } catch (error) {
      failures.push(`${scenario.name}: ${error.message}`);
    }
  }
  await browser.close();
  server.close();
  for (const failure of failures) console.log(`storage test: FAILED: ${failure}`);
  process.exit(failures.length ? 1 : 0);
}

main().catch((error) => { console.error(error); process.exit(1); });
