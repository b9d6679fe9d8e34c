// The pixels of the browsers' screenshots, for checking colours.
import { inflateSync } from "node:zlib";

// RGB(A) pixels of an 8-bit, non-interlaced PNG, as the browser's screenshots are.
export function decodePng(png) {
  const width = png.readUInt32BE(16), height = png.readUInt32BE(20), colourType = png[25];
  if (png[24] !== 8) throw new Error("not an 8-bit PNG");
  const channels = colourType === 6 ? 4 : 3;
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at), type = png.toString("ascii", at + 4, at + 8);
    if (type === "IDAT") chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(chunks)), stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + x] = (line[x] + predictor) & 255;
    }
  }
  return { width, height, at: (x, y) => pixels.subarray(y * stride + x * channels, y * stride + x * channels + 3) };
}

// The game's background at its top and bottom edge (bg.jpg), which the safe-area strips show.
export const BACKGROUND_TOP = [36, 44, 107];
export const BACKGROUND_BOTTOM = [20, 18, 55];
export const near = ([r, g, b], [R, G, B], tolerance = 12) =>
  Math.abs(r - R) <= tolerance && Math.abs(g - G) <= tolerance && Math.abs(b - B) <= tolerance;
