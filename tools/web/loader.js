// Starts the browser game: fetches the code and what the start-up screen needs (the start pack and the main
// menu's background) with one progress bar and starts the game on them; while the start-up screen shows, what
// the main menu needs besides (the first look's interface, the fonts and pictures of the player's language)
// arrives. The rest is fetched only when the game asks for it (Module.jadewellData.stillArriving):
// a look, a background or a language when a screen needs it, under the bar; a song quietly, since the music
// may start late. With the setting "keep the whole game" (Module.jadewellData.keepWholeGame) every file is
// fetched at once, for offline play. Each file comes once: the service worker keeps what was fetched.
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

// The bytes of `url` as they arrive, each piece counted by `progress(bytes)`.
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
    progress(value.length);
  }
  const bytes = new Uint8Array(size);
  let offset = 0;
  for (const chunk of chunks) { bytes.set(chunk, offset); offset += chunk.length; }
  return bytes;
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

// The code and the packs are asked for by the hash of their bytes (from packs.json), so that neither the
// browser's cache nor the service worker can hand this page another version's file.
const fileHashes = {};
const hashed = (file) => (fileHashes[file] ? `${file}?v=${fileHashes[file]}` : file);
// The game's folders in its file system; a name the game asks for is a path inside one of them.
const DATA_ROOTS = ['/data/', '/assets/'];
const KEEP_WHOLE_GAME = 'jadewell-keep-whole-game';
// Packs fetched side by side.
const FETCHES_AT_ONCE = 4;

function writePack(pack, bytes) {
  for (const [path, offset, size] of pack.files) {
    Module.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    Module.FS.writeFile(path, bytes.subarray(offset, offset + size));
  }
}

// The packs after the first start: fetched when the game asks for what they hold, those it waits for first.
const packData = {
  arrivals: 0,
  arrived: new Set(),
  // Packs that could not be fetched (offline before they were kept): the game goes on without them, and
  // they are tried again once the browser is back online.
  failed: new Set(),
  queue: [],
  fetching: new Set(),
  // The bytes of each pack on its way that came so far.
  received: new Map(),
  // The packs a screen waits for.
  waitedFor: new Set(),
  byName: new Map(),
  byPath: [],
  asks: {},
  init(site, installed, language) {
    this.asks = site.asks;
    this.languages.add(language);
    for (const pack of site.packs) {
      this.byName.set(pack.name, pack);
      for (const [path] of pack.files) {
        const root = DATA_ROOTS.find((r) => path.startsWith(r));
        this.byPath.push([root ? path.slice(root.length) : path, pack]);
      }
    }
    for (const pack of installed) this.arrived.add(pack.name);
    this.all = site.packs;
  },
  // The packs holding `name`: what packs.json says a language or a look in a language needs, else the file of
  // that path (with its extension or without) or the files of that folder.
  packsFor(name) {
    if (name in this.asks) return this.asks[name].map((n) => this.byName.get(n));
    if (name.includes('|')) return [];
    const packs = new Set();
    for (const [path, pack] of this.byPath)
      if (path === name || path.startsWith(`${name}/`) || (path.startsWith(`${name}.`) && !path.includes('/', name.length)))
        packs.add(pack);
    return [...packs];
  },
  missing(pack) { return !this.arrived.has(pack.name) && !this.failed.has(pack); },
  // The languages the game has asked for: a look brings its pictures in each.
  languages: new Set(),
  stillArriving(asked) {
    const name = asked.replace(/\/+$/, '');
    if (name.startsWith('Localization/')) this.languages.add(name);
    const names = [name, ...[...this.languages].map((language) => `${name}|${language}`)];
    const missing = [...new Set(names.flatMap((n) => this.packsFor(n)))].filter((p) => this.missing(p));
    if (!missing.length) return false;
    const quiet = missing.every((p) => p.quiet);
    for (const pack of missing) {
      if (!quiet) this.waitedFor.add(pack);
      this.asked.add(pack);
      if (!this.fetching.has(pack)) this.queue = [pack, ...this.queue.filter((p) => p !== pack)];
    }
    if (!quiet) this.showWaitProgress();
    this.run();
    return true;
  },
  showWaitProgress() {
    if (!this.waitedFor.size) return;
    let loaded = 0;
    let total = 0;
    for (const pack of this.waitedFor) { loaded += this.received.get(pack) || 0; total += pack.bytes; }
    showProgress(loaded, total);
  },
  // Fetches `packs` before the game asks for them (what the main menu needs, while the start-up screen shows).
  fetchAhead(packs) {
    for (const pack of packs) this.asked.add(pack);
    for (const pack of packs) if (this.missing(pack) && !this.queue.includes(pack)) this.queue.push(pack);
    this.run();
  },
  // Every pack not here yet, for offline play, the songs too.
  fetchAll() {
    this.fetchingAll = true;
    for (const pack of this.all) if (this.missing(pack) && !this.fetching.has(pack) && !this.queue.includes(pack)) this.queue.push(pack);
    this.run();
  },
  // The packs the game asked for (or the first start fetched ahead), which stay queued when the player stops
  // keeping the whole game.
  asked: new Set(),
  keepWholeGame(on) {
    if (on) {
      localStorage.setItem(KEEP_WHOLE_GAME, '1');
      this.fetchAll();
      return;
    }
    localStorage.removeItem(KEEP_WHOLE_GAME);
    // The files on their way come in; the rest only when asked for.
    this.fetchingAll = false;
    this.queue = this.queue.filter((pack) => this.asked.has(pack));
  },
  get keepsWholeGame() { return localStorage.getItem(KEEP_WHOLE_GAME) === '1'; },
  // How much of the whole game is here and kept: the packs that arrived, and what came of those on their way.
  wholeGame() {
    let kept = 0;
    let all = 0;
    for (const pack of this.all) {
      all += pack.bytes;
      kept += this.arrived.has(pack.name) ? pack.bytes : this.received.get(pack) || 0;
    }
    return { kept, all };
  },
  // Browsers keep a page silent until the player first touches it, so a song is fetched only from then on.
  mayPlaySound: false,
  fetchingAll: false,
  waitsForSound(pack) { return pack.quiet && !this.mayPlaySound && !this.fetchingAll; },
  get resting() { return this.fetching.size === 0 && this.queue.every((pack) => this.waitsForSound(pack)); },
  run() {
    while (this.fetching.size < FETCHES_AT_ONCE) {
      const next = this.queue.findIndex((pack) => !this.waitsForSound(pack));
      if (next < 0) break;
      this.fetch(this.queue.splice(next, 1)[0]);
    }
  },
  async fetch(pack) {
    this.fetching.add(pack);
    this.received.set(pack, 0);
    try {
      const bytes = await fetchBytes(hashed(pack.file), (n) => {
        this.received.set(pack, this.received.get(pack) + n);
        if (this.waitedFor.has(pack)) this.showWaitProgress();
      });
      await this.runtimeReady;
      writePack(pack, bytes);
      this.arrived.add(pack.name);
      this.arrivals++;
    } catch (error) {
      this.failed.add(pack);
    }
    this.fetching.delete(pack);
    this.received.delete(pack);
    if (this.waitedFor.delete(pack) && !this.waitedFor.size) statusBox.remove();
    this.run();
  },
};

