#pragma once
// The request pipeline's front: it takes requests (AddExecuteCommand), keeps
// them pending under "Command_Index" until their answer is processed, and
// processes the queued answer texts from a looping timer every 1/60 s on the
// game clock (ExecuteCommand), started when the service is created. After
// each processing run one timed-out request at most is expired (ErrorCode
// −404, CALL_FALIED). Created on first use; lives for the process. Main
// thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "src/framework/zel_instance.hpp"

class NetData;
class Timer;

class CommandService : public ZelInstance<CommandService> {
public:
    // ms: a request with the key of a pending one created less than
    // Timeout + 1 ms before it is a duplicate and refused.
    static constexpr int64_t Timeout = 5000;
    // ms an unanswered request may wait when no web-request component is published.
    static constexpr int64_t kDefaultRequestTimeoutMs = 5000;

    std::vector<std::string> mCommands;  // answer texts waiting to be processed
    // Pending requests by key, in the order they were recorded.
    std::vector<std::pair<std::string, std::shared_ptr<NetData>>> mCommandList;
    std::vector<std::shared_ptr<NetData>> mRemoveList;  // expired by the current timeout pass

    // False when refused: a queued request, one not in RS_MYDATA, or a
    // duplicate (see Timeout). Otherwise recorded and sent.
    bool AddExecuteCommand(std::shared_ptr<NetData> netData);
    // One processing run and its timeout pass.
    void ExecuteCommand();
    NetData* Pending(const std::string& key) const;

    // Command + "_" + index; the command alone for index 0 and for "time".
    static std::string CommandKey(const std::string& command, int32_t index);

    void InitData() override;
    ~CommandService() override;
    // Back to a fresh process (tests): drops the service and its timer.
    static void ResetForTests();

private:
    friend class ZelInstance<CommandService>;
    CommandService() = default;
    void Process(const std::string& answer);
    void TimeoutPass();
    std::shared_ptr<NetData> Take(const std::string& key);
    std::shared_ptr<Timer> timer_;
};
