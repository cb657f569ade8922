// The service worker that lets the game install to a home screen and play offline. The site's files are
// kept in a cache named by the site's version; the first visit stores each file as the page fetches it,
// so nothing is downloaded twice, and a new version fetches its files afresh and removes the old caches
// once it takes over. SITE_VERSION and SITE_FILES are written at the top by the site's build step.
'use strict';

const CACHE = `jadewell-${SITE_VERSION}`;
// The page and what it shows before the worker takes over are cached at install (the browser's own cache
// usually answers these); everything else as the page asks for it.
const SHELL = ['./', 'loader.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'NotoSans-Regular.ttf'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SHELL)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('jadewell-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

const siteFiles = new Set(SITE_FILES.map((file) => new URL(file, self.registration.scope).href));

async function cachedOrFetched(request) {
  const cache = await caches.open(CACHE);
  const cached = await cache.match(request, { ignoreSearch: true });
  if (cached) return cached;
  const response = await fetch(request);
  if (response.ok) await cache.put(request, response.clone());
  return response;
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  url.search = '';
  if (event.request.method !== 'GET' || !siteFiles.has(url.href)) return;
  event.respondWith(cachedOrFetched(event.request));
});
