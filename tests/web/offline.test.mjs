// The phone page after one visit: it loads and plays with the network off, a changed build is taken
// on the next load while online without losing the saved game, and a line clear buzzes the phone
// only while the sound is on, and the published folder plays offline. Each test serves its own copy
// of the built page, so it can change it.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { appendFile, utimes } from "node:fs/promises";
import path from "node:path";
import { servePageCopy, waitForOfflineCopy } from "./page_copy.mjs";
import {
  PHONE, drag, filledCells, fingerForCell, launchBrowser, openPhonePage, state, until, waitForGame,
} from "./page_driver.mjs";


let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// Drags the tray piece in `slot` so its reference lands on board cell `cell`, and waits for it.
async function dropOnBoard(page, slot, cell) {
  const before = await state(page);
  const piece = before.tray.find((p) => p.slot === slot);
  assert.ok(piece, `no tray piece in slot ${slot}: ${JSON.stringify(before.tray)}`);
  await drag(page, [piece.x, piece.y], fingerForCell(before, ...cell));
  return until(page, (s) => filledCells(s) !== filledCells(before) || s.tray.length !== before.tray.length,
    "the dropped piece on the board");
}

// A stored game as the page keeps it: the bottom row full but for its right cell, and a tray of
// three single cells, so that a single dropped on (9, 0) clears the row.
function rowToClear(soundOn) {
  const integers = { user_data_bottom_0: 3, user_data_bottom_1: 3, user_data_bottom_2: 3 };
  for (let i = 0; i < 9; ++i) integers[`user_data_game_${i}_0`] = (i % 7) + 1;
  return JSON.stringify({ version: 1, integers, booleans: { user_data_sound_switch: soundOn } });
}

describe("the page offline and across versions", () => {
  test("after one visit it loads offline, a drag places a piece, and a reload resumes it", async () => {
    const served = await servePageCopy();
    const context = await browser.newContext(PHONE);
    try {
      const page = await openPhonePage(context, served.url);
      await waitForOfflineCopy(page);

      await served.offline();
      await page.reload();
      await waitForGame(page);
      const fresh = await state(page);
      assert.equal(fresh.tray.length, 3, "the game started without the network");
      const placed = await dropOnBoard(page, 1, [4, 5]);
      assert.ok(filledCells(placed) > 0, "the piece is on the board");
      assert.equal(placed.score_label, String(filledCells(placed)));

      await page.reload();
      await waitForGame(page);
      const resumed = await state(page);
      assert.deepEqual(resumed.board, placed.board);
      assert.equal(resumed.score_label, placed.score_label);
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
      await served.stop();
    }
  });

  test("a changed build is taken on the next online load and the saved game survives it", async () => {
    const served = await servePageCopy();
    const context = await browser.newContext(PHONE);
    try {
      const page = await openPhonePage(context, served.url);
      await waitForOfflineCopy(page);
      const placed = await dropOnBoard(page, 1, [4, 5]);
      assert.equal(await page.evaluate(() => window.gridzBuildMark), undefined);

      // The next build: its script marks itself.
      const script = path.join(served.dir, "gridz.js");
      await appendFile(script, '\nwindow.gridzBuildMark = "second";\n');
      // The server dates files to the second: a build written within the second the first was
      // served would answer the page's revalidation with "not modified". A later date, as a real
      // deployment a while after the last one has.
      const later = new Date(Date.now() + 10_000);
      await utimes(script, later, later);
      await page.reload();
      await waitForGame(page);
      assert.equal(await page.evaluate(() => window.gridzBuildMark), "second", "the new script is running");
      const resumed = await state(page);
      assert.deepEqual(resumed.board, placed.board, "the saved game is resumed by the new build");
      assert.equal(resumed.score_label, placed.score_label);

      // The new build is also the one kept for offline play.
      await served.offline();
      await page.reload();
      await waitForGame(page);
      assert.equal(await page.evaluate(() => window.gridzBuildMark), "second", "the offline copy is the new build");
      assert.deepEqual((await state(page)).board, placed.board);
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
      await served.stop();
    }
  });

  for (const soundOn of [true, false]) {
    test(`a line clear ${soundOn ? "vibrates" : "does not vibrate while the sound is off"}`, async () => {
      const served = await servePageCopy();
      const context = await browser.newContext(PHONE);
      try {
        await context.addInitScript((stored) => {
          if (!localStorage.getItem("gridz.settings")) localStorage.setItem("gridz.settings", stored);
          window.gridzVibrations = [];
          Object.defineProperty(Navigator.prototype, "vibrate", {
            configurable: true,
            value: (pattern) => { window.gridzVibrations.push(pattern); return true; },
          });
        }, rowToClear(soundOn));
        const page = await openPhonePage(context, served.url);
        assert.equal(filledCells(await state(page)), 9, "the stored row is resumed");
        const cleared = await dropOnBoard(page, 1, [9, 0]);
        await until(page, (s) => filledCells(s) === 0, "the full row cleared");
        assert.equal(cleared.sounds.includes("ele.mp3"), soundOn, `sounds: ${cleared.sounds}`);
        const vibrations = await page.evaluate(() => window.gridzVibrations);
        if (soundOn) {
          assert.equal(vibrations.length, 1, `one short buzz: ${JSON.stringify(vibrations)}`);
          assert.ok(vibrations[0] > 0 && vibrations[0] <= 100, `short: ${vibrations[0]} ms`);
        } else {
          assert.deepEqual(vibrations, []);
        }
        assert.deepEqual(page.errors, []);
      } finally {
        await context.close();
        await served.stop();
      }
    });
  }

  test("the published folder, served as a host would, hands out compressed files and plays offline", async () => {
    const served = await servePageCopy({ published: true });
    const context = await browser.newContext(PHONE);
    try {
      const page = await openPhonePage(context, served.url);
      await waitForOfflineCopy(page);
      const encodings = await page.evaluate(() => Promise.all(["gridz.wasm", "gridz.js", "gridz.data"].map(
        (file) => fetch(file).then((response) => response.headers.get("content-encoding")))));
      assert.deepEqual(encodings, ["br", "br", "br"]);
      assert.match(await page.evaluate(async () => (await caches.keys()).join()), /^gridz-[0-9a-f]{12}$/,
        "the worker's cache is named after the build");
      const placed = await dropOnBoard(page, 1, [4, 5]);
      await served.offline();
      await page.reload();
      await waitForGame(page);
      assert.deepEqual((await state(page)).board, placed.board);
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
      await served.stop();
    }
  });
});
