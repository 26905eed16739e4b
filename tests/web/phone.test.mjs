// A phone game that survives and forgives: the game in progress goes on after a reload, a closed
// tab and going back, in the one tab that keeps it; Back gives a game up only on a second tap;
// the buttons that would do nothing are disabled; a tap anywhere in a hole's cell or across a row
// hits it; a word being composed shows in the name. Upright and on its side.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {
  bytesOf, canvasPixels, differingPixels, keysOf, nativeFolder, nativeScreen, newGame, openPage,
  press, servePageToBrowser, tap, twoPegGame, twoPegTaps, useVirtualClock, waitIdle,
} from './support.mjs';

const web = servePageToBrowser();
const folders = [];

after(() => {
  for (const folder of folders) fs.rmSync(folder, { recursive: true, force: true });
});

const phones = [['upright', { width: 390, height: 844 }],
  ['on its side', { width: 844, height: 390 }]];
const onAPhone = (size) =>
  ({ viewport: size, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });

async function phoneContext(t, size) {
  const context = await web.browser.newContext({ ...onAPhone(size), serviceWorkers: 'block' });
  t.after(() => context.close());
  await useVirtualClock(context);
  return context;
}

// The key file notation of a press at a point of the screen.
const pressAt = ([x, y]) => `\0\xffP${x},${y};`;

// The canvas equals the native screen after the same presses, played without a break.
async function assertScreenAfter(page, points, what) {
  const folder = nativeFolder();
  folders.push(folder);
  const native = nativeScreen(folder, points.map(pressAt).join(''));
  assert.equal(differingPixels(await canvasPixels(page), native, what), 0, what);
}

async function tapButton(page, id) {
  await page.locator(`#${id}`).tap();
  await waitIdle(page);
}

const keptRecord = (page) => page.evaluate(() => new Promise((resolve) => {
  indexedDB.open('/save').onsuccess = (event) => {
    const request = event.target.result.transaction('FILE_DATA').objectStore('FILE_DATA')
      .get('game in progress');
    request.onsuccess = () => resolve(request.result ?? null);
  };
}));

for (const [name, size] of phones) {
  test(`a phone ${name}: the game goes on after a reload, a closed tab, going back`, async (t) => {
    const context = await phoneContext(t, size);
    let page = await openPage(context, web.server.url);
    const [first, second, third] = twoPegTaps();
    const played = [];
    const play = async (points) => {
      for (const point of points) await tap(page, point);
      played.push(...points);
    };

    await play([newGame, ...first]);
    await page.reload();
    await waitIdle(page);
    await assertScreenAfter(page, played, 'after a reload');

    // A peg selected, and the tab closed: a new tab goes on in the selection.
    await play([...second, third[0]]);
    await page.close();
    page = await openPage(context, web.server.url);
    await assertScreenAfter(page, played, 'in a new tab after the tab was closed');

    await play([third[1]]);
    await page.goto(web.server.url + 'manifest.webmanifest');
    await page.goBack();
    await waitIdle(page);
    await assertScreenAfter(page, played, 'after going back');

    // Given up, the game is over and kept no more: the next load opens at the menu.
    assert.notEqual(await keptRecord(page), null);
    await tapButton(page, 'back');
    await tapButton(page, 'back');
    assert.equal(await keptRecord(page), null, 'nothing kept once the game has ended');
    await page.reload();
    await waitIdle(page);
    await assertScreenAfter(page, [], 'the menu');
  });
}

// The record kept for a key read after `since` (the page's clock), once its store, which the page
// begins after the key's screen is shown, has landed.
async function recordKeptSince(page, since) {
  for (const giveUp = Date.now() + 10000; Date.now() < giveUp;) {
    const record = await keptRecord(page);
    if (record !== null && record.keptAt >= since) return record;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error('no game kept for the last key');
}
const pageNow = (page) => page.evaluate(() => Date.now());

test('the seconds the page was open count, the time it was closed does not', async (t) => {
  const context = await web.browser.newContext({ ...onAPhone(phones[0][1]),
    serviceWorkers: 'block' });
  t.after(() => context.close());
  let page = await openPage(context, web.server.url);
  await tap(page, newGame);
  const [first, ...rest] = twoPegTaps()[0];
  for (const point of [first, ...rest.slice(0, -1)]) await tap(page, point);
  let since = await pageNow(page);
  await tap(page, rest.at(-1));
  const seconds = (record) => record.game[record.game.length - 4] +
    256 * record.game[record.game.length - 3];
  const kept = await recordKeptSince(page, since);
  const before = seconds(kept);
  // Open for three seconds after the last move, then hidden, as a phone puts a page away before
  // it ends it, and closed for six.
  await page.waitForTimeout(3000);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange', { bubbles: true }));
  });
  for (const giveUp = Date.now() + 10000; ; await page.waitForTimeout(50)) {
    const record = await keptRecord(page);
    if (record.openUntil - record.keptAt >= 3000) break;
    assert.ok(Date.now() < giveUp, 'the time open was not noted when the page was hidden');
  }
  await page.close();
  await new Promise((resolve) => setTimeout(resolve, 6000));
  since = Date.now();
  page = await openPage(context, web.server.url);
  // The game goes on and is kept again before its first key read.
  const after = seconds(await recordKeptSince(page, since));
  assert.ok(after >= before + 3, `${after} seconds, ${before} before the three open`);
  assert.ok(after < before + 3 + 5, `${after} seconds: the six closed were counted`);
});

