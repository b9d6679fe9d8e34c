// The page's cases, written once and run in each engine phones run: Chromium (Playwright), Firefox
// ESR (Gecko, WebDriver BiDi through puppeteer-core) and WebKitGTK (WebKit, plain W3C WebDriver,
// under Xvfb), each engine by a test file of its own (chromium.test.mjs, firefox.test.mjs,
// webkit.test.mjs), so that each has the whole of a file's time limit. Each case serves its own
// copy of the page on a port of its own, so every case starts on a fresh origin (its own storage
// and service worker) in every engine.
// What an engine cannot do here is skipped with the reason (CANNOT below); WebDriver hands over no
// console, so WebKit's console errors go unchecked. CPU throttling is Chromium's alone and is
// measured by the bench (tests/web/bench.sh), not tested.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { appendFile, utimes } from "node:fs/promises";
import path from "node:path";
import { servePageCopy, waitForOfflineCopy } from "./page_copy.mjs";
import {
  animationFrames, drag, dropAt, filledCells, pointerForCell, state, tap, toPage, until, untilSaved, waitFor,
  waitForGame,
} from "./page_driver.mjs";
import { BACKGROUND_BOTTOM, BACKGROUND_TOP, decodePng, near } from "./png.mjs";

const ENGINES = {
  chromium: () => import("./engine_chromium.mjs"),
  firefox: () => import("./engine_firefox.mjs"),
  webkit: () => import("./engine_webkit.mjs"),
};
// Cases an engine cannot run on this machine, and why.
const CANNOT = {
  firefox: {
    "sound plays after the first touch":
      "headless Firefox finds no sound device here, so its AudioContext stays suspended after any touch",
  },
};

// Where the piece of tray slot `slot` is now (design point).
const slotPoint = (s, slot) => { const p = s.tray.find((t) => t.slot === slot); return [p.x, p.y]; };

const resumed = (s) => ({ board: s.board, score: s.score_label, tray: s.tray.map((p) => [p.slot, p.type]) });

// Where the game stands: the view's design size and transform, and the cells', tray slots' and
// buttons' centres in design points.
const layout = async (tab) => ({ view: await tab.evaluate(() => Module.gridzView()), state: await state(tab) });
const points = ({ view, state: s }) => [
  ...view.design, ...view.transform, ...s.cells.flat(), ...s.tray.flatMap((p) => [p.x, p.y]),
  ...Object.values(s.buttons).flat(),
];
function assertSameLayout(relaid, launched, what) {
  const [a, b] = [points(relaid), points(launched)];
  assert.equal(a.length, b.length, `${what}: the same things laid out`);
  const worst = Math.max(...a.map((x, k) => Math.abs(x - b[k])));
  assert.ok(worst < 0.01, `${what}: laid out as a launch lays it out (off by ${worst}):\n${a}\n${b}`);
}

