// Starts the browser game: fetches the code and the first-start packs with one progress bar, hands them to
// the game, then fetches the other packs in the background. The game asks `Module.jadewellData` whether a
// folder is still on its way (a look, the music, a language's pictures); the bar comes back while the game
// waits for one.
'use strict';

const statusBox = document.getElementById('status');
const statusBar = document.querySelector('#bar > div');
const statusText = document.getElementById('status-text');

// The status box covers the page until the game runs, then leaves; it comes back over the game while the
// game waits for a pack.
function showProgress(loaded, total, text) {
  if (!statusBox.isConnected) document.body.appendChild(statusBox);
  statusBar.style.width = `${total ? Math.min(100, (100 * loaded) / total) : 0}%`;
  statusText.textContent = text || `${Math.floor(loaded / 1e5) / 10} / ${Math.floor(total / 1e5) / 10} MB`;
}

// The bytes of `url`, counting what arrives into `progress.loaded`.
async function fetchBytes(url, progress) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  const reader = response.body.getReader();
  const chunks = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
    size += value.length;
    progress.add(value.length);
  }
  const bytes = new Uint8Array(size);
  let offset = 0;
  for (const chunk of chunks) { bytes.set(chunk, offset); offset += chunk.length; }
  return bytes.buffer;
}

function loadScript(url) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = url;
    script.onload = resolve;
    script.onerror = () => reject(new Error(`${url} did not load`));
    document.body.appendChild(script);
  });
}

// The pack of the game's language pictures (page-texts.js works the language out as the game does; both
// Chinese scripts are in one pack); English when the game has no pictures for it.
function playerLanguage(packs) {
  const known = new Set(packs.filter((p) => p.language).map((p) => p.language));
  const folder = pageLanguage.split('/')[0];
  return known.has(folder) ? folder : 'en';
}

// The loaded packs' data, handed to their loader scripts instead of a second download.
const fetchedPacks = {};
const packUrl = (pack, kind) => `packs/${pack.name}.${kind}`;
// The code and the packs are asked for by the hash of their bytes (from packs.json), so that neither the
// browser's cache nor the service worker can hand this page another version's file.
const fileHashes = {};
const hashed = (file) => (fileHashes[file] ? `${file}?v=${fileHashes[file]}` : file);

// The game server as the site's page names it. Never from the page's address: a link could then send the
// players' stored passwords to a server of anyone's choosing.
function launchArguments() {
  const server = document.querySelector('meta[name="jadewell-server"]');
  return server && server.content ? ['--server', server.content] : [];
}

// The game's own script reads this object by its global name.
var Module = {
  canvas: document.getElementById('canvas'),
  arguments: launchArguments(),
  locateFile: (path, prefix) => (path.endsWith('.data') ? `packs/${path}` : prefix + path),
  getPreloadedPackage(name) {
    const bytes = fetchedPacks[name];
    delete fetchedPacks[name];
    return bytes;
  },
  onRuntimeInitialized() {
    statusBox.remove();
    statusBox.classList.add('over-game');
    backgroundPacks.start();
  },
};

async function installPack(pack, progress) {
  fetchedPacks[packUrl(pack, 'data')] = await fetchBytes(hashed(packUrl(pack, 'data')), progress);
  await loadScript(hashed(packUrl(pack, 'js')));
}

// The packs that follow the first start, one at a time, a pack the game waits for first.
const backgroundPacks = {
  queue: [],
  arrived: new Set(),
  waitedFor: null,
  current: null,
  // Packs that could not be fetched (offline before they were cached): the game goes on without them, and
  // they are tried again once the browser is back online.
  failed: new Set(),
  running: false,
  init(packs, installed) {
    this.queue = packs.filter((p) => !p.start && !p.language && !installed.includes(p));
    this.all = packs;
    installed.forEach((p) => this.arrived.add(p.name));
  },
  async start() {
    if (this.running) return;
    this.running = true;
    if (this.startedAt === undefined) this.startedAt = performance.now();
    while (this.queue.length) {
      const pack = (this.current = this.queue.shift());
      const progress = { loaded: 0, add: (n) => this.onProgress(pack, (progress.loaded += n)) };
      try {
        await installPack(pack, progress);
        this.arrived.add(pack.name);
      } catch (error) {
        console.log(`The pack ${pack.name} did not arrive: ${error.message}`);
        this.failed.add(pack);
      }
      if (this.waitedFor === pack) {
        this.waitedFor = null;
        statusBox.remove();
      }
    }
    this.current = null;
    this.running = false;
  },
  onProgress(pack, loaded) {
    if (this.waitedFor === pack) showProgress(loaded, pack.bytes);
  },
  // The pack with the longest folder holding `folder`: the barnyard look's sounds hold its music folder,
  // which has a pack of its own.
  packHolding(folder) {
    let best = null;
    let bestLength = -1;
    for (const pack of this.all)
      for (const f of pack.folders)
        if ((folder === f || folder.startsWith(`${f}/`)) && f.length > bestLength) [best, bestLength] = [pack, f.length];
    return best;
  },
  // Whether the pack holding `folder` is still to come; it is fetched next (a language pack not asked for
  // yet, too).
  stillArriving(folder) {
    const pack = this.packHolding(folder.replace(/\/+$/, ''));
    if (!pack || this.arrived.has(pack.name) || this.failed.has(pack)) return false;
    if (this.waitedFor !== pack) {
      if (this.current !== pack) this.queue = [pack, ...this.queue.filter((p) => p !== pack)];
      this.waitedFor = pack;
      showProgress(0, pack.bytes);
      this.start();
    }
    return true;
  },
};
Module.jadewellData = backgroundPacks;
window.addEventListener('online', () => {
  backgroundPacks.queue.push(...backgroundPacks.failed);
  backgroundPacks.failed.clear();
  backgroundPacks.start();
});

