// The web page in headless Chromium against the native program run headless on the same keys:
// the canvas must equal the native screenshot pixel for pixel, the hiscore table must stay in
// the browser's storage of one profile only, and held keys and focus changes must lose nothing.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  bytesOf, canvasPixels, chooseMenuItem, decodedHiscores, differingPixels, keysOf, launchProfile,
  nativeFolder, nativeScreen, openPage, press, servePageToBrowser, twoPegGame, useVirtualClock,
  viewport, waitIdle,
} from './support.mjs';

const web = servePageToBrowser();
const folders = [];

function scratch(folder) {
  folders.push(folder);
  return folder;
}

after(() => {
  for (const folder of folders) fs.rmSync(folder, { recursive: true, force: true });
});

// Closed when the test ends, whatever the way, so that a failure leaves no browser running.
function closing(t, context) {
  t.after(() => context.close());
  return context;
}

// A page in a new browser context: storage of its own, as a new profile has.
async function freshPage(t, query = '') {
  const context = closing(t, await web.browser.newContext({ viewport, serviceWorkers: 'block' }));
  await useVirtualClock(context);
  return openPage(context, web.server.url + query);
}

function assertSameScreen(page, web, native, name) {
  assert.equal(differingPixels(web, native, name), 0, `${name}: the canvas differs`);
}

const down = (n) => Array(n).fill('ArrowDown');
// The first jumps of the two-peg game: the part up to its fifth Enter and direction key.
const someJumps = keysOf(twoPegGame.split('\r').slice(0, 5).join('\r') + '\r'
  + twoPegGame.split('\r')[5][0]);

for (const [name, keys] of [
  ['the menu', []],
  ['a game after five jumps', ['Enter', ...someJumps]],
  ['the help text, a page down', [...chooseMenuItem('kHelpItem'), 'ArrowDown']],
  ['the empty hiscore table', chooseMenuItem('kHiscoresItem')],
  ['a game undone, given up, and a name typed with a correction',
    ['Enter', ...someJumps, 'Backspace', 'Escape', 'x', 'B', 'o', 'x', 'Backspace', 'b']],
]) {
  test(`the canvas equals the native screen: ${name}`, async (t) => {
    const page = await freshPage(t);
    await press(page, keys);
    const native = nativeScreen(scratch(nativeFolder()), bytesOf(keys));
    assertSameScreen(page, await canvasPixels(page), native, name);
  });
}

test('the query is the command line: a game in practice mode', async (t) => {
  const page = await freshPage(t, '?vexil');
  const keys = ['Enter', ...someJumps];
  await press(page, keys);
  assertSameScreen(page, await canvasPixels(page),
    nativeScreen(scratch(nativeFolder()), bytesOf(keys), ['vexil']), 'a game in practice mode');
});

// The screen takes the largest size that fits the space above the controls, less the focus ring
// of 3 page pixels around it, in whole display pixels, whole zooms and the sizes between them
// alike, and never reaches past the window.
test('the screen takes the largest size that fits the window, never cut off', async (t) => {
  for (const [width, height, scale] of [
    [1400, 1100, 1], [1920, 955, 1], [1536, 750, 1.25], [1000, 700, 1], [3000, 1600, 1],
    [1400, 1100, 1.5], [480, 360, 1], [390, 844, 3], [844, 390, 3],
  ]) {
    const context = closing(t, await web.browser.newContext({
      viewport: { width, height }, deviceScaleFactor: scale, serviceWorkers: 'block',
    }));
    const page = await openPage(context, web.server.url);
    const [box, area, backing] = await page.evaluate(() => {
      const rect = (element) => {
        const { left, top, right, bottom } = element.getBoundingClientRect();
        return { left, top, right, bottom };
      };
      return [rect(Module.canvas), rect(document.getElementById('screen')),
        [Module.canvas.width, Module.canvas.height]];
    });
    const label = `a window of ${width} x ${height} at ${scale} display pixels a page pixel`;
    const fits = Math.min((area.right - area.left - 6) * scale / 640,
      (area.bottom - area.top - 6) * scale / 480);
    assert.deepEqual(backing, [Math.floor(640 * fits), Math.floor(480 * fits)], label);
    assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height, label);
    assert.ok(box.top >= area.top - 0.5 && box.bottom <= area.bottom + 0.5, label);
    await context.close();
  }
});

