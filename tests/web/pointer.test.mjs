// The page played by touch on a phone and with a mouse's wheel: taps on the canvas choose the
// menu item and make a jump, and the canvas equals the native screen after the same presses in
// its key file.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {
  canvasPixels, centre, differingPixels, nativeFolder, nativeScreen, newGame, openPage, peg,
  servePageToBrowser, tap, useVirtualClock, viewport, waitIdle,
} from './support.mjs';

const web = servePageToBrowser();
const folders = [];

after(() => {
  for (const folder of folders) fs.rmSync(folder, { recursive: true, force: true });
});

async function pageOn(t, options) {
  const context = await web.browser.newContext(options);
  t.after(() => context.close());
  await useVirtualClock(context);
  return openPage(context, web.server.url);
}

// The key file notation of a press at a point of the screen, and of wheel notches.
const pressAt = ([x, y]) => `\0\xffP${x},${y};`;
const notches = (n) => `\0\xffW${n};`;

function nativeAfter(bytes) {
  const folder = nativeFolder();
  folders.push(folder);
  return nativeScreen(folder, bytes);
}

test('taps on a phone choose New game and make a jump', async (t) => {
  const page = await pageOn(t, {
    viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3,
  });
  const points = [newGame, peg, centre];
  for (const point of points) await tap(page, point);
  const native = nativeAfter(points.map(pressAt).join(''));
  assert.equal(differingPixels(await canvasPixels(page), native, 'a jump by taps'), 0,
    'the canvas after the taps differs from the native screen after the same presses');
});

// A finger drawn up the help text, through the DevTools protocol (the test driver only taps).
test('a finger drawn up the help text scrolls it as the drag of the same points does', async (t) => {
  const page = await pageOn(t, {
    viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3,
  });
  await tap(page, [262, 174]);
  const box = await page.locator('canvas').boundingBox();
  const at = ([x, y]) => ({ x: box.x + (x + 0.5) * box.width / 640,
    y: box.y + (y + 0.5) * box.height / 480 });
  const session = await page.context().newCDPSession(page);
  const path = [[400, 300], [400, 280], [400, 260], [400, 240]];
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(path[0])] });
  for (const point of path.slice(1)) {
    await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [at(point)] });
  }
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await waitIdle(page);
  const drag = `\0\xffM400,240;`;
  const native = nativeAfter(pressAt([262, 174]) + pressAt(path[0]) + drag);
  assert.equal(differingPixels(await canvasPixels(page), native, 'a finger drag'), 0,
    'the help text should have scrolled three lines');
  assert.deepEqual(await page.evaluate(() => [scrollX, scrollY]), [0, 0], 'the page moved');
});

test('the wheel moves through the menu', async (t) => {
  const page = await pageOn(t, { viewport });
  const box = await page.locator('canvas').boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.wheel(0, 300);
  await waitIdle(page);
  await page.mouse.wheel(0, -100);
  await waitIdle(page);
  assert.equal(differingPixels(await canvasPixels(page), nativeAfter(notches(3) + notches(-1)),
    'the wheel'), 0, 'three notches down and one up should highlight item 3');
});
