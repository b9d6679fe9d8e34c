//# allFunctionsCalledOnLoad
// The page's start. Once this tab holds the game (tab_lock.js), the wasm (compiled as it streams
// in), the packed resources and their index are fetched at once, and the program is started. The
// resources are checked against their index before the program gets them. A failed or damaged download
// drops the page's cached copies and is tried once more; if it still fails the page says so, with a
// button to try again, instead of waiting for good.
"use strict";

const CACHE_PREFIX = "gridz-";
const DATA_FILES = ["gridz.data.json", "gridz.data"];
const PLAY_HERE_KEY = "gridz.play-here";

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
// offers it: in a secure context, which is also the only place the worker keeps copies).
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

// The resources stay in memory for the program, which takes them at its start (page_files.cpp).
function handOverData(loaded) {
  Module.gridzData = loaded;
}

// The resources' images, decoded and premultiplied off the main thread by the image worker
// (gridz_images.js, the game's own decoder) while the program compiles and its start runs; the
// game's start waits for Module.gridzImagesDecoded before it takes their texels from Module.gridzImages. What the worker
// does not decode (no worker here, it fails to load, or it takes too long) the game decodes itself,
// so this never fails the start.
const IMAGE_FILE = /\.(png|jpe?g)$/i;
const IMAGE_WAIT_MS = 10000;

function startImageWorker() {
  try {
    return typeof Worker === "function" ? new Worker("gridz_images.js") : null;
  } catch (error) {
    console.info(`page: images decode on the main thread (${error.message})`);
    return null;
  }
}

function decodeImages(worker, { index, bytes }) {
  const images = new Map();
  Module.gridzImages = images;
  const files = index.files.filter((file) => IMAGE_FILE.test(file.path));
  if (!worker || files.length === 0) return Promise.resolve();
  return new Promise((done) => {
    let left = files.length;
    const finish = () => {
      clearTimeout(timer);
      worker.terminate();
      done();
    };
    const timer = setTimeout(() => {
      console.info(`page: images decode on the main thread (the image worker took over ${IMAGE_WAIT_MS / 1000} s)`);
      finish();
    }, IMAGE_WAIT_MS);
    worker.onmessage = ({ data }) => {
      if (!data.error) images.set(files[data.id].path, data);
      if (--left === 0) finish();
    };
    worker.onerror = (event) => {
      event.preventDefault();
      console.info("page: images decode on the main thread (the image worker did not load)");
      finish();
    };
    files.forEach((file, id) => {
      const copy = bytes.slice(file.start, file.end);
      worker.postMessage({ id, bytes: copy }, [copy.buffer]);
    });
  });
}

function failLoading(error) {
  console.error(`page: ${error.message ?? error}`);
  game = "waiting";
  if (handOverDone) return finishHandOver();
  gridzPage.showStatus(`Gridz could not load: ${error.message ?? error}. It needs the network once to get its files.`,
    { label: "Try again", run: () => location.reload() });
}

function loadProgram() {
  const data = withRetry(DATA_FILES, fetchData);
  const wasm = withRetry(["gridz.wasm"], compileWasm);
  data.catch(failLoading);
  wasm.catch(failLoading);
  Module.instantiateWasm = (imports, receive) => {
    wasm.then((module) => WebAssembly.instantiate(module, imports)).then((instance) => receive(instance))
      .catch((error) => { if (!(error instanceof LoadError)) failLoading(error); });
    return {};
  };
  const worker = startImageWorker();
  Module.gridzImagesDecoded = data.then((loaded) => decodeImages(worker, loaded), () => worker?.terminate());
  Module.onRuntimeInitialized = () => Module._gridz_page_start();
  Module.preRun = [() => {
    Module.addRunDependency("gridz-data");
    data.then((loaded) => {
      handOverData(loaded);
      // The program starts in a task of its own, apart from the download's check.
      setTimeout(() => Module.removeRunDependency("gridz-data"), 0);
    }, () => {});
  }];
  const script = document.createElement("script");
  script.src = "gridz.js";
  script.async = true;
  script.onerror = () => failLoading(new LoadError("gridz.js could not be downloaded"));
  document.body.appendChild(script);
}

// The game in this tab: "waiting" for the lock (or after a failed load), "loading", "running", and
// "stopped" once handed over.
let game = "waiting";
let handOverDone = null;

function showOtherTab() {
  gridzPage.showStatus("Gridz is open in another tab.", { label: "Play here", run: playHere });
}

// Another tab asked for the game: the game stops, which saves it, before the lock goes. A game
// still loading is stopped as soon as it runs; one that never ran has nothing to save.
function handOver(done) {
  handOverDone = done;
  if (game !== "loading") finishHandOver();
}

function finishHandOver() {
  if (game === "running") Module.gridzStop();
  game = "stopped";
  showOtherTab();
  const done = handOverDone;
  handOverDone = null;
  if (done) done();
}

const tabs = gridzTabs.makeTabs(handOver);

// A tab whose game stopped starts afresh to read what the other tab saved.
async function playHere() {
  if (game === "stopped") {
    sessionStorage.setItem(PLAY_HERE_KEY, "1");
    location.reload();
    return;
  }
  gridzPage.showStatus("Taking the game over from the other tab…");
  await tabs.claim();
  startGame();
}

// Once: the tab waiting for the lock starts when it is granted, whether the other tab closed or
// handed the game over at "Play here".
function startGame() {
  if (game !== "waiting") return;
  game = "loading";
  gridzPage.showStatus("Loading…");
  loadProgram();
}

gridzPage.onGameStarted = () => {
  // The page's stop function is set up just after this call returns.
  queueMicrotask(() => {
    game = "running";
    if (handOverDone) finishHandOver();
  });
};
gridzPage.onGameFailed = () => {
  dropCached(DATA_FILES);
  game = "waiting";
  if (handOverDone) finishHandOver();
};

(async () => {
  if (sessionStorage.getItem(PLAY_HERE_KEY)) {
    sessionStorage.removeItem(PLAY_HERE_KEY);
    await playHere();
  } else if (await tabs.take()) {
    startGame();
  } else {
    // The tab that plays may only be closing: the game starts here as soon as it lets go.
    showOtherTab();
    tabs.wait().then(startGame);
  }
})();
