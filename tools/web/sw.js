// The service worker that lets the game install to a home screen and play offline. Every file of the site is
// kept under its address and the hash of its bytes, so a new version of the site fetches only the files whose
// bytes changed and keeps the rest; the files no version names any more are removed once it takes over. The
// first visit stores each file as the page fetches it, so nothing is downloaded twice. SITE_FILES (each
// file's hash; so the worker's text changes with any file, and the browser updates it) is written at the top
// by the site's build step.
'use strict';

const CACHE = 'jadewell-site';
// The page and what it shows before the game runs are stored at install, from the browser's own cache,
// which holds them already from the page's first load; everything else as the page asks for it.
const SHELL = ['./', 'page-texts.js', 'loader.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
  'packs/Fonts/NotoSans-Regular.ttf'];

const scope = self.registration.scope;
const hashes = new Map(Object.entries(SITE_FILES).map(([file, hash]) => [new URL(file, scope).href, hash]));
// The site's own address is its page.
hashes.set(scope, SITE_FILES['index.html']);

// The entry of a site file: its address without a query, with the hash the page asked for (the page names
// the code and the packs by their hashes) or else this version's. Null for what is not the site's.
function entryOf(address) {
  const url = new URL(address);
  const asked = url.searchParams.get('v');
  url.search = '';
  const hash = asked || hashes.get(url.href);
  return hashes.has(url.href) && hash ? { address: url.href, key: `${url.href}?v=${hash}`, hash } : null;
}

async function hashOf(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest.slice(0, 8), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Keeps a response once all of its bytes are in, and only when they are the ones named, since a server
// updated meanwhile may send another version's.
async function keepWhenWhole(cache, entry, response) {
  const bytes = await response.arrayBuffer();
  if ((await hashOf(bytes)) !== entry.hash) return;
  const headers = new Headers(response.headers);
  // The bytes are kept as they came out of the server's compression.
  headers.delete('Content-Encoding');
  headers.delete('Content-Length');
  await cache.put(entry.key, new Response(bytes, { status: response.status, headers }));
}

// Fetched by its hashed address, which no cache in between can answer with other bytes. The page gets the
// bytes as they arrive (its progress bar moves with them); a copy of the stream is kept meanwhile.
async function fetchAndKeep(cache, entry, event) {
  const response = await fetch(entry.key);
  if (!response.ok || !response.body) return response;
  const [toPage, toCache] = response.body.tee();
  const kept = keepWhenWhole(cache, entry, new Response(toCache, { headers: response.headers }));
  event.waitUntil(kept.catch(() => {}));
  return new Response(toPage, { status: response.status, statusText: response.statusText, headers: response.headers });
}

async function cachedOrFetched(entry, event) {
  const cache = await caches.open(CACHE);
  return (await cache.match(entry.key)) || fetchAndKeep(cache, entry, event);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const file of SHELL) {
      const entry = entryOf(new URL(file, scope).href);
      if (await cache.match(entry.key)) continue;
      // The page's first load fetched these at their plain addresses; the browser's cache answers.
      const response = await fetch(entry.address, { cache: 'force-cache' });
      if (response.ok) await keepWhenWhole(cache, entry, response);
    }
    // The page names what it loads by hash, so a new version may take over at once: the page that finds
    // it before the game loads starts again under it (loader.js).
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('jadewell-') && name !== CACHE) await caches.delete(name);
    const wanted = new Set([...hashes].map(([address, hash]) => `${address}?v=${hash}`));
    const cache = await caches.open(CACHE);
    for (const request of await cache.keys())
      if (!wanted.has(request.url)) await cache.delete(request);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const entry = event.request.method === 'GET' && entryOf(event.request.url);
  if (entry) event.respondWith(cachedOrFetched(entry, event));
});
