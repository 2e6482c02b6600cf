// A thread that decodes pictures in the order asked. The main thread may also claim a job that
// has not started (to decode it at once, when it is needed right now) or wait for one that has.
// Where there are no threads (a browser build without them), the queue is worked off on the
// calling thread instead: one job each time the finished jobs are taken.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "nest/render/PictureDecoder.h"

namespace nest {

class DecodeWorker {
public:
    struct Job {
        std::string name;            // as asked for, for the log
        void* owner = nullptr;       // what the job is for; the worker never touches it
        std::string path;            // the file, read by the decoding thread
        std::vector<uint8_t> bytes;  // its contents while decoding
        int border = 0;
        DecodedPicture result;
        bool done = false;           // guarded by the worker's mutex until taken
    };

    DecodeWorker();
    ~DecodeWorker(); // finishes the job in hand, drops the rest
    DecodeWorker(const DecodeWorker&) = delete;
    DecodeWorker& operator=(const DecodeWorker&) = delete;

    // Jobs run in the order submitted, those in the background after all the others.
    void submit(const std::shared_ptr<Job>& job, bool background = false);
    // Makes sure the job is decoded: decodes it on the calling thread if the worker has not
    // started it, else waits for the worker. True if it had been decoded already.
    bool complete(const std::shared_ptr<Job>& job);
    bool isDone(const std::shared_ptr<Job>& job);
    // Jobs the worker finished since the last call, in order.
    std::vector<std::shared_ptr<Job>> takeFinished();
    // Drops every job not started yet and waits for the one in hand.
    void cancelAll();

private:
    void run();
    static void decode(Job& job);
    // Without a thread: decodes the next queued job, if any, as the thread would have.
    void decodeNextHere();

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<std::shared_ptr<Job>> queue_, background_;
    std::vector<std::shared_ptr<Job>> done_;
    std::shared_ptr<Job> inHand_;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace nest
