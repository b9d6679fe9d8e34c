//# allFunctionsCalledOnLoad
// The page's start. The wasm, the packed resources and their index are fetched and checked
// (fetch_files.js) off the main thread from the moment the page opens, by the loading worker that
// index.html starts; once this tab holds the game (tab_lock.js), the program is started with them.
// If a download still fails when tried again, the page says so, with a button to try again,
// instead of waiting for good.
"use strict";

const PLAY_HERE_KEY = "gridz.play-here";

// A promise with its settling at hand, settled once.
function pending() {
  const handle = { done: false };
  handle.promise = new Promise((resolve, reject) => {
    handle.resolve = (value) => handle.done || ((handle.done = true), resolve(value));
    handle.reject = (error) => handle.done || ((handle.done = true), reject(error));
  });
  return handle;
}

// A worker running `script`, or null where the page cannot have one (then `work` runs here).
function startWorker(script, work) {
  try {
    return typeof Worker === "function" ? new Worker(script) : null;
  } catch (error) {
    console.info(`page: ${work} on the main thread (${error.message})`);
    return null;
  }
}

// The files are fetched and checked in the loading worker the page started as it opened
// (window.gridzLoading, load_worker.js); where it has none, or it did not load, here.
function loadFiles() {
  const { worker, posted, failed, why } = window.gridzLoading ?? {};
  if (!worker) {
    console.info(`page: the files load on the main thread (${why ?? "no worker"})`);
    return { data: loadData(), wasm: loadWasm() };
  }
  const wasm = pending();
  const data = pending();
  const take = (message) => {
    if ("wasm" in message) wasm.resolve(message.wasm ?? loadWasm());
    else if ("data" in message) data.resolve(message.data);
    else (message.failed === "wasm" ? wasm : data).reject(new LoadError(message.why));
  };
  const loadHere = () => {
    console.info("page: the files load on the main thread (the loading worker did not load)");
    if (!wasm.done) wasm.resolve(loadWasm());
    if (!data.done) data.resolve(loadData());
  };
  posted.forEach(take);
  worker.onmessage = ({ data: message }) => take(message);
  worker.onerror = (event) => {
    event.preventDefault();
    loadHere();
  };
  if (failed) loadHere();
  Promise.allSettled([wasm.promise, data.promise]).then(() => worker.terminate());
  return { data: data.promise, wasm: wasm.promise };
}

// The resources' images, decoded and premultiplied off the main thread by the image worker
// (gridz_images.js, the game's own decoder) while the program compiles and its start runs; the
// game's start waits for Module.gridzImagesDecoded before it takes their texels from Module.gridzImages. What the worker
// does not decode (no worker here, it fails to load, or it takes too long) the game decodes itself,
// so this never fails the start.
const IMAGE_FILE = /\.(png|jpe?g)$/i;
const IMAGE_WAIT_MS = 10000;

// The image worker with `failed`, which settles if its script does not load: that may happen
// before the images come, when no handler of theirs listens yet. Null where there is no worker.
function startImageWorker() {
  const worker = startWorker("gridz_images.js", "images decode");
  if (!worker) return null;
  const failed = new Promise((fail) => {
    worker.onerror = (event) => {
      event.preventDefault();
      fail();
    };
  });
  return { worker, failed };
}

function decodeImages(imageWorker, { index, bytes }) {
  const images = new Map();
  Module.gridzImages = images;
  const files = index.files.filter((file) => IMAGE_FILE.test(file.path));
  if (!imageWorker || files.length === 0) {
    imageWorker?.worker.terminate();
    return Promise.resolve();
  }
  const { worker, failed } = imageWorker;
  return new Promise((done) => {
    let left = files.length;
    const finish = () => {
      left = 0;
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
    failed.then(() => {
      if (left === 0) return;
      console.info("page: images decode on the main thread (the image worker did not load)");
      finish();
    });
    files.forEach((file, id) => {
      const copy = bytes.slice(file.start, file.end);
      worker.postMessage({ id, bytes: copy }, [copy.buffer]);
    });
  });
}

// The resources stay in memory for the program, which takes them at its start (page_files.cpp).
function handOverData(loaded) {
  Module.gridzData = loaded;
}

function failLoading(error) {
  console.error(`page: ${error.message ?? error}`);
  game = "waiting";
  if (handOverDone) return finishHandOver();
  gridzPage.showStatus(`Gridz could not load: ${error.message ?? error}. It needs the network once to get its files.`,
    { label: "Try again", run: () => location.reload() });
}

function loadProgram() {
  const { data, wasm } = loadFiles();
  data.catch(failLoading);
  wasm.catch(failLoading);
  Module.instantiateWasm = (imports, receive) => {
    wasm.then((module) => WebAssembly.instantiate(module, imports)).then((instance) => receive(instance))
      .catch((error) => { if (!(error instanceof LoadError)) failLoading(error); });
    return {};
  };
  const imageWorker = startImageWorker();
  Module.gridzImagesDecoded = data.then((loaded) => decodeImages(imageWorker, loaded),
    () => imageWorker?.worker.terminate());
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
  gridzPage.showLoading();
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
