/*
 * Lets native code call static Java methods, and Java post messages back, through a JVM in the
 * same process. FindClass turns a class name into a small integer handle backed by a global
 * reference, and the calls take that handle. Each call gets a JNIEnv for its thread, attaching the
 * thread if needed, and the ones that create Java objects also open a local-reference frame.
 * Failures, Java exceptions included, come back as a false or 0 result with a text, and no
 * exception is left pending. The class table is guarded by a mutex; strings cross the border as
 * UTF-16.
 */
#include "src/jvm/jvm_jni_backend.hpp"

#include "src/framework/jni/native_message_queue.hpp"

namespace {

// The calling thread's JNIEnv; a thread that is not attached is attached for
// the scope's lifetime.
class JvmEnvScope {
public:
    // On any failure env_ stays null, so callers must test env() before using it. A null vm ends
    // the same way.
    explicit JvmEnvScope(JavaVM* vm) : vm_(vm) {
        if (!vm_) return;
        void* env = nullptr;
        jint got = vm_->GetEnv(&env, JNI_VERSION_1_8);
        if (got == JNI_EDETACHED) {
            if (vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) return;
            // Remembered so that the destructor detaches only a thread this scope attached. A
            // thread that came from Java, or was attached further out, still needs its environment
            // afterwards.
            attached_ = true;
        } else if (got != JNI_OK) {
            return;
        }
        env_ = static_cast<JNIEnv*>(env);
    }
    ~JvmEnvScope() {
        if (attached_) vm_->DetachCurrentThread();
    }
    JvmEnvScope(const JvmEnvScope&) = delete;
    JvmEnvScope& operator=(const JvmEnvScope&) = delete;
    JNIEnv* env() const { return env_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

// A local-reference frame for one call.
class JvmLocalFrame {
public:
    // PushLocalFrame returns 0 on success; after a failure there is no frame to pop, hence ok_.
    // Popping releases the local references made inside, which would otherwise pile up on a native
    // thread that stays attached. Declare the frame after the JvmEnvScope, so that it is popped
    // before the thread is detached.
    JvmLocalFrame(JNIEnv* env, jint capacity) : env_(env), ok_(env->PushLocalFrame(capacity) == 0) {}
    ~JvmLocalFrame() {
        if (ok_) env_->PopLocalFrame(nullptr);
    }
    JvmLocalFrame(const JvmLocalFrame&) = delete;
    JvmLocalFrame& operator=(const JvmLocalFrame&) = delete;
    bool ok() const { return ok_; }

private:
    JNIEnv* env_;
    bool ok_;
};

// Clears a pending exception and returns its text; empty when none was pending.
std::string JvmTakeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return {};
    jthrowable thrown = env->ExceptionOccurred();
    // Has to come before the lookups below: JNI does not allow calls such as FindClass while an
    // exception is pending.
    env->ExceptionClear();
    std::string text = "a Java exception";
    if (!thrown) return text;
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    jobject s = toString ? env->CallObjectMethod(thrown, toString) : nullptr;
    // Looking up or running toString can itself throw. That second exception is cleared too, and
    // the general text stands.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (s) {
        const jsize n = env->GetStringLength(static_cast<jstring>(s));
        const jchar* chars = env->GetStringChars(static_cast<jstring>(s), nullptr);
        if (chars) {
            text =
                JvmJniBackend::ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(n)));
            env->ReleaseStringChars(static_cast<jstring>(s), chars);
        }
    }
    // Released by hand because a caller may have no local frame around it, as in
    // RegisterMessageSender.
    env->DeleteLocalRef(s);
    env->DeleteLocalRef(throwable);
    env->DeleteLocalRef(thrown);
    return text;
}

// Returns false in every case, so a caller can report and leave in one statement; FindClass uses
// the comma operator to return 0 instead. The text of a pending exception takes precedence over
// the fallback, and the exception is cleared even when error is null.
bool JvmFail(JNIEnv* env, std::string* error, const std::string& fallback) {
    std::string thrown = JvmTakeException(env);
    if (error) *error = thrown.empty() ? fallback : thrown;
    return false;
}