// The game's file system takes the packs that arrive before the game runs once it does.
packData.runtimeReady = new Promise((resolve) => { packData.startRuntime = resolve; });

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
  preRun: [],
  onRuntimeInitialized() {
    statusBox.remove();
    statusBox.classList.add('over-game');
    packData.startRuntime();
    if (packData.keepsWholeGame) packData.fetchAll();
  },
};
Module.jadewellData = packData;
// The gestures that let a page play sound (platform/web/BrowserPage.cpp resumes it on the same).
for (const gesture of ['touchend', 'pointerup', 'mousedown', 'keydown']) {
  window.addEventListener(gesture, () => {
    packData.mayPlaySound = true;
    packData.run();
  }, { capture: true, once: true });
}
window.addEventListener('online', () => {
  packData.queue.push(...packData.failed);
  packData.failed.clear();
  packData.run();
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
  const languageNeeds = new Set(site.asks[`Localization/${pageLanguage}`] || []);
  const first = site.packs.filter((p) => p.start);
  const forMenu = site.packs.filter((p) => !p.start && (p.menu || languageNeeds.has(p.name)));
  const total = site.code['index.wasm'] + site.code['index.js'] + first.reduce((sum, p) => sum + p.bytes, 0);
  let loaded = 0;
  const progress = (n) => showProgress((loaded += n), total);
  // The code comes first and is compiled while the packs arrive.
  const [wasm, code] = await Promise.all([fetchBytes(hashed('index.wasm'), progress), fetchBytes(hashed('index.js'), progress)]);
  const compiled = WebAssembly.compile(wasm);
  Module.instantiateWasm = (imports, receive) => {
    compiled.then(async (module) => receive(await WebAssembly.instantiate(module, imports), module));
    return {};
  };
  await Promise.all(first.map(async (pack) => {
    const bytes = await fetchBytes(hashed(pack.file), progress);
    Module.preRun.push(() => writePack(pack, bytes));
  }));
  packData.init(site, first, `Localization/${pageLanguage}`);
  packData.fetchAhead(forMenu);
  await compiled;
  await loadScript(URL.createObjectURL(new Blob([code], { type: 'text/javascript' })));
}

start().catch((error) => showProgress(0, 0, `${pageText('webLoadFailed')} (${error.message})`));
