// The page heard instead of seen: the words of the live region, key by key, as Chromium's
// accessibility tree hands them to a screen reader, in English and German; the read-back key; the
// focus ring; the line of keys that says how to leave the game's keys.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  chooseMenuItem, keysOf, openPage, servePageToBrowser, twoPegGame, useVirtualClock, viewport,
  waitIdle,
} from './support.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const web = servePageToBrowser();

async function pageOn(t, query = '') {
  const context = await web.browser.newContext({ viewport, serviceWorkers: 'block' });
  t.after(() => context.close());
  await useVirtualClock(context);
  const page = await openPage(context, web.server.url + query);
  // Every line put into the live region, in order, from here on.
  await page.evaluate(() => {
    window.spokenLines = [document.getElementById('spoken').textContent];
    new MutationObserver(() => {
      const line = document.getElementById('spoken').textContent;
      if (line) window.spokenLines.push(line);
    }).observe(document.getElementById('spoken'), { childList: true, subtree: true });
  });
  return page;
}

// The keys pressed one at a time, each waited for, and the lines they made the page say.
async function say(page, keys) {
  await page.evaluate(() => { window.spokenLines = []; });
  for (const key of keys) {
    await page.keyboard.press(key);
    await waitIdle(page);
  }
  return page.evaluate(() => window.spokenLines);
}

// The live regions as Chromium's accessibility tree holds them: each status node, whether it is
// polite, and the text below it.
async function statusesInTheTree(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  return nodes.filter((node) => node.role?.value === 'status').map((status) => {
    const live = status.properties?.find((property) => property.name === 'live')?.value.value;
    const texts = [];
    const visit = (node) => {
      if (node.role?.value === 'StaticText') texts.push(node.name.value);
      for (const child of node.childIds ?? []) visit(byId.get(child));
    };
    visit(status);
    return { live, text: texts.join('') };
  });
}

// One step of a session: the keys, and the lines the page says for them, each a string to equal
// or a pattern to match.
async function assertSaid(page, steps) {
  for (const [keys, expected] of steps) {
    const lines = await say(page, keys);
    const label = `${JSON.stringify(keys)} said ${JSON.stringify(lines)}`;
    assert.equal(lines.length, expected.length, label);
    expected.forEach((line, i) => {
      if (line instanceof RegExp) assert.match(lines[i], line, label);
      else assert.equal(lines[i], line, label);
    });
  }
}

// The two-peg game by its jumps: the keys that move the cursor to each jump's peg, Enter, and the
// jump's direction key.
const pieces = twoPegGame.split('\r');
const jumps = pieces.slice(0, -1).map((moves, i) =>
  [i === 0 ? moves : moves.slice(1), pieces[i + 1][0]]);
const keysOfJumps = (from, to) => jumps.slice(from, to).flatMap(([moves, direction]) =>
  [...keysOf(moves), 'Enter', direction]);

// A short game and its result, said in the language: the menu, a few moves, a selection, a
// direction without a jump, a jump, a second jump taken back, an undo refused, the jump made
// again, the rest of the game, the end, the name entry with its read-back, and the table.
// In a pattern, @ stands for a hole and # for a number.
const saying = (text) => new RegExp('^' + text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')
  .replaceAll('@', '[a-g]\\d').replaceAll('#', '\\d+') + '$');
const game = {
  english: {
    menu: 'Zelvara. New game, 1 of 7.',
    moves: ['New game. Pegs left: 36. The centre, d4, is empty. d4, empty.', 'c3, peg.',
      'b2, peg.'],
    selected: 'b2 selected.',
    noJump: 'Up left: no jump.',
    jump: 'Jump from b2 over c3 to d4. Pegs left: 35.',
    secondJump: ['a3 selected.', 'Jump from a3 over b3 to c3. Pegs left: 34.'],
    undo: 'Jump taken back, the cursor on a3. Pegs left: 35.',
    refused: 'No undo now: select a peg first.',
    end: saying('Jump from @ over @ to @. Pegs left: 2. No jump left. Pegs left: 2. '
      + 'Time: # seconds. Press any key.'),
    name: 'Well played: a place in the hiscores! Please type your name and press Enter. '
      + 'Alt+Enter reads the name back.',
    readBack: 'Name: Kobo.',
    table: saying('Hiscores. 1: Kobo, Pegs: 2, Time: # seconds. Press any key.'),
  },
  german: {
    menu: 'Zelvara. Neues Spiel, 1 von 7.',
    moves: ['Neues Spiel. Stifte übrig: 36. Die Mitte, d4, ist leer. d4, leer.', 'c3, Stift.',
      'b2, Stift.'],
    selected: 'b2 ausgewählt.',
    noJump: 'Oben links: kein Sprung.',
    jump: 'Sprung von b2 über c3 nach d4. Stifte übrig: 35.',
    secondJump: ['a3 ausgewählt.', 'Sprung von a3 über b3 nach c3. Stifte übrig: 34.'],
    undo: 'Sprung zurückgenommen, der Cursor auf a3. Stifte übrig: 35.',
    refused: 'Jetzt kein Zurücknehmen: erst einen Stift auswählen.',
    end: saying('Sprung von @ über @ nach @. Stifte übrig: 2. Kein Sprung mehr möglich. '
      + 'Stifte übrig: 2. Zeit: # Sekunden. Drücke eine Taste.'),
    name: 'Gut gespielt: ein Platz in der Bestenliste! Bitte gib deinen Namen ein und drücke '
      + 'Enter. Alt+Enter liest den Namen vor.',
    readBack: 'Name: Kobo.',
    table: saying('Bestenliste. 1: Kobo, Stifte: 2, Zeit: # Sekunden. Drücke eine Taste.'),
  },
};

