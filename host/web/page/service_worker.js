'use strict';
// Keeps whole versions of the page for playing without a network. Each version is named
// by a hash of its files' contents and kept whole in a cache of its own; a page is served
// from the version it was loaded with from start to end, and the next load takes the
// newest. Files are fetched past the browser's HTTP cache, and a version whose files do
// not hash to its name (a server half way through a copy) is not taken.
const version = '@PAGE_VERSION@';
const files = [@PAGE_FILES@];
const store = 'sunny-jet ' + version;
// Which version each open page was loaded with, kept where every version can read it.
const pages = 'sunny-jet pages';

async function hex(data) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', data));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

async function install() {
  const fetched = await Promise.all(files.map(async (name) => {
    const response = await fetch(name, { cache: 'no-store' });
    if (!response.ok) throw new Error(name + ': ' + response.status);
    return [name, response, await response.clone().arrayBuffer()];
  }));
  let listing = '';
  for (const [name, , data] of fetched) listing += name + ' ' + await hex(data) + '\n';
  if (await hex(new TextEncoder().encode(listing)) !== version) throw new Error('the files are not version ' + version);
  const cache = await caches.open(store);
  await Promise.all(fetched.map(([name, response]) => cache.put(name, response)));
  await self.skipWaiting();
}

async function versionOf(client) {
  const kept = client ? await (await caches.open(pages)).match(client) : undefined;
  return kept ? kept.text() : store;
}

// Drops the versions no open page uses, and the record of pages that are gone.
async function tidy() {
  const open = await self.clients.matchAll({ includeUncontrolled: true, type: 'all' });
  const record = await caches.open(pages);
  const used = new Set([store]);
  for (const client of open) used.add(await versionOf(client.id));
  const ids = new Set(open.map((client) => client.id));
  for (const request of await record.keys()) {
    if (!ids.has(new URL(request.url).pathname.split('/').pop())) await record.delete(request);
  }
  for (const name of await caches.keys()) {
    if (name !== pages && !used.has(name)) await caches.delete(name);
  }
}

async function respond(event) {
  const request = event.request;
  let name;
  let key = request;
  if (request.mode === 'navigate') {
    name = store;
    key = 'index.html';
    if (event.resultingClientId) await (await caches.open(pages)).put(event.resultingClientId, new Response(name));
  } else {
    name = await versionOf(event.clientId);
  }
  const kept = await (await caches.open(name)).match(key, { ignoreSearch: true });
  return kept || fetch(request, { cache: 'no-store' });
}

self.addEventListener('install', (event) => event.waitUntil(install()));
self.addEventListener('activate', (event) => event.waitUntil(tidy().then(() => self.clients.claim())));
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) return;
  event.respondWith(respond(event));
});
