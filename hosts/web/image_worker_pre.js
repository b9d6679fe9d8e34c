// The image worker's messages: {id, bytes} in, {id, width, height, texels} or {id, error} out (from
// image_worker.cpp). Files that come before the program is ready wait for it.
const waiting = [];
let ready = false;

function decode({ id, bytes }) {
  const at = Module._malloc(bytes.length);
  HEAPU8.set(bytes, at);
  Module._gridz_decode_image(id, at, bytes.length);
  Module._free(at);
}

Module.onRuntimeInitialized = () => {
  ready = true;
  waiting.splice(0).forEach(decode);
};
self.onmessage = (event) => (ready ? decode(event.data) : waiting.push(event.data));
