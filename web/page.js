// The page around the game: one game per browser, the download with its progress, the game's log
// on the console, the module's settings, and what the phone tells the page (visibility, safe area,
// full screen) passed on to the game.
'use strict';
(function () {
  var status = document.getElementById('status');
  var statusText = document.getElementById('status-text');
  var progress = document.getElementById('progress');
  var progressBar = document.getElementById('progress-bar');
  var canvas = document.getElementById('canvas');
  // The published files by their build names: { 'munchfire.wasm': { url, size } } (web/publish.py).
  var files = window.MUNCHFIRE_FILES || {};

  function show(text, fraction) {
    statusText.textContent = text || '';
    status.hidden = !text;
    progress.hidden = fraction === undefined;
    if (fraction !== undefined) progressBar.style.width = (100 * fraction).toFixed(1) + '%';
  }

  function urlOf(name) {
    return files[name] ? files[name].url : name;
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
      passSafeArea();
      keepOfflineCopy();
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

  // What a browser must have for the game, or the sentence that says what is missing.
  function missingFeature() {
    var probe = document.createElement('canvas');
    var gl = null;
    try {
      gl = probe.getContext('webgl2');
    } catch (e) {
      gl = null;
    }
    if (!gl) return 'This browser cannot draw the game: it needs WebGL 2. Try an up-to-date browser, or turn on hardware acceleration.';
    if (!window.indexedDB) return 'This browser cannot keep the game: it needs storage for web pages (IndexedDB). Private windows may not have it.';
    if (typeof WebAssembly !== 'object') return 'This browser cannot run the game: it needs WebAssembly.';
    return '';
  }

  var noticeTimer = 0;
  window.Module = {
    canvas: canvas,
    arguments: argumentsOf(location.search),
    print: function (text) { console.log(text); },
    printErr: printErr,
    firstFrameAt: null,
    locateFile: function (name) { return urlOf(name); },
    setStatus: function () {},
    munchfireStopped: function (why) { show(why); },
    // A passing word over the game (a save imported or refused).
    munchfireNotice: function (text) {
      show(text);
      clearTimeout(noticeTimer);
      noticeTimer = setTimeout(function () { show(''); }, 4000);
    },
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

  // The safe area as fractions of the page, so that the game lays its interface out inside it
  // at whatever density it draws.
  var safeArea = document.getElementById('safe-area');
  function passSafeArea() {
    if (!Module.calledRun || !Module._munchfire_safe_area) return;
    var style = getComputedStyle(safeArea);
    var w = window.innerWidth || 1;
    var h = window.innerHeight || 1;
    Module._munchfire_safe_area(parseFloat(style.paddingLeft) / w, parseFloat(style.paddingTop) / h,
      parseFloat(style.paddingRight) / w, parseFloat(style.paddingBottom) / h);
  }
  window.addEventListener('resize', passSafeArea);
  window.addEventListener('orientationchange', passSafeArea);
  Module.passSafeArea = passSafeArea;

  // Saved games must not be cleared when the browser is short of space. Browsers grant this
  // more readily to a page the player has used, so it is asked for at the first gesture.
  Module.persistAsked = false;
  function askToKeepStorage() {
    document.removeEventListener('pointerup', askToKeepStorage, true);
    document.removeEventListener('keydown', askToKeepStorage, true);
    if (!navigator.storage || !navigator.storage.persist) return;
    Module.persistAsked = true;
    navigator.storage.persist().then(function (granted) {
      console.log('[info] storage kept for good: ' + granted);
    }, function () {});
  }
  document.addEventListener('pointerup', askToKeepStorage, true);
  document.addEventListener('keydown', askToKeepStorage, true);

  // Phones have no F11: a button goes full screen, shown only where a touch screen is and the
  // page is not full screen already (nor started from the home screen in full screen).
  var fullscreenButton = document.getElementById('fullscreen');
  function showFullscreenButton() {
    var touch = navigator.maxTouchPoints > 0 || 'ontouchstart' in window;
    var root = document.documentElement;
    fullscreenButton.hidden = !touch || !root.requestFullscreen || Boolean(document.fullscreenElement) ||
      matchMedia('(display-mode: fullscreen)').matches;
  }
  fullscreenButton.addEventListener('click', function () {
    document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(function () {});
    }, function () {});
  });
  document.addEventListener('fullscreenchange', showFullscreenButton);

  // The wasm and the packed assets are fetched here, so that the bar shows their real progress;
  // the game's script then takes them from memory.
  function fetchWithProgress(name, onBytes) {
    return fetch(urlOf(name)).then(function (response) {
      if (!response.ok) throw new Error(name + ': ' + response.status);
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader();
      var parts = [];
      var length = 0;
      function next() {
        return reader.read().then(function (step) {
          if (step.done) return new Blob(parts).arrayBuffer();
          parts.push(step.value);
          length += step.value.length;
          onBytes(step.value.length);
          return next();
        });
      }
      return next();
    });
  }

  function download() {
    var names = ['munchfire.wasm', 'munchfire.data'];
    var total = names.reduce(function (sum, name) { return sum + (files[name] ? files[name].size : 0); }, 0);
    var received = 0;
    show('Loading…', 0);
    return Promise.all(names.map(function (name) {
      return fetchWithProgress(name, function (bytes) {
        received += bytes;
        // The last tenth of the bar is the start of the game.
        if (total) show('Loading…', Math.min(0.9, 0.9 * received / total));
      });
    })).then(function (buffers) {
      Module.wasmBinary = buffers[0];
      var data = buffers[1];
      Module.getPreloadedPackage = function () { return data; };
    });
  }

  function start() {
    var problem = missingFeature();
    if (problem) {
      show(problem);
      console.log('[info] ' + problem);
      return;
    }
    showFullscreenButton();
    download().then(function () {
      show('Starting…', 0.95);
      var script = document.createElement('script');
      script.src = urlOf('munchfire.js');
      script.onerror = function () { show('The game could not be loaded.'); };
      document.body.appendChild(script);
    }, function (error) {
      console.log('[info] the download failed: ' + error);
      show('The game could not be loaded. Check the connection, then reload the page.');
    });
  }

  // Two tabs on one saved game would write over each other's progress: the first tab plays, a
  // later one waits for it and starts when it closes.
  function waitForOtherTab() {
    show('Munchfire is already open in another tab. It starts here when that tab closes.');
    console.log('[info] the game is already open in another tab');
  }

  function holdLockThenStart() {
    start();
    return new Promise(function () {});  // held until the tab closes
  }

  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('munchfire-game', { ifAvailable: true }, function (lock) {
      if (lock) return holdLockThenStart();
      waitForOtherTab();
      navigator.locks.request('munchfire-game', holdLockThenStart);
      return undefined;
    });
  } else {
    start();
  }

  // Later visits and offline reloads start from the files the worker keeps. It is registered
  // once the game runs: its copy then comes from the browser's cache, not a second download
  // competing with the first.
  function keepOfflineCopy() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.log('[info] no offline copy: ' + error);
    });
  }
})();
