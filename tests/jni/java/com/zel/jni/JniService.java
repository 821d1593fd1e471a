package com.zel.jni;

import java.util.ArrayList;
import java.util.List;

/** The native core as the tests see it: records every call, answers fixed values. */
public final class JniService {
    private static final List<String> calls = new ArrayList<>();

    private JniService() {}

    /** Sends a message to a public operation of the game's bridge object (bound by the game). */
    public static native void sendMessage(String objectName, String methodName, String text);

    public static synchronized void record(String call) {
        calls.add(call);
    }

    /** The calls recorded since the last look, separated by U+001E (calls may hold line breaks). */
    public static synchronized String recorded() {
        String all = String.join("\u001e", calls);
        calls.clear();
        return all;
    }

    public static boolean isIphoneX() { record("isIphoneX()"); return true; }
    public static String getChannel() { record("getChannel()"); return "jvm-channel"; }
    public static boolean checkAd(int type, String placeId) {
        record("checkAd(" + type + "," + placeId + ")");
        return type == 4;
    }
    /** A rewarded video is earned at once; the answer goes back as a message. */
    public static void showAd(int type, String placeId, int px, int py) {
        record("showAd(" + type + "," + placeId + "," + px + "," + py + ")");
        sendMessage("GameFramework", "OnVideoAdReward",
                "{\"mType\":" + type + ",\"mStatus\":1,\"mPlaceId\":\"" + placeId + "\"}");
    }
    public static void closeAd(int type) { record("closeAd(" + type + ")"); }
    public static boolean CheckConfigAd(String json) { record("CheckConfigAd(" + json + ")"); return false; }
    public static void ShowConfigAd(String json) { record("ShowConfigAd(" + json + ")"); }
    public static void CloseConfigAd(String json) { record("CloseConfigAd(" + json + ")"); }
    public static void onEventCount(String eventName, String paramJson) {
        record("onEventCount(" + eventName + "," + paramJson + ")");
    }
    public static void onEventUserProperty(String eventName, String param) {
        record("onEventUserProperty(" + eventName + "," + param + ")");
    }
    public static void onUserProperty(String eventName, String param) {
        record("onUserProperty(" + eventName + "," + param + ")");
    }
    public static void customMethod(String eventName, String param) {
        record("customMethod(" + eventName + "," + param + ")");
    }
    public static String customMethodByString(String eventName, String param) {
        record("customMethodByString(" + eventName + "," + param + ")");
        return "JoinQQGroup".equals(eventName) ? "True" : "";
    }
    /** The crash report: the message, each frame, and whether the caller was a thread of its own. */
    public static void logException(Exception e) {
        StringBuilder b = new StringBuilder("logException(").append(e.getMessage());
        for (StackTraceElement f : e.getStackTrace()) {
            b.append("|").append(f.getClassName()).append(".").append(f.getMethodName())
                    .append("(").append(f.getFileName()).append(":").append(f.getLineNumber()).append(")");
        }
        b.append(") on ").append(Thread.currentThread().getName().equals("main") ? "main" : "another thread");
        record(b.toString());
    }

    /** Sends a message from a Java thread of its own, as a device's SDK callbacks do. */
    public static void sendFromThread(String methodName, String text) throws InterruptedException {
        Thread t = new Thread(() -> sendMessage("GameFramework", methodName, text), "sdk-callback");
        t.start();
        t.join();
    }
}
