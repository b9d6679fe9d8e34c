// The page on four screens: a phone held upright and turned (390x844 and 844x390 at ratio 3), a
// desktop browser tab (1280x800 at 1) and a tablet (768x1024 at 2). On each the portrait game is
// shown whole and centred, nothing is drawn outside it (the screenshot is plain black there), and
// a touch drag lands where the finger is. Turning the phone keeps the game running and the touch
// right; a safe-area inset keeps the top bar clear of it, its strips in the game's background.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { BACKGROUND_BOTTOM, BACKGROUND_TOP, decodePng, near } from "./png.mjs";
import {
  animationFrames, dropAt, framesDrawn, launchBrowser, openPhonePage, state, toPage,
} from "./page_driver.mjs";

const URL = process.env.GRIDZ_WEB_URL;
if (!URL) throw new Error("GRIDZ_WEB_URL is not set: run tests/web/run.sh");
const SNAPSHOT = process.env.GRIDZ_WEB_LANDSCAPE_SNAPSHOT;

const SCREENS = [
  { name: "phone upright", viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true },
  { name: "phone turned", viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, snapshot: true },
  { name: "desktop tab", viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, isMobile: false },
  { name: "tablet", viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, isMobile: true },
];

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// The game's view on the page in CSS pixels: where the design's corners are drawn.
async function gameRect(page) {
  const view = await page.evaluate(() => Module.gridzView());
  const [w, h] = view.design;
  const topLeft = await toPage(page, [0, h]);
  const bottomRight = await toPage(page, [w, 0]);
  return { left: topLeft.x, top: topLeft.y, right: bottomRight.x, bottom: bottomRight.y, view };
}

// Screenshot pixels outside the game's view (less a scaling seam of `seam` device pixels) that
// are not black, or in the safe-area strips (`inset`, CSS pixels) not the game's background there;
// and whether the view itself shows the game.
async function strayPixels(page, rect, scale, { seam = 3, inset = { top: 0, bottom: 0 } } = {}) {
  const shot = decodePng(await page.screenshot());
  let stray = 0, lit = 0;
  for (let y = 0; y < shot.height; y += 2) {
    for (let x = 0; x < shot.width; x += 2) {
      const pixel = shot.at(x, y);
      const [r, g, b] = pixel;
      const inside = x >= rect.left * scale - seam && x < rect.right * scale + seam &&
        y >= rect.top * scale - seam && y < rect.bottom * scale + seam;
      const top = inset.top * scale, bottom = shot.height - inset.bottom * scale;
      if ((top > 0 && Math.abs(y - top) < seam) || (bottom < shot.height && Math.abs(y - bottom) < seam)) continue;
      const strip = y < top ? BACKGROUND_TOP : y >= bottom ? BACKGROUND_BOTTOM : null;
      if (strip) {
        if (!near(pixel, strip)) ++stray;
      } else if (!inside && r + g + b > 24) {
        ++stray;
      }
      if (inside && r + g + b > 60) ++lit;
    }
  }
  return { stray, lit };
}

function assertCentredPortrait(rect, viewport, inset = { top: 0, bottom: 0 }) {
  const width = rect.right - rect.left, height = rect.bottom - rect.top;
  const [designWidth, designHeight] = rect.view.design;
  assert.ok(Math.abs(width / height - designWidth / designHeight) < 0.01, `the design's shape: ${width}x${height}`);
  assert.ok(Math.abs(rect.left - (viewport.width - rect.right)) <= 1, `even side bars: ${JSON.stringify(rect)}`);
  const roomTop = rect.top - inset.top, roomBottom = viewport.height - inset.bottom - rect.bottom;
  assert.ok(Math.abs(roomTop - roomBottom) <= 1, `even bars above and below: ${JSON.stringify(rect)}`);
  assert.ok(rect.left >= -0.5 && rect.right <= viewport.width + 0.5 && rect.top >= inset.top - 0.5,
    `inside the page: ${JSON.stringify(rect)}`);
}

