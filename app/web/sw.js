// Keeps the whole site in the browser's cache, so the game starts offline after the first visit.
// Each version of the site has a cache of its own; a new version (this file changes with it)
// caches itself on install, takes over at once, and removes the older caches.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'riposte-' + VERSION;
const FILES = ['./', 'index.html', 'page.js', 'riposte.js', 'riposte.wasm', 'riposte.data',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('riposte-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
