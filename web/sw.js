// The page's offline copy: its files are kept in the browser's cache and served from there, so
// that the page loads and plays without the server. The cache is named after the build
// (cmake/WebPage.cmake writes the name in), so that a new build, seen when the browser looks
// for a changed copy of this file shortly after a load, fills a cache of its own and drops the
// old one: that load runs the build kept before, the next one the new build.
const cacheName = 'zelvara-@ZELVARA_WEB_BUILD@';
const pageFiles = ['./', 'index.html', 'zelvara.js', 'zelvara.wasm', 'zelvara.data',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

// Each file comes from the server, past the browser's HTTP cache: a host that lets the browser
// keep its files for a while would otherwise give the files of the build before.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(pageFiles.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The query is the command line, not another file.
self.addEventListener('fetch', (event) => {
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
