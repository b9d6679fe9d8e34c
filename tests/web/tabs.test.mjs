// Two tabs of the page on one origin: only one plays. The other says so and offers to play there;
// taking the game over stops the first tab (a held piece goes back, its game saved) before the
// second loads, so no move of either tab is lost or overwritten. Once with Web Locks, once with
// the heartbeat that stands in where the browser has none.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import {
  PHONE, STEP_TIMEOUT_MS, drag, filledCells, fingerForCell, launchBrowser, openPhonePage, setPageHidden, state,
  storedText, toPage, until, untilSaved, untilTrayAtRest, waitFor, waitForGame,
} from "./page_driver.mjs";

const URL = process.env.GRIDZ_WEB_URL;
if (!URL) throw new Error("GRIDZ_WEB_URL is not set: run tests/web/run.sh");
const OTHER_TAB = "Gridz is open in another tab.";

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const statusText = (page) => page.evaluate(() =>
  document.getElementById("status").hidden ? "" : document.getElementById("status-text").textContent);

async function dropOnBoard(page, slot, cell) {
  const before = await state(page);
  const piece = before.tray.find((p) => p.slot === slot);
  assert.ok(piece, `no tray piece in slot ${slot}: ${JSON.stringify(before.tray)}`);
  await drag(page, [piece.x, piece.y], fingerForCell(before, ...cell));
  const placed = await until(page, (s) => filledCells(s) > filledCells(before), "the dropped piece on the board");
  await untilSaved(page, (saved) => saved.integers?.usaer_data_score === Number(placed.score_label), "the drop saved");
  return placed;
}

async function openSecondTab(context) {
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(String(error)));
  await page.goto(URL);
  await waitFor(() => statusText(page), (text) => text === OTHER_TAB, "the other-tab notice");
  return page;
}

// A phone's browser context; with the heartbeat, one whose pages have no Web Locks.
async function tabsContext(locks) {
  const context = await browser.newContext(PHONE);
  if (locks === "the heartbeat") await context.addInitScript(() => { delete Navigator.prototype.locks; });
  return context;
}

for (const locks of ["Web Locks", "the heartbeat"]) {
  describe(`two tabs, with ${locks}`, () => {
    test("the second tab waits; playing there hands the game over without losing a move", async () => {
      const context = await tabsContext(locks);
      try {
        const first = await openPhonePage(context, URL);
        await dropOnBoard(first, 1, [4, 5]);
        const placed = await untilTrayAtRest(first);

        const second = await openSecondTab(context);
        assert.equal(await second.evaluate(() => typeof window.Module.gridzState), "undefined", "no game runs there");
        assert.equal(await second.isVisible("#status-action"), true, "a button to play here");

        // The first tab holds a piece when the second takes over: it goes back to its slot.
        const held = placed.tray[0];
        const cdp = await context.newCDPSession(first);
        const at = await toPage(first, fingerForCell(placed, 2, 1));
        const from = await toPage(first, [held.x, held.y]);
        await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ id: 1, ...from }] });
        await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ id: 1, ...at }] });
        assert.equal((await state(first)).selected, held.slot);

        await second.click("#status-action");
        await waitForGame(second);
        await waitFor(() => statusText(first), (text) => text === OTHER_TAB, "the first tab's notice");
        const stopped = await state(first);
        assert.equal(stopped.selected, null, "the held piece was let go");
        assert.deepEqual(stopped.tray, placed.tray, "and is back in its slot");
        const taken = await state(second);
        assert.deepEqual(taken.board, placed.board, "the second tab plays the first tab's game");
        assert.equal(taken.score_label, placed.score_label);
        assert.deepEqual(taken.tray.map((p) => [p.slot, p.type]), placed.tray.map((p) => [p.slot, p.type]));

        // The first tab's finger lifts over the board, the tab is hidden and shown: nothing it
        // holds reaches the store any more.
        await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
        await cdp.detach();
        const next = await dropOnBoard(second, taken.tray[0].slot, [2, 1]);
        const saved = await storedText(second);
        await setPageHidden(first, true);
        await setPageHidden(first, false);
        await first.mouse.click(from.x, from.y);
        assert.equal(await storedText(first), saved, "the stopped tab wrote nothing");
        assert.deepEqual((await state(first)).board, placed.board, "and played nothing");

        // Back to the first tab: it starts afresh with the second tab's move.
        await first.click("#status-action");
        await waitForGame(first);
        await waitFor(() => statusText(second), (text) => text === OTHER_TAB, "the second tab's notice");
        const back = await state(first);
        assert.deepEqual(back.board, next.board);
        assert.equal(back.score_label, next.score_label);
        assert.deepEqual(first.errors, []);
        assert.deepEqual(second.errors, []);
      } finally {
        await context.close();
      }
    });

    test("a tab showing the notice starts by itself once the tab that plays closes", async () => {
      const context = await tabsContext(locks);
      try {
        const first = await openPhonePage(context, URL);
        const placed = await dropOnBoard(first, 1, [4, 5]);
        const second = await openSecondTab(context);
        await first.close();
        await waitForGame(second);
        assert.equal(await statusText(second), "", "the notice is gone");
        assert.deepEqual((await state(second)).board, placed.board, "with the closed tab's game");
        assert.deepEqual(second.errors, []);
      } finally {
        await context.close();
      }
    });
  });
}

test("a tab closed while it plays leaves the game to the next tab", { timeout: 4 * STEP_TIMEOUT_MS }, async () => {
  const context = await browser.newContext(PHONE);
  try {
    const first = await openPhonePage(context, URL);
    const placed = await dropOnBoard(first, 1, [4, 5]);
    await first.close();  // waits until the tab is gone
    const next = await openPhonePage(context, URL);
    assert.deepEqual((await state(next)).board, placed.board);
  } finally {
    await context.close();
  }
});