// At a whole zoom each screen pixel is a square of equal display pixels, as the program drew it.
test('at a whole zoom every pixel of the screen is a sharp square', async (t) => {
  const context = closing(t, await web.browser.newContext({
    viewport: { width: 1286, height: 1000 }, serviceWorkers: 'block',
  }));
  const page = await openPage(context, web.server.url);
  // Twice the screen's height, and the focus ring around it.
  await page.evaluate(() => {
    document.getElementById('screen').style.flex = '0 0 966px';
    window.dispatchEvent(new Event('resize'));
  });
  const [backing, same] = await page.evaluate(() => {
    const shown = Module.canvas.getContext('2d').getImageData(0, 0, 1280, 960).data;
    const drawn = Module.zelvaraScreen.getContext('2d').getImageData(0, 0, 640, 480).data;
    let differing = 0;
    for (let y = 0; y < 960; ++y) {
      for (let x = 0; x < 1280; ++x) {
        const at = (y * 1280 + x) * 4, from = ((y >> 1) * 640 + (x >> 1)) * 4;
        if (shown[at] !== drawn[from] || shown[at + 1] !== drawn[from + 1]
          || shown[at + 2] !== drawn[from + 2]) ++differing;
      }
    }
    return [[Module.canvas.width, Module.canvas.height], differing];
  });
  assert.deepEqual(backing, [1280, 960]);
  assert.equal(same, 0, 'pixels of the zoomed screen differ from the screen');
});

// Each screen shown draws again only the box of the pixels that changed; between two whole zooms
// the smooth scaling reaches into the pixels around it. After a game's moves, undos and screens
// the canvas is what one drawing of the whole screen makes of it, at sizes just above, between
// and just below whole zooms.
test('the canvas drawn box by box is the whole screen drawn once', async (t) => {
  for (const [width, height, scale] of [[1400, 1100, 1], [1000, 700, 1.5], [700, 560, 1]]) {
    const context = closing(t, await web.browser.newContext({
      viewport: { width, height }, deviceScaleFactor: scale, serviceWorkers: 'block',
    }));
    const page = await openPage(context, web.server.url);
    await press(page, ['Enter', ...keysOf(twoPegGame.slice(0, 12)), 'Backspace', 'Escape']);
    const differing = await page.evaluate(() => {
      const shown = Module.canvas.getContext('2d');
      const { width: across, height: down } = Module.canvas;
      const boxByBox = shown.getImageData(0, 0, across, down).data;
      Module.zelvaraShow();
      const whole = shown.getImageData(0, 0, across, down).data;
      let count = 0;
      for (let i = 0; i < whole.length; ++i) count += boxByBox[i] !== whole[i];
      return count;
    });
    assert.equal(differing, 0, `a window of ${width} x ${height} at ${scale}`);
    await context.close();
  }
});

test('a whole game to two pegs: the name stays in the table of its profile only', async (t) => {
  const profile = scratch(fs.mkdtempSync(path.join(os.tmpdir(), 'zelvara-web-profile-')));
  const native = scratch(nativeFolder());
  const game = ['Enter', ...keysOf(twoPegGame), 'x', ...keysOf('Ann\r')];
  const table = chooseMenuItem('kHiscoresItem');

  let context = closing(t, await launchProfile(profile));
  await useVirtualClock(context);
  let page = await openPage(context, web.server.url);
  await press(page, game);
  assertSameScreen(page, await canvasPixels(page), nativeScreen(native, bytesOf(game)),
    'the table after the game');

  const kept = nativeScreen(native, bytesOf(table));
  await page.reload();
  await waitIdle(page);
  await press(page, table);
  assertSameScreen(page, await canvasPixels(page), kept, 'the table after a reload');

  // The browser closed and started again on the same profile.
  await context.close();
  context = closing(t, await launchProfile(profile));
  await useVirtualClock(context);
  page = await openPage(context, web.server.url);
  await press(page, table);
  assertSameScreen(page, await canvasPixels(page), kept, 'the table in the same profile again');

  const other = await freshPage(t);
  await press(other, table);
  assertSameScreen(other, await canvasPixels(other),
    nativeScreen(scratch(nativeFolder()), bytesOf(table)), 'the table of another profile');
});

