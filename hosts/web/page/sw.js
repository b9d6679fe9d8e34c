// The page's service worker: after one visit the game loads with the network off.
// Every file is fetched from the network first (revalidated, so a new build is taken on the next
// load while online) and kept in the cache; when the network fails the cached copy is served.
// It never touches localStorage, where the saved game lives.
"use strict";

const CACHE = "gridz-v1";
// Everything the page needs to start, cached when the worker installs on the first visit (the
// first load's own requests happen before the worker controls the page).
const PAGE_FILES = [
  "./", "index.html", "host.js", "gridz.js", "gridz.wasm", "gridz.data",
  "manifest.webmanifest", "icon-192.png", "icon-512.png", "icon-maskable-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(PAGE_FILES.map((file) => new Request(file, { cache: "no-cache" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

async function networkFirst(request) {
  const cache = await caches.open(CACHE);
  try {
    const response = await fetch(request, { cache: "no-cache" });
    if (response.ok) await cache.put(request, response.clone());
    return response;
  } catch (offline) {
    // Query parameters pick options of the same page, so they do not need copies of their own.
    const cached = await cache.match(request, { ignoreSearch: true });
    if (cached) return cached;
    throw offline;
  }
}

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  event.respondWith(networkFirst(event.request));
});