// Goes through UTF-16 because NewStringUTF expects modified UTF-8, which encodes U+0000 and
// characters above U+FFFF differently. A null result means failure, with an exception usually
// pending.
jstring JvmNewString(JNIEnv* env, const std::string& utf8) {
    const std::u16string u = JvmJniBackend::ToUtf16(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(u.data()), static_cast<jsize>(u.size()));
}

// A null reference and characters that cannot be fetched both give an empty string. The text is
// copied before the characters are released.
std::string JvmString(JNIEnv* env, jstring s) {
    if (!s) return {};
    const jsize n = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (!chars) return {};
    std::string out =
        JvmJniBackend::ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(n)));
    env->ReleaseStringChars(s, chars);
    return out;
}

// Runs on whichever thread Java calls from, so it only copies the three strings and posts them to
// the queue; the local references end with the call.
void JNICALL JvmSendMessage(JNIEnv* env, jclass, jstring objectName, jstring methodName, jstring text) {
    NativeMessageQueue::Post({JvmString(env, objectName), JvmString(env, methodName), JvmString(env, text)});
}

// Turns a dotted name into the form FindClass expects: java.lang.String becomes java/lang/String.
std::string JvmSlashed(std::string name) {
    for (char& c : name)
        if (c == '.') c = '/';
    return name;
}

}  // namespace

// The VM is borrowed and is not destroyed here. With a null vm no environment can be had, and
// FindClass fails with an error text.
JvmJniBackend::JvmJniBackend(JavaVM* vm) : vm_(vm) {}

// Global references keep their classes alive until they are deleted, and any attached thread may
// delete them. Without an environment they are left as they are.
JvmJniBackend::~JvmJniBackend() {
    JvmEnvScope scope(vm_);
    if (!scope.env()) return;
    for (auto& [name, cls] : classes_)
        if (cls) scope.env()->DeleteGlobalRef(cls);
}

// Handles start at 1, so handle 1 is classes_[0] and 0 stays free to mean failure. The lock is
// needed because FindClass on another thread may grow the vector and move its storage; the
// reference returned stays valid until the destructor runs.
jclass JvmJniBackend::Class(int classHandle) const {
    std::lock_guard lock(mutex_);
    if (classHandle < 1 || static_cast<size_t>(classHandle) > classes_.size()) return nullptr;
    return classes_[static_cast<size_t>(classHandle) - 1].second;
}

std::string JvmJniBackend::ClassName(int classHandle) const {
    std::lock_guard lock(mutex_);
    if (classHandle < 1 || static_cast<size_t>(classHandle) > classes_.size()) return {};
    return classes_[static_cast<size_t>(classHandle) - 1].first;
}

// Returns a new handle, or 0 with the reason in error. Names are not compared with earlier ones,
// so asking twice for a class gives two handles, each with its own global reference.
int JvmJniBackend::FindClass(const std::string& className, std::string* error) {
    JvmEnvScope scope(vm_);
    JNIEnv* env = scope.env();
    if (!env) {
        if (error) *error = "no JNI environment for this thread";
        return 0;
    }
    JvmLocalFrame frame(env, 4);
    if (!frame.ok()) return JvmFail(env, error, "no room for local references"), 0;
    jclass local = env->FindClass(JvmSlashed(className).c_str());
    if (!local) return JvmFail(env, error, "class " + className + " not found"), 0;
    // The local reference ends with the frame and belongs to this thread; the global one can be
    // kept and used from other threads.
    jclass global = static_cast<jclass>(env->NewGlobalRef(local));
    if (!global) return JvmFail(env, error, "no global reference for " + className), 0;
    // Locked only for the table, not during the Java calls above, so class lookups do not hold up
    // other threads.
    std::lock_guard lock(mutex_);
    classes_.emplace_back(className, global);
    return static_cast<int>(classes_.size());
}

