//# allFunctionsCalledOnLoad
// One tab plays. The tab holding the game lock runs the game; another tab of the page says so and
// can ask for the game, which makes the holder stop (its game saved) and then let the lock go.
// The lock is a Web Lock; where the browser has none (a page served over plain http is no secure
// context, and has none) a heartbeat under a localStorage key stands in for it.
"use strict";

const GAME_LOCK = "gridz.game";
const TABS_CHANNEL = "gridz.tabs";
const HEARTBEAT_MS = 1000;
// A heartbeat this old belongs to a tab that went away without a word (closed, crashed).
const STALE_MS = 5000;

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

function webLock() {
  let release = null;
  const take = (options) => new Promise((granted, failed) => {
    navigator.locks.request(GAME_LOCK, options, (lock) => {
      granted(lock !== null);
      return lock === null ? undefined : new Promise((done) => { release = done; });
    }).catch(failed);
  });
  return {
    tryTake: () => take({ ifAvailable: true }),
    waitTake: () => take({}),
    release() {
      if (release) release();
      release = null;
    },
  };
}

function heartbeatLock(onLost) {
  const id = `${Date.now()}-${Math.random().toString(36).slice(2)}`;
  let beat = null;
  const holder = () => {
    try {
      return JSON.parse(localStorage.getItem(GAME_LOCK));
    } catch {
      return null;
    }
  };
  const isFree = () => {
    const held = holder();
    return !held || held.id === id || !(Date.now() - held.time < STALE_MS);
  };
  const write = () => localStorage.setItem(GAME_LOCK, JSON.stringify({ id, time: Date.now() }));
  const release = () => {
    clearInterval(beat);
    beat = null;
    if (holder()?.id === id) localStorage.removeItem(GAME_LOCK);
  };
  const tryTake = async () => {
    if (!isFree()) return false;
    write();
    await pause(50);  // two tabs taking it at once: the later write wins, the other sees it
    if (holder()?.id !== id) return false;
    beat = setInterval(() => {
      if (holder()?.id === id) return write();
      release();  // a tab that took it while this one was asleep (a throttled background tab)
      onLost();
    }, HEARTBEAT_MS);
    return true;
  };
  const waitTake = async () => {
    while (!(await tryTake())) await pause(100);
    return true;
  };
  addEventListener("pagehide", release);
  return { tryTake, waitTake, release };
}

// `onHandOver(done)` is called when another tab asks for the game: stop it, save, then call done().
function makeTabs(onHandOver) {
  const lock = navigator.locks ? webLock() : heartbeatLock(() => onHandOver(() => {}));
  const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(TABS_CHANNEL) : null;
  let holding = false;
  let waiting = null;  // the one request for the lock this tab has queued, until it is granted
  const waitTake = () => (waiting ??= lock.waitTake().then(() => {
    waiting = null;
    holding = true;
  }));
  if (channel) {
    channel.onmessage = (event) => {
      if (event.data !== "hand-over" || !holding) return;
      holding = false;
      onHandOver(() => lock.release());
    };
  }
  return {
    // True when this tab holds the game now, false when another tab plays.
    async take() {
      holding = !channel || await lock.tryTake();
      return holding;
    },
    // Resolves once this tab holds the game: the tab that plays closed or handed it over.
    wait: waitTake,
    // Asks the tab that plays to hand over, and resolves once this tab holds the game.
    async claim() {
      const taken = waitTake();
      channel.postMessage("hand-over");
      await taken;
    },
  };
}

window.gridzTabs = { makeTabs };