// The game reads its canvas's size at the window's resize; the canvas also changes size without one, when
// the storage notice's strip comes or goes.
new ResizeObserver(() => window.dispatchEvent(new Event('resize'))).observe(Module.canvas);

// A phone takes the graphics context from a page in the background, and a GPU reset takes it from any page;
// the game's pictures live in it and die with it. The page asks the browser to give it back, covers the dead
// canvas meanwhile, and once it is back starts again: the game stores the puzzle under way and offers it at
// the next start. Everything in memory is stored first, at the loss too, since a tab in the background may
// be closed before the context comes back.
function recoverLostGraphics(canvas) {
  const notice = document.getElementById('display-notice');
  const storeFiles = (then) => (Module.jadewellStoreFiles ? Module.jadewellStoreFiles(then) : then());
  canvas.addEventListener('webglcontextlost', (event) => {
    // Without this the browser never gives the context back.
    event.preventDefault();
    notice.hidden = false;
    storeFiles(() => {});
  });
  canvas.addEventListener('webglcontextrestored', () => storeFiles(() => location.reload()));
}
recoverLostGraphics(Module.canvas);

// Whether a worker other than `controller` controls the page within `waitMs`.
function takenOver(controller, waitMs) {
  return new Promise((resolve) => {
    const check = () => { if (navigator.serviceWorker.controller !== controller) resolve(true); };
    navigator.serviceWorker.addEventListener('controllerchange', check);
    setTimeout(() => resolve(false), waitMs);
    check();
  });
}

// The service worker keeps the site for offline play. On the first visit the game's files are fetched only
// once the worker controls the page, so they land in its cache without a second download. A returning
// player's page asks for a new version first; when there is one, its worker takes over and the page starts
// again under it before anything large is loaded (offline, the version installed plays).
async function startWorker() {
  if (!('serviceWorker' in navigator)) return;
  try {
    const controller = navigator.serviceWorker.controller;
    const registration = await navigator.serviceWorker.register('sw.js');
    if (!controller) {
      await takenOver(null, 3000);
      return;
    }
    // A server that does not answer does not hold the game up: the version installed plays.
    await Promise.race([registration.update().catch(() => {}), new Promise((resolve) => setTimeout(resolve, 3000))]);
    const pending = registration.installing || registration.waiting;
    if (await takenOver(controller, pending ? 15000 : 0)) {
      location.reload();
      await new Promise(() => {});
    }
  } catch (error) {
    console.log(`No offline copy: ${error.message}`);
  }
}

async function start() {
  showProgress(0, 0, pageText('webLoading'));
  await startWorker();
  // The worker answers with its own version's list; without it, the server is asked whether it changed.
  const site = await (await fetch('packs.json', { cache: 'no-cache' })).json();
  Object.assign(fileHashes, site.files);
  const language = playerLanguage(site.packs);
  const first = site.packs.filter((p) => p.start || p.language === language);
  const total = site.code['index.wasm'] + first.reduce((sum, p) => sum + p.bytes, 0);
  const progress = { loaded: 0, add: (n) => showProgress((progress.loaded += n), total) };
  const [wasm] = await Promise.all([fetchBytes(hashed('index.wasm'), progress), ...first.map((p) => installPack(p, progress))]);
  Module.wasmBinary = wasm;
  backgroundPacks.init(site.packs, first);
  await loadScript(hashed('index.js'));
}

start().catch((error) => showProgress(0, 0, `${pageText('webLoadFailed')} (${error.message})`));
