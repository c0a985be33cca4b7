'use strict';
// Keeps a whole version of the page for playing without a network. index.html names
// every other file of its version by a hash of its contents, so a version is its
// index.html. A load takes the server's index.html once every file it names has arrived
// and hashes to its name, and is kept; otherwise (no network, a copy to the server under
// way) it takes the version kept last. The other files come from the version that keeps
// them, else from the network: a name holds one content only.
const prefix = 'sunny-jet ';

async function hex(data) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', data));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// The files a served page loads, as index.html names them.
function namedIn(html) {
  const listed = /<script id="page-files" type="application\/json">([^<]*)<\/script>/.exec(html);
  if (!listed) throw new Error('index.html lists no files');
  return Object.values(JSON.parse(listed[1]).served);
}

// Keeps the version of this index.html with every file it names, checked against the
// hash in its name, and drops the others; throws where a file is missing or damaged.
async function keep(html) {
  const version = prefix + (await hex(new TextEncoder().encode(html))).slice(0, 16);
  const cache = await caches.open(version);
  if (!(await cache.match('index.html'))) {
    const fetched = await Promise.all(namedIn(html).map(async (name) => {
      const response = (await caches.match(name)) || await fetch(name, { cache: 'no-cache' });
      if (!response.ok) throw new Error(name + ': ' + response.status);
      const hash = (await hex(await response.clone().arrayBuffer())).slice(0, 16);
      if (!name.includes('.' + hash + '.')) throw new Error(name + ' is damaged');
      return [name, response];
    }));
    for (const [name, response] of fetched) await cache.put(name, response);
    await cache.put('index.html', new Response(html, { headers: { 'Content-Type': 'text/html; charset=utf-8' } }));
  }
  for (const name of await caches.keys()) {
    if (name.startsWith(prefix) && name !== version) await caches.delete(name);
  }
  return version;
}

async function keptPage() {
  for (const name of await caches.keys()) {
    const page = name.startsWith(prefix) && await (await caches.open(name)).match('index.html');
    if (page) return page;
  }
  return null;
}

async function navigate(request) {
  let served = null;
  try {
    served = await fetch(request.url, { cache: 'no-store' });
    if (served.ok) {
      const html = await served.clone().text();
      return (await caches.open(await keep(html))).match('index.html');
    }
  } catch (error) {
    console.warn(error);
  }
  return (await keptPage()) || served || Response.error();
}

self.addEventListener('install', (event) => {
  event.waitUntil(fetch('index.html', { cache: 'no-store' }).then((response) => response.text()).then(keep)
    .catch((error) => console.warn(error)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(navigate(request));
  } else {
    event.respondWith(caches.match(request, { ignoreSearch: true }).then((kept) => kept || fetch(request)));
  }
});
