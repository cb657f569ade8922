// The shipped site on a phone's network of 10 Mbit/s with 40 ms of latency, as Chromium's throttling makes it
// and as one shared link of the site's server: the bytes the server sent before the main menu and before the
// network rests on a first visit, the time to the main menu, and the same for a second visit (the service
// worker's copy answers). The site is served by its own server, with its compressed copies. Goals: at most
// 5 MB for each first-visit figure, the menu within 5 s.
// usage: node site-bench.js SITE_DIR
const { chromium } = require('playwright-core');
const { serve } = require('./browser-test');
const { visit, phone, throttleWorkers } = require('./site-visit');

const [siteDir] = process.argv.slice(2);
const throttle = { mbitPerSecond: 10, latencyMs: 40 };
const MB = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;

function report(name, figures) {
  const encodings = {};
  for (const request of figures.toRest) encodings[request.encoding] = (encodings[request.encoding] || 0) + 1;
  console.log(`${name}: main menu after ${figures.menuMs} ms; sent before it ${MB(figures.menuBytes)} in ` +
    `${figures.toMenu.length} requests, before the network rested ${MB(figures.restBytes)} in ` +
    `${figures.toRest.length} requests (by encoding: ${JSON.stringify(encodings)}); the loading bar showed ` +
    `${figures.bar.figures} figures, standing still at most ${figures.bar.longestStillMs} ms`);
}

// A first and a second visit in a fresh context, the site served with `link` (the server's own slow link,
// or none), throttled in Chromium when `chromium` says so.
async function visits(browser, siteDir, name, { link, chromium }) {
  const asked = [];
  const server = await serve(siteDir, asked, link);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.newContext(phone);
  const first = await visit(context, url, asked, { throttle: chromium ? throttle : null });
  report(`${name}, first visit`, first);
  await first.page.close();
  const second = await visit(context, url, asked, { throttle: chromium ? throttle : null });
  report(`${name}, second visit`, second);
  await context.close();
  server.close();
  return first;
}

async function main() {
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
  const workers = await throttleWorkers(browser, throttle);
  const throttled = await visits(browser, siteDir, "Chromium's throttling", { chromium: true });
  console.log(`(Chromium throttled the page and ${workers.workers()} service workers, each on its own)`);
  // Chromium throttles the page and its worker apart, so together they may get more than the link's rate:
  // the site's server also stands for one shared link of that rate and latency.
  const linked = await visits(browser, siteDir, 'one shared link', { link: `${throttle.mbitPerSecond},${throttle.latencyMs}` });
  await browser.close();
  for (const [name, first] of [["Chromium's throttling", throttled], ['one shared link', linked]]) {
    // The bytes alone take this long at the link's rate: a menu sooner means the link was not the limit.
    const leastMs = Math.round((first.menuBytes * 8) / (throttle.mbitPerSecond * 1e3));
    const met = first.menuBytes <= 5e6 && first.restBytes <= 5e6 && first.menuMs < 5000;
    console.log(`${name}: goals (at most 5 MB before the menu and before the rest, the menu under 5 s): ` +
      `${met ? 'met' : 'NOT met'}${first.menuMs < leastMs ? ` (but the bytes alone need ${leastMs} ms at ` +
      `${throttle.mbitPerSecond} Mbit/s: not all of them were throttled)` : ''}`);
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