for (const [language, words] of Object.entries(game)) {
  test(`a whole game by keys is said in ${language}, and the tree holds the words`, async (t) => {
    const page = await pageOn(t);
    if (language === 'german') {
      // German is the fourth of the languages listed.
      const lines = await say(page, [...chooseMenuItem('kLanguageItem'), 'ArrowDown', 'ArrowDown',
        'ArrowDown', 'Enter']);
      assert.equal(lines.at(-1), words.menu);
    } else {
      assert.deepEqual(await page.evaluate(() => window.spokenLines), [words.menu]);
    }
    const [secondMoves, secondDirection] = jumps[1];
    await assertSaid(page, [
      [['Enter', ...keysOf(jumps[0][0])], words.moves],
      [['Enter'], [words.selected]],
      [['w'], [words.noJump]],
      [[jumps[0][1]], [words.jump]],
    ]);
    await say(page, keysOf(secondMoves));
    await assertSaid(page, [
      [['Enter'], [words.secondJump[0]]],
      [[secondDirection], [words.secondJump[1]]],
      [['Backspace'], [words.undo]],
      [['Backspace'], [words.refused]],
      [['Enter', secondDirection], words.secondJump],
    ]);
    const rest = keysOfJumps(2);
    await say(page, rest.slice(0, -2));
    await assertSaid(page, [
      [rest.slice(-2), [/./, words.end]],
      [['x'], [words.name]],
      [['K', 'o', 'b', 'o'], ['K', 'o', 'b', 'o']],
      [['Alt+Enter'], [words.readBack]],
      [['Enter'], [words.table]],
    ]);
    // What a screen reader is handed: the polite status node with the table's words.
    const shown = await page.evaluate(() => document.getElementById('spoken').textContent);
    assert.match(shown, words.table);
    assert.deepEqual((await statusesInTheTree(page)).filter(({ text }) => text === shown),
      [{ live: 'polite', text: shown }]);
    await assertSaid(page, [[['Escape'], [words.menu]]]);
  });
}

// The help file's lines, as the viewer shows them one to a display line.
const helpLines = fs.readFileSync(path.join(root, 'data/lng/english.hlp'), 'latin1')
  .split('\r\n');

