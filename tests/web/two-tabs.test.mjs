// Two tabs of one browser profile on one table: whichever way their saves meet, every result is
// in the table afterwards, in a new tab and after the browser started again.
// ZELVARA_WEB_ROUNDS=50 runs the case of two names entered at the same moment that many times.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  chooseMenuItem, decodedHiscores, keysOf, launchProfile, openPage, press, servePage, twoPegGame,
  waitIdle,
} from './support.mjs';

let server;
const folders = [];

before(async () => {
  server = await servePage();
});

after(async () => {
  await server?.close();
  for (const folder of folders) fs.rmSync(folder, { recursive: true, force: true });
});

// A game to two pegs, and the name typed in the name entry that follows, without its Enter.
const gameAndName = (name) => ['Enter', ...keysOf(twoPegGame), 'x', ...keysOf(name)];
// The language list, and English (the second name in it) chosen again.
const sameLanguage = [...chooseMenuItem('kLanguageItem'), 'ArrowDown', 'Enter'];

// The names in the table as a tab opened now reads it: it shows the table, then the stored file
// it read is decoded.
async function namesInTable(context) {
  const page = await openPage(context, server.url);
  await press(page, chooseMenuItem('kHiscoresItem'));
  const stored = await page.evaluate(() => [...FS.readFile('/game/hiscore.dat')]);
  await page.close();
  const lines = decodedHiscores(Buffer.from(stored)).split('\r\n');
  return lines.filter((line, i) => i % 3 === 1 && line !== '').sort();
}

async function saveName(page, name) {
  await press(page, [...gameAndName(name), 'Enter']);
}

const cases = [
  ['one tab after the other', [], async (a, b) => {
    await saveName(a, 'Anna');
    await saveName(b, 'Bert');
  }, ['Anna', 'Bert']],
  ['both at the same moment', [], async (a, b) => {
    await press(a, gameAndName('Anna'));
    await press(b, gameAndName('Bert'));
    await Promise.all([a.keyboard.press('Enter'), b.keyboard.press('Enter')]);
    await Promise.all([waitIdle(a), waitIdle(b)]);
  }, ['Anna', 'Bert']],
  ['a tab open since before that only picks the language again', ['Olga'], async (a, b) => {
    await saveName(a, 'Anna');
    await press(b, sameLanguage);
  }, ['Anna', 'Olga']],
  ['records beside the files that are no file of the folder', ['Olga'], async (a, b) => {
    await a.evaluate(() => new Promise((resolve) => {
      indexedDB.open('/save').onsuccess = (event) => {
        const transaction = event.target.result.transaction('FILE_DATA', 'readwrite');
        const store = transaction.objectStore('FILE_DATA');
        const record = (contents) => ({ timestamp: new Date(), mode: 33188, contents });
        store.put(record(5), '/save/number');
        store.put(record(new Uint8Array([1])), '/save/lng');
        store.put(record(new Uint8Array([1])), '/save/');
        transaction.oncomplete = resolve;
      };
    }));
    await saveName(b, 'Bert');
  }, ['Bert', 'Olga']],
  ['a tab that holds the lock and is closed', [], async (a, b) => {
    await press(b, gameAndName('Bert'));
    // The page's own lock taken by a script of the first tab, and never given back.
    await a.evaluate(() => {
      navigator.locks.request('zelvara folder', () => new Promise(() => {}));
    });
    // The second tab's tries of the lock counted, so that the test sees it wait.
    await b.evaluate(() => {
      const take = Module.zelvaraLock;
      Module.lockTries = 0;
      Module.zelvaraLock = (wait) => {
        ++Module.lockTries;
        return take(wait);
      };
    });
    await b.keyboard.press('Enter');
    await b.waitForFunction(() => Module.lockTries >= 2, null, { timeout: 60000 });
    assert.equal(await b.evaluate(() => Module.zelvaraIdle()), false, 'the save waits for the lock');
    await a.close();
    await waitIdle(b);
  }, ['Bert']],
];

// Plays one case in a new profile: the names stored before, then two tabs opened together.
async function playCase(earlier, play, expected, label) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zelvara-web-tabs-'));
  folders.push(profile);
  let context = await launchProfile(profile);
  try {
    for (const name of earlier) {
      const page = await openPage(context, server.url);
      await saveName(page, name);
      await page.close();
    }
    const a = await openPage(context, server.url);
    const b = await openPage(context, server.url);
    await play(a, b);
    assert.deepEqual(await namesInTable(context), expected, `${label}: in a new tab`);
    await context.close();
    context = await launchProfile(profile);
    assert.deepEqual(await namesInTable(context), expected, `${label}: after a restart`);
  } finally {
    await context.close();
  }
}

for (const [name, earlier, play, expected] of cases) {
  test(`two tabs lose no result: ${name}`, async () => {
    await playCase(earlier, play, expected, name);
  });
}

test('two names entered at the same moment, round after round', async () => {
  const rounds = Number(process.env.ZELVARA_WEB_ROUNDS ?? 3);
  const [, earlier, play, expected] = cases[1];
  for (let round = 1; round <= rounds; ++round) {
    await playCase(earlier, play, expected, `round ${round} of ${rounds}`);
  }
});
