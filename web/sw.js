// The page's offline copy: its files are kept in the browser's cache and served from there, so
// that the page loads and plays without the server. The cache is named after the build
// (cmake/WebPage.cmake writes the name in), so that a new build, seen when the browser looks
// for a changed copy of this file shortly after a load, fills a cache of its own and drops the
// old one: that load runs the build kept before, the next one the new build, and the page says
// so meanwhile.
const cacheName = 'zelvara-@ZELVARA_WEB_BUILD@';
// The page is kept once, fetched at the folder's address as the page is usually opened, and
// serves index.html too.
const pageFiles = ['zelvara.js', 'zelvara.wasm', 'zelvara.data', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png', 'icon-maskable-192.png'];

// Each file is asked of the server with the copy the browser holds to compare (no-cache): what
// the page has just loaded comes back as "not modified" without its bytes, a file the host has
// changed comes whole, and a host that lets the browser keep its files for a while never gets
// the files of the build before into the offline copy.
const compared = (file) => new Request(file, { cache: 'no-cache' });
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => Promise.all([cache.addAll(pageFiles.map(compared)),
      fetch(compared('./')).then((page) => {
        if (!page.ok) throw new Error(`the page: ${page.status}`);
        return cache.put('index.html', page);
      })]))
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
  const folder = new URL(event.request.url).pathname.endsWith('/');
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(folder ? 'index.html' : event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
