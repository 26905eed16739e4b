// What the browser tests and the page measurement share: the page served on 127.0.0.1, the
// system's Chromium, the native program run headless on the same keys, and the two screens as
// RGBA pixels.
import { spawn, spawnSync } from 'node:child_process';
import { after, before } from 'node:test';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const webDir = process.env.ZELVARA_WEB_DIR ?? path.join(root, 'build-web/web');
// The native program, and the Hershey fonts its game folders get.
const nativeProgram = process.env.ZELVARA_PROGRAM ?? path.join(root, 'build/game/zelvara');
const fontDir = process.env.ZELVARA_FONT_DIR ?? '/usr/share/hershey-fonts';
// The two-peg game of the C++ tests, as the keys that play it (w e d x z a the directions).
export const twoPegGame = fs.readFileSync(path.join(root, 'tests/support/two-peg-game.keys'),
  'latin1');

// A virtual clock that moves one second per key read, in both programs, so that the game's time
// shows the same on both screens however fast the machine is.
const clockLine = 'clock = 12:00:00 +1';

// The bytes the program reads for each key name the tests press, from the key table of the C++
// source (kPcKeys in src/console/keyboard.h), whose names are the browser's: a control
// character, or 0 and the scan code of an extended key. Ctrl with a letter is the letter's control
// character; any other name is the character it types.
function readPcKeys() {
  const header = fs.readFileSync(path.join(root, 'src/console/keyboard.h'), 'utf8');
  const table = header.match(/kPcKeys\[\] = \{([^;]*)\};/);
  if (!table) throw new Error('no table kPcKeys in src/console/keyboard.h');
  const keys = new Map();
  for (const [, name, extended, code] of table[1].matchAll(/\{"(\w+)", (true|false), (\d+)\}/g)) {
    keys.set(name, (extended === 'true' ? '\0' : '') + String.fromCharCode(Number(code)));
  }
  if (!keys.has('Enter') || !keys.has('ArrowDown')) throw new Error('kPcKeys was not understood');
  return keys;
}
const pcKeys = readPcKeys();
function bytesOfKey(key) {
  const control = key.match(/^Control\+Key([A-Z])$/);
  if (control) return String.fromCharCode(control[1].charCodeAt(0) - 64);
  return pcKeys.get(key) ?? key;
}
export function bytesOf(keys) {
  return keys.map(bytesOfKey).join('');
}
// The keys that choose a main menu item by the name of its text in src/settings/language.h
// (kNewGameItem to kExitItem), as ChooseMenuItem does for the C++ tests: Down from the first item,
// where the menu starts each time it is shown, to that one, and Enter.
function readMenuItems() {
  const header = fs.readFileSync(path.join(root, 'src/settings/language.h'), 'utf8');
  const items = new Map([...header.matchAll(/\b(k\w+Item) = (\d+),/g)].map(([, name, text]) =>
    [name, Number(text)]));
  if (!items.has('kNewGameItem') || !items.has('kExitItem')) {
    throw new Error('the menu items of src/settings/language.h were not understood');
  }
  return items;
}
const menuItems = readMenuItems();
export function chooseMenuItem(item) {
  if (!menuItems.has(item)) throw new Error(`no menu item ${item}`);
  return [...Array(menuItems.get(item) - menuItems.get('kNewGameItem')).fill('ArrowDown'), 'Enter'];
}
// A string of plain characters and Enter (the two-peg game, a name) as key names.
export function keysOf(text) {
  return [...text].map((c) => (c === '\r' ? 'Enter' : c));
}

// The browser: Chromium from ZELVARA_CHROMIUM, else the first of the usual names on PATH.
export function chromiumPath() {
  if (process.env.ZELVARA_CHROMIUM) return process.env.ZELVARA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
    if (found.status === 0) return found.stdout.trim();
  }
  throw new Error('No Chromium found: install it (scripts/setup web) or set ZELVARA_CHROMIUM');
}

// Chromium's sandbox cannot run as root; for everyone else it stays on. The other flags keep a
// headless browser from reaching out to the network.
const launchOptions = {
  executablePath: chromiumPath(),
  headless: true,
  chromiumSandbox: process.getuid?.() !== 0,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
};
export const viewport = { width: 1400, height: 1100 };

export function launchBrowser() {
  return chromium.launch(launchOptions);
}
// A browser with a profile of its own in `folder`, kept across launches.
// The page's service worker would serve the files it kept instead of the routes of the tests
// (useVirtualClock): the tests of a page that is loaded again block it, unless offline.
export function launchProfile(folder) {
  return chromium.launchPersistentContext(folder,
    { ...launchOptions, viewport, serviceWorkers: 'block' });
}

// Serves the page folder (or another) on a free port of 127.0.0.1 with the one-line server
// scripts/web uses.
export async function servePage(folder = webDir) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1',
    '--directory', folder, '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
  const port = await new Promise((resolve, reject) => {
    let seen = '';
    server.stdout.on('data', (data) => {
      seen += data;
      const match = seen.match(/port (\d+)/);
      if (match) resolve(Number(match[1]));
    });
    server.on('exit', () => reject(new Error('the page server stopped: ' + seen)));
  });
  // Closed, the server is gone once the promise settles: a page loaded after it gets no answer.
  const gone = new Promise((resolve) => server.on('exit', resolve));
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () => {
      server.kill();
      return gone;
    },
  };
}

