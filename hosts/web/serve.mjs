// Serves a folder of the page on 127.0.0.1 (or another address given) with the headers of
// HEADERS.md: precompressed .br and .gz copies where the browser takes them, the right content
// types, no-cache with ETag and Last-Modified. Only files directly in the folder are served.
//   node serve.mjs DIR PORT [ADDRESS]
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".md": "text/markdown; charset=utf-8",
};

const [dir, portText, address = "127.0.0.1"] = process.argv.slice(2);
const port = Number(portText);
if (!dir || !Number.isInteger(port) || port <= 0 || port > 65535) {
  console.error("usage: node serve.mjs DIR PORT [ADDRESS]");
  process.exit(2);
}

const fileOf = (name) => {
  try {
    const stat = statSync(path.join(dir, name));
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
};

function answer(request, response) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(request.url, "http://page").pathname);
  } catch {
    return response.writeHead(400, { "content-type": "text/plain" }).end("bad request\n");
  }
  const name = pathname === "/" ? "index.html" : pathname.slice(1);
  const type = TYPES[path.extname(name)];
  if (request.method !== "GET" && request.method !== "HEAD") return response.writeHead(405).end();
  const stat = !name.includes("/") && !name.startsWith(".") && type ? fileOf(name) : null;
  if (!stat) return response.writeHead(404, { "content-type": "text/plain" }).end("not found\n");
  const accepted = request.headers["accept-encoding"] ?? "";
  const encoding = [["br", ".br"], ["gzip", ".gz"]].find(([coding, suffix]) =>
    new RegExp(`\\b${coding}\\b`).test(accepted) && fileOf(name + suffix));
  const served = encoding ? name + encoding[1] : name;
  const servedStat = encoding ? fileOf(served) : stat;
  const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding ? `-${encoding[0]}` : ""}"`;
  const headers = {
    "content-type": type, "cache-control": "no-cache", etag, "last-modified": stat.mtime.toUTCString(),
    vary: "Accept-Encoding", "x-content-type-options": "nosniff",
    ...(encoding ? { "content-encoding": encoding[0] } : {}),
  };
  if (request.headers["if-none-match"] === etag) return response.writeHead(304, headers).end();
  response.writeHead(200, { ...headers, "content-length": servedStat.size });
  if (request.method === "HEAD") return response.end();
  createReadStream(path.join(dir, served)).pipe(response);
}

createServer(answer).listen(port, address, () => console.log(`serving ${dir} on http://${address}:${port}/`));
