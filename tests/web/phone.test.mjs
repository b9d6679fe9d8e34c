// The browser build on a phone-sized touch screen: loading, a touch drag that places a piece,
// resuming after a reload, the drop's warm-up that changes nothing, a hidden page that stops the
// game and a shown one that goes on, the pause overlay and the sound switch, when the audio context
// is made and what a press that resumes it plays, the rewarded video, a damaged saved store, the
// saved text after drops, and drops after the canvas moved.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import {
  LOAD_TIMEOUT_MS, PHONE, STEP_TIMEOUT_MS, animationFrames, assertLandedAround, drag, filledCells, fingerForCell,
  framesDrawn, launchBrowser, openPhonePage, setPageHidden, state, stored, storedText, tap, toPage, until, untilSaved,
  untilTrayAtRest, waitFor, waitForGame,
} from "./page_driver.mjs";

const URL = process.env.GRIDZ_WEB_URL;
const SNAPSHOT = process.env.GRIDZ_WEB_SNAPSHOT;
if (!URL) throw new Error("GRIDZ_WEB_URL is not set: run tests/web/run.sh");

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// Drags the tray piece in `slot` to the middle of the board and waits for the drop's outcome.
async function dropOnBoard(page, slot, cell = [4, 5]) {
  const before = await state(page);
  const piece = before.tray.find((p) => p.slot === slot);
  assert.ok(piece, `no tray piece in slot ${slot}: ${JSON.stringify(before.tray)}`);
  await drag(page, [piece.x, piece.y], fingerForCell(before, ...cell));
  return until(page, (s) => filledCells(s) > filledCells(before), "the dropped piece on the board");
}

// Drags the tray piece in `slot` to the first of a few board places apart from each other where it
// lands; a piece that fits nowhere of them fails the case.
async function dropAnywhere(page, slot) {
  for (const cell of [[2, 1], [7, 1], [2, 8], [7, 8], [4, 2], [1, 5], [8, 5]]) {
    const before = await state(page);
    const piece = before.tray.find((p) => p.slot === slot);
    await drag(page, [piece.x, piece.y], fingerForCell(before, ...cell));
    await animationFrames(page, 30);  // a piece that did not fit glides back meanwhile
    if (filledCells(await state(page)) > filledCells(before)) return;
  }
  assert.fail(`the piece in slot ${slot} fits none of the places tried`);
}

// Waits until the page's audio context is in `wanted` ("none" before it is made).
const untilAudio = (page, wanted, what) =>
  waitFor(() => page.evaluate(() => Module.gridzAudio.context?.state ?? "none"), (x) => x === wanted, what);
// Waits until the page sees its audio context stopped (running no more).
const untilAudioStopped = (page, what) =>
  waitFor(() => page.evaluate(() => Module.gridzAudio.running), (running) => !running, what);

// A drop of the piece in `slot` starts its sound, and the context runs (again) after it.
async function assertDropHeard(page, slot) {
  const started = await page.evaluate(() => Module.gridzAudio.started);
  await dropAnywhere(page, slot);
  assert.equal(await page.evaluate(() => Module.gridzAudio.started), started + 1, "the drop's sound started");
  await untilAudio(page, "running", "the audio context to run after the drop");
}