describe("the page on every screen", () => {
  for (const screen of SCREENS) {
    test(`${screen.name} ${screen.viewport.width}x${screen.viewport.height} at ${screen.deviceScaleFactor}`,
      async () => {
        const { name, snapshot, ...device } = screen;
        const context = await browser.newContext({ ...device, hasTouch: true });
        const page = await openPhonePage(context, URL);
        await animationFrames(page, 3);
        const rect = await gameRect(page);
        const landscape = screen.viewport.width > screen.viewport.height;
        // A landscape page still lays the game out upright, for the 750 x 1334 design.
        if (landscape) assert.deepEqual(rect.view.design, [750, 1334]);
        assertCentredPortrait(rect, screen.viewport);
        const pixels = await strayPixels(page, rect, screen.deviceScaleFactor);
        assert.equal(pixels.stray, 0, "nothing drawn outside the game's view");
        assert.ok(pixels.lit > 1000, "the game is drawn");
        await dropAt(page, 4, 5);
        if (screen.snapshot && SNAPSHOT) await page.screenshot({ path: SNAPSHOT });
        assert.deepEqual(page.errors, []);
        await context.close();
      });
  }

  test("turning the phone keeps the game running, the touch right and nothing drawn outside", async () => {
    const context = await browser.newContext({ ...SCREENS[0], hasTouch: true });
    const page = await openPhonePage(context, URL);
    const first = await dropAt(page, 4, 5);
    const design = (await gameRect(page)).view.design;
    for (const viewport of [{ width: 844, height: 390 }, { width: 390, height: 844 }]) {
      await page.setViewportSize(viewport);
      await animationFrames(page, 3);
      const rect = await gameRect(page);
      // Laid out as a launch at this shape: upright for the 750 x 1334 design in landscape.
      const launched = viewport.width > viewport.height ? [750, 1334] : design;
      assert.deepEqual(rect.view.design, launched, "the design size a launch at this shape makes");
      assertCentredPortrait(rect, viewport);
      assert.equal((await strayPixels(page, rect, 3)).stray, 0, `nothing outside the game at ${viewport.width}`);
      const drawn = await framesDrawn(page);
      // Every piece fits at these cells, beside and below the first drop.
      const s = await dropAt(page, viewport.width > viewport.height ? 2 : 7, 1);
      assert.ok((await framesDrawn(page)) > drawn, "still running");
      assert.ok(Number(s.score_label) > Number(first.score_label), "the score goes on");
    }
    // The emulator's touches after a viewport change arrive as not cancelable (it thinks a scroll
    // may be on); the page asks to cancel them as always, and says nothing else.
    assert.deepEqual(page.errors.filter((e) => !e.startsWith("Ignored attempt to cancel a touch")), []);
    await context.close();
  });

  test("a safe-area inset keeps the top bar clear of it", async () => {
    const context = await browser.newContext({ ...SCREENS[0], hasTouch: true });
    const page = await openPhonePage(context, URL);
    const inset = { top: 47, bottom: 34 };
    await page.evaluate(({ top, bottom }) => {
      document.documentElement.style.setProperty("--inset-top", `${top}px`);
      document.documentElement.style.setProperty("--inset-bottom", `${bottom}px`);
    }, inset);
    await animationFrames(page, 3);
    const rect = await gameRect(page);
    assert.ok(rect.top >= inset.top - 0.5, `the game starts below the inset: ${JSON.stringify(rect)}`);
    assertCentredPortrait(rect, SCREENS[0].viewport, inset);
    const s = await state(page);
    const pause = await toPage(page, s.buttons.pause);
    assert.ok(pause.y - 20 > inset.top, `the pause button clears the inset: ${JSON.stringify(pause)}`);
    assert.equal((await strayPixels(page, rect, 3, { inset })).stray, 0, "the insets show the game's background");
    await dropAt(page, 4, 5);
    assert.deepEqual(page.errors, []);
    await context.close();
  });
});