// Each case: (tab, served) => ..., on a fresh tab of the engine and a fresh copy of the page.
const CASES = {
  async "a touch drag lands where the finger is; a drop right before a reload is resumed"(tab, served) {
    await tab.goto(served.url);
    await waitForGame(tab);
    // The loading worker fetched them and handed them over: the page itself did not.
    const fetched = await tab.evaluate(() => performance.getEntriesByType("resource").map((r) => r.name.split("/").pop()));
    assert.deepEqual(fetched.filter((file) => /^gridz\.(wasm|data)/.test(file)), [], "fetched by the page's main thread");
    const first = await dropAt(tab, 4, 5);
    assert.equal(first.score_label, String(filledCells(first)), "one point per placed cell");
    // The second drop is followed at once by the reload: the touch's own save must have landed.
    const before = await state(tab);
    await drag(tab, [before.tray[0].x, before.tray[0].y], pointerForCell(tab, before, 2, 1));
    await tab.reload();
    await waitForGame(tab);
    const after = await state(tab);
    assert.ok(filledCells(after) > filledCells(first), "the last drop is there after the reload");
    assert.equal(after.score_label, String(filledCells(after)));
  },

  async "after one visit it plays offline; a new build is taken online and keeps the game"(tab, served) {
    await tab.goto(served.url);
    await waitForGame(tab);
    await waitForOfflineCopy(tab);
    const placed = await dropAt(tab, 4, 5);
    await untilSaved(tab, (saved) => saved.integers?.usaer_data_score === filledCells(placed), "the drop saved");
    await served.offline();
    await tab.reload();
    await waitForGame(tab);
    assert.deepEqual(resumed(await state(tab)), resumed(placed), "offline, the saved game");

    await served.online();
    const script = path.join(served.dir, "gridz.js");
    await appendFile(script, '\nwindow.gridzBuildMark = "second";\n');
    const later = new Date(Date.now() + 10_000);  // the server dates files to the second
    await utimes(script, later, later);
    await tab.reload();
    await waitForGame(tab);
    assert.equal(await tab.evaluate(() => window.gridzBuildMark ?? null), "second", "the new build runs");
    assert.deepEqual(resumed(await state(tab)), resumed(placed), "and resumes the game");
  },

  async "turning the phone keeps the game, and the touch lands where the finger is"(tab, served) {
    await tab.goto(served.url);
    await waitForGame(tab);
    const [width, height] = await tab.evaluate(() => [innerWidth, innerHeight]);
    const first = await dropAt(tab, 4, 5);
    for (const [w, h, cell] of [[height, width, [2, 1]], [width, height, [7, 1]]]) {
      await tab.resize(w, h);
      await waitFor(() => tab.evaluate(() => [innerWidth, innerHeight]), ([x, y]) => x === w && y === h, `a ${w}x${h} page`);
      // The game follows the canvas on its next frame, which a loaded machine draws late, and a
      // touch in progress then ends: the drag waits until the game's frame has the page's shape.
      await waitFor(() => tab.evaluate(() => Module.gridzView().frame), ([fw, fh]) => (fw > fh) === (w > h),
        `the game laid out in the ${w}x${h} page`);
      const s = await dropAt(tab, ...cell);
      assert.ok(Number(s.score_label) > Number(first.score_label), "the score goes on");
    }
  },

  async "the game is laid out again when the canvas changes shape"(tab, served) {
    await tab.goto(served.url);
    await waitForGame(tab);
    const [width, height] = await tab.evaluate(() => [innerWidth, innerHeight]);
    const played = resumed(await dropAt(tab, 4, 5));
    // A toolbar shown, a turn to landscape and back, and the toolbar hidden again. Each relayout
    // must show what a launch at that shape shows: the reload after it is that launch.
    for (const [w, h] of [[width, height - 56], [height, width], [width, height - 56], [width, height]]) {
      await tab.resize(w, h);
      await waitFor(() => tab.evaluate(() => [innerWidth, innerHeight]), ([x, y]) => x === w && y === h, `a ${w}x${h} page`);
      // The canvas fills the page (no safe-area insets here); the game follows it on its next frame.
      const shapes = () => tab.evaluate(() => {
        const { width, height } = document.querySelector("#canvas").getBoundingClientRect();
        return [[width, height], Module.gridzView().frame];
      });
      const laidOut = await waitFor(shapes, ([c, f]) => Math.abs(c[0] - w) < 1 && Math.abs(c[1] - h) < 1 &&
        Math.abs(f[0] / f[1] - c[0] / c[1]) < 0.01, `the game following the ${w}x${h} canvas`);
      const relaid = await layout(tab);
      assert.deepEqual(resumed(relaid.state), played, `the ${w}x${h} relayout keeps the game`);
      await tab.reload();
      await waitForGame(tab);
      const launched = await layout(tab);
      assert.deepEqual(launched.view.frame, laidOut[1], "the reload has the same frame");
      assertSameLayout(relaid, launched, `${w}x${h}`);
    }
  },

  async "the safe-area strips show the game's background"(tab, served) {
    await tab.goto(served.url);
    await waitForGame(tab);
    const inset = { top: 47, bottom: 34 };
    const ratio = await tab.evaluate(({ top, bottom }) => {
      document.documentElement.style.setProperty("--inset-top", `${top}px`);
      document.documentElement.style.setProperty("--inset-bottom", `${bottom}px`);
      return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(devicePixelRatio))));
    }, inset);
    const shot = decodePng(await tab.screenshot());
    const scale = shot.width / (await tab.evaluate(() => innerWidth));
    assert.ok(Math.abs(scale - ratio) < 0.01 || scale >= 1, `screenshot scale ${scale}`);
    for (const [y, colour, where] of [[inset.top * scale / 2, BACKGROUND_TOP, "top"],
      [shot.height - inset.bottom * scale / 2, BACKGROUND_BOTTOM, "bottom"]]) {
      for (const x of [2, shot.width >> 1, shot.width - 3]) {
        const pixel = [...shot.at(x, Math.floor(y))];
        assert.ok(near(pixel, colour), `the ${where} strip at x ${x}: ${pixel}, not ${colour}`);
      }
    }
    const pause = await toPage(tab, (await state(tab)).buttons.pause);
    assert.ok(pause.y - 20 > inset.top, `the pause button clears the inset: ${JSON.stringify(pause)}`);
  },

  async "sound plays after the first touch"(tab, served) {
    await tab.goto(served.url);
    await waitForGame(tab);
    const s = await state(tab);
    await tap(tab, s.buttons.pause);
    await until(tab, (x) => x.pause.shown, "the pause overlay");
    await waitFor(() => tab.evaluate(() => Module.gridzAudio.context?.state ?? "none"), (x) => x === "running",
      "the audio context to run");
    await tap(tab, (await state(tab)).buttons.resume);
    await until(tab, (x) => !x.pause.shown, "the overlay hidden");
    const started = await tab.evaluate(() => Module.gridzAudio.started);
    await dropAt(tab, 4, 5);
    await waitFor(() => tab.evaluate(() => Module.gridzAudio.started), (n) => n > started, "a sound started");
  },

  // A key picks a tray piece onto the board, the arrows move it, Enter drops it, scored and saved
  // as a drag is; Escape opens and closes the pause overlay.
  async "keys pick, move and drop a piece and open the pause overlay"(tab, served) {
    await tab.goto(served.url);
    await waitForGame(tab);
    await tab.press("1");
    const picked = await until(tab, (x) => x.selected === 1, "slot 1 picked by its key");
    assert.deepEqual(slotPoint(picked, 1), picked.cells[44], "picked onto the board's middle");
    await tab.press("ArrowRight");
    await until(tab, (x) => String(slotPoint(x, 1)) === String(x.cells[54]), "moved one cell right");
    await tab.press("Enter");
    const placed = await until(tab, (x) => filledCells(x) > 0, "the keyed drop");
    assert.equal(placed.score_label, String(filledCells(placed)));
    assert.ok(placed.sounds.includes("luowei.mp3"), `drop sound: ${placed.sounds}`);
    await untilSaved(tab, (saved) => saved.integers?.usaer_data_score === filledCells(placed), "the move saved");
    await tab.press("Escape");
    await until(tab, (x) => x.pause.shown, "Escape pauses with nothing held");
    await tab.press("Escape");
    await until(tab, (x) => !x.pause.shown, "and resumes");
  },

  // The page measures the canvas at a touch's start and keeps that box until something may have
  // moved it: drops after the page scrolled and after a relayout moved the canvas still land
  // under the finger.
  async "a drop lands where the finger is after the page scrolled and after the canvas moved"(tab, served) {
    await tab.goto(served.url);
    await waitForGame(tab);
    await tab.evaluate(() => {
      document.body.style.height = "3000px";  // a page that scrolls, the canvas in its flow
      document.getElementById("canvas").style.position = "absolute";
      window.scrollTo(0, 120);
    });
    await animationFrames(tab, 2);
    await dropAt(tab, 4, 5);
    await tab.evaluate(() => { document.getElementById("canvas").style.top = "150px"; });
    await animationFrames(tab, 2);
    await dropAt(tab, 2, 1);  // every piece fits there below the first
  },

  // A gamepad of the standard layout, made up once the page runs and announced as a browser does
  // when a pad is first used: from then the page reads the pads on every frame, through
  // navigator.getGamepads, so a button held over two frames is one press.
  async "a gamepad picks with A, moves with the d-pad and drops with A"(tab, served) {
    await tab.goto(served.url);
    await waitForGame(tab);
    await tab.evaluate(() => {
      const button = () => ({ pressed: false, touched: false, value: 0 });
      window.testPad = { id: "test pad", index: 0, connected: true, mapping: "standard", timestamp: 0,
                         axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, button) };
      navigator.getGamepads = () => [window.testPad];
      const connected = new Event("gamepadconnected");
      connected.gamepad = window.testPad;
      window.dispatchEvent(connected);
    });
    const press = async (index) => {
      for (const down of [true, false]) {
        await tab.evaluate(([i, d]) => {
          window.testPad.buttons[i] = { pressed: d, touched: d, value: d ? 1 : 0 };
          window.testPad.timestamp += 1;
        }, [index, down]);
        await animationFrames(tab, 2);
      }
    };
    await press(0);  // A, nothing held: picks the first piece
    await until(tab, (x) => x.selected === 1, "A picks");
    await press(15);  // d-pad right
    await until(tab, (x) => String(slotPoint(x, 1)) === String(x.cells[54]), "the d-pad moves it");
    await press(0);  // A drops
    const placed = await until(tab, (x) => filledCells(x) > 0, "A drops");
    assert.equal(placed.score_label, String(filledCells(placed)));
  },
};

// Every case in the engine `name` (a key of ENGINES), one test each.
export function runEngineCases(name) {
  if (!ENGINES[name]) throw new Error(`unknown engine '${name}' (${Object.keys(ENGINES)})`);
  describe(name, () => {
    let engine;
    before(async () => { engine = await (await ENGINES[name]()).launch(); });
    after(async () => { await engine?.close(); });
    for (const [title, run] of Object.entries(CASES)) {
      test(title, { skip: CANNOT[name]?.[title] ?? false }, async () => {
        const served = await servePageCopy();
        const tab = await engine.newTab();
        try {
          await run(tab, served);
          assert.deepEqual(tab.errors, []);
        } finally {
          await tab.close();
          await served.stop();
        }
      });
    }
  });
}
