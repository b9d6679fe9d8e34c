// The page's loading worker, which the page starts as it opens: it fetches and checks the game's
// files, so that the page's main thread neither takes in the wasm's bytes as they stream nor
// digests the resources. The build writes it after page/fetch_files.js, into one script, so that
// its downloads wait for no second request.
// What it posts to the page:
//   {wasm: a WebAssembly.Module}, or {wasm: null} where a module cannot be handed over;
//   {data: {index, bytes}} once the packed resources passed their check;
//   {failed: "wasm" or "data", why} when that download failed twice.
const failed = (what) => (error) => postMessage({ failed: what, why: error.message ?? String(error) });

loadWasm().then((module) => {
  try {
    postMessage({ wasm: module });
  } catch {
    postMessage({ wasm: null });
  }
}, failed("wasm"));

loadData().then((data) => postMessage({ data }, [data.bytes.buffer]), failed("data"));
