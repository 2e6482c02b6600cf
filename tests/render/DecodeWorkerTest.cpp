// The decoding thread stays only a little ahead of whoever takes its pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

#include "nest/render/DecodeWorker.h"
#include "nest/render/gl/PngWriter.h"

namespace nest {
namespace {

namespace fs = std::filesystem;

TEST(DecodeWorkerTest, StartsNoJobWhileTheHeldPixelsReachTheLeadLimitAndGoesOnOnceTheyAreLetGo) {
    const fs::path file = fs::temp_directory_path() / ("lead-" + std::to_string(getpid()) + ".png");
    std::vector<uint8_t> pixels(64 * 64 * 4, 200);
    ASSERT_TRUE(writePng(file.string(), 64, 64, pixels.data()));
    const size_t one = pixels.size();

    DecodeWorker worker;
    worker.setLeadLimit(one + one / 2); // the second finished picture reaches it
    std::vector<std::shared_ptr<DecodeWorker::Job>> jobs;
    for (int i = 0; i < 4; ++i) {
        jobs.push_back(std::make_shared<DecodeWorker::Job>());
        jobs.back()->path = file.string();
        worker.submit(jobs.back());
    }
    std::vector<std::shared_ptr<DecodeWorker::Job>> held;
    for (long i = 0; i < 100000000 && held.size() < 2; ++i) {
        for (auto& job : worker.takeFinished()) held.push_back(job);
        std::this_thread::yield();
    }
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0]->resultBytes, one);
    // The limit was reached when the second finished, before the third could start.
    EXPECT_FALSE(worker.isDone(jobs[2]));
    // A job needed at once does not wait for the limit: the caller decodes it.
    EXPECT_FALSE(worker.complete(jobs[3]));
    EXPECT_TRUE(jobs[3]->done);
    EXPECT_EQ(jobs[3]->result.width, 64);

    held.clear();
    jobs[0].reset();
    jobs[1].reset();
    for (long i = 0; i < 100000000 && !worker.isDone(jobs[2]); ++i) std::this_thread::yield();
    EXPECT_TRUE(worker.isDone(jobs[2]));
    fs::remove(file);
}

} // namespace
} // namespace nest
