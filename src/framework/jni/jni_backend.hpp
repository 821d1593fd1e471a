#pragma once
// The thin layer under JniComponent: static calls on named Java classes. Two
// implementations: the real one over a JVM (src/jvm, built only where a JDK
// is present) and RecordingJniBackend for tests.
//
// Arguments are 32-bit ints or texts (UTF-8 here, Java strings there); a call
// yields nothing, a bool, a text or a 32-bit int. The method's JNI signature
// follows from the argument kinds and the result (Signature). A call that
// fails — class or method missing, or a Java exception thrown — returns false
// with the reason; the exception has then been cleared. Nothing is retried.
//
// Calls may come from any thread; the real backend attaches a thread that is
// not yet attached to the JVM for the time of the call.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

using JniArg = std::variant<int32_t, std::string>;

enum class JniResultKind { Void, Bool, Text, Int };

struct JniValue {
    bool b = false;
    int32_t i = 0;
    std::string text;
};

// One element of a Java stack trace (java.lang.StackTraceElement).
struct JniStackFrame {
    std::string declaringClass, methodName, fileName;
    int32_t lineNumber = 0;
    bool operator==(const JniStackFrame&) const = default;
};

class JniBackend {
public:
    virtual ~JniBackend() = default;

    // A handle (> 0) of the class with this dotted name, kept for the life of
    // the backend; 0 with `error` when there is no such class.
    virtual int FindClass(const std::string& className, std::string* error) = 0;
    // The dotted name of a handle's class (empty for an unknown handle).
    virtual std::string ClassName(int classHandle) const = 0;
    // Calls the static method `method` of the class with `args`.
    virtual bool CallStatic(int classHandle, const std::string& method, const std::vector<JniArg>& args,
                            JniResultKind kind, JniValue* result, std::string* error) = 0;
    // Makes a java.lang.Exception with `message` and `frames` as its stack
    // trace and passes it to the static `method(Ljava/lang/Exception;)V`.
    virtual bool CallStaticWithException(int classHandle, const std::string& method, const std::string& message,
                                         const std::vector<JniStackFrame>& frames, std::string* error) = 0;

    // "(ILjava/lang/String;II)V" for (int, text, int, int) returning nothing.
    static std::string Signature(const std::vector<JniArg>& args, JniResultKind kind);
    static constexpr const char* kExceptionSignature = "(Ljava/lang/Exception;)V";
};
