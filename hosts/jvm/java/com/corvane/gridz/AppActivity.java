package com.corvane.gridz;

import java.util.concurrent.atomic.AtomicInteger;

/**
 * The host activity as the game sees it: three static advertisement methods and the native
 * video-closed callback. This stand-in counts the game's calls and answers hasVideoAd as told.
 */
public final class AppActivity {
    public static final AtomicInteger interAdCalls = new AtomicInteger();
    public static final AtomicInteger hasVideoCalls = new AtomicInteger();
    public static final AtomicInteger playVideoCalls = new AtomicInteger();
    public static volatile boolean videoAvailable = false;
    /** Makes hasVideoAd throw, as a broken advertisement service would. */
    public static volatile boolean hasVideoThrows = false;

    private AppActivity() {}

    public static void showInterAd() {
        interAdCalls.incrementAndGet();
    }

    public static boolean hasVideoAd() {
        hasVideoCalls.incrementAndGet();
        if (hasVideoThrows) {
            throw new IllegalStateException("advertisement service unavailable");
        }
        return videoAvailable;
    }

    public static void playVideoAd() {
        playVideoCalls.incrementAndGet();
    }

    /** The host reports that a rewarded video was closed; the game grants the reward. */
    public static native void closeVideo();

    public static void resetCounts() {
        interAdCalls.set(0);
        hasVideoCalls.set(0);
        playVideoCalls.set(0);
        videoAvailable = false;
        hasVideoThrows = false;
    }
}
