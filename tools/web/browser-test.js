// The web build in Debian's Chromium on a phone and a tablet: the page loads and the game draws its first
// screen. usage: node browser-test.js BUILD_DIR SHOT_DIR
const { chromium } = require('playwright-core');
const http = require('http');
const fs = require('fs');
const path = require('path');

const [buildDir, shotDir] = process.argv.slice(2);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const devices = [
  { name: 'phone', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  { name: 'tablet', viewport: { width: 1024, height: 1366 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
];

function serve(folder) {
  const server = http.createServer((request, response) => {
    let file = path.join(folder, decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (file.endsWith('/')) file += 'index.html';
    fs.readFile(file, (error, bytes) => {
      if (error) { response.writeHead(404); response.end(); return; }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(bytes);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function main() {
  fs.mkdirSync(shotDir, { recursive: true });
  const server = await serve(buildDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
  let failed = false;
  for (const device of devices) {
    const { name, ...options } = device;
    const page = await browser.newPage(options);
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    page.on('console', (message) => console.log(`[${name}] ${message.text()}`));
    const started = Date.now();
    await page.goto(url);
    // The page's status line goes once the game runs; the game then draws its first screen.
    await page.waitForSelector('#status', { state: 'detached', timeout: 120000 });
    await page.waitForTimeout(3000);
    await page.screenshot({ path: path.join(shotDir, `${name}-start.png`) });
    console.log(`${name}: running ${Date.now() - started} ms after the page was asked for`);
    if (errors.length) { console.log(`${name}: page errors:\n  ${errors.join('\n  ')}`); failed = true; }
    await page.close();
  }
  if (!(await require('./offline-test').checkDownloadsAndOffline(browser, url, buildDir, shotDir, devices[0]))) failed = true;
  await browser.close();
  server.close();
  process.exit(failed ? 1 : 0);
}

main().catch((error) => { console.error(error); process.exit(1); });
