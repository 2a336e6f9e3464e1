#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "SerialLink.h"

namespace regtest {

using Bytes = std::vector<uint8_t>;

inline Bytes bytesOf(const std::string &text) { return Bytes(text.begin(), text.end()); }
inline std::string textOf(const Bytes &bytes) { return std::string(bytes.begin(), bytes.end()); }

// A serial line whose module answers from a script: every write queues the
// next scripted reply (or the responder's answer) for the reads that follow.
class ScriptedLink : public sensorctl::reg::SerialLink {
public:
    std::deque<Bytes> replies;
    // When set, answers each write in place of the script.
    std::function<Bytes(const Bytes &)> responder;
    // Counts the port accepts for the next writes; the whole frame otherwise.
    std::deque<int> accepted;

    // When not empty, a line that never stops sending: once the script's
    // bytes are read, every read is answered in full with this pattern.
    Bytes endless;

    std::vector<Bytes> written;
    std::deque<uint8_t> pending;
    long pausedMs = 0;
    int reads = 0;
    size_t endlessAt = 0;
    int lockDepth = 0;
    int maxLockDepth = 0;

    int write(const uint8_t *bytes, int count) override {
        int taken = count;
        if (!accepted.empty()) {
            taken = accepted.front();
            accepted.pop_front();
        }
        Bytes frame(bytes, bytes + (taken > 0 ? taken : 0));
        written.push_back(frame);
        Bytes reply;
        if (responder) {
            reply = responder(frame);
        } else if (!replies.empty()) {
            reply = replies.front();
            replies.pop_front();
        }
        pending.insert(pending.end(), reply.begin(), reply.end());
        return taken;
    }

    int read(uint8_t *buffer, int count, int) override {
        ++reads;
        int n = 0;
        while (n < count && !pending.empty()) {
            buffer[n++] = pending.front();
            pending.pop_front();
        }
        for (; n < count && !endless.empty(); ++n, ++endlessAt)
            buffer[n] = endless[endlessAt % endless.size()];
        return n;
    }

    void pause(long milliseconds) override { pausedMs += milliseconds; }
    void lock() override {
        ++lockDepth;
        if (lockDepth > maxLockDepth) maxLockDepth = lockDepth;
    }
    void unlock() override { --lockDepth; }

    std::vector<std::string> writtenTexts() const {
        std::vector<std::string> texts;
        for (const Bytes &frame : written) texts.push_back(textOf(frame));
        return texts;
    }
};

// Collects what the exchanges report.
class RecordingLog : public sensorctl::reg::ExchangeLog {
public:
    std::vector<std::string> errors;
    std::vector<Bytes> dumps;
    std::vector<std::string> consoleLines;

    void error(const char *text) override { errors.push_back(text); }
    void dump(const uint8_t *bytes, int count) override {
        dumps.emplace_back(bytes, bytes + (count > 0 ? count : 0));
    }
    void console(const char *text) override { consoleLines.push_back(text); }

    bool logged(const std::string &text) const {
        for (const std::string &line : errors) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    bool printed(const std::string &text) const {
        for (const std::string &line : consoleLines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

} // namespace regtest
