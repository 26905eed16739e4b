// The page without its server: once loaded, its service worker has kept every file, and the page
// loads again and plays a whole game with the server stopped.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  decodedHiscores, keysOf, launchBrowser, openPage, press, servePage, twoPegGame, viewport,
  waitIdle,
} from './support.mjs';

test('with the server stopped the page loads again and a game is played', async () => {
  const server = await servePage();
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext({ viewport });
    const page = await openPage(context, server.url);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
    });
    await server.close();
    await page.reload();
    await waitIdle(page);
    await press(page, ['Enter', ...keysOf(twoPegGame), 'x', ...keysOf('Offline\r')]);
    const stored = await page.evaluate(() => [...FS.readFile('/game/hiscore.dat')]);
    assert.match(decodedHiscores(Buffer.from(stored)), /\r\nOffline\r/);
    assert.equal(await page.evaluate(() => fetch('zelvara.wasm').then((r) => r.ok)), true);
  } finally {
    await browser.close();
    await server.close();
  }
});
