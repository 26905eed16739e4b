// The page without its server, and a new build of it: once loaded, its service worker has kept
// every file, and the page loads again and plays a whole game with the server stopped; a new
// build served at the same address replaces the kept one.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  decodedHiscores, keysOf, launchBrowser, openPage, press, servePage, twoPegGame, viewport,
  waitIdle, webDir,
} from './support.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// Until the page's service worker has kept the files and serves the page; the name of the one
// cache it keeps them in.
async function keptForOffline(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
    return (await caches.keys()).join();
  });
}
// Until the service worker has kept another build than the one in `cache`, and dropped that one.
async function keptOtherBuild(page, cache) {
  await page.evaluate(async (old) => {
    for (;;) {
      const names = await caches.keys();
      if (names.length === 1 && names[0] !== old) return;
      await new Promise((r) => setTimeout(r, 50));
    }
  }, cache);
}

async function playsAGame(page, name) {
  await press(page, ['Enter', ...keysOf(twoPegGame), 'x', ...keysOf(`${name}\r`)]);
  const stored = await page.evaluate(() => [...FS.readFile('/game/hiscore.dat')]);
  assert.match(decodedHiscores(Buffer.from(stored)), new RegExp(`\\r\\n${name}\\r`));
}

// Serves the folder as a plain static host does, with each file's time and "not modified" for a
// copy the browser holds, and counts the bytes it sends: each file's, and all of them with the
// headers.
async function serveCounting(folder) {
  const types = { html: 'text/html', js: 'text/javascript', wasm: 'application/wasm',
    webmanifest: 'application/manifest+json', png: 'image/png' };
  const sent = new Map();
  const sockets = new Set();
  let closedBytes = 0;
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://host').pathname.slice(1) || 'index.html';
    const file = path.join(folder, name);
    if (name.includes('/') || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    const modified = new Date(Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000);
    if (Date.parse(request.headers['if-modified-since'] ?? '') >= modified.getTime()) {
      response.writeHead(304).end();
      return;
    }
    const body = fs.readFileSync(file);
    sent.set(name, (sent.get(name) ?? 0) + body.length);
    response.writeHead(200, {
      'Content-Type': types[name.split('.').pop()] ?? 'application/octet-stream',
      'Content-Length': body.length, 'Last-Modified': modified.toUTCString(),
    }).end(body);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      closedBytes += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    sent,
    bytes: () => closedBytes + [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0),
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}

for (const [position, size] of [['upright', { width: 390, height: 844 }],
  ['on its side', { width: 844, height: 390 }]]) {
  test(`a first visit on a phone ${position} fetches each file once and shows them coming`,
    async () => {
      const server = await serveCounting(webDir);
      const browser = await launchBrowser();
      try {
        const context = await browser.newContext({ viewport: size, hasTouch: true,
        isMobile: true });
        const page = await context.newPage();
        // A slow line for the page's own loads, so that it is seen loading.
        const cdp = await context.newCDPSession(page);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', {
          offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
        });
        await page.goto(server.url, { waitUntil: 'domcontentloaded' });
        // Before the game's first screen the page says what it waits for; the buttons are dead.
        assert.match(await page.locator('#loading').textContent(), /^Zelvara is loading/);
        assert.deepEqual(await page.evaluate(() => ['undo', 'back', 'keyboard']
          .map((id) => document.getElementById(id).disabled)), [true, true, true]);
        await waitIdle(page);
        assert.equal(await page.locator('#loading').textContent(), '', 'gone with the menu');
        await keptForOffline(page);
        const files = fs.readdirSync(webDir).reduce((sum, name) =>
          sum + fs.statSync(path.join(webDir, name)).size, 0);
        const crossed = server.bytes();
        console.log(`a first visit ${position}: ${crossed} bytes served for ${files} of files`);
        assert.ok(crossed <= 1.15 * files, `${crossed} bytes for ${files}`);
        for (const [name, bytes] of server.sent) {
          assert.ok(bytes <= fs.statSync(path.join(webDir, name)).size,
          `${name} came more than once`);
        }
      } finally {
        await browser.close();
        await server.close();
      }
    });
}

test('with the server stopped the page loads again and a game is played', async () => {
  const server = await servePage();
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext({ viewport });
    const page = await openPage(context, server.url);
    await keptForOffline(page);
    await server.close();
    await page.reload();
    await waitIdle(page);
    await playsAGame(page, 'Offline');
    assert.equal(await page.evaluate(() => fetch('zelvara.wasm').then((r) => r.ok)), true);
  } finally {
    await browser.close();
    await server.close();
  }
});

// The page's files with index.html changed, laid out as the build does it (cmake/WebPage.cmake),
// which names the service worker's cache after the files.
function layOutChangedBuild(folder, title) {
  const source = fs.mkdtempSync(path.join(os.tmpdir(), 'zelvara-web-source-'));
  fs.cpSync(path.join(root, 'web'), source, { recursive: true });
  const page = path.join(source, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<title>Zelvara</title>',
    `<title>${title}</title>`));
  const pageFiles = ['index.html', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
    'icon-maskable-192.png'];
  const laid = spawnSync('cmake', [`-DSOURCE_DIR=${source}`, `-DWEB_DIR=${folder}`,
    `-DPAGE_FILES=${pageFiles.join(';')}`, '-P', path.join(root, 'cmake/WebPage.cmake')]);
  fs.rmSync(source, { recursive: true });
  if (laid.status !== 0) throw new Error(`WebPage.cmake failed: ${laid.stderr}`);
}

// The old build's files were put on the host a day ago, as on a site that is not rebuilt every
// hour: the browser may keep them in its own HTTP cache for a while, and the new build must not
// be kept from there.
test('a new build at the same address runs from the load after the one that finds it, offline too',
  async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zelvara-web-build-'));
    fs.cpSync(webDir, folder, { recursive: true });
    const dayAgo = new Date(Date.now() - 24 * 3600 * 1000);
    for (const name of fs.readdirSync(folder)) {
      fs.utimesSync(path.join(folder, name), dayAgo, dayAgo);
    }
    const server = await servePage(folder);
    const browser = await launchBrowser();
    try {
      const context = await browser.newContext({ viewport });
      const page = await openPage(context, server.url);
      const oldCache = await keptForOffline(page);
      assert.equal(await page.title(), 'Zelvara');

      layOutChangedBuild(folder, 'Zelvara, new build');
      await page.reload();
      await waitIdle(page);
      assert.equal(await page.title(), 'Zelvara', 'the load that finds the new build');
      await keptOtherBuild(page, oldCache);
      await page.waitForSelector('#update', { state: 'visible' });
      assert.match(await page.locator('#update').textContent(), /reload/);
      await page.reload();
      await waitIdle(page);
      assert.equal(await page.title(), 'Zelvara, new build', 'the load after it');

      await server.close();
      await page.reload();
      await waitIdle(page);
      assert.equal(await page.title(), 'Zelvara, new build');
      await playsAGame(page, 'Updated');
    } finally {
      await browser.close();
      await server.close();
      fs.rmSync(folder, { recursive: true });
    }
  });
