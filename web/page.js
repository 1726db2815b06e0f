// The page around the game: one game per browser, the game's log on the console, the module's
// settings, and the page's visibility passed on to the game.
'use strict';
(function () {
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');

  function show(text) {
    status.textContent = text || '';
    status.hidden = !text;
  }

  // The game's log lines start with their level; errors stay errors on the console.
  function printErr(text) {
    if (text.indexOf('[error]') === 0) {
      console.error(text);
    } else if (text.indexOf('[warning]') === 0) {
      console.warn(text);
    } else {
      console.log(text);
    }
    if (text.indexOf('[info] first frame after') === 0 && Module.firstFrameAt === null) {
      Module.firstFrameAt = performance.now();
      show('');
    }
  }

  // The address's query is the game's command line: `?bot&seed=3` runs `--bot --seed 3`.
  function argumentsOf(query) {
    var args = [];
    new URLSearchParams(query).forEach(function (value, key) {
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    return args;
  }

  window.Module = {
    canvas: canvas,
    arguments: argumentsOf(location.search),
    print: function (text) { console.log(text); },
    printErr: printErr,
    firstFrameAt: null,
    setStatus: function () {},
    munchfireStopped: function (why) { show(why); },
    onAbort: function (what) { show('The game stopped: ' + what); },
  };

  canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    show('The graphics were lost. Reload the page to play on.');
  });

  // The game pauses (and saves) when the page goes out of sight; its frames stop then anyway.
  document.addEventListener('visibilitychange', function () {
    if (Module.calledRun && Module._munchfire_hidden) {
      Module._munchfire_hidden(document.hidden ? 1 : 0);
    }
  });

  // Saved games must not be cleared when the browser is short of space.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) {
      console.log('[info] storage kept for good: ' + granted);
    }, function () {});
  }

  function start() {
    var script = document.createElement('script');
    script.src = 'munchfire.js';
    script.onerror = function () { show('The game could not be loaded.'); };
    document.body.appendChild(script);
  }

  // Two tabs on one saved game would write over each other's progress: the first tab plays,
  // a second one says so.
  function alreadyOpen() {
    show('Munchfire is already open in another tab. Close that tab, then reload this one.');
    console.log('[info] the game is already open in another tab');
  }

  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('munchfire-game', { ifAvailable: true }, function (lock) {
      if (!lock) {
        alreadyOpen();
        return undefined;
      }
      start();
      return new Promise(function () {});  // held until the tab closes
    });
  } else if (window.BroadcastChannel) {
    // Without Web Locks: ask whether another tab plays, and answer later askers.
    var channel = new BroadcastChannel('munchfire-game');
    var playing = false;
    var answered = false;
    channel.onmessage = function (event) {
      if (event.data === 'who plays?' && playing) channel.postMessage('I play');
      if (event.data === 'I play') answered = true;
    };
    channel.postMessage('who plays?');
    setTimeout(function () {
      if (answered) {
        alreadyOpen();
      } else {
        playing = true;
        start();
      }
    }, 250);
  } else {
    start();
  }
})();
