// A thread that decodes pictures (or makes pixels, such as text) in the order asked. The main
// thread may also claim a job that has not started (to decode it at once, when it is needed
// right now) or wait for one that has.
// Where there are no threads (a browser build without them), the queue is worked off on the
// calling thread instead: one job each time the finished jobs are taken.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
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
        // Or, for pixels made rather than read (text): makes width x height premultiplied RGBA
        // on the decoding thread, which frames it by the border.
        std::function<std::vector<uint8_t>()> makePixels;
        int width = 0, height = 0;
        std::vector<uint8_t> bytes;  // its contents while decoding
        int border = 0;
        PixelLayout layout = PixelLayout::Rgba;
        DecodedPicture result;
        size_t resultBytes = 0;      // the size of the decoded pixels, set with done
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
    // The thread starts no job while the decoded pixels of finished jobs still held by someone
    // come to this many bytes or more: pictures are decoded only a little ahead of their use,
    // so memory does not fill up with pixels waiting for their upload. 0: no limit.
    void setLeadLimit(size_t bytes);

private:
    void run();
    // Bytes of decoded pixels of finished jobs that are still alive (the mutex held).
    size_t pixelsHeld();
    static void decode(Job& job);
    // Without a thread: decodes the next queued job, if any, as the thread would have.
    void decodeNextHere();

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<std::shared_ptr<Job>> queue_, background_;
    std::vector<std::shared_ptr<Job>> done_;
    std::shared_ptr<Job> inHand_;
    std::vector<std::weak_ptr<Job>> delivered_; // finished jobs, for the lead limit
    size_t leadLimit_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace nest
