// The page's GPU renderer (WebGL in headless Chromium, SwiftShader's software GL) against the
// software reference: the fresh game, a drag with its preview, a clear with pop-ups and the pause
// and game-over overlays, each frame drawn by both renderers at once in the page and compared, at
// 750x1334 and 1170x2532. Also: an idle page draws nothing, a context the renderer cannot run on
// leaves the game drawing in software, and ?renderer=software is obeyed.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import {
  animationFrames, drag, fingerForCell, framesDrawn, launchBrowser, openPhonePage, state, tap, toPage, until,
} from "./page_driver.mjs";

const URL = process.env.GRIDZ_WEB_URL;
if (!URL) throw new Error("GRIDZ_WEB_URL is not set: run tests/web/run.sh");
const TOLERANCE = 0.01;
// CSS viewports at pixel ratio 2 that give the two frame sizes.
const SIZES = [
  { frame: [750, 1334], viewport: { width: 375, height: 667 } },
  { frame: [1170, 2532], viewport: { width: 585, height: 1266 } },
];

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const cellKey = (i, j) => `user_data_game_${i}_${j}`;
const tray = (types) => Object.fromEntries(types.map((t, k) => [`user_data_bottom_${k}`, t]));

// The bottom row full but for its last cell, a few cells above, a tray of three.
function gameInProgress() {
  const integers = { usaer_data_last_score: 128, user_data_best_score: 342, ...tray([5, 3, 11]) };
  for (let i = 0; i < 9; ++i) integers[cellKey(i, 0)] = (i % 7) + 1;
  Object.assign(integers, { [cellKey(0, 1)]: 2, [cellKey(5, 1)]: 9, [cellKey(9, 4)]: 4 });
  return integers;
}

// A checkerboard: no 3 by 3 square fits, a single cell does; the tray holds both.
function oneMoveFromTheEnd() {
  const integers = { usaer_data_last_score: 57, user_data_best_score: 57, ...tray([3, 4, 0]) };
  for (let i = 0; i < 10; ++i) for (let j = 0; j < 10; ++j) if ((i + j) % 2 === 0) integers[cellKey(i, j)] = ((i * 3 + j) % 11) + 1;
  return integers;
}

