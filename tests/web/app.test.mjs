// The page as an app: on a phone, upright and on its side, played by taps and the buttons under
// the screen with the phone's keyboard for the name; the browser's own keys left to it; the end
// of the program, after which the page takes no key; the question before a game is left; the
// words in the game's language; the icons; the download.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { PNG } from 'pngjs';
import {
  centre, chooseMenuItem, decodedHiscores, keysOf, newGame, openPage, peg, press, servePageToBrowser, tap,
  twoPegGame, twoPegTaps, viewport, waitIdle, webDir,
} from './support.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const shots = process.env.ZELVARA_WEB_SHOTS;  // a folder for the phone screenshots, when set
const web = servePageToBrowser();

async function pageOn(t, options = {}, query = '') {
  const context = await web.browser.newContext({ viewport, serviceWorkers: 'block', ...options });
  t.after(() => context.close());
  return openPage(context, web.server.url + query);
}

async function tapButton(page, id) {
  await page.locator(`#${id}`).tap();
  await waitIdle(page);
}

async function namesInTable(page) {
  await press(page, ['ArrowDown', 'Enter']);
  const stored = await page.evaluate(() => [...FS.readFile('/game/hiscore.dat')]);
  return decodedHiscores(Buffer.from(stored));
}

const phones = [['upright', { width: 390, height: 844 }], ['on its side', { width: 844, height: 390 }]];
for (const [name, size] of phones) {
  test(`a phone ${name}: taps, the buttons and the phone's keyboard play a game`, async (t) => {
    const page = await pageOn(t, {
      viewport: size, hasTouch: true, isMobile: true, deviceScaleFactor: 3,
    });
    // The buttons replace the line of keys, under the screen upright and beside it on its side,
    // where the screen takes the whole height.
    assert.equal(await page.isVisible('#keys'), false);
    const screen = await page.locator('canvas').boundingBox();
    const buttons = await page.locator('#buttons').boundingBox();
    const upright = size.height > size.width;
    assert.ok(upright ? screen.y + screen.height <= buttons.y + 0.5
      : screen.x + screen.width <= buttons.x + 0.5, 'the screen is clear');
    assert.ok(screen.x >= 0 && screen.x + screen.width <= size.width + 0.5, 'the screen fits');
    assert.ok(screen.y >= 0 && screen.y + screen.height <= size.height + 0.5, 'the screen fits');
    assert.ok(upright ? screen.width >= size.width - 1 : screen.width >= 500,
      `the screen is ${screen.width} pixels wide`);
    assert.equal(await page.isVisible('#hint'), false, 'no hint outside practice mode');

    // The whole game by taps, its first jump taken back by Undo and made again.
    await tap(page, newGame);
    const [first, ...rest] = twoPegTaps();
    for (const point of first) await tap(page, point);
    await tapButton(page, 'undo');
    for (const jump of [first, ...rest]) {
      for (const point of jump) await tap(page, point);
    }
    await tap(page, newGame);  // the game's end waits for a press anywhere
    // The name through the phone's keyboard: an input method's text, then its Enter.
    await tapButton(page, 'keyboard');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
    await page.keyboard.insertText('Zoë');
    await press(page, ['Enter']);
    if (shots) await page.screenshot({ path: path.join(shots, `phone-${name.replaceAll(' ', '-')}.png`) });
    await page.reload();
    await waitIdle(page);
    assert.match(await namesInTable(page), /\r\nZo\x89\r/, 'the name in the table after a reload');
  });
}

test('Undo takes a tapped jump back; in practice mode Hint shows during a game and presses F1', async (t) => {
  const page = await pageOn(t, {
    viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3,
  }, '?vexil');
  assert.equal(await page.isVisible('#hint'), false, 'no hint in the menu');
  await tap(page, newGame);
  assert.equal(await page.isVisible('#hint'), true, 'the hint in a practice game');
  // A jump by taps, taken back by the Undo button; then a hint, and the game given up.
  const drawn = async (what) => {
    const frames = await page.evaluate(() => Module.zelvaraFrames);
    await what();
    return (await page.evaluate(() => Module.zelvaraFrames)) > frames;
  };
  await tap(page, peg);
  await tap(page, centre);
  assert.ok(await drawn(() => tapButton(page, 'undo')), 'Undo drew the board');
  assert.ok(await drawn(() => tapButton(page, 'hint')), 'the hint was drawn');
  await tapButton(page, 'back');
  await tapButton(page, 'back');
  await press(page, ['x']);
  assert.equal(await page.isVisible('#hint'), false, 'no hint once the game is over');
});