test('another tab opens at the menu and keeps no game; the one keeping it goes on', async (t) => {
  const context = await phoneContext(t, phones[0][1]);
  const first = await openPage(context, web.server.url);
  const [jump] = twoPegTaps();
  for (const point of [newGame, ...jump]) await tap(first, point);
  const second = await openPage(context, web.server.url);
  await assertScreenAfter(second, [], 'the other tab at the menu');
  assert.equal(await second.evaluate(() => Module.zelvaraKeepsGame()), false);
  for (const point of [newGame, ...jump]) await tap(second, point);
  // Its game would be lost: leaving it asks first.
  assert.equal(await second.evaluate(() => {
    const leaving = new Event('beforeunload', { cancelable: true });
    window.dispatchEvent(leaving);
    return leaving.defaultPrevented;
  }), true);
  await second.close();
  await first.reload();
  await waitIdle(first);
  await assertScreenAfter(first, [newGame, ...jump], 'the first tab after a reload');
});

for (const [name, size] of phones) {
  test(`a phone ${name}: Back gives a game up on a second tap only, and says so`, async (t) => {
    const context = await phoneContext(t, size);
    const page = await openPage(context, web.server.url);
    // The label shown: the other one keeps its place, unseen.
    const back = () => page.locator('#back > span:not(.unseen)').textContent();
    assert.equal(await back(), 'Back');
    await tap(page, newGame);
    assert.equal(await back(), 'Give up');
    await tapButton(page, 'back');
    assert.equal(await back(), 'Really give up?');
    const width = (await page.locator('#back').boundingBox()).width;
    await assertScreenAfter(page, [newGame], 'one tap gives nothing up');
    // Left alone, it asks again.
    await page.waitForFunction(() => document.querySelector('#back > span:not(.unseen)')
      .textContent === 'Give up', null, { timeout: 10000 });
    assert.equal((await page.locator('#back').boundingBox()).width, width,
      'the button kept its size');
    await tapButton(page, 'back');
    await tapButton(page, 'back');
    assert.equal(await back(), 'Back', 'the game is over');
    assert.equal(await keptRecord(page), null);
    // Esc on a keyboard gives up at once, as ever.
    await tap(page, newGame);
    await page.keyboard.press('Escape');
    await waitIdle(page);
    assert.equal(await back(), 'Back');
  });
}

for (const [name, size] of phones) {
  test(`a phone ${name}: the buttons that would do nothing on the screen shown are disabled`,
    async (t) => {
      const context = await phoneContext(t, size);
      const page = await openPage(context, web.server.url);
      const disabled = () => page.evaluate(() => ['undo', 'back', 'keyboard']
        .filter((id) => document.getElementById(id).disabled));
      assert.deepEqual(await disabled(), ['undo', 'keyboard'], 'the menu');
      // The black around the screen neither scrolls nor pulls to refresh under a finger.
      assert.deepEqual(await page.evaluate(() => [document.documentElement, document.body]
        .map((element) => getComputedStyle(element))
        .map((style) => [style.overscrollBehaviorY, style.touchAction])),
      [['none', 'none'], ['none', 'none']]);
      await page.keyboard.press('Enter');
      await waitIdle(page);
      assert.deepEqual(await disabled(), ['keyboard'], 'a game');
      await page.keyboard.press('Escape');
      await page.keyboard.press('x');
      await waitIdle(page);
      assert.deepEqual(await disabled(), [], 'the name entry');
      await page.keyboard.press('Enter');
      await page.keyboard.press('x');
      for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Enter');
      await waitIdle(page);
      assert.deepEqual(await disabled(), ['back', 'keyboard'], 'the language list');
    });
}

