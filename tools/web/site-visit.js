// A player's visit to the shipped site, as the site-test and the benchmark see it: a phone's browser opens the
// page and waits for the main menu, then for the network to rest (no request for a while, no pack on its
// way). The server's own log says what crossed the network, in the bytes it sent (compressed where it was).
// usage: const { visit } = require('./site-visit'); await visit(context, url, asked, { throttle })
const kMainMenu = 'ClassicMahjongMainScene';
const kRestMs = 3000;
const kTimeoutMs = 180000;

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true, locale: 'en-US' };

// Chromium's own throttling on the page's session: `throttle` is { mbitPerSecond, latencyMs }.
async function throttlePage(page, throttle) {
  const session = await page.context().newCDPSession(page);
  await session.send('Network.enable');
  const bytesPerSecond = (throttle.mbitPerSecond * 1e6) / 8;
  await session.send('Network.emulateNetworkConditions', {
    offline: false, latency: throttle.latencyMs, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond,
  });
  return session;
}

// Notes every text the loading bar shows, with its time, into window.progressSeen.
function watchProgress() {
  window.progressSeen = [];
  document.addEventListener('DOMContentLoaded', () => {
    const text = document.getElementById('status-text');
    new MutationObserver(() => window.progressSeen.push([performance.now(), text.textContent]))
      .observe(text, { childList: true, characterData: true, subtree: true });
  });
}

// How the bar moved before the main menu: how many figures it showed and the longest spell it stood still
// between the first and the last.
function barMoves(seen) {
  const figures = seen.filter(([, text]) => /\d+(\.\d+)? \/ \d/.test(text));
  let longestStill = 0;
  for (let i = 1; i < figures.length; i++) longestStill = Math.max(longestStill, figures[i][0] - figures[i - 1][0]);
  return { figures: new Set(figures.map(([, text]) => text)).size, longestStillMs: Math.round(longestStill) };
}

const sum = (requests) => requests.reduce((total, request) => total + request.bytes, 0);

// Opens `url` in a new page of `context`; `asked` is the server's log. The figures: the requests and the time
// until the main menu's first frame, and until the network rests.
async function visit(context, url, asked, options = {}) {
  const page = await context.newPage();
  const messages = [];
  page.on('console', (message) => messages.push(message.text()));
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  if (options.throttle) await throttlePage(page, options.throttle);
  await page.addInitScript(watchProgress);
  const before = asked.length;
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction((screen) => document.documentElement.dataset.screen === screen, kMainMenu,
    { timeout: kTimeoutMs, polling: 50 });
  const menuMs = Date.now() - started;
  const toMenu = asked.slice(before);
  const bar = barMoves(await page.evaluate(() => window.progressSeen));
  // Resting: no pack on its way, and the server asked for nothing for a while.
  for (let seen = asked.length, quietSince = Date.now(); ;) {
    await page.waitForTimeout(250);
    const resting = await page.evaluate(() => Module.jadewellData && Module.jadewellData.resting);
    if (asked.length !== seen || !resting) { seen = asked.length; quietSince = Date.now(); }
    if (Date.now() - quietSince >= kRestMs) break;
    if (Date.now() - started > kTimeoutMs) throw new Error('the network did not rest');
  }
  const toRest = asked.slice(before);
  return { page, menuMs, bar, toMenu, toRest, menuBytes: sum(toMenu), restBytes: sum(toRest), messages, errors };
}

module.exports = { visit, phone, kMainMenu };
