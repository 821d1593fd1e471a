#pragma once
// A JVM inside this process, for programs that host the native side
// themselves (the native-interface tests). A process has at most one JVM and
// cannot make another after destroying it, so the first Start() makes it with
// its options and it lives until the process ends; later calls return the
// same JVM. The thread that starts it stays attached.
#include <jni.h>

#include <string>
#include <vector>

class EmbeddedJavaVm {
public:
    // Options as for the java launcher: "-Djava.class.path=…", "-Xcheck:jni", …
    static JavaVM* Start(const std::vector<std::string>& options, std::string* error);
    static JavaVM* Current();
};