// Whether the page kept the browser from acting on each key: a listener after the page's own
// sees the outcome.
async function cancelled(page, keys) {
  await page.evaluate(() => {
    if (!window.cancelledKeys) {
      window.addEventListener('keydown', (event) => {
        if (!['Control', 'Alt', 'Meta', 'Shift'].includes(event.key)) {
          window.cancelledKeys.push(event.defaultPrevented);
        }
      });
    }
    window.cancelledKeys = [];
  });
  for (const key of keys) await page.keyboard.press(key);
  return page.evaluate(() => window.cancelledKeys);
}

const browserKeys = ['F5', 'F6', 'Control+r', 'Control+l', 'Control+t', 'Control+w', 'Control+n',
  'Control+Tab', 'Alt+ArrowLeft', 'Alt+ArrowRight', 'Meta+a', 'Meta+ArrowDown', 'Meta+Enter'];

test('the browser keeps its own keys; the game takes its own', async (t) => {
  const page = await pageOn(t);
  assert.deepEqual(await cancelled(page, browserKeys), browserKeys.map(() => false));
  assert.deepEqual(await cancelled(page, ['ArrowDown', 'x']), [true, true]);
});

for (const key of ['Enter', 'Space']) {
  test(`after the end the page takes no key, and ${key} presses the focused Start again`,
    async (t) => {
      const page = await pageOn(t);
      await press(page, Array(6).fill('ArrowDown'));
      await page.keyboard.press('Enter');  // the exit item
      await page.waitForSelector('#ended', { state: 'visible' });
      assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
      assert.deepEqual(await cancelled(page, ['ArrowDown', 'Control+r', 'x']), [false, false, false]);
      await Promise.all([page.waitForEvent('load'), page.keyboard.press(key)]);
      await waitIdle(page);
      assert.equal(await page.isVisible('canvas'), true);
    });
}

// A stored settings file, put in the page's storage as an earlier visit would have left it.
const storeSettings = (page, ini) => page.evaluate((ini) => new Promise((resolve) => {
  indexedDB.open('/save').onsuccess = (event) => {
    const transaction = event.target.result.transaction('FILE_DATA', 'readwrite');
    transaction.objectStore('FILE_DATA').put(
      { timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode(ini) },
      '/save/zelvara.ini');
    transaction.oncomplete = resolve;
  };
}), ini);

// A run-time error before the screen opens (here a stored zelvara.ini whose language is a folder)
// ends the program with its message and Start again, never a screen that stays black.
test('a run-time error before the screen opens shows its message and Start again', async (t) => {
  const page = await pageOn(t);
  await storeSettings(page, '[language]\r\nlng\r\n[keys]\r\nw\r\ne\r\nd\r\nx\r\nz\r\na\r\n');
  await page.reload();
  await page.waitForSelector('#ended', { state: 'visible' });
  assert.match(await page.textContent('#output'), /^Runtime error 005 at [0-9A-F]{4}:[0-9A-F]{4}\./);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
});

// A stored choice of a language that this build does not ship (an earlier build's) is set back
// to the shipped one with a word, the keys and the rest of the file kept, at every load until the
// game stores the file again; the game then plays as it would with the shipped settings.
test('a stored language the page does not ship is set back to the shipped one, with a word',
  async (t) => {
    const page = await pageOn(t);
    await storeSettings(page, '[language]\r\nlng\\klingon.lng\r\n[keys]\r\nq\r\nw\r\ne\r\n'
      + 'r\r\nt\r\ny\r\n');
    for (const load of ['first', 'second']) {
      await page.reload();
      await waitIdle(page);
      assert.equal(await page.isVisible('#ended'), false, `${load} load`);
      assert.equal(await page.textContent('#dropped'),
        'The language chosen before (lng\\klingon.lng) is not in this version: it is set back to '
        + 'English.', `${load} load`);
      assert.match(await page.textContent('#keys'), /q w e r t y: the six directions/);
    }
    await page.click('#dropped');
    assert.equal(await page.isVisible('#dropped'), false);
    // Choosing a language stores the file: the next load says nothing.
    await press(page, [...chooseMenuItem('kLanguageItem'), 'Enter']);
    await page.reload();
    await waitIdle(page);
    assert.equal(await page.isVisible('#dropped'), false);
  });