// The page's server and a browser for the tests of one file: started before the first test and
// closed after the last, whatever the way it ends.
export function servePageToBrowser() {
  const shared = {};
  before(async () => {
    shared.server = await servePage();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
}

// The page's game folder package, with the driver file's text swapped for one of the same length
// that adds the virtual clock.
function withVirtualClock(data) {
  const shipped = fs.readFileSync(path.join(webDir, '../game/drv/svga256.drv'));
  const at = data.indexOf(shipped);
  if (at < 0) throw new Error('the driver file is not in the page package');
  const text = `output = window\n${clockLine}\n`;
  const replacement = Buffer.from(text.padEnd(shipped.length - 1, '#') + '\n');
  return Buffer.concat([data.subarray(0, at), replacement, data.subarray(at + shipped.length)]);
}
export async function useVirtualClock(context) {
  await context.route('**/zelvara.data', async (route) => {
    const response = await route.fetch();
    await route.fulfill({ response, body: withVirtualClock(await response.body()) });
  });
}

// Whether the program waits for a key with nothing queued and every file saved. The bound only
// ends a page that never gets there: on a loaded machine the page loads and draws slowly.
export async function waitIdle(page) {
  await page.waitForFunction(() => window.Module?.zelvaraIdle?.() === true, null,
    { timeout: 60000 });
}

// Taps the canvas at a point of the 640 x 480 screen, wherever the page has put and zoomed it.
export async function tap(page, [x, y]) {
  const canvas = page.locator('canvas');
  const box = await canvas.boundingBox();
  await canvas.tap({ position: { x: (x + 0.5) * box.width / 640, y: (y + 0.5) * box.height / 480 } });
  await waitIdle(page);
}
// Points of the screen that the pointer tests press: the menu's first item, and the peg of row 2,
// hole 2, which jumps down-right over row 3 into the empty centre.
export const newGame = [262, 54];
export const peg = [368, 130];
export const centre = [418, 230];

// The two-peg game as the holes to tap: its keys walk the cursor from the centre with the
// direction keys w e d x z a, and Enter and a direction jump; each jump is a tap on the peg and
// one on the hole it lands in. A step changes the column as the board's rows lie.
function step([row, column], direction) {
  const below = row > 4, above = row < 4;
  return [
    [row - 1, below ? column : column - 1], [row - 1, below ? column + 1 : column], [row, column + 1],
    [row + 1, above ? column + 1 : column], [row + 1, above ? column : column - 1], [row, column - 1],
  ][direction - 1];
}
export const holeCentre = ([row, column]) =>
  [343 - [0, 0, 30, 60, 90, 60, 30, 0][row] + 55 * (column - 1), 80 + 50 * (row - 1)];
export function twoPegTaps() {
  const taps = [];
  let at = [4, 4];
  for (let i = 0; i < twoPegGame.length; ++i) {
    if (twoPegGame[i] !== '\r') {
      at = step(at, 'wedxza'.indexOf(twoPegGame[i]) + 1);
      continue;
    }
    const direction = 'wedxza'.indexOf(twoPegGame[++i]) + 1;
    const landing = step(step(at, direction), direction);
    taps.push([holeCentre(at), holeCentre(landing)]);
    at = landing;
  }
  return taps;
}

export async function openPage(context, url) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(url);
  await waitIdle(page);
  return page;
}

export async function press(page, keys) {
  for (const key of keys) await page.keyboard.press(key);
  await waitIdle(page);
}

export async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const data = Module.zelvaraScreen.getContext('2d').getImageData(0, 0, 640, 480).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// A new game folder of the native program, laid out from the sources and the font data as the
// page's is, playing headless.
export function nativeFolder() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zelvara-web-game-'));
  fs.cpSync(path.join(root, 'data/lng'), path.join(folder, 'lng'), { recursive: true });
  fs.mkdirSync(path.join(folder, 'drv'));
  for (const font of ['rowmant.jhf', 'rowmans.jhf']) {
    fs.copyFileSync(path.join(fontDir, font), path.join(folder, 'drv', font));
  }
  fs.copyFileSync(path.join(root, 'data/zelvara.ini'), path.join(folder, 'zelvara.ini'));
  fs.writeFileSync(path.join(folder, 'drv/svga256.drv'),
    `output = headless\nkeys = keys.bin\nscreenshot = screen.png\n${clockLine}\n`);
  return folder;
}

// Runs the native program in `folder` with the arguments on the bytes until they run out; its last
// screen as RGBA.
export function nativeScreen(folder, bytes, args = []) {
  fs.writeFileSync(path.join(folder, 'keys.bin'), Buffer.from(bytes, 'latin1'));
  const run = spawnSync(nativeProgram, args, { cwd: folder });
  if (run.status !== 255) throw new Error(`the native program ended with ${run.status}`);
  return PNG.sync.read(fs.readFileSync(path.join(folder, 'screen.png'))).data;
}

// The plain text of a hiscore file, by the native hiscore tool, in the game's bytes (latin1).
export function decodedHiscores(scrambled) {
  const tool = path.join(path.dirname(nativeProgram), '../tools/zelvara-hiscore');
  const run = spawnSync(tool, ['decode'], { input: scrambled });
  if (run.status !== 0) throw new Error(`the hiscore tool ended with ${run.status}`);
  return run.stdout.toString('latin1');
}

// The number of pixels that differ; when some do, both screens are kept as PNG files for a look.
export function differingPixels(web, native, name) {
  let differing = 0;
  for (let i = 0; i < native.length; i += 4) {
    if (web[i] !== native[i] || web[i + 1] !== native[i + 1] || web[i + 2] !== native[i + 2]) {
      ++differing;
    }
  }
  if (differing > 0) {
    const label = name.replaceAll(' ', '-');
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), `zelvara-web-${label}-`));
    for (const [which, pixels] of [['web', web], ['native', native]]) {
      const png = new PNG({ width: 640, height: 480 });
      pixels.copy(png.data);
      fs.writeFileSync(path.join(folder, `${which}.png`), PNG.sync.write(png));
    }
    console.error(`${name}: ${differing} pixels differ; both screens are in ${folder}`);
  }
  return differing;
}
