package com.corvane.gridz;

/**
 * The game's native library run headless: the calling thread becomes the game's main thread, and
 * frames advance a virtual clock only when asked, so nothing here depends on wall time.
 */
public final class NativeGame {
    private NativeGame() {}

    public static void load(String libraryPath) {
        System.load(libraryPath);
    }

    /**
     * Installs the JNI host bridge and the store; with launchGame also runs the game's native
     * entry and launch.
     */
    public static native boolean start(String resourcesRoot, String dataDir, boolean launchGame);

    /** Runs frames of 1/60 s on this thread. */
    public static native void frames(int count);

    /** Commits the store and drops the game and the JNI bridge; call before the VM ends. */
    public static native void stop();

    public static native boolean gameSceneRunning();

    /** The piece types in the tray, in tray order. */
    public static native int[] trayTypes();

    /** Throws of the video event seen since start, and how many of them ran off the main thread. */
    public static native int videoEvents();
    public static native int videoEventsOffMain();

    public static native void showIntersAd();
    public static native boolean hasAwardRedeo();
    public static native void showAwardRedeo();

    /** hasVideoAd asked from a fresh native thread that the VM has never seen. */
    public static native boolean hasVideoFromNativeThread();

    /** The class path of the host activity that the game's native side calls. */
    public static native String hostClass();

    /** Whether the host bridge finds this static method. */
    public static native boolean hostHas(String classPath, String name, String signature);
}
