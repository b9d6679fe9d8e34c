// A copy of the built page served on 127.0.0.1 for one test, which may change its files.
import { execFileSync, spawn } from "node:child_process";
import { cp, mkdtemp, rm } from "node:fs/promises";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { LOAD_TIMEOUT_MS, waitFor } from "./page_driver.mjs";

const BUILD = process.env.GRIDZ_WEB_DIR;
if (!BUILD) throw new Error("GRIDZ_WEB_DIR is not set: run tests/web/run.sh");

export async function freePort() {
  const server = createServer();
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  const { port } = server.address();
  await new Promise((done) => server.close(done));
  return port;
}

const ROOT = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
// The two servers: Python's plain one for a build folder, the page's own (hosts/web/serve.mjs:
// compressed copies, a real host's headers) for a published one.
const SERVERS = {
  plain: (dir, port) => ["python3", ["-m", "http.server", "--bind", "127.0.0.1", "--directory", dir, String(port)]],
  published: (dir, port) => [process.execPath, [path.join(ROOT, "hosts/web/serve.mjs"), dir, String(port)]],
};

// Serves `dir` on 127.0.0.1:`port` and waits, bounded, until it answers; resolves to the server.
async function startServer(kind, dir, port) {
  const [program, args] = SERVERS[kind](dir, port);
  const server = spawn(program, args, { stdio: "ignore" });
  const url = `http://127.0.0.1:${port}/index.html`;
  const deadline = Date.now() + LOAD_TIMEOUT_MS;
  for (;;) {
    try {
      if ((await fetch(url)).ok) return server;
    } catch {
      // not listening yet
    }
    if (Date.now() > deadline) throw new Error(`the page server did not answer on ${url}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

async function stopServer(server) {
  if (server.exitCode !== null || server.signalCode !== null) return;
  const ended = new Promise((done) => server.once("exit", done));
  server.kill();
  await ended;
}

// A copy of the built page served on 127.0.0.1; `published` makes it with hosts/web/publish.sh and
// serves it with hosts/web/serve.mjs. offline() stops the server, so every engine's requests fail
// as on a phone without network (the browsers' own offline switches do not reach the service
// worker everywhere); online() serves the copy again at the same address; stop() ends the server
// and removes the copy.
export async function servePageCopy({ published = false } = {}) {
  const dir = await mkdtemp(path.join(tmpdir(), "gridz-page-"));
  if (published) {
    execFileSync(path.join(ROOT, "hosts/web/publish.sh"), [dir], { stdio: "ignore" });
  } else {
    await cp(BUILD, dir, { recursive: true, filter: (file) => !file.includes(`${path.sep}cmake`) });
  }
  const kind = published ? "published" : "plain";
  const port = await freePort();
  let server = await startServer(kind, dir, port);
  return {
    dir,
    url: `http://127.0.0.1:${port}/index.html`,
    offline: () => stopServer(server),
    online: async () => { server = await startServer(kind, dir, port); },
    stop: async () => {
      await stopServer(server);
      await rm(dir, { recursive: true, force: true });
    },
  };
}

// Waits until the service worker controls the page and has cached every file it keeps.
export async function waitForOfflineCopy(page) {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await waitFor(() => page.evaluate(() => navigator.serviceWorker.controller !== null), (yes) => yes,
    "the service worker in control", LOAD_TIMEOUT_MS);
}

