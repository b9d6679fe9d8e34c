// Browser figures of the game's page in headless Chromium on a 390 x 844 touch screen at pixel
// ratio 3, each at full speed and with the CPU throttled four times (a phone-class core, CDP's
// Emulation.setCPUThrottlingRate; only Chromium can throttle): navigation to the first game frame,
// beside it the same for a page that only makes a WebGL canvas (the machine's floor, loaded in
// turns with the game's page) and the difference between the two, the longest main-thread task
// before it, a drop's main-thread time (the touch-end handler with its save), how soon a touch is drawn (the animation frames and milliseconds from a touch event to
// the end of the first animation frame that draws after it), and the game's own frame through a
// 3 s drag and through a three-line clear with its pop-ups; the throttle's slowing as it acts on
// this machine; plus the page's files as served (Brotli). Prints one markdown table on stdout and the
// raw figures as JSON to GRIDZ_WEB_BENCH_JSON when set. Run through tests/web/bench.sh.
import { readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { brotliCompressSync } from "node:zlib";
import { LOAD_TIMEOUT_MS, PHONE, drag, fingerForCell, launchBrowser, state, toPage, trayAtRest, until, untilTrayAtRest,
  waitForGame } from "./page_driver.mjs";

const URL = process.env.GRIDZ_WEB_URL;
const SITE = process.env.GRIDZ_WEB_DIR;
if (!URL || !SITE) throw new Error("GRIDZ_WEB_URL and GRIDZ_WEB_DIR are not set: run tests/web/bench.sh");

const THROTTLE = 4;
// Fresh page loads for the median start-up: a throttled load varies by a sixth either way.
const LOADS = 5;
const DRAG_SECONDS = 3;
const DROPS = 5;
const FILES = ["index.html", "host.js", "tab_lock.js", "fetch_files.js", "loader.js", "load_worker.js", "gridz.js",
  "gridz.wasm", "gridz_images.js", "gridz.data", "gridz.data.json"];

// Installed before the page's own scripts: the main-thread time of every animation-frame callback
// in which the game drew, the end of the first frame of the game scene, the long tasks the browser
// reports (50 ms and more), the time of each touch-end handler (between a capturing and a
// bubbling listener on the window, around the canvas's own), and, for the first touch event since
// the last drawn frame, the animation frames and milliseconds until the end of the first callback
// that drew after it (the frame the browser then paints).
// The page's console line at the first game frame: the bench waits for it, not by running a script
// in the page, which would be the page's to run before that frame.
const FIRST_FRAME_LINE = "bench: the first game frame";

function instrument({ stored, firstFrameLine }) {
  if (stored) localStorage.setItem("gridz.settings", stored);
  const bench = { frames: [], firstGameFrame: null, longTasks: [], touchEnds: [], touchToFrame: [] };
  window.gridzBench = bench;
  let animationFrame = 0, lastFrameTime = null;  // animation frames run, by their time stamp
  let waiting = null;  // the oldest touch not drawn yet: { at, frame }
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    if (time !== lastFrameTime) ++animationFrame;  // every callback of one frame shares its time
    lastFrameTime = time;
    const count = () => (window.Module && Module.gridzFramesDrawn ? Module.gridzFramesDrawn() : 0);
    const before = count();
    const start = performance.now();
    callback(time);
    const end = performance.now();
    if (count() === before) return;
    bench.frames.push(end - start);
    if (waiting) bench.touchToFrame.push({ ms: end - waiting.at, frames: animationFrame - waiting.frame });
    waiting = null;
    if (bench.firstGameFrame === null && document.getElementById("status").hidden) {
      bench.firstGameFrame = end;
      console.debug(firstFrameLine);
    }
  });
  for (const type of ["touchstart", "touchmove", "touchend"]) {
    addEventListener(type, () => { waiting ??= { at: performance.now(), frame: animationFrame }; }, { capture: true });
  }
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) bench.longTasks.push({ start: entry.startTime, duration: entry.duration });
  }).observe({ type: "longtask", buffered: true });
  // Each run once here: the first touch end would otherwise time the compiling of the second.
  let touchStart = 0;
  const started = () => { touchStart = performance.now(); };
  const ended = (event) => { if (event) bench.touchEnds.push(performance.now() - touchStart); };
  started();
  ended();
  addEventListener("touchend", started, { capture: true });
  addEventListener("touchend", ended);
}

