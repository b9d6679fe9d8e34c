// Chromium through Playwright, as a tab of the three-engine suite (engine_cases.mjs).
import { pageTab } from "./engine_tab.mjs";
import { PHONE, launchBrowser } from "./page_driver.mjs";

// The emulator's touches after a viewport change arrive as not cancelable (it thinks a scroll may
// be on); the page asks to cancel them as always, and Chromium says so: not the page's error.
const emulatorNotice = (text) => text.startsWith("Ignored attempt to cancel a touch");

export async function launch() {
  const browser = await launchBrowser();
  return {
    name: "Chromium",
    async newTab() {
      const context = await browser.newContext(PHONE);
      const page = await context.newPage();
      return pageTab(page, {
        screenshot: () => page.screenshot(),
        resize: (width, height) => page.setViewportSize({ width, height }),
        async touchPath(points) {
          const cdp = await context.newCDPSession(page);
          const send = (type, point) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: point ? [{ id: 1, ...point }] : [] });
          await send("touchStart", points[0]);
          for (const point of points.slice(1)) await send("touchMove", point);
          await send("touchEnd");
          await cdp.detach();
        },
        close: () => context.close(),
      }, emulatorNotice);
    },
    close: () => browser.close(),
  };
}
