// A tab of the three-engine suite over a Playwright or a puppeteer page, which speak alike: the
// console's errors and uncaught exceptions collected (but those `ignored` says are not the page's),
// the calls every tab answers (press types one key, named as KeyboardEvent.key names it), and the
// engine's `own` (screenshot, resize, touchPath, close).
export function pageTab(page, own, ignored = () => false) {
  const errors = [];
  page.on("console", (message) => {
    if (message.type() === "error" && !ignored(message.text())) errors.push(message.text());
  });
  page.on("pageerror", (error) => errors.push(String(error)));
  return {
    errors,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    press: (key) => page.keyboard.press(key),
    ...own,
  };
}