// The machine's floor under the first figure: a page with the game's cover that makes its WebGL
// canvas as the game does, draws one frame and hides the cover, and does nothing else. Written
// into the bench's copy of the site, beside the page, and measured as the page is.
const FLOOR_PAGE = "bench-floor.html";
const FLOOR_HTML = `<!doctype html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1, viewport-fit=cover"><title>floor</title>
<style>html, body { margin: 0; height: 100%; background: #242c6b; }
#canvas { position: fixed; inset: 0; width: 100vw; height: 100vh; }
.cover { position: fixed; inset: 0; display: flex; flex-direction: column; align-items: center;
         justify-content: center; color: #fff; font: 600 22px/1.4 sans-serif; background: rgba(20, 18, 55, 0.92); }
.cover[hidden] { display: none; }</style></head>
<body><canvas id="canvas"></canvas>
<div id="status" class="cover"><img src="icon-192.png" alt="" width="96" height="96"><p></p></div>
<script>
let drawn = 0;
window.Module = { gridzFramesDrawn: () => drawn };
const canvas = document.getElementById("canvas");
canvas.width = Math.round(canvas.clientWidth * devicePixelRatio);
canvas.height = Math.round(canvas.clientHeight * devicePixelRatio);
const gl = canvas.getContext("webgl", { alpha: false, depth: false, stencil: false, antialias: false });
requestAnimationFrame(() => {
  gl.clearColor(0.14, 0.17, 0.42, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  document.getElementById("status").hidden = true;
  drawn += 1;
});
</script></body></html>
`;

const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => {
  const s = sorted(values), mid = s.length >> 1;
  return s.length % 2 ? s[mid] : (s[mid - 1] + s[mid]) / 2;
};
const percentile = (values, p) => sorted(values)[Math.min(values.length - 1, Math.floor(values.length * p))];
const nextAnimationFrame = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
const bench = (page) => page.evaluate(() => window.gridzBench);

async function openPage(browser, throttled, stored = null, url = URL) {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(instrument, { stored, firstFrameLine: FIRST_FRAME_LINE });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (throttled) await cdp.send("Emulation.setCPUThrottlingRate", { rate: THROTTLE });
  // The first game frame before anything reads the game's state: a read builds the whole state,
  // which the start would otherwise pay for.
  const firstFrame = page.waitForEvent("console", { predicate: (line) => line.text() === FIRST_FRAME_LINE,
                                                    timeout: LOAD_TIMEOUT_MS });
  await page.goto(url);
  await firstFrame;
  if (url === URL) await waitForGame(page);
  return { context, page, cdp };
}

// Navigation to the first game frame, and the longest task before it, on fresh contexts; of the
// floor page instead of the game's with `url`.
async function startUp(browser, throttled, url = URL) {
  const { context, page } = await openPage(browser, throttled, null, url);
  const b = await bench(page);
  await context.close();
  const before = b.longTasks.filter((t) => t.start < b.firstGameFrame);
  return { first: b.firstGameFrame, longest: Math.max(0, ...before.map((t) => t.duration)) };
}

// LOADS of the game's page, each followed by one of the floor page, so that each pair meets the
// machine in the same state: this machine's speed drifts over a run, and a throttled floor with it.
async function startUps(browser, throttled) {
  const load = { first: [], longest: [] }, floor = { first: [] };
  const floorUrl = new globalThis.URL(FLOOR_PAGE, URL).href;
  for (let i = 0; i < LOADS; ++i) {
    const game = await startUp(browser, throttled);
    load.first.push(game.first);
    load.longest.push(game.longest);
    floor.first.push((await startUp(browser, throttled, floorUrl)).first);
  }
  return { load, floor };
}