bool JvmJniBackend::CallStatic(int classHandle, const std::string& method, const std::vector<JniArg>& args,
                               JniResultKind kind, JniValue* result, std::string* error) {
    jclass cls = Class(classHandle);
    if (!cls) {
        if (error) *error = "unknown class handle";
        return false;
    }
    JvmEnvScope scope(vm_);
    JNIEnv* env = scope.env();
    if (!env) {
        if (error) *error = "no JNI environment for this thread";
        return false;
    }
    // Each string argument takes one local reference; the 8 extra leave room for the result and
    // for reading an exception. Three arguments ask for 11.
    JvmLocalFrame frame(env, static_cast<jint>(args.size()) + 8);
    if (!frame.ok()) return JvmFail(env, error, "no room for local references");
    // Derived from the argument types and the result kind, so these must match the Java method
    // exactly; an int where Java declares a long finds no method.
    const std::string signature = Signature(args, kind);
    jmethodID mid = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (!mid) return JvmFail(env, error, "no static method " + method + signature);
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (auto* n = std::get_if<int32_t>(&args[i])) {
            values[i].i = *n;
            continue;
        }
        values[i].l = JvmNewString(env, std::get<std::string>(args[i]));
        // Stops before the call, since a null here would reach Java as a null argument with an
        // exception still pending.
        if (!values[i].l) return JvmFail(env, error, "could not make a Java string");
    }
    JniValue out;
    switch (kind) {
        case JniResultKind::Void: env->CallStaticVoidMethodA(cls, mid, values.data()); break;
        case JniResultKind::Bool: out.b = env->CallStaticBooleanMethodA(cls, mid, values.data()) == JNI_TRUE; break;
        case JniResultKind::Int: out.i = env->CallStaticIntMethodA(cls, mid, values.data()); break;
        case JniResultKind::Text: {
            jobject s = env->CallStaticObjectMethodA(cls, mid, values.data());
            // JvmString makes further JNI calls, which are not allowed while an exception is
            // pending; the check after the switch reports it.
            if (!env->ExceptionCheck()) out.text = JvmString(env, static_cast<jstring>(s));
            break;
        }
    }
    // A Java call that throws still returns a value, but a meaningless one, so it is checked
    // before result is written. On failure the caller's result is left unchanged.
    if (env->ExceptionCheck()) return JvmFail(env, error, {});
    if (result) *result = std::move(out);
    return true;
}

