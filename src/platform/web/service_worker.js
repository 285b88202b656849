// The page's service worker: on its first visit it keeps the page, the
// program and the bundled sky (embedded in index.wasm) in a cache named by
// this version, and answers from that cache first, so the page starts
// without a network. A new version (the build stamps a new one whenever a
// file changes) is installed beside the old one and takes over when the page
// asks for it.
'use strict';
const kVersion = '@SKYDRAFT_PAGE_VERSION@';
const kCache = 'skydraft-' + kVersion;
const kFiles = ['./', @SKYDRAFT_PAGE_FILES@];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kCache).then(function (cache) {
    return cache.addAll(kFiles.map(function (f) { return new Request(f, {cache: 'reload'}); }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.startsWith('skydraft-') && k !== kCache; })
                           .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache).then(function (cache) {
    return cache.match(request, {ignoreSearch: true}).then(function (hit) {
      if (hit) return hit;
      if (request.mode === 'navigate') {
        return cache.match('./').then(function (page) { return page || fetch(request); });
      }
      return fetch(request);
    });
  }));
});
