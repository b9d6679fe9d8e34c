// WebKit (Debian's WebKitGTK, the engine of every iPhone browser) through plain W3C WebDriver to
// WebKitWebDriver, under Xvfb: a tab of the three-engine suite (engine_cases.mjs). Each tab is a
// session of its own (a fresh, private browser). Its window is at least about 447 CSS px wide and
// its pixel ratio is 1; touches are pointer actions of the "touch" type.
import { spawn } from "node:child_process";
import { LOAD_TIMEOUT_MS } from "./page_driver.mjs";
import { freePort } from "./page_copy.mjs";

const SIZE = { width: 450, height: 844 };
// WebDriver's codes for the named keys the game takes; a printable key is its own character.
const KEY_CODES = {
  ArrowLeft: "\uE012", ArrowUp: "\uE013", ArrowRight: "\uE014", ArrowDown: "\uE015", Enter: "\uE007", Escape: "\uE00C",
};

async function startDriver() {
  const port = await freePort();
  const driver = spawn(process.env.GRIDZ_WEBKIT_DRIVER || "/usr/bin/WebKitWebDriver", [`--port=${port}`],
    { stdio: "ignore" });
  const base = `http://127.0.0.1:${port}`;
  const deadline = Date.now() + LOAD_TIMEOUT_MS;
  for (;;) {
    try {
      if ((await fetch(`${base}/status`)).ok) return { driver, base };
    } catch {
      // not listening yet
    }
    if (Date.now() > deadline) throw new Error("WebKitWebDriver did not answer");
    await new Promise((done) => setTimeout(done, 100));
  }
}

export async function launch() {
  const { driver, base } = await startDriver();
  const call = async (method, path, body) => {
    const response = await fetch(base + path, {
      method, headers: { "content-type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  };
  return {
    name: "WebKit",
    async newTab() {
      const { sessionId } = await call("POST", "/session", {
        capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { args: ["--automation"] } } },
      });
      const session = (path) => `/session/${sessionId}${path}`;
      // Runs fn(arg) in the page, awaited; a throw in the page comes back as one.
      const evaluate = async (fn, arg) => {
        const script = `const done = arguments[arguments.length - 1];
          Promise.resolve().then(() => (${fn.toString()})(arguments[0]))
            .then((value) => done({ value }), (error) => done({ error: String(error) }));`;
        const result = await call("POST", session("/execute/async"), { script, args: [arg ?? null] });
        if (result && "error" in result) throw new Error(result.error);
        return result?.value;
      };
      const resize = async (width, height) => {
        const chrome = await evaluate(() => [outerWidth - innerWidth, outerHeight - innerHeight]).catch(() => [0, 0]);
        await call("POST", session("/window/rect"), { width: width + chrome[0], height: height + chrome[1] });
      };
      await call("POST", session("/timeouts"), { script: LOAD_TIMEOUT_MS });
      await resize(SIZE.width, SIZE.height);
      const pointer = (actions) => call("POST", session("/actions"), {
        actions: [{ type: "pointer", id: "finger", parameters: { pointerType: "touch" }, actions }],
      });
      const press = (key) => {
        const value = KEY_CODES[key] ?? key;
        return call("POST", session("/actions"), {
          actions: [{ type: "key", id: "keyboard", actions: [{ type: "keyDown", value }, { type: "keyUp", value }] }],
        });
      };
      const at = ({ x, y }) => ({ type: "pointerMove", duration: 0, origin: "viewport", x: Math.round(x), y: Math.round(y) });
      return {
        errors: [],  // WebDriver does not hand over the console
        // WebKitGTK's driver sends its touch actions as mouse events (pointerType "mouse"), so the
        // page holds a piece under the pointer, as for a mouse, not above it as for a finger.
        pointerIsMouse: true,
        goto: async (url) => { await call("POST", session("/url"), { url }); await resize(SIZE.width, SIZE.height); },
        reload: () => call("POST", session("/refresh"), {}),
        evaluate,
        press,
        screenshot: async () => Buffer.from(await call("GET", session("/screenshot")), "base64"),
        resize,
        touchPath: (points) => pointer([at(points[0]), { type: "pointerDown", button: 0 },
          ...points.slice(1).map(at), { type: "pointerUp", button: 0 }]),
        close: () => call("DELETE", session("")),
      };
    },
    close: async () => {
      const ended = new Promise((done) => driver.once("exit", done));
      driver.kill();
      await ended;
    },
  };
}
