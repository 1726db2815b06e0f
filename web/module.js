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