// Keys of a German layout as the browser reports them; the test driver knows only a US layout's.
async function pressTyped(page, keys) {
  const cdp = await page.context().newCDPSession(page);
  for (const { key, code, modifiers = 0 } of keys) {
    const text = key === 'Dead' ? '' : key;
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key, code, text, modifiers });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, modifiers });
  }
  await cdp.detach();
  await waitIdle(page);
}
const umlautU = { key: 'ü', code: 'BracketLeft' };
const umlautO = { key: 'ö', code: 'Semicolon' };
const deadKey = { key: 'Dead', code: 'Equal' };
const euro = { key: '€', code: 'KeyE', modifiers: 3 };  // AltGr, as Ctrl+Alt

test('letters of the layout arrive as their CP850 bytes; a dead key and the euro type nothing',
  async (t) => {
    const page = await freshPage(t);
    const native = scratch(nativeFolder());
    await press(page, ['Enter', ...keysOf(twoPegGame), 'x', 'J']);
    await pressTyped(page, [umlautU, deadKey, euro]);
    await press(page, keysOf('rgen\r'));
    const bytes = bytesOf(['Enter', ...keysOf(twoPegGame), 'x']) + 'J\x81rgen\r';
    assertSameScreen(page, await canvasPixels(page), nativeScreen(native, bytes),
      'the table with the name');
    const stored = Buffer.from(await page.evaluate(() => [...FS.readFile('/game/hiscore.dat')]));
    assert.match(decodedHiscores(stored), /\r\nJ\x81rgen\r/);

    // A key leaves the table; the native program starts at the menu.
    const assigned = [...chooseMenuItem('kAssignKeysItem'), 'y'];
    await press(page, ['x', ...assigned]);
    await pressTyped(page, [umlautO]);
    await press(page, keysOf('edxzay'));
    assertSameScreen(page, await canvasPixels(page),
      nativeScreen(native, bytesOf([...assigned, '\x94', ...keysOf('edxzay')])),
      'the key assignment with an ö');
    const settings = Buffer.from(await page.evaluate(() => [...FS.readFile('/game/zelvara.ini')]));
    assert.match(settings.toString('latin1'), /\[keys\]\r\n\x94\r\ne\r\n/);
    assert.deepEqual(settings, fs.readFileSync(path.join(native, 'zelvara.ini')));
  });

test('a key held down repeats as in the window', async (t) => {
  const page = await freshPage(t);
  // The first key-down and three repeats: the highlight moves to the fifth item.
  for (let i = 0; i < 4; ++i) await page.keyboard.down('ArrowDown');
  await page.keyboard.up('ArrowDown');
  await waitIdle(page);
  assertSameScreen(page, await canvasPixels(page),
    nativeScreen(scratch(nativeFolder()), bytesOf(down(4))), 'four key-downs of one held key');
});

test('focus lost and taken back by a click loses neither the screen nor a key', async (t) => {
  const page = await freshPage(t);
  const keys = ['Enter', ...someJumps];
  await press(page, keys.slice(0, 4));
  const elsewhere = await page.context().newPage();
  await elsewhere.bringToFront();
  await page.bringToFront();
  // A click on the canvas is also a press: this one is on the frame, where a press does nothing.
  await page.click('canvas', { position: { x: 4, y: 4 } });
  assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas');
  await press(page, keys.slice(4));
  assertSameScreen(page, await canvasPixels(page),
    nativeScreen(scratch(nativeFolder()), bytesOf(keys)), 'the game after the focus came back');
});

for (const [name, ending] of [['the exit item', chooseMenuItem('kExitItem')], ['Ctrl+Break',
  ['Control+Pause']]]) {
  test(`${name} ends the program: the page says so and starts it again`, async (t) => {
    const page = await freshPage(t);
    for (const key of ending) await page.keyboard.press(key);
    await page.waitForSelector('#ended', { state: 'visible' });
    assert.equal(await page.isVisible('canvas'), false);
    await page.click('#again');
    await waitIdle(page);
    assertSameScreen(page, await canvasPixels(page),
      nativeScreen(scratch(nativeFolder()), ''), 'the menu after starting again');
  });
}
