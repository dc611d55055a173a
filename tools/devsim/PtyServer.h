#pragma once
// Serves a Device on the master side of a pseudo-terminal pair that it opens itself.
#include <QByteArray>
#include <QString>
#include <chrono>
#include <deque>

#include "devsim/Device.h"

namespace devsim {

class PtyServer {
public:
    using Clock = std::chrono::steady_clock;

    PtyServer(Device& device, int baud, bool verbose);
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    bool open(QString* error);
    QByteArray slavePath() const { return slavePath_; }

    // Serves until stopFd becomes readable (0) or the terminal fails (1).
    int run(int stopFd);

private:
    struct Outgoing {
        Clock::time_point due;
        QByteArray bytes;
    };

    bool receive();
    void takeIn(Clock::time_point now);
    bool transmit(Clock::time_point now);
    Clock::time_point charDeadline(qsizetype chars) const;
    Clock::time_point nextWake() const;

    Device& device_;
    Clock::duration charTime_{}; // zero: unpaced
    qsizetype chunk_ = 1;        // characters written per wake when paced
    bool verbose_;
    int master_ = -1;
    int slave_ = -1; // held open so the master never sees a hang-up when the client closes
    QByteArray slavePath_;

    // Received characters and when each has fully arrived at the line's pace; the device takes a
    // character only then, so a paced request takes its wire time too.
    struct Incoming {
        Clock::time_point due;
        char byte;
    };
    std::deque<Incoming> incoming_;
    Clock::time_point inputFree_{}; // when the last received character has fully arrived

    std::deque<Outgoing> queue_;
    bool sending_ = false;          // the head of the queue is on the line
    Clock::time_point sendStart_{}; // when its first character started
    qsizetype sent_ = 0;            // characters of it written so far
    Clock::time_point lineFree_{};  // when the previous reply's last character left
    bool blocked_ = false;          // the terminal's buffer is full: wait until it drains
};

} // namespace devsim
