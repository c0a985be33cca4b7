'use strict';
// Keeps the page's files for playing without a network: each is fetched fresh when the
// network is there, and the kept copy is used when it is not.
const store = 'sunny-jet';
const files = ['./', 'index.html', 'page.js', 'page.css', 'sunny_jet.js', 'sunny_jet.wasm', 'KPX_AIRD.DB',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'start.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(store).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(fetch(event.request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(store).then((cache) => cache.put(event.request, copy));
    }
    return response;
  }).catch(() => caches.match(event.request, { ignoreSearch: true })
    .then((kept) => kept || Response.error())));
});
