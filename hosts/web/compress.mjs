// Writes FILE.br (Brotli, best) and FILE.gz (gzip -9) beside each named file of DIR, for servers
// that hand out precompressed copies. Images are left alone: PNG is compressed already.
//   node compress.mjs DIR FILE...
import { readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const [dir, ...files] = process.argv.slice(2);
if (!dir || files.length === 0) {
  console.error("usage: node compress.mjs DIR FILE...");
  process.exit(2);
}
for (const file of files.filter((name) => !name.endsWith(".png"))) {
  const bytes = readFileSync(path.join(dir, file));
  writeFileSync(path.join(dir, `${file}.br`),
    brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY } }));
  writeFileSync(path.join(dir, `${file}.gz`), gzipSync(bytes, { level: 9 }));
}
