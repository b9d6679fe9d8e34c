// The page's service worker: after one visit the game loads with the network off.
// Each of the page's files is fetched from the network first (revalidated, so a new build is taken
// on the next load while online); a complete, successful answer is kept in the cache. When the
// network fails, or answers with anything else (an error, a redirect, another site's page, a
// captive portal's login page), the cached copy is served. Other requests are not touched, and
// neither is localStorage, where the saved game lives.
"use strict";

const CACHE = "gridz-v1";
// Everything the page needs to start, cached when the worker installs on the first visit (the
// first load's own requests happen before the worker controls the page).
const PAGE_FILES = [
  "./", "index.html", "host.js", "tab_lock.js", "fetch_files.js", "loader.js", "load_worker.js", "gridz.js",
  "gridz.wasm", "gridz_images.js", "gridz.data", "gridz.data.json", "manifest.webmanifest", "icon-192.png",
  "icon-512.png", "icon-maskable-512.png",
];
// The content type each kind of file must come with.
const TYPES = {
  html: "text/html", js: "javascript", wasm: "application/wasm", data: "application/octet-stream",
  json: "json", webmanifest: "json", png: "image/png",
};
// Our index.html names itself so; a login page a portal answers in its place does not.
const PAGE_MARK = '<meta name="application-name" content="Gridz">';

const scope = new URL(self.registration.scope);
const pageUrls = new Set(PAGE_FILES.map((file) => new URL(file, scope).href));

function kindOf(url) {
  const file = url.pathname.slice(url.pathname.lastIndexOf("/") + 1);
  return file === "" ? "html" : file.slice(file.lastIndexOf(".") + 1);
}

// Whether `response` is the whole of one of our files, worth keeping.
async function isComplete(response) {
  if (response.status !== 200 || response.type !== "basic" || response.redirected) return false;
  const url = new URL(response.url);
  if (url.origin !== scope.origin) return false;
  const expected = TYPES[kindOf(url)];
  if (!expected || !(response.headers.get("content-type") ?? "").includes(expected)) return false;
  let body;
  try {
    body = await response.clone().arrayBuffer();
  } catch {
    return false;  // the download broke off
  }
  // A compressed answer's length is that of its compressed bytes, which the body no longer is.
  const length = response.headers.get("content-length");
  if (length !== null && !response.headers.has("content-encoding") && Number(length) !== body.byteLength) return false;
  return expected !== "text/html" || new TextDecoder().decode(body).includes(PAGE_MARK);
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const file of PAGE_FILES) {
      const request = new Request(file, { cache: "no-cache" });
      const response = await fetch(request);
      if (!(await isComplete(response))) throw new Error(`sw: ${file} did not download whole; offline play waits`);
      await cache.put(request, response);
    }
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
  let response = null;
  try {
    response = await fetch(request, { cache: "no-cache" });
    if (await isComplete(response)) {
      await cache.put(request, response.clone());
      return response;
    }
  } catch {
    // offline: the cached copy is served
  }
  // Query parameters pick options of the same page, so they do not need copies of their own.
  const cached = await cache.match(request, { ignoreSearch: true });
  return cached ?? response ?? Response.error();
}

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  url.search = "";
  if (event.request.method !== "GET" || !pageUrls.has(url.href)) return;
  event.respondWith(networkFirst(event.request));
});
