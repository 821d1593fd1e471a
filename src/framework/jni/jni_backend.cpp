/*
 * Builds the JNI descriptor by which Java tells overloads apart: argument codes in order, then the
 * result code. An int and a text returning Bool give "(ILjava/lang/String;)Z".
 */
#include "src/framework/jni/jni_backend.hpp"

std::string JniBackend::Signature(const std::vector<JniArg>& args, JniResultKind kind) {
    std::string s = "(";
    for (const JniArg& a : args) s += std::holds_alternative<int32_t>(a) ? "I" : "Ljava/lang/String;";
    s += ")";
    switch (kind) {
        case JniResultKind::Void: s += "V"; break;
        case JniResultKind::Bool: s += "Z"; break;
        case JniResultKind::Text: s += "Ljava/lang/String;"; break;
        case JniResultKind::Int: s += "I"; break;
    }
    return s;
}