describe("the game on a phone", () => {
  test("loads, places a dragged piece, scores it and resumes after a reload", async () => {
    const context = await browser.newContext(PHONE);
    const page = await openPhonePage(context, URL);
    const start = await state(page);
    assert.equal(start.score_label, "0");
    assert.equal(filledCells(start), 0);
    assert.equal(start.tray.length, 3);

    const placed = await dropOnBoard(page, 1);
    const cells = filledCells(placed);
    assert.equal(placed.score_label, String(cells), "one point per placed cell");
    assert.ok(placed.sounds.includes("luowei.mp3"), `drop sound: ${placed.sounds}`);
    assert.deepEqual(placed.tray.map((p) => p.slot), [2, 3]);
    // The drop's commit puts the move into localStorage as one JSON text.
    await untilSaved(page, (saved) => saved.integers?.usaer_data_score === cells, "the move in localStorage");

    if (SNAPSHOT) await page.screenshot({ path: SNAPSHOT });
    await page.reload();
    await waitForGame(page);
    const resumed = await state(page);
    assert.deepEqual(resumed.board, placed.board);
    assert.equal(resumed.score_label, placed.score_label);
    assert.deepEqual(resumed.tray.map((p) => [p.slot, p.type]), placed.tray.map((p) => [p.slot, p.type]));
    assert.deepEqual(page.errors, []);
    assert.deepEqual(page.warnings, []);
    await context.close();
  });

  test("the drop's warm-up changes nothing the game shows, stores or plays, and a drop still lands", async () => {
    const context = await browser.newContext(PHONE);
    const page = await openPhonePage(context, URL);
    // At rest: the tray has grown in and no frame is drawn any more.
    const idle = async () => {
      const before = await framesDrawn(page);
      await animationFrames(page, 5);
      return (await framesDrawn(page)) === before;
    };
    await waitFor(idle, (still) => still, "the game at rest");
    const seen = (s) => ({ board: s.board, tray: s.tray, store: s.store, score: s.score_label, best: s.best_label,
      selected: s.selected, highlight: s.highlight, previews: s.previews });
    const rested = await state(page);
    const text = await storedText(page);
    const drawn = await framesDrawn(page);
    assert.equal(await page.evaluate(() => Module.gridzWarmUp()), true, "the game scene runs, so it warms up");
    await animationFrames(page, 5);
    const warmed = await state(page);
    assert.deepEqual(seen(warmed), seen(rested));
    assert.deepEqual(warmed.sounds, [], "nothing played");
    assert.deepEqual(warmed.log, [], "nothing logged");
    assert.equal(await storedText(page), text, "nothing saved");
    assert.equal(await framesDrawn(page), drawn, "nothing drawn");

    const placed = await dropOnBoard(page, 1);
    assert.ok(placed.sounds.includes("luowei.mp3"), `drop sound: ${placed.sounds}`);
    await untilSaved(page, (saved) => saved.integers?.usaer_data_score === filledCells(placed), "the drop saved");
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test("a second finger during a drag is ignored", async () => {
    const context = await browser.newContext(PHONE);
    const page = await openPhonePage(context, URL);
    const s = await state(page);
    const [first, second] = s.tray;
    const cdp = await context.newCDPSession(page);
    const at = async (id, point) => ({ id, ...(await toPage(page, point)) });
    const target = fingerForCell(s, 4, 5);
    const send = (type, touchPoints) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
    await send("touchStart", [await at(1, [first.x, first.y])]);
    // A second finger lands on another tray piece, both move, then it lifts before the first.
    await send("touchStart", [await at(1, [first.x, first.y]), await at(2, [second.x, second.y])]);
    await send("touchMove", [await at(1, target), await at(2, [second.x, second.y + 300])]);
    const dragging = await state(page);
    assert.equal(dragging.selected, first.slot);
    await send("touchEnd", [await at(1, target)]);
    await send("touchEnd", []);
    await cdp.detach();
    const placed = await until(page, (x) => filledCells(x) > 0, "the first finger's piece placed");
    assert.deepEqual(placed.tray.map((p) => p.slot), [second.slot, 3]);
    assert.deepEqual(placed.tray.find((p) => p.slot === second.slot).rest, [second.x, second.y]);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test("a hidden page stops the game and cancels the drag; shown again it goes on where it was", async () => {
    const context = await browser.newContext(PHONE);
    const page = await openPhonePage(context, URL);
    await dropOnBoard(page, 1);
    const placed = await untilTrayAtRest(page);
    const piece = placed.tray.find((p) => p.slot === 2);
    const cdp = await context.newCDPSession(page);
    const send = async (type, point) =>
      cdp.send("Input.dispatchTouchEvent", { type, touchPoints: point ? [{ id: 1, ...(await toPage(page, point)) }] : [] });
    const target = fingerForCell(placed, 2, 1);  // every piece fits there, below the first drop
    await send("touchStart", [piece.x, piece.y]);
    await send("touchMove", target);
    assert.equal((await state(page)).selected, 2, "the piece is being dragged");

    await setPageHidden(page, true);
    const hidden = await state(page);
    const framesHidden = await framesDrawn(page);
    assert.equal(hidden.selected, null, "hiding cancels the drag");
    assert.deepEqual(hidden.tray, placed.tray, "the cancelled piece is back in the tray");
    // The lifted finger belongs to the cancelled touch: it must not drop the piece once shown.
    await send("touchEnd");
    await animationFrames(page, 20);
    const still = await state(page);
    assert.equal(still.time, hidden.time, "the clock stands still while hidden");
    assert.equal(await framesDrawn(page), framesHidden, "no frame is drawn while hidden");
    assert.deepEqual(still.board, placed.board);

    await setPageHidden(page, false);
    const shown = await until(page, (s) => s.time > hidden.time, "the clock going on once shown");
    await animationFrames(page, 2);
    assert.ok(await framesDrawn(page) > framesHidden, "the shown page is drawn again");
    assert.deepEqual(shown.board, placed.board);
    assert.equal(shown.score_label, placed.score_label);
    assert.deepEqual(shown.tray, placed.tray);
    // The game goes on: the piece whose drag was cancelled can be placed now.
    await send("touchStart", [piece.x, piece.y]);
    await send("touchMove", target);
    await send("touchEnd");
    await cdp.detach();
    const next = await until(page, (s) => filledCells(s) > filledCells(placed), "the second piece placed");
    assert.deepEqual(next.tray.map((p) => p.slot), [3]);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test("the pause button opens the overlay and the sound switch silences drops across a reload", async () => {
    const context = await browser.newContext(PHONE);
    const page = await openPhonePage(context, URL);
    let s = await state(page);
    await tap(page, s.buttons.pause);
    s = await until(page, (x) => x.pause.shown, "the pause overlay");
    assert.ok(s.pause.sound_on_visible && !s.pause.sound_off_visible, "sound starts on");
    assert.ok(s.host.includes("showInterAd"), `host calls: ${s.host}`);
    // The first touch unlocked the page's audio; the context is made in a task once the game rests
    // and resumes asynchronously, so its state is waited for.
    await untilAudio(page, "running", "the audio context to run");

    await tap(page, s.buttons.sound_on);
    s = await until(page, (x) => x.pause.sound_off_visible, "the sound-off button");
    assert.equal(stored(s, "user_data_sound_switch"), false);
    await tap(page, s.buttons.resume);
    await until(page, (x) => !x.pause.shown, "the overlay hidden");
    s = await dropOnBoard(page, 1);
    assert.ok(!s.sounds.includes("luowei.mp3"), `no drop sound while off: ${s.sounds}`);

    await page.reload();
    await waitForGame(page);
    s = await state(page);
    await tap(page, s.buttons.pause);
    s = await until(page, (x) => x.pause.shown, "the pause overlay after the reload");
    assert.ok(s.pause.sound_off_visible && !s.pause.sound_on_visible, "the switch stayed off");
    await tap(page, s.buttons.sound_off);
    s = await until(page, (x) => x.pause.sound_on_visible, "the sound-on button");
    await tap(page, s.buttons.resume);
    await until(page, (x) => !x.pause.shown, "the overlay hidden");
    await untilAudio(page, "running", "the audio context to run after the reload");
    const playedBefore = await page.evaluate(() => Module.gridzAudio.started);
    // Every piece fits with its reference on (2, 1), below whatever the first drop placed at (4, 5).
    s = await dropOnBoard(page, 2, [2, 1]);
    assert.ok(s.sounds.includes("luowei.mp3"), `drop sound again: ${s.sounds}`);
    assert.ok(await page.evaluate(() => Module.gridzAudio.started) > playedBefore, "Web Audio started a sound");
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test("the first press makes the audio context once the game rests, not while what it started is drawn", async () => {
    const context = await browser.newContext(PHONE);
    const page = await openPhonePage(context, URL);
    const s = await state(page);
    // Each animation frame from here on: the frames the game has drawn, and whether the context is made.
    await page.evaluate(() => {
      window.audioWatch = [];
      const look = () => {
        window.audioWatch.push([Module.gridzFramesDrawn(), Boolean(Module.gridzAudio.context)]);
        requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    await animationFrames(page, 2);
    // The first press lets go of a piece above the board: it glides back to its slot, frame by frame.
    const aboveBoard = Math.max(...s.cells.map(([, y]) => y)) + 150;
    await drag(page, [s.tray[0].x, s.tray[0].y], [s.tray[0].x, aboveBoard]);
    const watch = await waitFor(() => page.evaluate(() => window.audioWatch), (w) => w.some(([, made]) => made),
                                "the audio context");
    const made = watch.findIndex(([, made]) => made);
    const lastDrawn = watch.findLastIndex(([drawn], k) => k > 0 && k < made && drawn > watch[k - 1][0]);
    const glide = watch.slice(1, made).filter(([drawn], k) => drawn > watch[k][0]).length;
    assert.ok(glide >= 2, `the glide drew ${glide} frames before the context was made`);
    assert.ok(made - lastDrawn >= 2, `the context came ${made - lastDrawn} frames after the last drawn one`);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  // Presses on the pause button and on resume make the audio context, which then runs.
  async function runAudio(page) {
    await tap(page, (await state(page)).buttons.pause);
    await until(page, (x) => x.pause.shown, "the pause overlay");
    await untilAudio(page, "running", "the audio context to run");
    await tap(page, (await state(page)).buttons.resume);
    await until(page, (x) => !x.pause.shown, "the overlay hidden");
  }

  test("a drop whose press resumes a suspended audio context is heard", async () => {
    const context = await browser.newContext(PHONE);
    const page = await openPhonePage(context, URL);
    await runAudio(page);
    // As a phone suspends it (another app took the sound, a call): the next press resumes it.
    await page.evaluate(() => Module.gridzAudio.context.suspend());
    await untilAudioStopped(page, "the context suspended");
    const started = await page.evaluate(() => Module.gridzAudio.started);
    const placed = await dropOnBoard(page, 1);
    assert.ok(placed.sounds.includes("luowei.mp3"), `drop sound: ${placed.sounds}`);
    assert.equal(await page.evaluate(() => Module.gridzAudio.started), started + 1, "the drop's sound started");
    await untilAudio(page, "running", "the audio context to run again");

    // A context that does not resume (no sound device) lets only the first press's sound wait for it.
    await page.evaluate(() => {
      const audio = Module.gridzAudio.context;
      audio.resume = () => new Promise(() => {});
      return audio.suspend();
    });
    await untilAudioStopped(page, "suspended again");
    const waiting = await page.evaluate(() => Module.gridzAudio.started);
    await dropAnywhere(page, 2);
    await dropAnywhere(page, 3);
    assert.equal(await page.evaluate(() => Module.gridzAudio.started), waiting + 1, "one sound waits, not two");
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test("a drop whose press resumes an interrupted audio context, as iPhones report one after a call, is heard", async () => {
    const context = await browser.newContext(PHONE);
    const page = await openPhonePage(context, URL);
    await runAudio(page);
    // WebKit's state for a context a call or another app stopped; it stays so until the page resumes it.
    await page.evaluate(() => {
      const audio = Module.gridzAudio.context;
      const state = Object.getOwnPropertyDescriptor(BaseAudioContext.prototype, "state").get;
      let interrupted = true;
      Object.defineProperty(audio, "state", { get: () => (interrupted ? "interrupted" : state.call(audio)) });
      const resume = audio.resume.bind(audio);
      audio.resume = () => {
        interrupted = false;
        return resume();
      };
      return audio.suspend();
    });
    await untilAudioStopped(page, "the context interrupted");
    await assertDropHeard(page, 1);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test("a context the browser starts suspended, as iPhones do, is heard from the next press's drop", async () => {
    const context = await browser.newContext(PHONE);
    // A context made outside a press starts suspended, and only a press's own handlers can resume it.
    await context.addInitScript(() => {
      const Real = window.AudioContext;
      window.AudioContext = function StrictAudioContext(...options) {
        const audio = new Real(...options);
        const state = Object.getOwnPropertyDescriptor(BaseAudioContext.prototype, "state").get;
        let locked = true;  // suspended from the start, as the page sees it
        Object.defineProperty(audio, "state", { get: () => (locked ? "suspended" : state.call(audio)) });
        const resume = audio.resume.bind(audio);
        audio.resume = () => {
          if (!["touchend", "pointerup", "mousedown", "keydown"].includes(window.event?.type)) return Promise.resolve();
          locked = false;
          return resume();
        };
        audio.suspend();
        return audio;
      };
    });
    const page = await openPhonePage(context, URL);
    await dropOnBoard(page, 1);
    await untilAudio(page, "suspended", "the context made, suspended");
    await assertDropHeard(page, 2);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test("a finished rewarded video deals three single cells", async () => {
    const context = await browser.newContext(PHONE);
    const page = await openPhonePage(context, URL);
    let s = await state(page);
    assert.ok(s.video_panel, "the page's host has a video ready");
    await tap(page, s.buttons.video);
    await page.waitForSelector("#video:not([hidden])", { timeout: STEP_TIMEOUT_MS });
    s = await until(page, (x) => x.tray.length === 3 && x.tray.every((p) => p.type === 3), "three single cells");
    assert.equal(await page.isHidden("#video"), true);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test("a damaged saved store is moved aside with a warning and a fresh game starts", async () => {
    const context = await browser.newContext(PHONE);
    const page = await openPhonePage(context, URL);
    const placed = await dropOnBoard(page, 1);
    // The drop is saved before the text is damaged, so nothing of this page writes over it.
    await untilSaved(page, (saved) => saved.integers?.usaer_data_score === filledCells(placed), "the drop saved");
    const damaged = '{"version":1,"integers":{"usaer_data_score":';
    await page.evaluate((text) => localStorage.setItem("gridz.settings", text), damaged);
    await page.reload();
    await waitForGame(page);
    const s = await state(page);
    assert.equal(filledCells(s), 0);
    assert.equal(s.score_label, "0");
    assert.equal(await storedText(page, "gridz.settings.corrupt-1"), damaged);
    await waitFor(async () => page.warnings, (w) => w.some((line) => line.includes("damaged")), "the warning");
    // The fresh store is saved whole again.
    await untilSaved(page, (saved) => saved.version === 1, "the fresh store saved");
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test("a drop saves the whole store as compact JSON: every entry, the stored keys in their order", async () => {
    // Keys the game does not know, in the stored text's order: one that an object literal would
    // take as its prototype, and one that JSON must escape. Among them a key of the game's stored
    // as an integer, which the game saves as a boolean: it leaves the integers, and the score
    // after it, which a drop changes, keeps its place.
    const kept = { integers: ["zeta_kept", "__proto__", 'quote" ünï ✓', "usaer_data_score"], booleans: ["flag_kept"] };
    const context = await browser.newContext(PHONE);
    await context.addInitScript((text) => {
      if (!localStorage.getItem("gridz.settings")) localStorage.setItem("gridz.settings", text);
    }, `{"version":1,"integers":{"zeta_kept":7,"user_data_game_ingame":0,"__proto__":1,"quote\\" ünï ✓":-2147483648,` +
       `"usaer_data_score":0},"booleans":{"flag_kept":true}}`);
    const page = await openPhonePage(context, URL);
    // Drops the piece of each slot on its cell, then checks the saved text and returns it parsed.
    const dropAndCheck = async (drops, what) => {
      for (const [slot, cell] of drops) {
        const placed = await dropOnBoard(page, slot, cell);
        await untilSaved(page, (saved) => saved.integers?.usaer_data_score === Number(placed.score_label), `${what}: saved`);
      }
      const text = await storedText(page);
      const saved = JSON.parse(text);  // here, in node: "__proto__" stays an own key
      assert.equal(text, JSON.stringify(saved), `${what}: compact JSON, as JSON.stringify writes it`);
      assert.deepEqual(Object.keys(saved), ["version", "integers", "booleans"]);
      // As pairs: an object handed over from the page would lose its "__proto__" key on the way.
      const entries = await page.evaluate(() => Object.entries(Module.gridzState().store));
      const expected = { integers: {}, booleans: {} };
      for (const [key, value] of entries) {
        Object.defineProperty(expected[typeof value === "boolean" ? "booleans" : "integers"], key,
          { value, enumerable: true, configurable: true, writable: true });
      }
      for (const kind of ["integers", "booleans"]) {
        assert.deepEqual(Object.keys(saved[kind]).slice(0, kept[kind].length), kept[kind], `${what}: the stored ${kind} first`);
        assert.deepEqual(Object.fromEntries(Object.entries(saved[kind]).sort()),
          Object.fromEntries(Object.entries(expected[kind]).sort()), `${what}: the ${kind} are the game's store`);
      }
      return saved;
    };
    // Every piece fits on these cells, in this order, whatever came before (as in the relayout case).
    const first = await dropAndCheck([[1, [4, 5]], [2, [2, 1]]], "the first visit");
    await page.reload();
    await waitForGame(page);
    // The game's keys are now read from the text too, and keep their places in it.
    const again = await dropAndCheck([[(await state(page)).tray[0].slot, [7, 1]]], "after a reload");
    for (const kind of ["integers", "booleans"]) {
      const before = Object.keys(first[kind]);
      assert.deepEqual(Object.keys(again[kind]).slice(0, before.length), before, `the ${kind} in the order they had`);
    }
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  // A touch is mapped through the canvas's box as measured at its start; whatever can move the
  // canvas since (here a scroll while a finger is down, or a relayout between two drags) must be
  // seen, or the piece lands away from the finger.
  test("a drop lands where the finger is after the canvas moved during the drag or before it", async () => {
    const context = await browser.newContext(PHONE);
    const page = await openPhonePage(context, URL);
    // A page that scrolls, with the canvas in its flow instead of fixed to the screen.
    await page.evaluate(() => {
      document.body.style.height = "3000px";
      document.getElementById("canvas").style.position = "absolute";
    });
    const cdp = await context.newCDPSession(page);
    const send = (type, point) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: point ? [{ id: 1, ...point }] : [] });
    const cases = [
      { name: "scrolled by 120 px with the finger down", cell: [4, 5], during: () => window.scrollTo(0, 120) },
      { name: "moved 150 px down by a relayout before the drag", cell: [2, 1], before: () => {
        document.getElementById("canvas").style.top = "150px";
      } },
    ];
    for (const { name, cell, before, during } of cases) {
      if (before) {
        await page.evaluate(before);
        await animationFrames(page, 2);
      }
      const start = await state(page);
      const piece = start.tray[0];
      await send("touchStart", await toPage(page, [piece.x, piece.y]));
      if (during) {
        await page.evaluate(during);
        await animationFrames(page, 2);
      }
      const target = await toPage(page, fingerForCell(start, ...cell));
      await send("touchMove", target);
      await send("touchEnd");
      const after = await until(page, (x) => filledCells(x) > filledCells(start), `${name}: the piece placed`);
      assertLandedAround(start, after, ...cell, name);
    }
    await cdp.detach();
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test("a store of 200 000 keys starts the game and a drop saves them all", async () => {
    const KEYS = 200000;
    // Where the tray and the board are at this screen, from a fresh game: the page's debug state
    // lists the whole store, which is not what this test times.
    const probe = await browser.newContext(PHONE);
    const fresh = await state(await openPhonePage(probe, URL));
    await probe.close();

    const context = await browser.newContext(PHONE);
    await context.addInitScript((count) => {
      if (localStorage.getItem("gridz.settings")) return;
      const integers = {};
      for (let i = 0; i < count; ++i) integers[`other_${i}`] = i;
      localStorage.setItem("gridz.settings", JSON.stringify({ version: 1, integers, booleans: {} }));
    }, KEYS);
    const page = await context.newPage();
    await page.goto(URL);
    await page.waitForFunction(() => window.Module?.gridzFramesDrawn?.() > 0 && document.getElementById("status").hidden,
      null, { timeout: LOAD_TIMEOUT_MS });
    const slot = fresh.tray[0];
    const from = await toPage(page, [slot.x, slot.y]);
    const to = await toPage(page, fingerForCell(fresh, 4, 5));
    const cdp = await context.newCDPSession(page);
    const send = (type, point) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: point ? [{ id: 1, ...point }] : [] });
    await send("touchStart", from);
    for (let i = 1; i <= 8; ++i) await send("touchMove", { x: from.x + (to.x - from.x) * i / 8, y: from.y + (to.y - from.y) * i / 8 });
    await send("touchEnd");
    await cdp.detach();
    const saved = await untilSaved(page, (s) => s.integers.usaer_data_score > 0, "the drop saved");
    assert.equal(saved.integers[`other_${KEYS - 1}`], KEYS - 1, "the other keys are kept");
    assert.ok(Object.keys(saved.integers).length > KEYS);
    await context.close();
  });
});
