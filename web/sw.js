// The page's service worker: keeps the page's own files so that the page also
// works offline once it has been loaded. web/build fills in the list of files
// and a cache name that changes with their contents.
'use strict';

const CACHE = 'girdo-@BUILD_ID@';
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache (the page itself whatever its ?setup=);
// anything else, such as a setup file named by a link, from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const navigation = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: navigation }))
    .then((hit) => hit || fetch(request)));
});
