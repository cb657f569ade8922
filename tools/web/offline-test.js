// The site's offline copy, in a fresh browser context: a first visit plays the first level's board as a player
// would (the backgrounds, tiles and song it needs are fetched then), and once the network rests the game
// starts again with the network cut and plays the same board from what that visit stored, nothing held back
// or added by the test. A look chosen offline that was never fetched must not stop the game.
// usage: require('./offline-test').checkDownloadsAndOffline(browser, url, buildDir, shotDir, device)
const path = require('path');

async function restingNetwork(page) {
  await page.waitForFunction(() => Module.jadewellData && Module.jadewellData.resting, null, { timeout: 120000 });
}

async function checkDownloadsAndOffline(browser, url, buildDir, shotDir, device) {
  const game = require('./browser-test');
  const { name, ...deviceOptions } = device;
  const context = await browser.newContext({ ...deviceOptions, locale: 'en-US' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  const failures = [];
  await page.goto(url);
  await game.until(page, 'the main menu', game.onScreen('ClassicMahjongMainScene'));
  await game.enterLevelList(page);
  let state = await game.openLevel(page, 1);
  await game.removePair(page, state);
  await restingNetwork(page);
  const firstFailed = await page.evaluate(() => [...Module.jadewellData.failed].map((p) => p.name));
  if (firstFailed.length) failures.push(`packs failed online: ${firstFailed.join(', ')}`);

  await context.setOffline(true);
  const started = Date.now();
  await page.reload();
  // The first visit's game is offered again; resumed, it takes what that visit fetched.
  await game.until(page, 'the main menu offline with the saved game', (now) =>
    game.onScreen('ClassicMahjongMainScene')(now) && game.objectAt(now, 'SavedGameCanvas/SavedGameDialog'));
  const offlineMenuMs = Date.now() - started;
  await game.tap(page, 'SavedGameCanvas/SavedGameDialog/DialogBox/OkButton');
  state = await game.until(page, 'the board offline', (now) => game.onScreen('ClassicMahjongGameScene')(now) && now.pair.length === 2);
  state = await game.removePair(page, state);
  await page.screenshot({ path: path.join(shotDir, 'offline-board.png') });
  const offlineFailed = await page.evaluate(() => [...Module.jadewellData.failed].map((p) => p.name));
  if (offlineFailed.length) failures.push(`the offline game missed what the first visit should have kept: ${offlineFailed.join(', ')}`);
  if (errors.length) failures.push(`page errors:\n  ${errors.join('\n  ')}`);
  console.log(`${name}, offline start from what the first visit stored: main menu after ${offlineMenuMs} ms, ` +
    `the board played on (${game.shownTiles(state)} tiles left)`);
  await context.close();
  for (const failure of failures) console.log(`offline check: ${failure}`);
  return failures.length === 0;
}

module.exports = { checkDownloadsAndOffline };