test('leaving asks first only while a result waits to be recorded', async (t) => {
  const page = await pageOn(t);
  // The browser's question is asked when the page's handler cancels the event.
  const leave = async () => {
    await page.evaluate(() => {
      window.leaving = new Event('beforeunload', { cancelable: true });
      window.dispatchEvent(window.leaving);
    });
    return page.evaluate(() => window.leaving.defaultPrevented);
  };
  assert.equal(await leave(), false, 'in the menu');
  await press(page, ['Enter', twoPegGame[0]]);
  assert.equal(await leave(), false, 'in a game, which the page keeps');
  await press(page, keysOf(twoPegGame.slice(1)));
  assert.equal(await leave(), true, 'over the final board');
  await press(page, ['x']);
  assert.equal(await leave(), true, 'at the name entry');
  await press(page, keysOf('Ann\r'));
  assert.equal(await leave(), false, 'with the name in the table');
  await press(page, ['Escape']);
  assert.equal(await leave(), false, 'back in the menu');
  // The browser's own question, when the tab is closed over a result.
  await press(page, ['Enter', 'Escape']);
  const asked = new Promise((resolve) => page.once('dialog', (dialog) => {
    resolve(dialog.type());
    dialog.accept().catch(() => {});
  }));
  await page.close({ runBeforeUnload: true });
  assert.equal(await asked, 'beforeunload');
});

test('the words around the screen follow the language and the keys in force', async (t) => {
  const page = await pageOn(t);
  const words = () => page.evaluate(() => [document.documentElement.lang,
    document.getElementById('keys').textContent, document.getElementById('undo').textContent,
    Module.canvas.getAttribute('aria-label')]);
  const [lang, keys, , label] = await words();
  assert.equal(lang, 'en');
  assert.match(keys, /w e d x z a: the six directions/);
  assert.match(label, /Zelvara/);
  // New direction keys, then German, the fourth of the languages.
  await press(page, ['ArrowDown', 'ArrowDown', 'Enter', 'y', ...keysOf('qweasd'), 'y', 'n']);
  assert.match((await words())[1], /q w e a s d: the six directions/);
  await press(page, ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter',
    'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter']);
  const german = await words();
  assert.equal(german[0], 'de');
  assert.match(german[1], /q w e a s d: die sechs Richtungen/);
  assert.equal(german[2], 'Zurücknehmen');
});

test('the icons are the shipped icon as the icon tool draws it', () => {
  const tool = process.env.ZELVARA_ICON_TOOL ?? path.join(root, 'build/tools/zelvara_make_icon');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zelvara-web-icons-'));
  try {
    for (const [name, args] of [['icon-192', ['192']], ['icon-512', ['512']],
      ['icon-maskable-192', ['192', 'maskable']]]) {
      const drawn = path.join(folder, `${name}.png`);
      assert.equal(spawnSync(tool, [args[0], drawn, ...args.slice(1)]).status, 0);
      assert.deepEqual(fs.readFileSync(path.join(root, `web/${name}.png`)),
        fs.readFileSync(drawn), `${name}.png is the tool's icon ${args.join(' ')}`);
    }
    // The maskable one is opaque to its edges, the board within its safe circle (40% of the side
    // around the centre): beyond it every pixel is black.
    const maskable = PNG.sync.read(fs.readFileSync(path.join(root, 'web/icon-maskable-192.png')));
    for (let y = 0; y < 192; ++y) {
      for (let x = 0; x < 192; ++x) {
        const i = (y * 192 + x) * 4;
        assert.equal(maskable.data[i + 3], 255, `pixel ${x}, ${y} is opaque`);
        if (Math.hypot(x + 0.5 - 96, y + 0.5 - 96) > 0.4 * 192) {
          assert.equal(maskable.data[i] + maskable.data[i + 1] + maskable.data[i + 2], 0,
            `pixel ${x}, ${y} beyond the safe circle is black`);
        }
      }
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('the whole page is at most 455 KB, and 185 KB compressed', () => {
  let raw = 0;
  let compressed = 0;
  for (const name of fs.readdirSync(webDir)) {
    const bytes = fs.readFileSync(path.join(webDir, name));
    raw += bytes.length;
    compressed += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  assert.ok(raw <= 455000, `${raw} bytes`);
  assert.ok(compressed <= 185000, `${compressed} bytes compressed`);
});
