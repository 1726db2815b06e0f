// Runs inside the game's module, ahead of its own code (emcc --pre-js): the data folder kept in
// IndexedDB, and the sound started on the first tap.
'use strict';

var DATA_FOLDER = '/data';

// The saved game is read from IndexedDB before main() runs, so the first frame already sees it.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir(DATA_FOLDER);
  FS.mount(IDBFS, {}, DATA_FOLDER);
  addRunDependency('munchfire-data');
  FS.syncfs(true, function (error) {
    if (error) {
      err('[error] the saved game could not be read from this browser: ' + error);
    }
    removeRunDependency('munchfire-data');
  });
});

// Every save ends here (Engine::Storage). The game's files are replaced whole in memory first,
// so a copy never holds half a file, and IndexedDB writes one copy in a single transaction: a
// copy cut short by a closed tab leaves the previous one. A save that comes while a copy is
// being written asks for one more copy after it. `requested` and `stored` count saves, so a
// test (or the page) can wait until the last save is kept.
var storage = { requested: 0, stored: 0, failed: 0, writing: false };
Module['storage'] = storage;

function storeNow() {
  var upTo = storage.requested;
  storage.writing = true;
  FS.syncfs(false, function (error) {
    storage.writing = false;
    if (error) {
      storage.failed++;
      err('[error] the game could not be kept in this browser: ' + error);
    } else {
      storage.stored = upTo;
    }
    if (storage.requested > upTo) storeNow();
  });
}

Module['munchfireStore'] = function () {
  storage.requested++;
  if (!storage.writing) storeNow();
};

// Browsers start sound only within a gesture (a tap, a click, a key), and a touch that begins
// is not one yet: resume OpenAL's audio context on each gesture until it runs.
function soundContext() {
  return typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx : null;
}
function resumeSound() {
  var context = soundContext();
  if (context && context.state === 'suspended') context.resume();
}
// 'running' once sound plays; 'suspended' before the first gesture; 'none' without a device.
Module['soundState'] = function () {
  var context = soundContext();
  return context ? context.state : 'none';
};
['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
  document.addEventListener(type, resumeSound, true);
});

// The save folder as one file the player keeps, and back. The file is JSON naming each save
// file with its bytes in base64; the game checks an imported one like any save it loads before
// anything changes (App::SaveTransfer), and the page reloads to play it.
var SAVE_EXPORT_KIND = 'munchfire-saves';
var IMPORT_FOLDER = '/import';
var NOT_SAVES = /^\.|\.lock$|\.damaged$|\.tmp(-[A-Za-z0-9]{8})?$/;

function savesAsText() {
  var files = {};
  FS.readdir(DATA_FOLDER).forEach(function (name) {
    var path = DATA_FOLDER + '/' + name;
    // The folder's lock, a save's temporary copy and a file moved aside are no saves.
    if (!FS.isFile(FS.stat(path).mode) || NOT_SAVES.test(name)) return;
    var bytes = FS.readFile(path);
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    files[name] = btoa(text);
  });
  return JSON.stringify({ kind: SAVE_EXPORT_KIND, version: 1, files: files });
}

Module['munchfireExportSaves'] = function () {
  var blob = new Blob([savesAsText()], { type: 'application/json' });
  var link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = 'munchfire-save.json';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
};

// Writes the exported files into a folder of their own for the game to check; throws on a file
// that is no export at all.
function stageImport(text) {
  var parsed = JSON.parse(text);
  if (!parsed || parsed.kind !== SAVE_EXPORT_KIND || typeof parsed.files !== 'object') {
    throw new Error('not an exported save');
  }
  if (FS.analyzePath(IMPORT_FOLDER).exists) {
    FS.readdir(IMPORT_FOLDER).forEach(function (name) {
      if (name !== '.' && name !== '..') FS.unlink(IMPORT_FOLDER + '/' + name);
    });
  } else {
    FS.mkdir(IMPORT_FOLDER);
  }
  Object.keys(parsed.files).forEach(function (name) {
    // The game refuses odd names; a path must not even reach the file system.
    if (!/^[A-Za-z0-9._-]{1,64}$/.test(name) || name[0] === '.') throw new Error('a file named "' + name + '"');
    var binary = atob(parsed.files[name]);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    FS.writeFile(IMPORT_FOLDER + '/' + name, bytes);
  });
}

// Reloads once IndexedDB holds the imported saves.
function reloadWhenStored() {
  var target = storage.requested + 1;
  Module['munchfireStore']();
  (function wait() {
    if (storage.stored >= target && !storage.writing) location.reload();
    else setTimeout(wait, 50);
  })();
}

function importText(text) {
  try {
    stageImport(text);
  } catch (error) {
    err('[info] the chosen file is not a save: ' + error.message);
    Module['munchfireNotice']('That file is not a Munchfire save. Nothing was changed.');
    return;
  }
  if (Module['_munchfire_import']() !== 0) {
    Module['munchfireNotice']('That save is damaged. Nothing was changed.');
    return;
  }
  Module['munchfireNotice']('Save imported. Restarting…');
  reloadWhenStored();
}

Module['munchfireChooseImport'] = function () {
  var input = document.createElement('input');
  input.type = 'file';
  input.accept = '.json,application/json';
  input.style.display = 'none';
  input.addEventListener('change', function () {
    var file = input.files && input.files[0];
    input.remove();
    if (file) file.text().then(importText);
  });
  document.body.appendChild(input);
  input.click();
};
