// The game folder in the browser. The shipped folder (zelvara.ini, lng/, drv/) comes with the page
// as /game, in memory, the program's current directory. Each file that the game replaces there is
// one record of the site's IndexedDB, written alone, before the game goes on, in a transaction
// that ends once the browser has it on the disk; when the game looks at a file of the folder
// after a key or a change of the folder lock, the folder's records are read first, all in one
// transaction, so that a tab always reads what another tab wrote. The
// folder lock is a Web Lock, shared by all the site's tabs. src/host/web/web_files.cpp calls
// these; each gives 0, or 1 when the storage is full, 2 for another fault, 3 where the browser
// has no locks, 4 when another tab holds the lock and this one would not wait.
//
// The records have the layout of emscripten's IDBFS (database "/save", store "FILE_DATA", key
// "/save/" and the name, the value {timestamp, mode, contents}), so that files saved by earlier
// builds of the page are read.
const storage = { database: '/save', version: 21, store: 'FILE_DATA', prefix: '/save/' };
const kStored = 0, kStorageFull = 1, kStorageFault = 2, kNoLocks = 3, kLockHeld = 4;
let database = null;  // the promise of the open database, or of null where the browser keeps none

function done(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

// A browser that keeps no files for the page (storage refused) plays with the files in memory.
function openDatabase() {
  if (database !== null) return database;
  database = new Promise((resolve) => {
    const none = (error) => {
      err('The browser keeps no files for this page, so nothing is saved: ' + error);
      resolve(null);
    };
    let request;
    try {
      request = indexedDB.open(storage.database, storage.version);
    } catch (error) {
      none(error);
      return;
    }
    request.onupgradeneeded = () => {
      const store = request.result.objectStoreNames.contains(storage.store)
        ? request.transaction.objectStore(storage.store)
        : request.result.createObjectStore(storage.store);
      if (!store.indexNames.contains('timestamp')) {
        store.createIndex('timestamp', 'timestamp', { unique: false });
      }
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => none(request.error);
  });
  return database;
}

// Opened while the page's files are still on their way, so that the first read finds it open.
openDatabase();

function sameBytes(a, b) {
  return a.length === b.length && a.every((byte, i) => byte === b[i]);
}

// Puts a stored file in the folder in one step, as a replacement on the disk does, so that a
// file the game has open keeps what it had.
function putInPlace(name, contents) {
  try {
    if (sameBytes(FS.readFile(name), contents)) return;
  } catch (error) {
    // not in the folder yet
  }
  FS.writeFile('/stored', contents);
  FS.rename('/stored', name);
}

function fault(what, error) {
  err(what + ': ' + error);
  return error && error.name === 'QuotaExceededError' ? kStorageFull : kStorageFault;
}

// The language line of a settings file: the line after the header "[language]", with where it
// starts and ends (its line end left out), or null. The bytes are CP850, read one to one.
function languageLine(bytes) {
  const text = Array.from(bytes, (byte) => String.fromCharCode(byte)).join('');
  const lines = text.split('\n');
  let at = 0;
  for (let i = 0; i + 1 < lines.length; at += lines[i].length + 1, ++i) {
    if (lines[i].replace(/\r$/, '') !== '[language]') continue;
    const start = at + lines[i].length + 1;
    const value = lines[i + 1].replace(/\r$/, '');
    return { text, start, end: start + value.length, value };
  }
  return null;
}

// Whether a DOS path names something in the page's folders, its letters in any case, as the game
// finds it (either slash separates, and the name is cut at 79 characters).
function existsInFolder(dosPath) {
  const path = dosPath.slice(0, 79);
  let folder = /^[\\/]/.test(path) ? '' : '.';
  for (const part of path.split(/[\\/]/).filter((part) => part !== '' && part !== '.')) {
    let names;
    try {
      names = FS.readdir(folder === '' ? '/' : folder);
    } catch (error) {
      return false;
    }
    const found = names.includes(part) ? part
      : names.find((name) => name.toUpperCase() === part.toUpperCase());
    if (found === undefined) return false;
    folder += '/' + found;
  }
  return true;
}

// A stored settings file may name a language that this build of the page does not ship (an
// earlier build's choice): the game would end at its start with a run-time error, at every load.
// Such a choice is set back to the shipped one, every other byte kept, and the page says so once
// (zelvaraLanguageDropped, which the page reads when it shows the first screen). The record stays
// as it is until the game next replaces the file, with the language it then has.
let shippedSettingsRead = false;  // before the first stored file is put in place
let shippedLanguage = null;
Module.zelvaraLanguageDropped = '';
function resetDroppedLanguage() {
  const line = languageLine(FS.readFile('zelvara.ini'));
  if (line === null || shippedLanguage === null || existsInFolder(line.value)) return;
  const text = line.text.slice(0, line.start) + shippedLanguage + line.text.slice(line.end);
  FS.writeFile('/stored', Uint8Array.from(text, (c) => c.charCodeAt(0)));
  FS.rename('/stored', 'zelvara.ini');
  Module.zelvaraLanguageDropped = line.value;
}

Module.zelvaraLoadFolder = async () => {
  try {
    if (!shippedSettingsRead) {
      shippedSettingsRead = true;
      try {
        const shipped = languageLine(FS.readFile('zelvara.ini'));
        if (shipped !== null) shippedLanguage = shipped.value;
      } catch (error) {
        // no settings file shipped: nothing to set back to
      }
    }
    const db = await openDatabase();
    if (db === null) return kStored;
    const range = IDBKeyRange.bound(storage.prefix, storage.prefix + '\uffff');
    const store = db.transaction(storage.store).objectStore(storage.store);
    const [keys, records] = await Promise.all([done(store.getAllKeys(range)),
      done(store.getAll(range))]);
    // A record that cannot be read as a file of the folder (no name, a name with a folder in it
    // or of a folder there, contents that are no bytes) is skipped: the files beside it are put
    // in place all the same, and none is taken for missing because of it.
    let settingsStored = false;
    keys.forEach((key, i) => {
      const name = key.slice(storage.prefix.length);
      const contents = records[i] && records[i].contents;
      if (name === '' || name.includes('/') || !(contents instanceof Uint8Array)) return;
      try {
        putInPlace(name, contents);
        if (name === 'zelvara.ini') settingsStored = true;
      } catch (error) {
        err('The saved record ' + name + ' is no file of the folder: ' + error);
      }
    });
    if (settingsStored) resetDroppedLanguage();
    return kStored;
  } catch (error) {
    return fault('The saved files cannot be read', error);
  }
};

Module.zelvaraStore = async (name) => {
  try {
    const db = await openDatabase();
    if (db === null) return kStored;
    const record = { timestamp: new Date(), mode: FS.stat(name).mode, contents: FS.readFile(name) };
    const transaction = db.transaction(storage.store, 'readwrite', { durability: 'strict' });
    transaction.objectStore(storage.store).put(record, storage.prefix + name);
    return await new Promise((resolve) => {
      transaction.oncomplete = () => resolve(kStored);
      transaction.onabort = () => resolve(fault(name + ' cannot be saved', transaction.error));
    });
  } catch (error) {
    return fault(name + ' cannot be saved', error);
  }
};

// The lock is held until the promise given to the browser ends; a tab that goes away ends it.
let releaseLock = null;
Module.zelvaraLock = (wait) => {
  if (!navigator.locks) return Promise.resolve(kNoLocks);
  return new Promise((granted) => {
    navigator.locks.request('zelvara folder', { ifAvailable: !wait }, (lock) => {
      if (lock === null) {
        granted(kLockHeld);
        return undefined;
      }
      return new Promise((release) => {
        releaseLock = release;
        granted(kStored);
      });
    });
  });
};
Module.zelvaraUnlock = () => {
  if (releaseLock !== null) releaseLock();
  releaseLock = null;
};

Module.onRuntimeInitialized = () => FS.chdir('/game');

// Whether the program waits for a key with none queued, every file it replaced and the game it
// kept stored by then: for tests, which send keys and then wait for the screen they lead to.
let keptGameWrites = 0;  // stores of the kept game not yet ended
Module.zelvaraIdle = () => Module.zelvaraWaiting === true && keptGameWrites === 0;

// The game in progress, kept for the next load of the page: one record of the same store beside
// the files (its key is outside their folder), replaced whole at every move as a file is. It
// belongs to one tab at a time, the one that holds the site's game lock; another tab plays
// without keeping its game. Beside the game's bytes the record holds when they were kept and until
// when the page was still open after that, so that the seconds between the last move and the page
// going away count as time played, and the time it was closed does not.
const keptGameKey = 'game in progress';
let keepsGame = false;  // this tab holds the game lock
let keptGame = null;    // the record last stored, while a game is kept
Module.zelvaraKeepsGame = () => keepsGame;

// Whether this tab holds the game lock (or the browser has no locks, and so no tabs to tell
// apart). A reload's new page may start before the old one has let the lock go: it waits for it a
// moment. A tab that does not get it keeps no game at all, so that it never takes the game of the
// tab that holds it, when that one is reloaded.
function takeGameLock() {
  if (!navigator.locks) {
    keepsGame = true;
    return Promise.resolve(true);
  }
  return new Promise((taken) => {
    navigator.locks.request('zelvara game', { signal: AbortSignal.timeout(1000) }, () => {
      keepsGame = true;
      taken(true);
      return new Promise(() => {});  // held as long as the tab lives
    }).catch(() => taken(false));
  });
}

// The kept game found at the load is put aside for the program; gives the seconds the page was
// still open after it was kept, or -1 when there is none for this tab.
Module.zelvaraTakeKeptGame = async () => {
  Module.zelvaraKeptGameFound = null;
  try {
    const db = await openDatabase();
    if (!(await takeGameLock()) || db === null) return -1;
    const record = await done(db.transaction(storage.store).objectStore(storage.store)
      .get(keptGameKey));
    if (!record || !(record.game instanceof Uint8Array)) return -1;
    Module.zelvaraKeptGameFound = record.game;
    const open = Math.min(Math.max(record.openUntil - record.keptAt, 0), 86400000);
    return Math.floor(open / 1000) || 0;
  } catch (error) {
    err('The game kept cannot be read: ' + error);
    return -1;
  }
};

// Stores the record of the game, or removes it for no bytes.
async function storeKeptGame(record) {
  const db = await openDatabase();
  if (db === null) return;
  // Not waited for on the disk, unlike a file: a game is kept again at the next move, and a write
  // that waits for the disk would hold up the reads of the files that follow it.
  const transaction = db.transaction(storage.store, 'readwrite', { durability: 'relaxed' });
  const store = transaction.objectStore(storage.store);
  if (record) store.put(record, keptGameKey);
  else store.delete(keptGameKey);
  await new Promise((resolve) => {
    transaction.oncomplete = resolve;
    transaction.onabort = () => {
      err('The game in progress cannot be kept: ' + transaction.error);
      resolve();
    };
  });
}

// The store is begun once the screen of the key is shown (stores begun so keep their order), so
// that the key's answer never waits for it.
Module.zelvaraKeepGame = (bytes) => {
  if (!keepsGame) return;
  const now = Date.now();
  const record = bytes.length > 0 ? { game: bytes, keptAt: now, openUntil: now } : null;
  keptGame = record;
  ++keptGameWrites;
  setTimeout(() => storeKeptGame(record)
    .catch((error) => err('The game in progress cannot be kept: ' + error))
    .finally(() => --keptGameWrites));
};

// While a game is kept, the time the page stays open is noted when it is hidden or left, and now
// and then besides, since a phone may end a hidden page without a word.
function noteOpenUntil() {
  if (keptGame === null) return;
  keptGame.openUntil = Date.now();
  storeKeptGame(keptGame).catch(() => {});
}
addEventListener('visibilitychange', noteOpenUntil);
addEventListener('pagehide', noteOpenUntil);
setInterval(noteOpenUntil, 10000);
