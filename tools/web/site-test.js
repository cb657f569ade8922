// The shipped site as a player gets it, from its own server: a first visit fetches no file twice and, before
// the main menu, only the code, the start pack, the main menu's background (what the start-up screen shows),
// the first look's interface, the Latin font and the player's language (the page may also ask for its worker, manifest and large icon);
// what compresses comes compressed; the game writes no log lines to the browser's console and answers no
// test questions; no site file holds the build machine's folder. A second visit, offline, starts from what
// the first one kept. With the setting to keep the whole game, a first visit fetches and keeps every file.
// usage: node site-test.js SITE_DIR REPOSITORY_DIR SHOT_DIR
const { chromium } = require('playwright-core');
const fs = require('fs');
const path = require('path');
const { serve } = require('./browser-test');
const { visit, phone } = require('./site-visit');

const [siteDir, repositoryDir, shotDir] = process.argv.slice(2);
const MAYBE_FIRST = ['/sw.js', '/manifest.webmanifest', '/icon-512.png'];
const LIMIT = 5e6;

function filesUnder(folder) {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? filesUnder(path.join(folder, entry.name)) : [path.join(folder, entry.name)]);
}

async function main() {
  fs.mkdirSync(shotDir, { recursive: true });
  const site = JSON.parse(fs.readFileSync(path.join(siteDir, 'packs.json')));
  const failures = [];
  const check = (holds, failure) => { if (!holds) failures.push(failure); };

  const machinePath = Buffer.from(path.resolve(repositoryDir));
  const holding = filesUnder(siteDir).filter((file) => fs.readFileSync(file).includes(machinePath));
  check(!holding.length, `site files hold the build machine's folder: ${holding.join(', ')}`);

  const asked = [];
  const server = await serve(siteDir, asked);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
  const context = await browser.newContext(phone);
  const first = await visit(context, url, asked);
  await first.page.screenshot({ path: path.join(shotDir, 'site-first-visit.png') });

  const expected = ['/', '/page-texts.js', '/loader.js', '/packs.json', '/index.js', '/index.wasm', '/icon-192.png',
    ...site.packs.filter((p) => p.start || p.menu || site.asks['Localization/en'].includes(p.name)).map((p) => `/${p.file}`)];
  const menuPaths = first.toMenu.map((r) => r.path);
  const unexpected = menuPaths.filter((p) => !expected.includes(p) && !MAYBE_FIRST.includes(p));
  check(!unexpected.length, `fetched before the main menu, unasked: ${unexpected.join(', ')}`);
  const missing = expected.filter((p) => !menuPaths.includes(p));
  check(!missing.length, `not fetched before the main menu: ${missing.join(', ')}`);
  const restPaths = first.toRest.map((r) => r.path);
  const twice = restPaths.filter((p, i) => restPaths.indexOf(p) !== i);
  check(!twice.length, `fetched more than once: ${[...new Set(twice)].join(', ')}`);
  const plain = first.toRest.filter((r) => /\.(js|wasm|json|ttf)$/.test(r.path) && r.encoding !== 'br');
  check(!plain.length, `sent without Brotli: ${plain.map((r) => r.path).join(', ')}`);
  check(first.menuBytes <= LIMIT, `${first.menuBytes} bytes before the main menu`);
  check(first.restBytes <= LIMIT, `${first.restBytes} bytes before the network rested`);
  // The game logs these every session; the browser's own notices may remain.
  const logLines = first.messages.filter((text) => /^(Loaded screen|First frame of) /.test(text));
  check(!logLines.length, `the game's log reached the browser's console: ${logLines.slice(0, 3).join(' | ')}`);
  check(!first.errors.length, `page errors: ${first.errors.join(' | ')}`);
  const hooks = await first.page.evaluate(() => ['_JadewellTestState', '_JadewellPointOf'].filter((name) => name in Module));
  check(!hooks.length, `the shipped game answers test questions: ${hooks.join(', ')}`);
  console.log(`site: first visit sent ${(first.menuBytes / 1e6).toFixed(2)} MB before the main menu, ` +
    `${(first.restBytes / 1e6).toFixed(2)} MB in ${first.toRest.length} requests before the network rested`);

  // Offline, the second visit starts from what the first one kept.
  await first.page.close();
  await context.setOffline(true);
  const offline = await visit(context, url, asked);
  await offline.page.screenshot({ path: path.join(shotDir, 'site-offline-visit.png') });
  check(!offline.errors.length, `page errors offline: ${offline.errors.join(' | ')}`);
  console.log(`site: offline visit reached the main menu after ${offline.menuMs} ms`);

  // With the setting to keep the whole game, a first visit fetches every file at once, and the worker
  // keeps each.
  const whole = await browser.newContext(phone);
  await whole.addInitScript(() => localStorage.setItem('jadewell-keep-whole-game', '1'));
  const kept = await visit(whole, url, asked);
  const arrived = await kept.page.evaluate(() => ({ arrived: Module.jadewellData.arrived.size, failed: Module.jadewellData.failed.size }));
  const cached = await kept.page.evaluate(async () => (await (await caches.open('jadewell-site')).keys()).map((r) => new URL(r.url).pathname));
  const notKept = site.packs.filter((p) => !cached.includes(`/${p.file}`)).map((p) => p.file);
  check(arrived.arrived === site.packs.length && !arrived.failed,
    `keeping the whole game, ${arrived.arrived} of ${site.packs.length} packs arrived, ${arrived.failed} failed`);
  check(!notKept.length, `keeping the whole game, the worker did not keep ${notKept.slice(0, 5).join(', ')}`);
  const wholeTwice = kept.toRest.map((r) => r.path).filter((p, i, all) => all.indexOf(p) !== i);
  check(!wholeTwice.length, `keeping the whole game, fetched more than once: ${[...new Set(wholeTwice)].join(', ')}`);
  console.log(`site: keeping the whole game, ${(kept.restBytes / 1e6).toFixed(2)} MB in ${kept.toRest.length} requests`);

  await browser.close();
  server.close();
  for (const failure of failures) console.log(`site check: ${failure}`);
  process.exit(failures.length ? 1 : 0);
}

main().catch((error) => { console.error(error); process.exit(1); });