// The left tray piece held over the board, swept across and back for DRAG_SECONDS, one move an
// animation frame; then DROPS pieces dropped one by one, each drop's touch end timed.
async function dragAndDrops(browser, throttled) {
  const { context, page, cdp } = await openPage(browser, throttled);
  await page.waitForTimeout(1000);  // the tray has grown in
  const s = await state(page);
  const left = await toPage(page, fingerForCell(s, 2, 5));
  const right = await toPage(page, fingerForCell(s, 7, 5));
  const from = await toPage(page, [s.tray[0].x, s.tray[0].y]);
  const touch = (type, p) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: p ? [{ ...p, id: 1 }] : [] });
  await touch("touchStart", from);
  await touch("touchMove", left);
  await nextAnimationFrame(page);
  await page.evaluate(() => { window.gridzBench.frames.length = 0; });
  const steps = 60;
  for (let move = 0, end = Date.now() + DRAG_SECONDS * 1000; Date.now() < end; ++move) {
    const k = move % (2 * steps);
    const t = (k < steps ? k : 2 * steps - k) / steps;
    await touch("touchMove", { x: left.x + (right.x - left.x) * t, y: left.y + (right.y - left.y) * t });
    await nextAnimationFrame(page);
  }
  const { frames: dragFrames, touchToFrame: dragTouches } = await bench(page);
  await touch("touchCancel");
  await nextAnimationFrame(page);
  await page.evaluate(() => { window.gridzBench.touchEnds.length = 0; window.gridzBench.touchToFrame.length = 0; });
  // Drops apart from each other on the empty board (a new tray is dealt after every third). A piece
  // let go where it does not fit glides back to its slot: that touch end is no drop, so it is left
  // out, and the tray's next piece is tried at the same place, then the next place. A drop is told
  // by the tray it changes, which is read as soon as it shows, not after a fixed wait that a
  // throttled page may overrun.
  const places = [[2, 2], [7, 2], [2, 7], [7, 7], [4, 5], [2, 5], [7, 5], [5, 2]];
  const drops = [];
  for (const [i, j] of places) {
    if (drops.length === DROPS) break;
    for (let k = 0; ; ++k) {
      const before = await untilTrayAtRest(page);
      if (k >= before.tray.length) break;
      await drag(page, [before.tray[k].x, before.tray[k].y], fingerForCell(before, i, j));
      const after = await until(page, (s) => s.tray.length !== before.tray.length || trayAtRest(s),
        "the piece dropped or back in its slot");
      if (after.tray.length !== before.tray.length) {
        const { touchEnds } = await bench(page);
        drops.push(touchEnds[touchEnds.length - 1]);
        break;
      }
    }
  }
  if (drops.length < DROPS) throw new Error(`only ${drops.length} of ${DROPS} pieces could be dropped`);
  const { touchToFrame: dropTouches } = await bench(page);
  const frame = await page.evaluate(() => Module.gridzView().frame);
  await context.close();
  return { dragFrames, drops, frame, touchToFrame: [...dragTouches, ...dropTouches] };
}

// A stored game with rows 0 to 2 full but for a 3 by 3 hole and the 3 by 3 square in the tray:
// dropping it clears three rows, and the frames through the clear and its pop-ups are timed.
function threeRowsToClear() {
  const integers = { user_data_bottom_0: 4, user_data_bottom_1: 3, user_data_bottom_2: 3 };
  for (let i = 0; i < 10; ++i) for (let j = 0; j < 3; ++j) if (i < 4 || i > 6) integers[`user_data_game_${i}_${j}`] = (i % 7) + 1;
  return JSON.stringify({ version: 1, integers, booleans: {} });
}

async function clearFrames(browser, throttled) {
  const { context, page } = await openPage(browser, throttled, threeRowsToClear());
  await page.waitForTimeout(1000);
  const s = await state(page);
  await page.evaluate(() => { window.gridzBench.frames.length = 0; });
  await drag(page, [s.tray[0].x, s.tray[0].y], fingerForCell(s, 5, 1));
  await until(page, (x) => x.board.every((v) => v === 0), "the three rows cleared");
  await page.waitForTimeout(1500);  // the pop-ups pay at 2.0 s
  const frames = (await bench(page)).frames;
  await context.close();
  return frames;
}

function downloadSizes() {
  return Object.fromEntries(FILES.map((file) => {
    const bytes = readFileSync(path.join(SITE, file));
    return [file, { bytes: bytes.length, brotli: brotliCompressSync(bytes).length }];
  }));
}

const ms = (value, digits = 1) => `${value.toFixed(digits)} ms`;
// The throttle as it acts on this machine: one fixed script run as a chain of short tasks, as the
// page's start and its touches run, timed throttled against full speed, in turns, after rounds
// that let the script's compiling settle. Its slowing is not always THROTTLE: where it is more,
// every throttled figure is larger than a phone-class core would make it.
const THROTTLE_ROUNDS = 5;

async function throttleSlowing(browser) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await page.goto(new globalThis.URL(FLOOR_PAGE, URL).href);
  await page.evaluate(() => {
    window.shortTasks = () => new Promise((done) => {
      const channel = new MessageChannel();
      let left = 60, x = 0;
      const start = performance.now();
      channel.port1.onmessage = () => {
        for (let i = 0; i < 200000; ++i) x = (x * 31 + i) | 0;
        if (--left > 0) channel.port2.postMessage(0);
        else done(performance.now() - start + (x & 0));
      };
      channel.port2.postMessage(0);
    });
  });
  const timed = async (rate) => {
    await cdp.send("Emulation.setCPUThrottlingRate", { rate });
    return page.evaluate(() => window.shortTasks());
  };
  for (let i = 0; i < 3; ++i) await timed(1);
  const ratios = [];
  for (let i = 0; i < THROTTLE_ROUNDS; ++i) ratios.push((await timed(THROTTLE)) / (await timed(1)));
  await context.close();
  return median(ratios);
}