// Builds a java.lang.Exception with the given message, replaces its stack trace with the given
// frames and passes it to a static method that takes the exception and returns nothing. The native
// side can thus hand over its own error with its own call stack.
bool JvmJniBackend::CallStaticWithException(int classHandle, const std::string& method, const std::string& message,
                                            const std::vector<JniStackFrame>& frames, std::string* error) {
    jclass cls = Class(classHandle);
    if (!cls) {
        if (error) *error = "unknown class handle";
        return false;
    }
    JvmEnvScope scope(vm_);
    JNIEnv* env = scope.env();
    if (!env) {
        if (error) *error = "no JNI environment for this thread";
        return false;
    }
    JvmLocalFrame frame(env, 16);
    if (!frame.ok()) return JvmFail(env, error, "no room for local references");
    jclass exceptionClass = env->FindClass("java/lang/Exception");
    jmethodID exceptionInit =
        exceptionClass ? env->GetMethodID(exceptionClass, "<init>", "(Ljava/lang/String;)V") : nullptr;
    jmethodID setStackTrace =
        exceptionInit ? env->GetMethodID(exceptionClass, "setStackTrace", "([Ljava/lang/StackTraceElement;)V")
                      : nullptr;
    jclass elementClass = setStackTrace ? env->FindClass("java/lang/StackTraceElement") : nullptr;
    jmethodID elementInit =
        elementClass
            ? env->GetMethodID(elementClass, "<init>", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V")
            : nullptr;
    // Each lookup runs only if the one before it succeeded, so a non-null elementInit proves the
    // whole chain. The test of elements below works the same way for the objects.
    if (!elementInit) return JvmFail(env, error, "java.lang.Exception or StackTraceElement unusable");
    jstring text = JvmNewString(env, message);
    jobject exception = text ? env->NewObject(exceptionClass, exceptionInit, text) : nullptr;
    jobjectArray elements =
        exception ? env->NewObjectArray(static_cast<jsize>(frames.size()), elementClass, nullptr) : nullptr;
    if (!elements) return JvmFail(env, error, "could not make the exception");
    for (size_t i = 0; i < frames.size(); ++i) {
        const JniStackFrame& f = frames[i];
        // Each round makes up to four references, three strings and the element. Popping them
        // every time lets the outer frame's 16 suffice for a trace of any length; the element
        // itself lives on in the array.
        JvmLocalFrame one(env, 8);
        if (!one.ok()) return JvmFail(env, error, "no room for local references");
        jstring c = JvmNewString(env, f.declaringClass), m = JvmNewString(env, f.methodName),
                file = JvmNewString(env, f.fileName);
        jobject element =
            c && m && file ? env->NewObject(elementClass, elementInit, c, m, file, f.lineNumber) : nullptr;
        if (!element) return JvmFail(env, error, "could not make a stack frame");
        env->SetObjectArrayElement(elements, static_cast<jsize>(i), element);
        if (env->ExceptionCheck()) return JvmFail(env, error, {});
    }
    // Replaces the trace Java recorded when the exception was constructed. The loop has filled
    // every slot, which matters because setStackTrace rejects null elements.
    env->CallVoidMethod(exception, setStackTrace, elements);
    if (env->ExceptionCheck()) return JvmFail(env, error, {});
    jmethodID mid = env->GetStaticMethodID(cls, method.c_str(), kExceptionSignature);
    if (!mid) return JvmFail(env, error, "no static method " + method + kExceptionSignature);
    env->CallStaticVoidMethod(cls, mid, exception);
    if (env->ExceptionCheck()) return JvmFail(env, error, {});
    return true;
}

// Binds the class's native method to JvmSendMessage. Java must declare it static, since the
// function receives a jclass, and with exactly this name and signature. The cast hides the
// function's type from the compiler, so its parameters and the signature string must be changed
// together.
bool JvmJniBackend::RegisterMessageSender(int classHandle, std::string* error) {
    jclass cls = Class(classHandle);
    if (!cls) {
        if (error) *error = "unknown class handle";
        return false;
    }
    JvmEnvScope scope(vm_);
    JNIEnv* env = scope.env();
    if (!env) {
        if (error) *error = "no JNI environment for this thread";
        return false;
    }
    JNINativeMethod m{const_cast<char*>(kSendMessage), const_cast<char*>(kSendMessageSignature),
                      reinterpret_cast<void*>(&JvmSendMessage)};
    if (env->RegisterNatives(cls, &m, 1) != JNI_OK)
        return JvmFail(env, error, std::string("no native method ") + kSendMessage + kSendMessageSignature);
    return true;
}

// Decodes strictly: a truncated, overlong or out-of-range sequence, or an encoded surrogate, gives
// U+FFFD and skips one byte, so decoding picks up again at the next valid character. The bytes C0
// 80 become two U+FFFD.
std::u16string JvmJniBackend::ToUtf16(const std::string& utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = s[i];
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 || (c >> 4) == 0xE || (c >> 3) == 0x1E) {
            len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
            // Keeps the payload bits of the first byte; each following byte adds six. For C3 A9:
            // 0xC3 & 0x1F = 3, then 3 << 6 | 0x29 = 0xE9.
            char32_t v = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
            bool ok = i + len <= n;
            for (size_t k = 1; ok && k < len; ++k) {
                if ((s[i + k] & 0xC0) != 0x80) ok = false;
                else v = (v << 6) | (s[i + k] & 0x3F);
            }
            // The smallest value that needs this length; anything below it is an overlong form.
            const char32_t min = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
            if (ok && v >= min && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) cp = v;
            else len = 1;
        }
        i += len;
        if (cp >= 0x10000) {
            // Splits the value into a surrogate pair. For U+1F600 the rest is 0xF600: the upper
            // ten bits 0x3D give D83D, the lower ten 0x200 give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// The reverse of ToUtf16 for well-formed text. Unpaired surrogates become U+FFFD, so the output is
// valid UTF-8 whatever Java sends.
std::string JvmJniBackend::ToUtf8(const std::u16string& u) {
    std::string out;
    out.reserve(u.size());
    for (size_t i = 0; i < u.size(); ++i) {
        char32_t cp = u[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
            // Joins a pair into one character and skips its second half: D83D DE00 gives 0x10000 +
            // 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (u[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // a lone surrogate
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            // Four bytes carry 3, 6, 6 and 6 bits: U+1F600 becomes F0 9F 98 80.
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}