for (const [name, size] of phones) {
  test(`a phone ${name}: a tap anywhere across a menu row or in a hole's cell hits it`,
    async (t) => {
      const context = await phoneContext(t, size);
      const page = await openPage(context, web.server.url);
      // New game's row at its far right; the peg in (2, 2) at (368, 130) and the centre (418, 230)
      // it jumps into, each near the edge of its cell, 26 pixels from the hole.
      for (const point of [[630, 50], [368 + 26, 130 + 6], [418 - 20, 230 + 17]]) {
        await tap(page, point);
      }
      await assertScreenAfter(page, [newGame, [368, 130], [418, 230]],
        'taps at the edges make the moves of presses on the words and the holes');
    });
}

// The name entry after a game to two pegs, played by keys.
const toTheName = ['Enter', ...keysOf(twoPegGame), 'x'];

for (const [name, size] of phones) {
  test(`a phone ${name}: a word being composed shows in the name, and the keyboard closes after it`,
    async (t) => {
      const context = await phoneContext(t, size);
      const page = await openPage(context, web.server.url);
      await press(page, toTheName);
      await tapButton(page, 'keyboard');
      const cdp = await context.newCDPSession(page);
      const nameShows = async (text, bytes) => {
        await waitIdle(page);
        const folder = nativeFolder();
        folders.push(folder);
        assert.equal(differingPixels(await canvasPixels(page),
          nativeScreen(folder, bytesOf(toTheName) + bytes), `composing ${text}`), 0, text);
      };
      // The input method's word grows, changes its end, and is committed; the euro, which CP850
      // lacks, is typed and taken back as nothing.
      for (const [text, bytes] of [['Jo', 'Jo'], ['Jos€', 'Jos'], ['José', 'Jos\x82']]) {
        await cdp.send('Input.imeSetComposition', { text, selectionStart: text.length,
          selectionEnd: text.length });
        await nameShows(text, bytes);
      }
      await cdp.send('Input.insertText', { text: 'José' });
      await nameShows('José committed', 'Jos\x82');
      await press(page, ['Enter']);
      assert.notEqual(await page.evaluate(() => document.activeElement.id), 'typing',
        'the field let the focus go: the keyboard closes over the table');
    });
}

test('on the desktop, text without key events reaches the name entry as typed characters',
  async (t) => {
    const context = await web.browser.newContext({ serviceWorkers: 'block' });
    t.after(() => context.close());
    await useVirtualClock(context);
    const page = await openPage(context, web.server.url);
    await press(page, toTheName);
    const cdp = await context.newCDPSession(page);
    // As a paste or an input method gives it.
    await cdp.send('Input.insertText', { text: 'José' });
    await waitIdle(page);
    const folder = nativeFolder();
    folders.push(folder);
    assert.equal(differingPixels(await canvasPixels(page),
      nativeScreen(folder, bytesOf(toTheName) + 'Jos\x82'), 'José without keys'), 0);
    await press(page, ['Enter']);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas');
  });

for (const [name, size] of phones) {
  test(`a phone ${name}: in practice mode Undo on the final board takes the last jump back`,
    async (t) => {
      const context = await phoneContext(t, size);
      const page = await openPage(context, web.server.url + '?vexil');
      const game = ['Enter', ...keysOf(twoPegGame)];
      await press(page, game);
      await tapButton(page, 'undo');
      const folder = nativeFolder();
      folders.push(folder);
      assert.equal(differingPixels(await canvasPixels(page),
        nativeScreen(folder, bytesOf([...game, 'Backspace']), ['vexil']), 'undone at the end'), 0);
      assert.equal(await page.locator('#back > span:not(.unseen)').textContent(), 'Give up',
        'the game goes on');
    });
}

// A read of the files is one read of all the folder's records: once for the checks and opens of
// a step, then under each lock and again after it, when another tab may have had its turn.
test('the key that leads to the name entry reads the files once a step and under each lock',
  async (t) => {
    const context = await phoneContext(t, phones[0][1]);
    const page = await openPage(context, web.server.url);
    await press(page, ['Enter', ...keysOf(twoPegGame)]);
    await page.evaluate(() => {
      window.storage = { reads: 0, locks: 0 };
      const count = (name, what) => {
        const call = Module[name];
        if (!call) return;
        Module[name] = (...args) => {
          ++window.storage[what];
          return call(...args);
        };
      };
      count('zelvaraLoad', 'reads');  // one file's record
      count('zelvaraLoadFolder', 'reads');
      count('zelvaraLock', 'locks');
    });
    await press(page, ['x']);
    const { reads, locks } = await page.evaluate(() => window.storage);
    assert.ok(locks >= 1 && reads <= 1 + 2 * locks, `${reads} reads with ${locks} locks`);
  });
