#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "IUARTController.h"

namespace regtest {

// A camera module on the host's serial port: each write is answered by the
// module's rule, the answer waits for the reads that follow. Safe to use
// from the controller's threads.
class SimulatedPort : public IUARTController {
public:
    using Bytes = std::vector<uint8_t>;
    using Rule = std::function<Bytes(int handle, const Bytes &frame)>;

    explicit SimulatedPort(Rule rule) : m_rule(std::move(rule)) {}

    int open(const char *device) override {
        std::lock_guard<std::mutex> guard(m_mutex);
        devices.push_back(device);
        return static_cast<int>(devices.size()) + 2;
    }
    int close(int) override { return 1; }
    int setParameter(int handle, int baud, int data, int stop, int parity) override {
        std::lock_guard<std::mutex> guard(m_mutex);
        lines.push_back({handle, baud, data, stop, parity});
        return setParameterResult;
    }
    int write(int handle, const uint8_t *bytes, int count) override {
        std::lock_guard<std::mutex> guard(m_mutex);
        Bytes frame(bytes, bytes + count);
        frames.push_back({handle, frame});
        Bytes reply = m_rule(handle, frame);
        m_pending[handle].insert(m_pending[handle].end(), reply.begin(), reply.end());
        return count;
    }
    int read(int handle, uint8_t *buffer, int count, int) override {
        std::lock_guard<std::mutex> guard(m_mutex);
        std::deque<uint8_t> &pending = m_pending[handle];
        int n = 0;
        while (n < count && !pending.empty()) {
            buffer[n++] = pending.front();
            pending.pop_front();
        }
        return n;
    }

    // Drops what the module sent and nobody read.
    void clearPending() {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_pending.clear();
    }

    // The frames written on one handle, oldest first; and forgets them.
    std::vector<Bytes> take(int handle) {
        std::lock_guard<std::mutex> guard(m_mutex);
        std::vector<Bytes> taken, kept;
        for (auto &entry : frames) (entry.first == handle ? taken : kept).push_back(entry.second);
        frames.clear();
        return taken;
    }
    std::vector<std::string> takeTexts(int handle) {
        std::vector<std::string> texts;
        for (const Bytes &frame : take(handle)) texts.emplace_back(frame.begin(), frame.end());
        return texts;
    }

    struct Line {
        int handle, baud, data, stop, parity;
    };
    std::vector<std::string> devices;
    std::vector<Line> lines;
    std::vector<std::pair<int, Bytes>> frames;
    int setParameterResult = 1;

private:
    std::mutex m_mutex;
    Rule m_rule;
    std::map<int, std::deque<uint8_t>> m_pending;
};

// The ASCII register module: ":W" commands are echoed and stored, ":R"
// reads answer the stored two-digit value, and `answers` overrides the
// answer to any command text (an empty answer: silence).
struct AsciiModule {
    std::mutex mutex;
    std::map<std::string, std::string> registers; // "FFE7" -> "01"
    std::map<std::string, std::string> answers;

    SimulatedPort::Rule rule() {
        return [this](int, const SimulatedPort::Bytes &frame) {
            std::lock_guard<std::mutex> guard(mutex);
            std::string text(frame.begin(), frame.end());
            auto answer = answers.find(text);
            if (answer != answers.end())
                return SimulatedPort::Bytes(answer->second.begin(), answer->second.end());
            if (text.compare(0, 2, ":W") == 0 || text.compare(0, 2, ":w") == 0) {
                if (text.size() == 8 && text[1] == 'W')
                    registers[text.substr(2, 4)] = text.substr(6, 2);
                return frame;
            }
            if (text.size() == 8 && text.compare(0, 2, ":R") == 0) {
                auto value = registers.find(text.substr(2, 4));
                std::string reply =
                    text.substr(0, 6) + (value == registers.end() ? "00" : value->second);
                return SimulatedPort::Bytes(reply.begin(), reply.end());
            }
            return SimulatedPort::Bytes();
        };
    }
};

} // namespace regtest

namespace regtest {

// The Effio DSP: byte registers by (category, address), read and write
// frames answered with status 0 and their sums.
struct EffioModule {
    std::mutex mutex;
    std::map<std::pair<int, int>, uint8_t> registers;

    uint8_t &at(int category, int address) { return registers[{category, address}]; }

    SimulatedPort::Rule rule() {
        return [this](int, const SimulatedPort::Bytes &frame) {
            std::lock_guard<std::mutex> guard(mutex);
            SimulatedPort::Bytes reply = {0x00, 0x00};
            if (frame.size() == 6 && frame[1] == 'R') {
                for (int address = frame[3]; address <= frame[4]; ++address)
                    reply.push_back(at(frame[2], address));
            } else if (frame.size() >= 6 && frame[1] == 'W') {
                for (size_t i = 4; i + 1 < frame.size(); ++i)
                    at(frame[2], frame[3] + static_cast<int>(i) - 4) = frame[i];
            } else {
                return SimulatedPort::Bytes();
            }
            uint8_t sum = 0;
            for (uint8_t byte : reply) sum = static_cast<uint8_t>(sum + byte);
            reply.push_back(sum);
            return reply;
        };
    }
};

} // namespace regtest

