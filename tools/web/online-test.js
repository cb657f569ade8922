// Online play from the browser against our own server: a real jadewell-server on loopback, with its own
// data folder, lists the page's origin; the page names the server. On a phone, a player signs up through the
// game's dialogs, clears level 1 (slowly enough for a counted result), and the points arrive on the server
// and on the game's leaderboard. The same server started without the page's origin: the browser refuses the
// answers, the game says it cannot reach the server and plays on. A page naming a plain-HTTP server of
// another machine: the game refuses to send passwords there and plays offline. Screenshots go to SHOT_DIR.
// usage: node online-test.js WEB_BUILD_DIR SERVER_BINARY SHOT_DIR
const { chromium } = require('playwright-core');
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const readline = require('readline');
const game = require('./browser-test.js');

const [buildDir, serverBinary, shotDir] = process.argv.slice(2);
const phone = game.devices[0];
const account = { email: 'ann@example.org', password: 'secret-pass1', first: 'Ann', last: 'Lee' };
const english = (key) => {
  const line = fs.readFileSync(path.join(__dirname, '../../data/Localization/en/Default'), 'utf8')
    .split('\n').find((l) => l.startsWith(`"${key}" = `));
  return JSON.parse(line.slice(line.indexOf('= ') + 2));
};

// A server on a free port; resolves once it says where it listens. None outlives the test.
const servers = new Set();
process.on('exit', () => servers.forEach((child) => child.kill('SIGKILL')));
function startServer(dataDir, extra) {
  const child = spawn(serverBinary, ['--port', '0', '--data', dataDir, ...extra], { stdio: ['ignore', 'pipe', 'inherit'] });
  servers.add(child);
  child.on('exit', () => servers.delete(child));
  return new Promise((resolve, reject) => {
    const endedEarly = (code) => reject(new Error(`jadewell-server ended with ${code}`));
    child.on('exit', endedEarly);
    readline.createInterface({ input: child.stdout }).once('line', (line) => {
      const address = line.replace(/^listening on /, '');
      if (address === line) reject(new Error(`jadewell-server said: ${line}`));
      const stop = () => new Promise((done) => { child.off('exit', endedEarly); child.on('exit', done); child.kill('SIGTERM'); });
      resolve({ address, stop });
    });
  });
}

// The server's own view: the account's value on a statistic's current version, through its interface.
async function serverRow(address, statistic) {
  const ask = async (pathName, options = {}) => (await fetch(address + pathName, options)).json();
  const login = await ask('/v1/login', {
    method: 'POST', headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ email: account.email, password: account.password }),
  });
  if (!login.session) throw new Error(`the server refused the account: ${JSON.stringify(login)}`);
  const board = await ask(`/v1/leaderboards/${statistic}`, { headers: { Authorization: `Bearer ${login.session}` } });
  return board.rows.find((row) => row.player_id === login.player_id);
}

// A phone's page whose index names `server`; the site's worker is kept out, so the page comes from the
// rewritten index every time.
async function openGame(browser, url, server) {
  const { name, ...options } = phone;
  const context = await browser.newContext({ ...options, locale: 'en-US', serviceWorkers: 'block' });
  // Both the page and the server are on this machine; Chromium asks the player before a page reaches a
  // loopback address, and the player here says yes.
  await context.grantPermissions(['local-network-access']);
  await context.route(url, async (route) => {
    const response = await route.fetch();
    const empty = 'name="jadewell-server" content=""';
    const index = await response.text();
    if (!index.includes(empty)) throw new Error('the page has no empty server address to fill in');
    await route.fulfill({ response, body: index.replace(empty, `name="jadewell-server" content="${server}"`) });
  });
  const page = await context.newPage();
  const log = [];
  page.on('console', (message) => { log.push(message.text()); console.log(`[online] ${message.text()}`); });
  page.on('pageerror', (error) => log.push(`page error: ${error}`));
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  await page.goto(url);
  await game.until(page, 'the main menu', game.onScreen('ClassicMahjongMainScene'));
  const shot = (step) => page.screenshot({ path: path.join(shotDir, `online-${step}.png`) });
  return { context, page, log, requests, shot };
}

const textOf = (state, ending) => {
  const found = state.objects.find((object) => object.path.endsWith(ending));
  return found ? found.text : undefined;
};
const shownText = (state, text) => state.objects.some((object) => object.text === text);

