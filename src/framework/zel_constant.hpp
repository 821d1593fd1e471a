/*
 * Holds bridge method names as compile-time string constants, so that callers share one spelling;
 * there is no state, nothing to construct and no order of calls.
 */
#pragma once
// Names of the custom methods the bridge sends through the native calls
// "customMethod" and "customMethodByString" (ZelConstant::ActionName). Each
// value is its own name, except GPLogin, which is "Login".
class ZelConstant {
public:
    // These are plain C strings: == between two of them compares addresses, so match a name by its
    // contents, for example through std::string_view. C++ code uses the identifier, while the
    // literal is what gets sent. Renaming a member therefore leaves the messages as they are, but
    // editing its text changes the method name the other side receives.
    struct ActionName {
        static constexpr const char* GotoReview = "GotoReview";
        static constexpr const char* SubmitScore = "SubmitScore";
        static constexpr const char* LeaderboardScores = "LeaderboardScores";
        static constexpr const char* CopyTextToClipboard = "CopyTextToClipboard";
        static constexpr const char* ExitGame = "ExitGame";
        static constexpr const char* JoinQQGroup = "JoinQQGroup";
        static constexpr const char* LoadTopScores = "LoadTopScores";
        static constexpr const char* LoadCurrentPlayerScore = "LoadCurrentPlayerScore";
        static constexpr const char* LoadPlayerCenteredScores = "LoadPlayerCenteredScores";
        static constexpr const char* GetLeaderboardPlayIcon = "GetLeaderboardPlayIcon";
        static constexpr const char* ShowSavedGamesUI = "ShowSavedGamesUI";
        // Searching sent messages for GPLogin finds nothing, because the text that travels is
        // Login.
        static constexpr const char* GPLogin = "Login";
        static constexpr const char* WriteSnapshot = "WriteSnapshot";
        static constexpr const char* ResolvedSnapshot = "ResolvedSnapshot";
        static constexpr const char* LoadSnapshot = "LoadSnapshot";
        static constexpr const char* LogNormal = "LogNormal";
        static constexpr const char* LogEvent = "LogEvent";
        static constexpr const char* LogPerfStart = "LogPerfStart";
        static constexpr const char* LogPerfStop = "LogPerfStop";
        static constexpr const char* LogException = "LogException";
        static constexpr const char* LogExceptionStr = "LogExceptionStr";
        static constexpr const char* LocalNotification = "LocalNotification";
        static constexpr const char* PrivacyPolicy = "PrivacyPolicy";
        static constexpr const char* GetDeviceLevel = "GetDeviceLevel";
        static constexpr const char* AdBlocking = "AdBlocking";
        static constexpr const char* CMPPolicy = "CMPPolicy";
    };
};
