//# allFunctionsCalledOnLoad
// The page's stand-in for the host activity: the game calls these three methods through its
// bridge, and a finished video is reported back through Module.gridzCloseVideo(). Also the page's
// cover, which says what the page is doing (loading, a failure, another tab playing).
"use strict";

const VIDEO_SECONDS = 2;
const CLEAR_VIBRATION_MS = 40;
const LOADING_LINE_DELAY_MS = 1000;

// The timer that will say "Loading…" on the cover, while one is set.
let loadingLine = null;

// The cover's text, and a button under it when `action` ({label, run}) is given; "" hides it.
function showStatus(text, action = null) {
  clearTimeout(loadingLine);
  loadingLine = null;
  const status = document.getElementById("status");
  const button = document.getElementById("status-action");
  document.getElementById("status-text").textContent = text;
  button.hidden = action === null;
  button.textContent = action ? action.label : "";
  button.onclick = action ? () => action.run() : null;
  status.hidden = text === "";
}

// The cover while the game loads. The page opens with the game's mark alone, and says "Loading…"
// only once the load has taken a second: a quick start would just flash the line, and laying out
// the cover's first text is work the start waits for. A cover that says something else (another
// tab plays, a failure) says "Loading…" at once.
function showLoading() {
  if (document.getElementById("status-text").textContent !== "") return showStatus("Loading…");
  clearTimeout(loadingLine);
  loadingLine = setTimeout(() => showStatus("Loading…"), LOADING_LINE_DELAY_MS);
}

// What loader.js hooks into: the cover, the game's start and its failure.
window.gridzPage = { showStatus, showLoading, onGameStarted() {}, onGameFailed() {} };

window.gridzHost = {
  showInterAd() {
    console.log("host: interstitial requested (none is shown in the page)");
  },
  hasVideoAd() {
    return true;
  },
  // A short stand-in video with a countdown; when it ends the game is told it was closed.
  playVideoAd() {
    const cover = document.getElementById("video");
    const count = document.getElementById("video-count");
    if (!cover.hidden) return;  // one video at a time
    const bar = document.getElementById("video-bar");
    let left = VIDEO_SECONDS;
    count.textContent = String(left);
    bar.style.transition = "none";
    bar.style.width = "0";
    cover.hidden = false;
    // Started on the next frame, so that the empty bar is drawn first and the fill animates.
    requestAnimationFrame(() => requestAnimationFrame(() => {
      bar.style.transition = `width ${VIDEO_SECONDS}s linear`;
      bar.style.width = "100%";
    }));
    const tick = setInterval(() => {
      left -= 1;
      count.textContent = String(left);
      if (left > 0) return;
      clearInterval(tick);
      cover.hidden = true;
      Module.gridzCloseVideo();
    }, 1000);
  },
};

var Module = {
  canvas: document.getElementById("canvas"),
  onGameStarted() {
    showStatus("");
    gridzPage.onGameStarted();
  },
  onGameFailed(message) {
    showStatus(message, { label: "Try again", run: () => location.reload() });
    gridzPage.onGameFailed();
  },
  onAbort(reason) {
    showStatus("The game stopped: " + reason, { label: "Try again", run: () => location.reload() });
  },
  // Every effect the game plays (none while its sound is switched off); a line clear also buzzes
  // where the device can.
  onEffectPlayed(file) {
    if (file === "ele.mp3" && typeof navigator.vibrate === "function") navigator.vibrate(CLEAR_VIBRATION_MS);
  },
};

// Offline play: the service worker keeps the page's files (sw.js).
if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("sw.js").catch((error) => console.info("offline play unavailable: " + error));
}
