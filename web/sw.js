// The offline copy of the game. The first visit keeps every file of this build in a cache named
// after the build; later visits and offline reloads start from it. A new build is a new worker
// (its version below differs), which keeps the new files before it takes over and then drops
// every older build's cache. The list and the version are written in by web/publish.py.
'use strict';
var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'munchfire-' + VERSION;
var PREFIX = 'munchfire-';
// A name with a hash of its contents never changes (web/publish.py).
var HASHED = /\.[0-9a-f]{12}\.[a-z]+$/;

self.addEventListener('install', function (event) {
  event.waitUntil(
    caches.open(CACHE).then(function (cache) {
      // A hashed file the page has just loaded comes from the browser's HTTP cache; the others
      // skip it (`reload`), so that a stale index.html never enters a new build.
      return cache.addAll(FILES.map(function (url) {
        return new Request(url, { cache: HASHED.test(url) ? 'default' : 'reload' });
      }));
    }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(
    caches.keys().then(function (names) {
      return Promise.all(names.filter(function (name) {
        return name.indexOf(PREFIX) === 0 && name !== CACHE;
      }).map(function (name) { return caches.delete(name); }));
    }).then(function () { return self.clients.claim(); }));
});

// The page itself from the network when there is one (a new deploy shows at once), else from the
// cache; every other file of the build from the cache first, since its name changes with it.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(function () {
      return caches.match('./', { cacheName: CACHE, ignoreSearch: true });
    }));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE }).then(function (hit) {
    return hit || fetch(request);
  }));
});