// A phone types through its on-screen keyboard, which only a focused input of the page brings up: the tapped
// field must hand the focus to the game's stand-in input, and the letters typed there must reach the field
// once each.
async function typeInto(page, field, text) {
  await game.tap(page, field);
  await game.until(page, `${field} editing`, (state) => {
    const found = state.objects.find((object) => object.path.endsWith(field));
    return found && found.focused;
  });
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'jadewell-keys');
  await page.keyboard.type(text, { delay: 20 });
  const shown = await page.evaluate(() => document.activeElement.type === 'password' ? '*' : 'text');
  const expected = shown === '*' ? '*'.repeat(text.length) : text;
  await game.until(page, `${field} showing what was typed`, (state) => textOf(state, field) === expected);
}

async function openAccountDialog(page) {
  await game.enterLevelList(page);
  await game.tap(page, 'LeaderboardButton');
  await game.until(page, 'the account dialog', (state) => game.objectAt(state, 'AlertCanvas/CloudConnect/Dialog'));
}

// Taps pairs until the board is cleared, once the clock has passed the time a result needs to count.
async function clearLevel(page) {
  let state = await game.gameState(page);
  for (const deadline = Date.now() + 120000; state.board.GameTime_secs < 80; state = await game.gameState(page)) {
    if (Date.now() > deadline) throw new Error(`the clock stands at ${state.board.GameTime_secs} s`);
    await page.waitForTimeout(1000);
  }
  while (state.gameplay.state !== 'levelcleared') {
    if (state.pair.length === 2) state = await game.removePair(page, state);
    else state = await game.until(page, 'a free pair or the end', (now) => now.pair.length === 2 || now.gameplay.state === 'levelcleared');
  }
  return state.board.GameTime_secs;
}

async function signUpAndPlay(browser, url, server) {
  const { context, page, log, shot } = await openGame(browser, url, server.address);
  await openAccountDialog(page);
  await game.tap(page, 'ShowSignUpButton');
  await typeInto(page, 'SignUpEmailInput', account.email);
  await typeInto(page, 'SignUpFirstNameInput', account.first);
  await typeInto(page, 'SignUpLastNameInput', account.last);
  await typeInto(page, 'SignUpPasswordInput', account.password);
  await typeInto(page, 'SignUpPasswordAgainInput', account.password);
  await shot('sign-up');
  await game.tap(page, 'SignUpButton');
  let state = await game.until(page, 'the leaderboard after signing up', game.onScreen('ClassicTournamentResultsScene'));
  await page.waitForTimeout(1000);
  await shot('signed-up');
  const settings = JSON.stringify(state.settings);
  if (!('Email' in state.settings) || settings.includes(account.password) || settings.includes(account.email))
    throw new Error('the account is not stored, or stored as typed');
  console.log('online: signed up through the game\'s dialog; the account is stored enciphered');

  await game.tap(page, 'BackButton');
  await game.until(page, 'the level list', game.onScreen('ClassicLevelSelectScene'));
  await game.openLevel(page, 1);
  console.log('online: waiting for the clock to pass 80 s on level 1');
  const seconds = await clearLevel(page);
  await page.waitForTimeout(1500);
  await shot('cleared');

  // The points reach the server, which ranks them on both of the level's boards.
  let overall, chapter;
  for (const deadline = Date.now() + 20000; Date.now() < deadline; await page.waitForTimeout(250)) {
    [overall, chapter] = await Promise.all([serverRow(server.address, 'JadewellTournament'), serverRow(server.address, 'Chapter1Tournament')]);
    if (overall && chapter) break;
  }
  if (!overall || !chapter || overall.value < 1 || chapter.value !== overall.value || overall.display_name !== `${account.first} ${account.last}`)
    throw new Error(`the server has ${JSON.stringify({ overall, chapter })} after the level`);
  console.log(`online: level 1 cleared in ${seconds} s; the server ranks ${overall.display_name} at ${overall.value} points`);

  await game.tap(page, 'Canvas/EndOfGame/EndOfGamePanel/LevelsButton');
  await game.until(page, 'the level list after the level', game.onScreen('ClassicLevelSelectScene'));
  await game.tap(page, 'LeaderboardButton');
  state = await game.until(page, 'the chapter\'s leaderboard with the player',
    (now) => game.onScreen('ClassicTournamentResultsScene')(now) && textOf(now, 'Column1/Rows/Row1/Name') === overall.display_name);
  const shown = textOf(state, 'Column1/Rows/Row1/Score');
  if (shown.replace(/,/g, '') !== String(chapter.value)) throw new Error(`the leaderboard shows ${shown}, the server ${chapter.value}`);
  await page.waitForTimeout(1000);
  await shot('leaderboard');
  console.log(`online: the game's chapter 1 leaderboard shows ${overall.display_name} at ${shown}`);

  // The account lives in the browser's storage: after a reload the leaderboard opens on a login of its own.
  await page.reload();
  await game.until(page, 'the main menu after the reload', game.onScreen('ClassicMahjongMainScene'));
  await game.enterLevelList(page);
  await game.tap(page, 'LeaderboardButton');
  await game.until(page, 'the leaderboard without the account dialog',
    (now) => game.onScreen('ClassicTournamentResultsScene')(now) && textOf(now, 'Column1/Rows/Row1/Name') === overall.display_name);
  console.log('online: after a reload the stored account logs in by itself');
  const errors = log.filter((line) => line.startsWith('page error'));
  if (errors.length) throw new Error(errors.join('\n'));
  await context.close();
}

