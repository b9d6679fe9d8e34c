// Browser figures of the game's page in headless Chromium on a 390 x 844 touch screen at pixel
// ratio 3: the main-thread time of a drag frame, the time from navigation to the first frame of
// the game scene, and the page's files gzip-compressed. Prints one markdown table on stdout and
// the raw figures as JSON to GRIDZ_WEB_BENCH_JSON when set. Run through tests/web/bench.sh.
import { readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { LOAD_TIMEOUT_MS, PHONE, launchBrowser, state, toPage, waitForGame } from "./page_driver.mjs";

const URL = process.env.GRIDZ_WEB_URL;
const SITE = process.env.GRIDZ_WEB_DIR;
if (!URL || !SITE) throw new Error("GRIDZ_WEB_URL and GRIDZ_WEB_DIR are not set: run tests/web/bench.sh");

const LOADS = 7;           // fresh page loads, for the median start-up
const DRAG_FRAMES = 240;   // finger moves, one an animation frame
const FILES = ["index.html", "gridz.js", "gridz.wasm", "gridz.data"];

// Installed before the page's own scripts: times every animation-frame callback and notes the ones
// in which the game drew a frame, and when the first frame of the game scene was drawn.
function timeAnimationFrames() {
  const drawn = [];
  let firstGameFrame = null;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    const count = () => (window.Module && Module.gridzFramesDrawn ? Module.gridzFramesDrawn() : 0);
    const before = count();
    const start = performance.now();
    callback(time);
    const end = performance.now();
    if (count() === before) return;
    drawn.push(end - start);
    if (firstGameFrame === null && Module.gridzState && Module.gridzState().tray.length > 0) firstGameFrame = end;
  });
  window.gridzBench = {
    drawn,
    firstGameFrame: () => firstGameFrame,
  };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

async function openTimedPage(browser) {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(timeAnimationFrames);
  const page = await context.newPage();
  await page.goto(URL);
  await waitForGame(page);
  await page.waitForFunction(() => window.gridzBench.firstGameFrame() !== null, null, { timeout: LOAD_TIMEOUT_MS });
  return { context, page };
}

// Milliseconds from navigation to the end of the first animation frame that drew the game scene,
// each on a fresh context (nothing cached).
async function startUp(browser) {
  const times = [];
  for (let i = 0; i < LOADS; ++i) {
    const { context, page } = await openTimedPage(browser);
    times.push(await page.evaluate(() => window.gridzBench.firstGameFrame()));
    await context.close();
  }
  return times;
}

const nextAnimationFrame = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));

// The left tray piece held over the board, the finger sweeping across it and back, one move an
// animation frame: the main-thread time of each frame the game drew meanwhile.
async function dragFrames(browser) {
  const { context, page } = await openTimedPage(browser);
  await page.waitForTimeout(1000);  // the tray has grown in
  const s = await state(page);
  const piece = s.tray.find((p) => p.slot === 1);
  const left = await toPage(page, [s.cells[2 * 10 + 5][0], s.cells[2 * 10 + 5][1] - 150]);
  const right = await toPage(page, [s.cells[7 * 10 + 5][0], s.cells[7 * 10 + 5][1] - 150]);
  const from = await toPage(page, [piece.x, piece.y]);
  const cdp = await context.newCDPSession(page);
  const touch = (type, p) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: p ? [{ ...p, id: 1 }] : [] });
  await touch("touchStart", from);
  await touch("touchMove", left);
  await nextAnimationFrame(page);
  await page.evaluate(() => { window.gridzBench.drawn.length = 0; });
  const steps = 60;
  for (let k = 0; k < DRAG_FRAMES; ++k) {
    const t = (k % (2 * steps) < steps ? k % steps : steps - (k % steps)) / steps;
    await touch("touchMove", { x: left.x + (right.x - left.x) * t, y: left.y + (right.y - left.y) * t });
    await nextAnimationFrame(page);
  }
  const times = await page.evaluate(() => [...window.gridzBench.drawn]);
  const held = (await state(page)).selected;
  const frame = await page.evaluate(() => Module.gridzView().frame);
  await touch("touchEnd");
  await context.close();
  if (held === null) throw new Error("the dragged piece was not held");
  return { times, frame };
}

function downloadSizes() {
  return Object.fromEntries(FILES.map((file) => {
    const bytes = readFileSync(path.join(SITE, file));
    return [file, { bytes: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length }];
  }));
}

const browser = await launchBrowser();
let drag, frame, load;
try {
  ({ times: drag, frame } = await dragFrames(browser));
  load = await startUp(browser);
} finally {
  await browser.close();
}
const sizes = downloadSizes();
const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;
const total = Object.values(sizes).reduce((sum, s) => sum + s.gzip, 0);
const rows = [
  [`browser drag frame, 390x844 at pixel ratio 3, ${frame.join("x")} canvas (main thread)`, `${median(drag).toFixed(2)} ms`, "4 ms",
    (median(drag) / 4).toFixed(2)],
  ["browser: navigation to the first game frame (127.0.0.1)", `${median(load).toFixed(0)} ms`, "300 ms",
    (median(load) / 300).toFixed(2)],
  ...FILES.map((f) => [`download, ${f} (gzip -9)`, kib(sizes[f].gzip), "", ""]),
  ["download, all four (gzip -9)", kib(total), "", ""],
];
console.log("| figure | median | target | ratio to bound |\n|---|---|---|---|");
for (const row of rows) console.log(`| ${row.join(" | ")} |`);
console.log(`\n${drag.length} drag frames drawn, ${LOADS} loads`);
if (process.env.GRIDZ_WEB_BENCH_JSON) {
  writeFileSync(process.env.GRIDZ_WEB_BENCH_JSON, JSON.stringify({ drag, frame, load, sizes }, null, 1));
}
