package com.zel.service;

/** The native service as the tests see it: records every call into the core's log. */
public final class JniService {
    private JniService() {}

    private static void record(String call) {
        com.zel.jni.JniService.record("service." + call);
    }

    public static void initSdk(int type) {
        record("initSdk(" + type + ")");
        com.zel.jni.JniService.sendMessage("GameFramework", "InitSDKFinish", "");
    }
    public static void hideLogo() { record("hideLogo()"); }
    public static void vibrate(int millis) { record("vibrate(" + millis + ")"); }
    public static void onLogin(int type) { record("onLogin(" + type + ")"); }
    public static boolean isVisitor() { record("isVisitor()"); return false; }
    public static void toShare(String title, String content, String url) {
        record("toShare(" + title + "," + content + "," + url + ")");
    }
    /** Refuses a star count below 1, as a store SDK would. */
    public static void rate(int star) {
        if (star < 1) throw new IllegalArgumentException("star " + star);
        record("rate(" + star + ")");
    }
    public static void downloadApp(String url) { record("downloadApp(" + url + ")"); }
    public static void OnCheckHotfix() { record("OnCheckHotfix()"); }
    public static int getVersionCode() { record("getVersionCode()"); return 107; }
    public static void OnLoginOut() { record("OnLoginOut()"); }
    public static String getAlbumPath() { record("getAlbumPath()"); return "/sdcard/DCIM/\uD83C\uDFB2"; }
    public static void buylyCatchException(String content) { record("buylyCatchException(" + content + ")"); }
    public static void ChangeOrientation(int orientation) { record("ChangeOrientation(" + orientation + ")"); }
    public static void StatOpenAppTime(String key, String netWork) {
        record("StatOpenAppTime(" + key + "," + netWork + ")");
    }
    public static void JumpAppSetting(String param) { record("JumpAppSetting(" + param + ")"); }
    public static void JumpCommonSetting(String param) { record("JumpCommonSetting(" + param + ")"); }
}
