// Drives the game's page in headless Chromium on a phone-sized touch screen.
import assert from "node:assert/strict";
import { chromium } from "playwright-core";

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Every wait is bounded; loading a cold page under a busy machine is the slowest step.
export const LOAD_TIMEOUT_MS = 30000;
export const STEP_TIMEOUT_MS = 10000;

export async function launchBrowser() {
  const args = ["--disable-gpu", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--no-first-run"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args });
}

// A page that records console errors, warnings and uncaught exceptions.
export async function openPhonePage(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.warnings = [];
  page.on("console", (message) => {
    if (message.type() === "error") page.errors.push(message.text());
    if (message.type() === "warning") page.warnings.push(message.text());
  });
  page.on("pageerror", (error) => page.errors.push(String(error)));
  await page.goto(url);
  await waitForGame(page);
  return page;
}

// Waits until the game runs with its tray dealt; polled, so it serves every engine's driver.
export async function waitForGame(page) {
  const running = () => page.evaluate(() => Boolean(window.Module && typeof Module.gridzState === "function" &&
    Module.gridzState().tray.length > 0)).catch(() => false);  // a page still navigating
  await waitFor(running, (yes) => yes, "the game to run", LOAD_TIMEOUT_MS);
}

export const state = (page) => page.evaluate(() => Module.gridzState());
export const framesDrawn = (page) => page.evaluate(() => Module.gridzFramesDrawn());
export const toPage = (page, [x, y]) => page.evaluate(([x, y]) => Module.gridzToPage(x, y), [x, y]);

// Waits until `predicate(value)` holds for what `read()` gives and returns that value; fails after
// `timeout` ms naming `what` and the last value.
export async function waitFor(read, predicate, what, timeout = STEP_TIMEOUT_MS) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await read();
    if (predicate(value)) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}; last: ${JSON.stringify(value)}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

// Waits until `predicate(state)` holds and returns that state.
export const until = (page, predicate, what) => waitFor(() => state(page), predicate, what);

// The text the page keeps under `key` in localStorage (null when there is none).
export const storedText = (page, key = "gridz.settings") => page.evaluate((key) => localStorage.getItem(key), key);

// Waits until the settings saved in localStorage, parsed, satisfy `predicate`, and returns them.
export const untilSaved = (page, predicate, what) =>
  waitFor(async () => JSON.parse(await storedText(page) ?? "null"), (saved) => saved !== null && predicate(saved), what);

export async function tap(page, designPoint) {
  const p = await toPage(page, designPoint);
  if (page.touchPath) return page.touchPath([p]);
  await page.touchscreen.tap(p.x, p.y);
}

// One finger down at `from`, moved in steps, lifted at `to` (design points). A tab of the
// three-engine suite moves it its own way (touchPath); a Playwright page through CDP.
export async function drag(page, from, to, steps = 8) {
  const a = await toPage(page, from);
  const b = await toPage(page, to);
  const points = Array.from({ length: steps + 1 },
    (_, i) => ({ x: a.x + (b.x - a.x) * i / steps, y: a.y + (b.y - a.y) * i / steps }));
  if (page.touchPath) return page.touchPath(points);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ ...points[0], id: 1 }] });
  for (const point of points.slice(1)) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ ...point, id: 1 }] });
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// The finger's end point that puts a dragged piece's reference point on board cell (i, j): a
// dragged piece rides 150 points above the finger.
export function fingerForCell(s, i, j) {
  const [x, y] = s.cells[i * 10 + j];
  return [x, y - 150];
}

// Where a drag must end for the piece to land on cell (i, j): a finger holds it above, a mouse
// pointer under it (a tab whose touches arrive as a mouse's says so with pointerIsMouse).
export const pointerForCell = (page, s, i, j) =>
  (page.pointerIsMouse ? s.cells[i * 10 + j] : fingerForCell(s, i, j));

export const filledCells = (s) => s.board.filter((v) => v !== 0).length;

// The size a tray piece rests at: the vertical bar of four (type 6) rests smaller than the rest.
const trayScale = (type) => (type === 6 ? 0.35 : 0.45);

// Whether every tray piece rests in its slot at its tray size: a dealt tray grows in over half a
// second, and a piece let go off the board glides back, so a state read just after a start or a
// drop may not be at rest.
export const trayAtRest = (s) => s.tray.every((p) =>
  p.x === p.rest[0] && p.y === p.rest[1] && p.scale === trayScale(p.type));

// Waits until the tray is at rest and returns that state.
export const untilTrayAtRest = (page) => until(page, trayAtRest, "the tray at rest");

// Drags the first tray piece so that it lands on cell (i, j) and checks that it did: the cells
// it filled lie around that cell, which is where the finger put it.
export async function dropAt(page, i, j) {
  const before = await state(page);
  await drag(page, [before.tray[0].x, before.tray[0].y], pointerForCell(page, before, i, j));
  const after = await until(page, (s) => filledCells(s) > filledCells(before), "the dropped piece on the board");
  assertLandedAround(before, after, i, j);
  return after;
}

// Checks that the cells a drop filled between states `before` and `after` lie around cell (i, j).
export function assertLandedAround(before, after, i, j, what = "the piece") {
  const filled = after.board.map((v, k) => (v !== 0 && before.board[k] === 0 ? k : -1)).filter((k) => k >= 0);
  const columns = filled.map((k) => Math.floor(k / 10)), rows = filled.map((k) => k % 10);
  assert.ok(Math.min(...columns) <= i && i <= Math.max(...columns) && Math.min(...rows) <= j && j <= Math.max(...rows),
    `${what} lands around (${i}, ${j}): cells ${filled}`);
}
export const stored = (s, key) => s.store[key];

// Makes the page report itself hidden or shown, as a phone does when the app goes to the background
// and back, and tells the page so.
export async function setPageHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
    const visibility = hidden ? "hidden" : "visible";
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => visibility });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// Resolves after the browser has run `count` animation frames (each also a turn of the game's
// loop); fails after STEP_TIMEOUT_MS.
export async function animationFrames(page, count) {
  await page.evaluate(([count, timeout]) => new Promise((done, fail) => {
    const timer = setTimeout(() => fail(new Error(`no ${count} animation frames in ${timeout} ms`)), timeout);
    const step = () => {
      if (--count > 0) return requestAnimationFrame(step);
      clearTimeout(timer);
      done();
    };
    requestAnimationFrame(step);
  }), [count, STEP_TIMEOUT_MS]);
}
