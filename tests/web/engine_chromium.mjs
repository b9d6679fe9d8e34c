// Chromium through Playwright, as a tab of the three-engine suite (engine_cases.mjs).
import { PHONE, launchBrowser } from "./page_driver.mjs";

export async function launch() {
  const browser = await launchBrowser();
  return {
    name: "Chromium",
    async newTab() {
      const context = await browser.newContext(PHONE);
      const page = await context.newPage();
      const errors = [];
      // The emulator's touches after a viewport change arrive as not cancelable (it thinks a scroll
      // may be on); the page asks to cancel them as always, and Chromium says so: not the page's error.
      page.on("console", (message) => {
        if (message.type() === "error" && !message.text().startsWith("Ignored attempt to cancel a touch")) {
          errors.push(message.text());
        }
      });
      page.on("pageerror", (error) => errors.push(String(error)));
      return {
        errors,
        goto: (url) => page.goto(url),
        reload: () => page.reload(),
        evaluate: (fn, arg) => page.evaluate(fn, arg),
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
      };
    },
    close: () => browser.close(),
  };
}
