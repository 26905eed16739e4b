// The game folder in the browser. The shipped folder (zelvara.ini, lng/, drv/) comes with the page
// as /game, the program's current directory. The player's own files live in the browser's
// IndexedDB, mounted at /save: they are copied into /game before the program starts, and back
// to /save, then to IndexedDB, as soon as the program has replaced one (the folder sync that
// ends every replacement calls Module.zelvaraSave). IndexedDB takes a whole store in one
// transaction, so a tab closed at any moment leaves the old file or the new one.
const playerFiles = ['zelvara.ini', 'hiscore.dat'];
const savedNodes = {};  // the file node last saved of each name, to see a replacement

function fileNode(path) {
  try {
    return FS.stat(path).ino;
  } catch (e) {
    return null;
  }
}

Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('zelvara-save');
  FS.syncfs(true, (error) => {
    if (error) err('The saved files cannot be read: ' + error);
    removeRunDependency('zelvara-save');
  });
});

// By now the shipped folder is in place, and the saved files are read.
Module.onRuntimeInitialized = () => {
  for (const name of playerFiles) {
    if (fileNode('/save/' + name) !== null) {
      FS.writeFile('/game/' + name, FS.readFile('/save/' + name));
    }
    savedNodes[name] = fileNode('/game/' + name);
  }
  FS.chdir('/game');
};

let syncing = false;
let syncAgain = false;

function syncToStorage() {
  if (syncing) {
    syncAgain = true;
    return;
  }
  syncing = true;
  FS.syncfs(false, (error) => {
    if (error) err('The files cannot be saved: ' + error);
    syncing = false;
    Module.zelvaraSaves = (Module.zelvaraSaves || 0) + 1;
    if (syncAgain) {
      syncAgain = false;
      syncToStorage();
    }
  });
}

// Called after each replacement of a file in the game folder.
Module.zelvaraSave = () => {
  let changed = false;
  for (const name of playerFiles) {
    const node = fileNode('/game/' + name);
    if (node === savedNodes[name]) continue;
    if (node === null) {
      if (fileNode('/save/' + name) !== null) FS.unlink('/save/' + name);
    } else {
      FS.writeFile('/save/' + name, FS.readFile('/game/' + name));
    }
    savedNodes[name] = node;
    changed = true;
  }
  if (changed) syncToStorage();
};

// Whether the program waits for a key with none queued and every file saved: for tests, which
// send keys and then wait for the screen they lead to.
Module.zelvaraIdle = () => Module.zelvaraWaiting === true && !syncing;