const row = (figure, value, target, digits = 0) => [figure, ms(value), ms(target, digits), (value / target).toFixed(2)];
const countRow = (figure, value, target) => [figure, String(value), String(target), (value / target).toFixed(2)];
// One animation frame at the headless browser's 60 Hz: a touch drawn in the next frame ends within it.
const FRAME_MS = 1000 / 60;

async function measure(browser, throttled) {
  const { load, floor } = await startUps(browser, throttled);
  const { dragFrames, drops, frame, touchToFrame } = await dragAndDrops(browser, throttled);
  const clear = await clearFrames(browser, throttled);
  const speed = throttled ? `CPU / ${THROTTLE}` : "full speed";
  return {
    raw: { load, floor, dragFrames, drops, frame, touchToFrame, clear },
    rows: [
      row(`${speed}: navigation to the first game frame (median)`, median(load.first), 500),
      [`${speed}: the same for a page that only makes its WebGL canvas and draws one frame (the machine's floor)`,
        ms(median(floor.first)), "", ""],
      [`${speed}: the first game frame less the floor's, load by load (median)`,
        ms(median(load.first.map((first, i) => first - floor.first[i]))), "", ""],
      row(`${speed}: longest main-thread task before it (worst of ${load.first.length} loads; 0: none of 50 ms or more)`,
        Math.max(...load.longest), 50),
      row(`${speed}: a drop, touch end with its save (median of ${drops.length})`, median(drops), 4),
      row(`${speed}: a drop, touch end with its save (worst)`, Math.max(...drops), 4),
      countRow(`${speed}: animation frames from a touch to the first that draws it (worst of ${touchToFrame.length} touches)`,
        Math.max(...touchToFrame.map((t) => t.frames)), 1),
      row(`${speed}: a touch to the end of the frame that draws it (median)`, median(touchToFrame.map((t) => t.ms)), FRAME_MS, 1),
      row(`${speed}: a touch to the end of the frame that draws it (worst)`, Math.max(...touchToFrame.map((t) => t.ms)), FRAME_MS, 1),
      row(`${speed}: game frame through a ${DRAG_SECONDS} s drag, ${frame.join("x")} (p95)`, percentile(dragFrames, 0.95), 4),
      row(`${speed}: game frame through a ${DRAG_SECONDS} s drag (worst)`, Math.max(...dragFrames), 8),
      row(`${speed}: game frame through a three-row clear with pop-ups (p95)`, percentile(clear, 0.95), 4),
      row(`${speed}: game frame through a three-row clear with pop-ups (worst)`, Math.max(...clear), 8),
    ],
  };
}

writeFileSync(path.join(SITE, FLOOR_PAGE), FLOOR_HTML);  // SITE is bench.sh's own copy of the site
const browser = await launchBrowser();
let full, throttled;
try {
  // One load first, not measured: a freshly started browser starts its GPU process on the first
  // page that asks for WebGL, which a phone's running browser has done long before.
  await (await openPage(browser, false)).context.close();
  full = await measure(browser, false);
  throttled = await measure(browser, true);
  throttled.slowing = await throttleSlowing(browser);
  throttled.rows.push([
    `CPU / ${THROTTLE}: the throttle's slowing of 60 short tasks, as it acts on this machine (median of ${THROTTLE_ROUNDS})`,
    `${throttled.slowing.toFixed(1)} times`, `${THROTTLE} times`, (throttled.slowing / THROTTLE).toFixed(2)]);
} finally {
  await browser.close();
}
const sizes = downloadSizes();
const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;
const total = Object.values(sizes).reduce((sum, s) => sum + s.brotli, 0);
const rows = [
  ...full.rows, ...throttled.rows,
  ...FILES.map((f) => [`download, ${f} (Brotli)`, kib(sizes[f].brotli), "", ""]),
  ["download, all of them (Brotli)", kib(total), "", ""],
];
console.log("| figure | measured | target | ratio to target |\n|---|---|---|---|");
for (const r of rows) console.log(`| ${r.join(" | ")} |`);
if (process.env.GRIDZ_WEB_BENCH_JSON) {
  const raw = { full: full.raw, throttled: { ...throttled.raw, slowing: throttled.slowing }, sizes };
  writeFileSync(process.env.GRIDZ_WEB_BENCH_JSON, JSON.stringify(raw, null, 1));
}
