#pragma once
// A JniBackend that records every call and answers from a script: results
// per method name (a bool, a text, an int; neutral otherwise) and failures
// per method name (the call fails with that text). Thread-safe, so calls from
// other threads (crash reports) can be recorded too.
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "src/framework/jni/jni_backend.hpp"

class RecordingJniBackend : public JniBackend {
public:
    struct Call {
        std::string className, method, signature;
        std::vector<JniArg> args;
        std::string exceptionMessage;       // CallStaticWithException only
        std::vector<JniStackFrame> frames;  // CallStaticWithException only
        std::thread::id thread;
    };

    int FindClass(const std::string& className, std::string* error) override;
    std::string ClassName(int classHandle) const override;
    bool CallStatic(int classHandle, const std::string& method, const std::vector<JniArg>& args, JniResultKind kind,
                    JniValue* result, std::string* error) override;
    bool CallStaticWithException(int classHandle, const std::string& method, const std::string& message,
                                 const std::vector<JniStackFrame>& frames, std::string* error) override;

    // Script.
    void SetResult(const std::string& method, JniValue value);
    void SetFailure(const std::string& method, const std::string& exceptionText);
    void SetMissingClass(const std::string& className);

    std::vector<Call> TakeCalls();
    std::vector<std::string> FoundClasses() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> classes_;  // handle - 1 → name
    std::vector<std::string> missing_;
    std::map<std::string, JniValue> results_;
    std::map<std::string, std::string> failures_;
    std::vector<Call> calls_;
};