// The server does not list the page's origin: the browser keeps its answers from the page.
async function refusedOrigin(browser, url, server) {
  const { context, page, log, shot } = await openGame(browser, url, server.address);
  await openAccountDialog(page);
  await game.tap(page, 'ShowLoginButton');
  await typeInto(page, 'LoginEmailInput', account.email);
  await typeInto(page, 'LoginPasswordInput', account.password);
  await game.tap(page, 'LoginButton');
  const alert = english('leaderboardconnectionerror');
  let state = await game.until(page, 'the connection alert', (now) => shownText(now, alert));
  const okButton = state.objects.find((object) => /Alert/.test(object.path) && object.path.endsWith('/OkButton'));
  await page.waitForTimeout(500);
  await shot('refused');
  if (!log.some((line) => /CORS policy: No 'Access-Control-Allow-Origin' header/.test(line)))
    throw new Error('the browser did not report the missing origin header');
  console.log(`online: another origin: the game says "${alert}"`);

  // The player closes the alert and the dialog and plays on.
  if (!okButton) throw new Error('the alert has no button');
  await game.tap(page, okButton.path);
  await page.waitForTimeout(600);
  await game.tap(page, 'CloseLoginButton');
  await page.waitForTimeout(600);
  state = await game.openLevel(page, 2);
  const after = await game.removePair(page, state);
  await page.waitForTimeout(500);
  await shot('plays-on');
  console.log(`online: and plays on: ${game.shownTiles(after)} of ${after.board.tiles.length} tiles on level 2`);
  await context.close();
}

// Passwords travel only over HTTPS or to this machine, in the browser as on the desktop.
async function plainServerElsewhere(browser, url) {
  const elsewhere = 'http://192.0.2.10:8080';
  const { context, page, log, requests } = await openGame(browser, url, elsewhere);
  await openAccountDialog(page);
  await game.tap(page, 'ShowLoginButton');
  await typeInto(page, 'LoginEmailInput', account.email);
  await typeInto(page, 'LoginPasswordInput', account.password);
  await game.tap(page, 'LoginButton');
  await page.waitForTimeout(1000);
  if (!log.some((line) => line.includes(`The server address ${elsewhere} is refused`))) throw new Error('the plain address was not refused');
  if (requests.some((request) => request.startsWith(elsewhere))) throw new Error(`the page sent a request to ${elsewhere}`);
  console.log(`online: ${elsewhere} is refused and nothing is sent there`);
  await context.close();
}

async function main() {
  fs.mkdirSync(shotDir, { recursive: true });
  const site = await game.serve(buildDir);
  const url = `http://127.0.0.1:${site.address().port}/`;
  const origin = url.replace(/\/$/, '');
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'jadewell-online-'));
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
  let failed = false;
  const step = async (name, run) => {
    try { await run(); } catch (error) { console.log(`online, ${name}: FAILED: ${error.message}`); failed = true; }
  };
  let server = await startServer(dataDir, ['--allow-origins', origin]);
  await step('listed origin', () => signUpAndPlay(browser, url, server));
  await server.stop();
  server = await startServer(dataDir, []);
  await step('origin not listed', () => refusedOrigin(browser, url, server));
  await server.stop();
  await step('plain HTTP elsewhere', () => plainServerElsewhere(browser, url));
  await browser.close();
  site.close();
  fs.rmSync(dataDir, { recursive: true, force: true });
  process.exit(failed ? 1 : 0);
}

main().catch((error) => { console.error(error); process.exit(1); });
