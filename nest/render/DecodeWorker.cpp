// The decode queue.
#include "nest/render/DecodeWorker.h"

#include <algorithm>
#include <chrono>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// Jobs go from a queue through decode() to done_, where takeFinished() collects them; the worker
// thread does this in run(), while a build that defines this macro has takeFinished() decode one
// job itself. One mutex guards the queues, the job in hand and the done flags, and is released
// during decoding. complete() may pull a job out of a queue before the thread gets to it. wake_
// tells the thread of work or a stop, and finished_ tells waiting callers that a job is done.
#define NEST_DECODE_ON_CALLER 1
#endif

namespace nest {

DecodeWorker::DecodeWorker() {
#ifndef NEST_DECODE_ON_CALLER
    thread_ = std::thread([this] { run(); });
#endif
}

DecodeWorker::~DecodeWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so the thread cannot check it, find it false and then go to sleep
        // past the notification.
        stop_ = true;
        queue_.clear();
        background_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void DecodeWorker::submit(const std::shared_ptr<Job>& job, bool background) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        (background ? background_ : queue_).push_back(job);
    }
    wake_.notify_one();
}

void DecodeWorker::setLeadLimit(size_t bytes) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        leadLimit_ = bytes;
    }
    wake_.notify_one();
}

// Sums the bytes while dropping expired entries in the same pass. The pointers are weak, so this
// list does not itself keep pixels alive.
size_t DecodeWorker::pixelsHeld() {
    size_t bytes = 0;
    delivered_.erase(std::remove_if(delivered_.begin(), delivered_.end(),
                                    [&](const std::weak_ptr<Job>& weak) {
                                        std::shared_ptr<Job> job = weak.lock();
                                        if (!job) return true;
                                        bytes += job->resultBytes;
                                        return false;
                                    }),
                     delivered_.end());
    return bytes;
}

void DecodeWorker::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty() || !background_.empty(); });
        if (stop_) return;
        // Nobody says when a job is let go, so while too much is held the thread looks again
        // every few milliseconds (a job needed at once is decoded by whoever needs it).
        if (leadLimit_ > 0 && pixelsHeld() >= leadLimit_) {
            wake_.wait_for(lock, std::chrono::milliseconds(2));
            continue;
        }
        // Chosen anew for each job, so a background job waits as long as queue_ has anything in
        // it.
        auto& from = queue_.empty() ? background_ : queue_;
        inHand_ = from.front();
        from.pop_front();
        std::shared_ptr<Job> job = inHand_;
        lock.unlock();
        // Only this thread touches the job's bytes and result until it is marked done.
        decode(*job);
        lock.lock();
        job->done = true;
        // Cleared in the same locked stretch that sets done and fills done_, so cancelAll() wakes
        // to find the job already in done_ and can drop it.
        inHand_.reset();
        done_.push_back(job);
        delivered_.push_back(job);
        finished_.notify_all();
    }
}

void DecodeWorker::decode(Job& job) {
    if (job.makePixels) {
        std::vector<uint8_t> pixels = job.makePixels();
        job.makePixels = nullptr; // what it holds goes with it
        job.result.width = job.width;
        job.result.height = job.height;
        job.result.border = job.border;
        // Four bytes a pixel: a 3 x 2 job must give exactly 24. Otherwise the job still counts as
        // done, with an error and no pixels.
        if (pixels.size() == size_t(job.width) * size_t(job.height) * 4)
            job.result.pixels = frameWithEdgeCopies(pixels.data(), job.width, job.height, job.border);
        else
            job.result.error = "the pixels made have the wrong size";
    } else {
        job.bytes = readFileBytes(job.path);
        job.result = decodePicture(job.bytes, job.border, job.layout);
        job.bytes = {};
    }
    job.resultBytes = job.result.pixels.size();
}

bool DecodeWorker::complete(const std::shared_ptr<Job>& job) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (job->done) return true;
    auto queued = std::find(queue_.begin(), queue_.end(), job);
    auto behind = std::find(background_.begin(), background_.end(), job);
    if (queued != queue_.end() || behind != background_.end()) {
        // Taking the job out under the lock is the claim: the thread can no longer pick it up. It
        // is not put into done_, so takeFinished() will not return it.
        if (queued != queue_.end()) queue_.erase(queued);
        else background_.erase(behind);
        lock.unlock();
        decode(*job);
        lock.lock();
        job->done = true;
        return false;
    }
    // Not queued and not done means the thread has it in hand; takeFinished() will still return
    // that job later.
    finished_.wait(lock, [&] { return job->done; });
    return false;
}

bool DecodeWorker::isDone(const std::shared_ptr<Job>& job) {
    std::lock_guard<std::mutex> lock(mutex_);
    return job->done;
}

void DecodeWorker::decodeNextHere() {
    std::shared_ptr<Job> job;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto& from = queue_.empty() ? background_ : queue_;
        if (from.empty()) return;
        job = from.front();
        from.pop_front();
    }
    decode(*job);
    std::lock_guard<std::mutex> lock(mutex_);
    job->done = true;
    done_.push_back(job);
}

std::vector<std::shared_ptr<DecodeWorker::Job>> DecodeWorker::takeFinished() {
#ifdef NEST_DECODE_ON_CALLER
    // Runs before the lock below because it locks the same mutex itself; its job is already in the
    // list returned by this call.
    decodeNextHere();
#endif
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::shared_ptr<Job>> out;
    out.swap(done_);
    return out;
}

void DecodeWorker::cancelAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    queue_.clear();
    background_.clear();
    // done_ is cleared only after this wait, since the job in hand adds itself there when it
    // finishes.
    finished_.wait(lock, [this] { return !inHand_; });
    done_.clear();
}

} // namespace nest
