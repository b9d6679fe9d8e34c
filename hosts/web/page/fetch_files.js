//# allFunctionsCalledOnLoad
// The game's files fetched and checked: the packed resources against their index, the wasm compiled
// as it streams in. A failed or damaged download drops the page's cached copies and is tried once
// more. The page's loading worker runs these (the build writes them into load_worker.js), and the
// page itself where it has no such worker.
"use strict";

const CACHE_PREFIX = "gridz-";
const DATA_FILES = ["gridz.data.json", "gridz.data"];
const WASM_FILES = ["gridz.wasm"];

class LoadError extends Error {}

async function fetchOk(file) {
  let response;
  try {
    response = await fetch(file);
  } catch (error) {
    throw new LoadError(`${file} could not be downloaded (${error.message})`);
  }
  if (!response.ok) throw new LoadError(`${file} could not be downloaded (HTTP ${response.status})`);
  return response;
}

// The copies of `files` the service worker keeps are dropped, so the next fetch goes to the network.
async function dropCached(files) {
  if (!self.caches) return;
  for (const name of await caches.keys()) {
    if (!name.startsWith(CACHE_PREFIX)) continue;
    const cache = await caches.open(name);
    for (const file of files) await cache.delete(new URL(file, location.href).href, { ignoreSearch: true });
  }
}

// Tries `load` once more after dropping the cached copies of `files` when it fails.
async function withRetry(files, load) {
  try {
    return await load();
  } catch (error) {
    if (!(error instanceof LoadError)) throw error;
    console.warn(`page: ${error.message}; fetching it again`);
    await dropCached(files);
    return load();
  }
}

async function sha256Hex(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// The packed resources, whole and as their index says (the digest is checked where the browser
// offers it: in a secure context, which is also the only place the service worker keeps copies).
async function fetchData() {
  const [indexResponse, dataResponse] = await Promise.all(DATA_FILES.map(fetchOk));
  let index;
  try {
    index = await indexResponse.json();
  } catch {
    throw new LoadError("gridz.data.json is damaged");
  }
  const bytes = new Uint8Array(await dataResponse.arrayBuffer());
  if (!Number.isInteger(index?.size) || !Array.isArray(index.files)) throw new LoadError("gridz.data.json is damaged");
  if (bytes.length !== index.size) throw new LoadError(`gridz.data is damaged (${bytes.length} bytes of ${index.size})`);
  if (self.crypto?.subtle && (await sha256Hex(bytes)) !== index.sha256) throw new LoadError("gridz.data is damaged");
  return { index, bytes };
}

async function compileWasm() {
  const response = await fetchOk("gridz.wasm");
  try {
    if (WebAssembly.compileStreaming) return await WebAssembly.compileStreaming(response);
    return await WebAssembly.compile(await response.arrayBuffer());
  } catch (error) {
    throw new LoadError(`gridz.wasm is damaged (${error.message})`);
  }
}

const loadData = () => withRetry(DATA_FILES, fetchData);
const loadWasm = () => withRetry(WASM_FILES, compileWasm);
