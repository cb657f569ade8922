// A player's visit to the shipped site, as the site-test and the benchmark see it: a phone's browser opens the
// page and waits for the main menu, then for the network to rest (no request for a while, no pack on its
// way). The server's own log says what crossed the network, in the bytes it sent (compressed where it was).
// usage: const { visit } = require('./site-visit'); await visit(context, url, asked, { throttle })
const kMainMenu = 'ClassicMahjongMainScene';
const kRestMs = 3000;
const kTimeoutMs = 180000;

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true, locale: 'en-US' };

const conditions = (throttle) => {
  const bytesPerSecond = (throttle.mbitPerSecond * 1e6) / 8;
  return { offline: false, latency: throttle.latencyMs, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond };
};

// Chromium's own throttling on the page's session: `throttle` is { mbitPerSecond, latencyMs }.
async function throttlePage(page, throttle) {
  const session = await page.context().newCDPSession(page);
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', conditions(throttle));
  return session;
}

// The service worker fetches most of the site for the page, on a target of its own, which the page's
// throttling does not reach: every worker that starts is throttled alike, through the browser's session
// (the worker's own session is spoken to through the browser's, as playwright offers no session of its own
// for a worker).
async function throttleWorkers(browser, throttle) {
  const session = await browser.newBrowserCDPSession();
  let id = 0;
  const throttled = new Set();
  session.on('Target.targetCreated', async ({ targetInfo }) => {
    if (targetInfo.type !== 'service_worker' || throttled.has(targetInfo.targetId)) return;
    throttled.add(targetInfo.targetId);
    const { sessionId } = await session.send('Target.attachToTarget', { targetId: targetInfo.targetId, flatten: false });
    for (const [method, params] of [['Network.enable', {}], ['Network.emulateNetworkConditions', conditions(throttle)]])
      await session.send('Target.sendMessageToTarget', { sessionId, message: JSON.stringify({ id: ++id, method, params }) });
  });
  await session.send('Target.setDiscoverTargets', { discover: true });
  return { workers: () => throttled.size };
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

module.exports = { visit, phone, kMainMenu, throttleWorkers };