namespace regtest {

// The Kestrow module: 32-bit registers by (page, address), function
// commands answered "done", and the AGC query answered with `agc`.
struct KestrowModule {
    std::mutex mutex;
    std::map<std::pair<int, int>, uint32_t> registers;
    SimulatedPort::Bytes agc = {0x00, 0x00, 0x00, 0x00};
    std::vector<SimulatedPort::Bytes> functions; // every command but register access

    uint32_t &at(int page, int address) { return registers[{page, address}]; }

    static SimulatedPort::Bytes data(const SimulatedPort::Bytes &bytes) {
        SimulatedPort::Bytes reply;
        reply.push_back(0x02);
        reply.push_back(static_cast<uint8_t>(bytes.size()));
        for (uint8_t byte : bytes) reply.push_back(byte);
        uint8_t sum = 0;
        for (uint8_t byte : reply) sum = static_cast<uint8_t>(sum + byte);
        reply.push_back(static_cast<uint8_t>(~sum));
        return reply;
    }

    SimulatedPort::Rule rule() {
        return [this](int, const SimulatedPort::Bytes &frame) {
            std::lock_guard<std::mutex> guard(mutex);
            if (frame.size() < 3 || frame[0] == 0x00) return SimulatedPort::Bytes();
            if (frame[0] == 0x03) {
                uint32_t value = at(frame[2], frame[3]);
                return data({static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                             static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
            }
            if (frame[0] == 0x02) {
                at(frame[2], frame[3]) = uint32_t{frame[4]} << 24 | uint32_t{frame[5]} << 16 |
                                         uint32_t{frame[6]} << 8 | frame[7];
                return SimulatedPort::Bytes{0x01};
            }
            if (frame[0] == 0x28) return data(agc);
            functions.push_back(frame);
            return SimulatedPort::Bytes{0x01};
        };
    }
};

} // namespace regtest

namespace regtest {

// The KB1 module: registers by 16-bit number, read as one or two bytes and
// written one or two at a time, every frame answered with its sum.
struct KB1Module {
    std::mutex mutex;
    std::map<int, int> registers;
    int cameraHandle = 3;

    static SimulatedPort::Bytes reply(SimulatedPort::Bytes body) {
        SimulatedPort::Bytes frame;
        frame.push_back(static_cast<uint8_t>(body.size() + 2));
        for (uint8_t byte : body) frame.push_back(byte);
        uint8_t sum = 0;
        for (uint8_t byte : frame) sum = static_cast<uint8_t>(sum + byte);
        frame.push_back(sum);
        return frame;
    }

    SimulatedPort::Rule rule() {
        return [this](int handle, const SimulatedPort::Bytes &frame) {
            std::lock_guard<std::mutex> guard(mutex);
            if (handle != cameraHandle || frame.size() < 8 || frame[1] != 0x01)
                return SimulatedPort::Bytes();
            const int reg = frame[4] << 8 | frame[5];
            if (frame[3] == 0x01) {
                const int value = registers[reg];
                if (frame[6] == 2)
                    return reply({0x01, 0x03, 0x01, static_cast<uint8_t>(value),
                                  static_cast<uint8_t>(value >> 8)});
                return reply({0x01, 0x02, 0x01, static_cast<uint8_t>(value)});
            }
            registers[reg] = frame.size() == 9 ? frame[6] | frame[7] << 8 : frame[6];
            return reply({0x01, 0x02, 0x01});
        };
    }
};

} // namespace regtest

namespace regtest {

// The KBN module: registers by 24-bit number holding up to eight bytes;
// reads of 1, 2 or 6 bytes answered with their typed replies, writes
// acknowledged. Frames of other operations (write enable, video format)
// are taken silently.
struct KBNModule {
    std::mutex mutex;
    std::map<int, SimulatedPort::Bytes> registers;
    bool silent = false; // answers nothing

    SimulatedPort::Bytes &at(int a, int b, int c) { return registers[a << 16 | b << 8 | c]; }
    void set(int a, int b, int c, SimulatedPort::Bytes bytes) { at(a, b, c) = std::move(bytes); }

    SimulatedPort::Rule rule() {
        return [this](int, const SimulatedPort::Bytes &frame) {
            std::lock_guard<std::mutex> guard(mutex);
            if (silent || frame.size() < 9 || frame[1] != 0x01) return SimulatedPort::Bytes();
            SimulatedPort::Bytes &value = registers[frame[4] << 16 | frame[5] << 8 | frame[6]];
            if (frame[3] == 0x02) {
                value.assign(frame.begin() + 7, frame.end() - 1);
                return SimulatedPort::Bytes{0x05, 0x01, 0x02, 0x01, 0x09};
            }
            if (frame[3] != 0x01) return SimulatedPort::Bytes();
            const int count = frame[7];
            SimulatedPort::Bytes reply;
            reply.push_back(static_cast<uint8_t>(count + 5));
            reply.push_back(0x01);
            reply.push_back(static_cast<uint8_t>(count + 2));
            reply.push_back(0x01);
            for (int i = 0; i < count; ++i)
                reply.push_back(i < static_cast<int>(value.size()) ? value[i] : 0);
            reply.push_back(0x00); // the module's sum, which nobody checks
            return reply;
        };
    }
};

} // namespace regtest
