// The shipped site on a phone's network (Chromium's throttling at 10 Mbit/s with 40 ms of latency): the bytes
// the server sent before the main menu and before the network rests on a first visit, the time to the main
// menu, and the same for a second visit (the service worker's copy answers). The site is served by its own
// server, with its compressed copies. Goals: at most 5 MB for each first-visit figure, the menu within 5 s.
// usage: node site-bench.js SITE_DIR
const { chromium } = require('playwright-core');
const { serve } = require('./browser-test');
const { visit, phone } = require('./site-visit');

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

async function main() {
  const asked = [];
  const server = await serve(siteDir, asked);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
  const context = await browser.newContext(phone);
  const first = await visit(context, url, asked, { throttle });
  report('first visit', first);
  await first.page.close();
  const second = await visit(context, url, asked, { throttle });
  report('second visit', second);
  await browser.close();
  server.close();
  const met = first.menuBytes <= 5e6 && first.restBytes <= 5e6 && first.menuMs < 5000;
  console.log(`goals (at most 5 MB before the menu and before the rest, the menu under 5 s): ${met ? 'met' : 'NOT met'}`);
}

main().catch((error) => { console.error(error); process.exit(1); });