// Every other screen, in a normal game and in practice mode: the steps of one session each.
for (const [name, query, steps] of [
  ['the help scrolled by lines, the keys assigned, the languages, the credits, the table', '', [
    [chooseMenuItem('kHelpItem'), ['Hiscores, 2 of 7.', 'Assign keys, 3 of 7.',
      'Language, 4 of 7.', 'Help, 5 of 7.',
      `Help. ${helpLines.slice(0, 22).filter(Boolean).join(' ')}`]],
    [['ArrowDown'], [helpLines[22]]],
    [['ArrowUp'], [helpLines[0]]],
    [['Alt+Enter'], [helpLines.slice(0, 22).filter(Boolean).join(' ')]],
    [['Escape'], ['Zelvara. New game, 1 of 7.']],
    [chooseMenuItem('kAssignKeysItem'), ['Hiscores, 2 of 7.', 'Assign keys, 3 of 7.',
      'Direction keys. Up left: w. Up right: e. '
      + 'Right: d. Down right: x. Down left: z. Left: a. Change the keys? (Y/N)']],
    [['y'], ['Key for Up left.']],
    [['q'], ['Up left: q. Key for Up right.']],
    [['Space', 'ArrowUp', 'r', 't'], ['Up right: code 32. Key for Right.',
      'Right: H. Key for Down right.', 'Down right: r. Key for Down left.',
      'Down left: t. Key for Left.']],
    [['u'], ['Left: u. Store these keys? (Y/N)']],
    [['n'], [/^Direction keys\. Up left: q\. Up right: code 32\. .* Left: u\. Change the keys\?/]],
    [['n'], ['Zelvara. New game, 1 of 7.']],
    [chooseMenuItem('kLanguageItem'), ['Hiscores, 2 of 7.', 'Assign keys, 3 of 7.',
      'Language, 4 of 7.', 'Current language: English. Installed '
      + 'languages: Nederlands. English. Français. Deutsch. Nederlands, 1 of 4.']],
    [['ArrowDown'], ['English, 2 of 4.']],
    [['Enter'], ['Zelvara. New game, 1 of 7.']],
    [chooseMenuItem('kCreditsItem'), ['Hiscores, 2 of 7.', 'Assign keys, 3 of 7.',
      'Language, 4 of 7.', 'Help, 5 of 7.', 'Credits, 6 of 7.',
      'Credits. Kobo & Tarni, 2026. Enter goes on.']],
    [['Enter'], ['Credits. Special thanx: Quillby - for taming the Hershey font data. Sprocket - '
      + 'for SDL, our window on the screen. Mossy and Fen - for testing every last jump. Nib - for '
      + 'proofreading all the help files. Greetingz: to everyone who still plays on a wooden '
      + 'board. to the Tuesday puzzle club and its tea urn. and to you, for leaving just one peg. '
      + 'Enter goes on.']],
    [['Enter'], ['Zelvara. New game, 1 of 7.']],
    [chooseMenuItem('kHiscoresItem'), ['Hiscores, 2 of 7.', 'Hiscores. Empty. Press any key.']],
  ]],
  ['a practice game with its hint, read back and given up', '?vexil', [
    [['Enter'], ['New game. Pegs left: 36. The centre, d4, is empty. d4, empty.']],
    // The time as the screen shows it, brought up to date at each key.
    [['Alt+Enter'], ['d4, empty. Pegs left: 36. Time: 0 seconds.']],
    [['a', 'Alt+Enter'], ['d3, peg.', 'd3, peg. Pegs left: 36. Time: 1 second.']],
    [['d'], ['d4, empty.']],
    [['Backspace'], ['Nothing to undo.']],
    [['Enter'], []],
    [['F1'], [/^Hint: jump from [a-g]\d over [a-g]\d to d4\. Best finish: 2 Pegs\.$/]],
    [['Escape'], [/^Game given up\. Pegs left: 36\. Time: \d+ seconds\. Press any key\.$/]],
    [['Enter'], ['Zelvara. Practice mode. New game, 1 of 7.']],
  ]],
]) {
  test(`said: ${name}`, async (t) => {
    const page = await pageOn(t, query);
    await assertSaid(page, steps);
  });
}

// The words of the page for every word the program names, in every language, in its order.
test('the page has words for everything the program says, in every language', async (t) => {
  const header = fs.readFileSync(path.join(root, 'src/console/page.h'), 'utf8');
  const list = header.match(/enum class Spoken : std::uint8_t \{([^}]*)\}/);
  assert.ok(list, 'the list Spoken in src/console/page.h');
  const named = [...list[1].matchAll(/^\s*k(\w+),/gm)].map(([, name]) =>
    name[0].toLowerCase() + name.slice(1));
  const page = await pageOn(t);
  const [kinds, missing] = await page.evaluate(() => [spokenKinds, Object.entries(spokenWords)
    .flatMap(([language, table]) => spokenKinds.filter((kind) => !table[kind])
      .map((kind) => `${language} ${kind}`))]);
  assert.deepEqual(kinds, named);
  assert.deepEqual(missing, []);
});

// The ring shows where the keys go: on the screen while it has them, gone once they are the
// browser's; the line of keys says how to hear the screen again and how to leave. A screen
// reader meets the screen as an application, which takes every key, described by that line.
test('the screen shows a focus ring while it has the keys, and the line of keys says how to leave',
  async (t) => {
    const page = await pageOn(t);
    const { nodes } = await (await page.context().newCDPSession(page))
      .send('Accessibility.getFullAXTree');
    const screen = nodes.find((node) => node.role?.value === 'application');
    assert.equal(screen?.name.value, 'Zelvara, the game screen');
    assert.match(screen?.description?.value ?? '', /F6, Ctrl\+L: the keys to the browser$/);
    assert.ok(screen.properties.some(({ name, value }) => name === 'focused' && value.value));
    const ring = () => page.evaluate(() => {
      const style = getComputedStyle(Module.canvas);
      return `${style.outlineStyle}`;
    });
    assert.equal(await ring(), 'solid');
    await page.evaluate(() => Module.canvas.blur());
    assert.equal(await ring(), 'none');
    assert.match(await page.textContent('#keys'),
      / · Alt\+Enter: say again · F6, Ctrl\+L: the keys to the browser$/);
  });
