// Firefox ESR (Gecko) through WebDriver BiDi with puppeteer-core, Debian's browser, nothing
// downloaded: a tab of the three-engine suite (engine_cases.mjs).
import puppeteer from "puppeteer-core";
import { pageTab } from "./engine_tab.mjs";
import { PHONE } from "./page_driver.mjs";

export async function launch() {
  const browser = await puppeteer.launch({
    browser: "firefox", executablePath: process.env.GRIDZ_FIREFOX || "/usr/bin/firefox-esr", headless: true,
  });
  return {
    name: "Firefox",
    async newTab() {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      const device = { ...PHONE.viewport, deviceScaleFactor: PHONE.deviceScaleFactor, hasTouch: true, isMobile: true };
      await page.setViewport(device);
      return pageTab(page, {
        screenshot: async () => Buffer.from(await page.screenshot()),
        resize: (width, height) => page.setViewport({ ...device, width, height }),
        async touchPath(points) {
          await page.touchscreen.touchStart(points[0].x, points[0].y);
          for (const point of points.slice(1)) await page.touchscreen.touchMove(point.x, point.y);
          await page.touchscreen.touchEnd();
        },
        close: () => context.close(),
      });
    },
    close: () => browser.close(),
  };
}
