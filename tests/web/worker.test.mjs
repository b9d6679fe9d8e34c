// The service worker and the page's start when the network misbehaves: a file gone from the server
// while a good copy is cached, a captive portal's login page answered for index.html, a damaged
// cached data file, the page's own workers missing, and a first visit whose data download fails.
// The page never waits for good: it plays from a good copy or says what went wrong, with a button
// to try again.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { rename, utimes, writeFile } from "node:fs/promises";
import path from "node:path";
import { servePageCopy, waitForOfflineCopy } from "./page_copy.mjs";
import {
  LOAD_TIMEOUT_MS, PHONE, drag, dropAt, filledCells, fingerForCell, launchBrowser, openPhonePage, state, until, waitFor,
  waitForGame,
} from "./page_driver.mjs";

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const PORTAL_PAGE = "<!doctype html><html><head><title>Sign in to the Wi-Fi</title></head><body>Accept the terms</body></html>";

const coverText = (page) => page.evaluate(() =>
  document.getElementById("status").hidden ? "" : document.getElementById("status-text").textContent);
const untilCover = (page, predicate, what) => waitFor(() => coverText(page), predicate, what);

// A visit that leaves the worker in charge with every file cached, and a piece played.
async function visitAndPlay(context, served) {
  const page = await openPhonePage(context, served.url);
  await waitForOfflineCopy(page);
  const before = await state(page);
  await drag(page, [before.tray[0].x, before.tray[0].y], fingerForCell(before, 4, 5));
  return { page, placed: await until(page, (s) => filledCells(s) > 0, "the dropped piece") };
}

// Replaces the worker's cached copy of `file` with `damage(bytes)`, keeping its headers.
const damageCached = (page, file, how) => page.evaluate(async ([file, how]) => {
  const name = (await caches.keys()).find((key) => key.startsWith("gridz-"));
  const cache = await caches.open(name);
  const url = new URL(file, location.href).href;
  const good = await cache.match(url);
  const bytes = new Uint8Array(await good.arrayBuffer());
  const damaged = how === "cut short" ? bytes.slice(0, bytes.length >> 1) : bytes.map((b, i) => (i === 4096 ? b ^ 0xff : b));
  await cache.put(url, new Response(damaged, { headers: good.headers }));
}, [file, how]);

async function withServedCopy(run) {
  const served = await servePageCopy();
  const context = await browser.newContext(PHONE);
  try {
    await run(served, context);
  } finally {
    await context.close();
    await served.stop();
  }
}

describe("the page's files when the network misbehaves", () => {
  test("a data file gone from the server is served from the good cached copy", () => withServedCopy(async (served, context) => {
    const { page, placed } = await visitAndPlay(context, served);
    await rename(path.join(served.dir, "gridz.data"), path.join(served.dir, "gridz.data.gone"));
    await page.reload();
    await waitForGame(page);
    assert.deepEqual((await state(page)).board, placed.board);
    assert.deepEqual(page.errors, []);
  }));

  test("a captive portal's page for index.html is neither shown nor kept", () => withServedCopy(async (served, context) => {
    const { page, placed } = await visitAndPlay(context, served);
    await writeFile(path.join(served.dir, "index.html"), PORTAL_PAGE);
    await page.reload();
    await waitForGame(page);
    assert.deepEqual((await state(page)).board, placed.board, "the cached game, not the portal");
    // Offline afterwards the kept copy is still the game's page.
    await served.offline();
    await page.reload();
    await waitForGame(page);
    assert.equal(await page.title(), "Gridz");
    assert.deepEqual(page.errors, []);
  }));

  for (const how of ["cut short", "with a changed byte"]) {
    test(`a cached data file ${how} is dropped; offline the page says it needs the network`, () =>
      withServedCopy(async (served, context) => {
        const { page, placed } = await visitAndPlay(context, served);
        await served.offline();
        await damageCached(page, "gridz.data", how);
        await page.reload();
        await untilCover(page, (text) => text.includes("needs the network"), "the page asking for the network");
        assert.equal(await page.isVisible("#status-action"), true, "a button to try again");

        await served.online();
        await page.click("#status-action");
        await waitForGame(page);
        assert.deepEqual((await state(page)).board, placed.board, "the saved game, with good data");
        page.errors.length = 0;  // those of the failed start, said on the page's console
        // The good file is cached again: offline play works once more.
        await served.offline();
        await page.reload();
        await waitForGame(page);
        assert.deepEqual((await state(page)).board, placed.board);
        assert.deepEqual(page.errors, []);
      }));
  }

  test("a page whose workers do not download loads and decodes on its main thread and plays", () =>
    withServedCopy(async (served, context) => {
      for (const script of ["load_worker.js", "gridz_images.js"]) {
        await rename(path.join(served.dir, script), path.join(served.dir, `${script}.gone`));
      }
      const page = await context.newPage();
      const lines = [];
      page.on("console", (message) => lines.push(message.text()));
      await page.goto(served.url);
      await waitForGame(page);
      assert.ok(filledCells(await dropAt(page, 4, 5)) > 0, "the drop landed");
      // Each said for its own reason: the image worker's failure is seen even when it comes before
      // the images do, so the start does not wait out the worker's time limit first.
      for (const said of ["page: the files load on the main thread (the loading worker did not load)",
        "page: images decode on the main thread (the image worker did not load)"]) {
        assert.ok(lines.includes(said), `said: ${said}\n${lines.join("\n")}`);
      }
    }));

  // A download that fails on the first visit, by how it is broken and what the page says of it.
  const BROKEN = [
    { what: "whose data download fails", file: "gridz.data", said: /gridz\.data.*404/,
      break: (file) => rename(file, `${file}.gone`), mend: (file) => rename(`${file}.gone`, file) },
    { what: "whose wasm is damaged", file: "gridz.wasm", said: /gridz\.wasm is damaged/,
      break: async (file) => { await rename(file, `${file}.good`); await writeFile(file, "not a program"); },
      // The good file dated after the damaged one, which the plain server would otherwise call
      // unchanged since the browser's copy of it.
      mend: async (file) => {
        await rename(`${file}.good`, file);
        const later = new Date(Date.now() + 60000);
        await utimes(file, later, later);
      } },
  ];
  for (const broken of BROKEN) {
    test(`a first visit ${broken.what} says so and tries again when asked`, () =>
      withServedCopy(async (served, context) => {
        const file = path.join(served.dir, broken.file);
        await broken.break(file);
        const page = await context.newPage();
        await page.goto(served.url);
        const text = await untilCover(page, (t) => t.includes("could not load"), "the failure said");
        assert.match(text, broken.said);
        await broken.mend(file);
        await page.click("#status-action");
        await page.waitForFunction(() => window.Module && typeof Module.gridzState === "function", null,
          { timeout: LOAD_TIMEOUT_MS });
        assert.equal((await state(page)).tray.length, 3);
      }));
  }
});
