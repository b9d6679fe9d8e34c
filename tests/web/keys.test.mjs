// The page from the keyboard and a gamepad: a key (or A) picks a tray piece onto the board, the
// arrows (or the d-pad) move it, Enter (or A) drops it, scored and saved as a drag is; Escape
// opens and closes the pause overlay.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { PHONE, filledCells, launchBrowser, openPhonePage, state, until, untilSaved } from "./page_driver.mjs";

const URL = process.env.GRIDZ_WEB_URL;
if (!URL) throw new Error("GRIDZ_WEB_URL is not set: run tests/web/run.sh");

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const at = (s, slot) => { const p = s.tray.find((t) => t.slot === slot); return [p.x, p.y]; };

test("keys pick, move and drop a piece and open the pause overlay", async () => {
  const context = await browser.newContext(PHONE);
  const page = await openPhonePage(context, URL);
  await page.keyboard.press("1");
  let s = await until(page, (x) => x.selected === 1, "slot 1 picked by its key");
  assert.deepEqual(at(s, 1), s.cells[44], "picked onto the board's middle");
  await page.keyboard.press("ArrowRight");
  s = await until(page, (x) => String(at(x, 1)) === String(x.cells[54]), "moved one cell right");
  await page.keyboard.press("Enter");
  const placed = await until(page, (x) => filledCells(x) > 0, "the keyed drop");
  assert.equal(placed.score_label, String(filledCells(placed)));
  assert.ok(placed.sounds.includes("luowei.mp3"), `drop sound: ${placed.sounds}`);
  await untilSaved(page, (saved) => saved.integers?.usaer_data_score === filledCells(placed), "the move saved");
  await page.keyboard.press("Escape");
  await until(page, (x) => x.pause.shown, "Escape pauses with nothing held");
  await page.keyboard.press("Escape");
  await until(page, (x) => !x.pause.shown, "and resumes");
  assert.deepEqual(page.errors, []);
  await context.close();
});

// A gamepad of the standard layout, made up before the page loads: the page reads pads each frame.
test("a gamepad picks with A, moves with the d-pad and drops with A", async () => {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(() => {
    const button = () => ({ pressed: false, touched: false, value: 0 });
    window.testPad = { id: "test pad", index: 0, connected: true, mapping: "standard", timestamp: 0,
                       axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, button) };
    navigator.getGamepads = () => [window.testPad];
  });
  const page = await openPhonePage(context, URL);
  const press = async (index) => {
    const set = (down) => page.evaluate(([i, d]) => {
      window.testPad.buttons[i] = { pressed: d, touched: d, value: d ? 1 : 0 };
      window.testPad.timestamp += 1;
    }, [index, down]);
    await set(true);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await set(false);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  };
  await press(0);  // A, nothing held: picks the first piece
  let s = await until(page, (x) => x.selected === 1, "A picks");
  await press(15);  // d-pad right
  s = await until(page, (x) => String(at(x, 1)) === String(x.cells[54]), "the d-pad moves it");
  await press(0);  // A drops
  const placed = await until(page, (x) => filledCells(x) > 0, "A drops");
  assert.equal(placed.score_label, String(filledCells(placed)));
  assert.deepEqual(page.errors, []);
  await context.close();
});
