package com.corvane.gridz;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * Runs the game's native library inside this VM and checks what crosses JNI both ways.
 * Usage: HostTest LIBRARY RESOURCES bridge|game|damaged. Exit status 0 when every check passed.
 */
public final class HostTest {
    private static final String HOST = AppActivity.class.getName().replace('.', '/');
    private static final int SINGLE_CELL = 3;
    private static final List<String> failures = new ArrayList<>();

    private HostTest() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 3 || !List.of("bridge", "game", "damaged").contains(args[2])) {
            System.err.println("usage: HostTest LIBRARY RESOURCES bridge|game|damaged");
            System.exit(2);
        }
        NativeGame.load(args[0]);
        Path data = Files.createTempDirectory("gridz-jvm-");
        try {
            if (args[2].equals("damaged")) {
                damagedResourcesAreRefused(Path.of(args[1]), data);
            } else {
                runs(args[1], data, args[2].equals("game"));
            }
        } finally {
            NativeGame.stop();
            deleteTree(data);
        }
        for (String failure : failures) System.err.println("FAIL: " + failure);
        System.out.println(failures.isEmpty() ? "all checks passed" : failures.size() + " checks failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    private static void runs(String resources, Path data, boolean game) throws InterruptedException {
        check(NativeGame.start(resources, data.toString(), game), "start");
        if (game) {
            gameRuns();
        } else {
            lookUps();
            hostCalls();
            hostExceptionIsContained();
            nativeThreadFindsTheHost();
            closeVideoOnTheMainThreadThrowsAtOnce();
        }
        closeVideoFromABackgroundThread(100, game);
    }

    // A copy of the resources with one image cut short: the start refuses it before it opens the
    // store or launches the game, so nothing is saved and no game runs.
    private static void damagedResourcesAreRefused(Path resources, Path data) throws IOException {
        Path damaged = Files.createTempDirectory("gridz-jvm-damaged-");
        try {
            try (Stream<Path> paths = Files.walk(resources)) {
                for (Path p : paths.toList()) {
                    Path to = damaged.resolve(resources.relativize(p).toString());
                    if (Files.isDirectory(p)) Files.createDirectories(to);
                    else Files.copy(p, to);
                }
            }
            Path image = damaged.resolve("res").resolve("bg.jpg");
            byte[] bytes = Files.readAllBytes(image);
            Files.write(image, Arrays.copyOf(bytes, bytes.length / 3));
            check(!NativeGame.start(damaged.toString(), data.toString(), true), "a damaged image refuses the start");
            check(!NativeGame.gameSceneRunning(), "no game runs");
            try (Stream<Path> saved = Files.list(data)) {
                check(saved.findAny().isEmpty(), "nothing was saved");
            }
        } finally {
            deleteTree(damaged);
        }
    }

    private static void lookUps() {
        String called = NativeGame.hostClass();
        check(called.equals(HOST), "the native side calls " + called + ", not " + HOST);
        Object[][] cases = {
            {HOST, "showInterAd", "()V", true},
            {HOST, "hasVideoAd", "()Z", true},
            {HOST, "playVideoAd", "()V", true},
            {HOST, "hasVideoAd", "()V", false},
            {HOST, "showInterAd", "()Z", false},
            {HOST, "noSuchMethod", "()V", false},
            {HOST, "hasVideoAd", "(I)Z", false},
            {"com/corvane/gridz/NoSuchActivity", "showInterAd", "()V", false},
        };
        for (Object[] c : cases) {
            boolean found = NativeGame.hostHas((String) c[0], (String) c[1], (String) c[2]);
            check(found == (Boolean) c[3], "look-up " + c[0] + "." + c[1] + c[2] + " found=" + found);
        }
    }

    private static void hostCalls() {
        AppActivity.resetCounts();
        NativeGame.showIntersAd();
        NativeGame.showAwardRedeo();
        checkCounts("after one interstitial and one video play", 1, 0, 1);
        for (boolean answer : new boolean[] {true, false, true}) {
            AppActivity.videoAvailable = answer;
            check(NativeGame.hasAwardRedeo() == answer, "hasAwardRedeo follows the host's answer " + answer);
        }
        checkCounts("after three availability questions", 1, 3, 1);
    }

    private static void hostExceptionIsContained() {
        AppActivity.resetCounts();
        AppActivity.videoAvailable = true;
        AppActivity.hasVideoThrows = true;
        check(!NativeGame.hasAwardRedeo(), "a throwing hasVideoAd answers false");
        AppActivity.hasVideoThrows = false;
        check(NativeGame.hasAwardRedeo(), "the next call works again");
        checkCounts("after a throwing call", 0, 2, 0);
    }

    private static void nativeThreadFindsTheHost() {
        for (boolean answer : new boolean[] {true, false, true}) {
            AppActivity.videoAvailable = answer;
            check(NativeGame.hasVideoFromNativeThread() == answer,
                  "native thread reads the host's answer " + answer);
        }
    }

    private static void closeVideoOnTheMainThreadThrowsAtOnce() {
        int before = NativeGame.videoEvents();
        AppActivity.closeVideo();
        check(NativeGame.videoEvents() == before + 1,
              "closeVideo on the main thread throws before returning");
    }

    private static void gameRuns() {
        for (int i = 0; i < 600 && !NativeGame.gameSceneRunning(); ++i) NativeGame.frames(1);
        check(NativeGame.gameSceneRunning(), "the game scene runs after launch");
        check(NativeGame.trayTypes().length == 3, "a tray of three was dealt");
        check(AppActivity.hasVideoCalls.get() >= 1, "the board asked the host for a video at set-up");
        int before = NativeGame.videoEvents();
        AppActivity.closeVideo();
        check(NativeGame.videoEvents() == before + 1, "one gift throws once");
        checkSingles("after one gift");
    }

    private static void closeVideoFromABackgroundThread(int calls, boolean game) throws InterruptedException {
        int before = NativeGame.videoEvents();
        int offMainBefore = NativeGame.videoEventsOffMain();
        Thread host = new Thread(() -> {
            for (int i = 0; i < calls; ++i) AppActivity.closeVideo();
        }, "host-ui");
        host.start();
        // This thread runs the frames, as the rendering thread does, until the host is done.
        while (host.isAlive()) NativeGame.frames(1);
        host.join();
        NativeGame.frames(1);
        int seen = NativeGame.videoEvents() - before;
        check(seen == calls, calls + " background closeVideo calls gave " + seen + " throws");
        check(NativeGame.videoEventsOffMain() == offMainBefore, "every throw ran on the main thread");
        if (game) checkSingles("after " + calls + " gifts from the host's thread");
    }

    private static void checkSingles(String when) {
        int[] tray = NativeGame.trayTypes();
        check(Arrays.equals(tray, new int[] {SINGLE_CELL, SINGLE_CELL, SINGLE_CELL}),
              "three single cells " + when + ", tray " + Arrays.toString(tray));
    }

    private static void checkCounts(String when, int inter, int hasVideo, int play) {
        String seen = AppActivity.interAdCalls.get() + "/" + AppActivity.hasVideoCalls.get() + "/"
                + AppActivity.playVideoCalls.get();
        check(seen.equals(inter + "/" + hasVideo + "/" + play), "host calls " + when + ": " + seen);
    }

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) failures.add(what);
    }

    private static void deleteTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path p : paths.sorted(Comparator.reverseOrder()).toList()) Files.deleteIfExists(p);
        }
    }
}