// A page of the given size whose store holds `integers` before the game starts.
async function openGame(size, integers, query = "") {
  const context = await browser.newContext({ viewport: size.viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  if (integers) {
    const text = JSON.stringify({ version: 1, integers, booleans: {} });
    await context.addInitScript((text) => { localStorage.setItem("gridz.settings", text); }, text);
  }
  const info = [];
  const page = await openPhonePage(context, URL + query).catch(async (error) => { await context.close(); throw error; });
  page.on("console", (message) => { if (message.type() === "info") info.push(message.text()); });
  return { context, page, info };
}

// Play screens are held to 8 draw calls; an overlay stacks its panel, digits and buttons over the
// game, each texture a batch of its own.
async function expectAgreement(page, size, what, maxDrawCalls = 8) {
  const r = await page.evaluate(() => Module.gridzRenderer());
  assert.equal(r.renderer, "gpu", `${what}: the page draws in software`);
  assert.deepEqual([r.width, r.height], size.frame, `${what}: frame size`);
  assert.ok(r.difference <= TOLERANCE, `${what} at ${size.frame.join("x")}: RMSE ${r.difference} > ${TOLERANCE}`);
  assert.ok(r.draw_calls <= maxDrawCalls, `${what}: ${r.draw_calls} draw calls`);
  console.log(`# ${what} ${size.frame.join("x")}: RMSE ${r.difference.toFixed(5)}, ${r.draw_calls} draw calls`);
}

// One finger's phases through one DevTools session, which keeps the touch between them.
const touch = async (cdp, page, type, point) => {
  const touchPoints = point ? [{ ...(await toPage(page, point)), id: 1 }] : [];
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
};

describe("the GPU renderer in the page", () => {
  for (const size of SIZES) {
    test(`fresh game, drag with preview and pause at ${size.frame.join("x")}`, async () => {
      const { context, page } = await openGame(size, null);
      await expectAgreement(page, size, "fresh game");
      const s = await state(page);
      const cdp = await context.newCDPSession(page);
      await touch(cdp, page, "touchStart", [s.tray[1].x, s.tray[1].y]);
      await touch(cdp, page, "touchMove", fingerForCell(s, 4, 4));
      await until(page, (x) => x.previews.length > 0, "a landing preview");
      await animationFrames(page, 20);  // the lifted piece has grown to full size
      await expectAgreement(page, size, "drag with preview");
      // Back over the tray and up: the piece returns to its slot.
      await touch(cdp, page, "touchMove", [s.tray[1].x, s.tray[1].y]);
      await touch(cdp, page, "touchEnd", null);
      await cdp.detach();
      await tap(page, s.buttons.pause);
      await until(page, (x) => x.pause.shown, "the pause overlay");
      await animationFrames(page, 30);
      await expectAgreement(page, size, "pause overlay", 10);
      assert.deepEqual(page.errors, []);
      // The test's own read-backs make the GL driver note that they stall it.
      assert.deepEqual(page.warnings.filter((w) => !w.includes("GPU stall due to ReadPixels")), []);
      await context.close();
    });

    test(`a clear with pop-ups at ${size.frame.join("x")}`, async () => {
      const { context, page } = await openGame(size, gameInProgress());
      const s = await state(page);
      await drag(page, [s.tray[1].x, s.tray[1].y], fingerForCell(s, 9, 0));
      await until(page, (x) => x.popups.length > 0, "the score pop-ups");
      await expectAgreement(page, size, "clear with pop-ups");
      await context.close();
    });

    test(`the game-over overlay at ${size.frame.join("x")}`, async () => {
      const { context, page } = await openGame(size, oneMoveFromTheEnd());
      const s = await state(page);
      await drag(page, [s.tray[0].x, s.tray[0].y], fingerForCell(s, 1, 0));
      await until(page, (x) => x.over.shown, "the game-over overlay");
      await animationFrames(page, 40);
      await expectAgreement(page, size, "game-over overlay", 10);
      await context.close();
    });
  }

  test("an idle page draws no frames on the GPU renderer", async () => {
    const { context, page } = await openGame(SIZES[0], null);
    await animationFrames(page, 90);  // the tray has grown in
    const before = await framesDrawn(page);
    await animationFrames(page, 60);
    assert.equal(await framesDrawn(page), before);
    assert.equal((await page.evaluate(() => Module.gridzRenderer())).renderer, "gpu");
    await context.close();
  });

  test("a WebGL context the GPU renderer cannot run on leaves the game drawing in software", async () => {
    const context = await browser.newContext({ viewport: SIZES[0].viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    // A driver that compiles no shader: the context is made, the renderer on it is not.
    await context.addInitScript(() => {
      const COMPILE_STATUS = 0x8b81;
      const status = WebGLRenderingContext.prototype.getShaderParameter;
      WebGLRenderingContext.prototype.getShaderParameter = function getShaderParameter(shader, name) {
        return name === COMPILE_STATUS ? false : status.call(this, shader, name);
      };
    });
    const page = await openPhonePage(context, URL);
    assert.equal((await page.evaluate(() => Module.gridzRenderer())).renderer, "software");
    assert.ok(page.warnings.some((line) => line.includes("drawing in software")), page.warnings.join("\n"));
    await animationFrames(page, 5);
    // The frame reaches the page: the canvas shows the game's background, not an empty canvas.
    const pixel = await page.evaluate(() => {
      const canvas = document.querySelector("#canvas");
      return Array.from(canvas.getContext("2d").getImageData(canvas.width >> 1, 8, 1, 1).data);
    });
    assert.notDeepEqual(pixel, [0, 0, 0, 0], "the canvas holds the game's frame");
    // and takes the touches: a piece dragged onto the empty board lands.
    const s = await state(page);
    await drag(page, [s.tray[0].x, s.tray[0].y], fingerForCell(s, 4, 4));
    await until(page, (x) => x.board.some((cell) => cell !== 0), "the piece on the board");
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test("?renderer=software draws with the software rasterizer", async () => {
    const { context, page } = await openGame(SIZES[0], null, "?renderer=software");
    assert.equal((await page.evaluate(() => Module.gridzRenderer())).renderer, "software");
    assert.deepEqual(page.errors, []);
    await context.close();
  });
});
