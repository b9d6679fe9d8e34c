// The page's start, which runs in pieces: an image damaged inside a download that matches its
// index (as a damaged install would be) is refused with the game's one line before the store is
// opened, so the saved game stays as it was; and the textures the image worker makes draw exactly
// as those the game makes itself where there is no worker.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { readFile, writeFile } from "node:fs/promises";
import path from "node:path";
import { servePageCopy } from "./page_copy.mjs";
import { PHONE, animationFrames, framesDrawn, launchBrowser, storedText, waitFor, waitForGame } from "./page_driver.mjs";

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// Overwrites the middle of `file` inside the copy's gridz.data and gives the index the new digest.
async function damageInsideData(dir, file) {
  const indexPath = path.join(dir, "gridz.data.json");
  const index = JSON.parse(await readFile(indexPath, "utf8"));
  const entry = index.files.find((f) => f.path === file);
  assert.ok(entry, `${file} is not in gridz.data.json`);
  const data = await readFile(path.join(dir, "gridz.data"));
  data.fill(0, entry.start + 16, entry.end);
  await writeFile(path.join(dir, "gridz.data"), data);
  index.sha256 = createHash("sha256").update(data).digest("hex");
  await writeFile(indexPath, JSON.stringify(index));
}

describe("the page's start", () => {
  test("a damaged image is refused with its line and the saved game is left untouched", async () => {
    const served = await servePageCopy();
    const context = await browser.newContext(PHONE);
    try {
      await damageInsideData(served.dir, "/Resources/res/bg_tetris.png");
      const saved = JSON.stringify({ version: 1, integers: { user_data_score: 120 }, booleans: {} });
      await context.addInitScript((text) => localStorage.setItem("gridz.settings", text), saved);
      const page = await context.newPage();
      await page.goto(served.url);
      const shown = await waitFor(() => page.locator("#status-text").textContent(),
        (text) => text.startsWith("cannot start the game:"), "the refusal on the cover");
      assert.match(shown, /^cannot start the game: resource file damaged: \/Resources\/res\/bg_tetris\.png: /);
      assert.equal(await page.evaluate(() => typeof Module.gridzState), "undefined");
      assert.equal(await storedText(page), saved);
      const keys = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("gridz.settings")));
      assert.deepEqual(keys, ["gridz.settings"]);
    } finally {
      await context.close();
      await served.stop();
    }
  });

  // A saved game with pieces on the board and in the tray, so both loads draw the same frame.
  const SAVED = JSON.stringify({ version: 1, booleans: {}, integers: {
    user_data_score: 40, user_data_bottom_0: 2, user_data_bottom_1: 5, user_data_bottom_2: 7,
    user_data_game_0_0: 1, user_data_game_3_4: 4, user_data_game_9_9: 6 } });

  // The page once the game stands still (the tray has grown in): no frame drawn over 30 animation
  // frames, since the game draws only what changed.
  async function settledShot(withWorker) {
    const context = await browser.newContext(PHONE);
    try {
      await context.addInitScript(([text, withWorker]) => {
        localStorage.setItem("gridz.settings", text);
        if (!withWorker) Object.defineProperty(window, "Worker", { value: undefined });
      }, [SAVED, withWorker]);
      const page = await context.newPage();
      const lines = [];
      page.on("console", (message) => lines.push(message.text()));
      await page.goto(served.url);
      await waitForGame(page);
      await waitFor(async () => {
        const before = await framesDrawn(page);
        await animationFrames(page, 30);
        return (await framesDrawn(page)) === before;
      }, (still) => still, "the game to stand still");
      return { shot: await page.screenshot(), lines };
    } finally {
      await context.close();
    }
  }

  // Every text the cover's line shows, with when, from the page's opening.
  const watchCoverLine = () => document.addEventListener("DOMContentLoaded", () => {
    const line = document.getElementById("status-text");
    const seen = (window.coverLines = [{ at: performance.now(), text: line.textContent }]);
    new MutationObserver(() => seen.push({ at: performance.now(), text: line.textContent }))
      .observe(line, { childList: true, characterData: true, subtree: true });
  });
  const coverHidden = (page) => page.evaluate(() => document.getElementById("status").hidden);
  async function withPage(use) {
    const context = await browser.newContext(PHONE);
    try {
      await use(context, await context.newPage());
    } finally {
      await context.close();
    }
  }

  test("the cover shows the mark alone, says \"Loading…\" once the load takes a second, and stays away once the game runs", async () => {
    const copy = await servePageCopy();
    try {
      await withPage(async (context, page) => {
        await context.addInitScript(watchCoverLine);
        await context.route("**/gridz.data", () => {});  // never answered: the load goes on
        await page.goto(copy.url);
        await waitFor(() => page.evaluate(() => window.coverLines?.at(-1)?.text), (text) => text === "Loading…",
          "the loading line");
        const [opened, ...written] = await page.evaluate(() => window.coverLines);
        assert.equal(opened.text, "", "the cover opens with the mark alone");
        assert.deepEqual(written.map((line) => line.text), ["Loading…"]);
        const after = written[0].at - opened.at;
        assert.ok(after >= 500, `the line came ${after} ms after the page opened`);
        assert.equal(await coverHidden(page), false);
      });
      await withPage(async (context, page) => {
        await page.goto(copy.url);
        await waitForGame(page);
        await page.waitForTimeout(1200);  // past the line's second, had it been left waiting
        assert.equal(await coverHidden(page), true, "the running game's cover stays hidden");
      });
    } finally {
      await copy.stop();
    }
  });

  let served;
  test("the image worker's textures draw as the game's own decoding does", async () => {
    served = await servePageCopy();
    try {
      const worker = await settledShot(true);
      const own = await settledShot(false);
      assert.deepEqual(worker.lines.filter((line) => line.includes("decode on the main thread")), []);
      assert.ok(worker.shot.equals(own.shot), "the frames differ");
    } finally {
      await served.stop();
    }
  });
});
