// Pictures decoded on the worker, packed into atlas pages and evicted to the budget, drawn
// through the real renderer: what shows is always the whole picture, batched across pictures.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "GlTestWindow.h"
#include "nest/base/Log.h"
#include "nest/render/PictureDecoder.h"
#include "nest/render/gl/PngWriter.h"
#include "nest/ui/Label.h"

namespace nest::testing {
namespace {

namespace fs = std::filesystem;

class TextureStreamingTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        std::string pattern = (fs::temp_directory_path() / "streaming-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        TextureCache::getInstance().setMemoryBudget(TextureCache::kDefaultBudget);
        if (TextureCache::getInstance().getAtlasPageLimit() != TextureCache::kAtlasPages)
            TextureCache::getInstance().setAtlasPageLimit(TextureCache::kAtlasPages);
        GlTest::TearDown();
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // A picture file of one colour with a differently coloured one-pixel frame (straight alpha).
    std::string writePicture(const std::string& name, int w, int h, Color4B fill, Color4B frame) {
        std::vector<uint8_t> px;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color4B c = (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? frame : fill;
                px.insert(px.end(), {c.r, c.g, c.b, c.a});
            }
        fs::create_directories(fs::path(dir_ / name).parent_path());
        std::string path = (dir_ / name).string();
        EXPECT_TRUE(writePng(path, w, h, px.data()));
        return path;
    }

    // Four pictures of 500 x 500 fill a page; each page is one colour.
    std::vector<std::string> fillPage(const std::string& name, Color4B c) {
        std::string picture = writePicture(name + ".png", 500, 500, c, c);
        std::vector<std::string> paths;
        for (int i = 0; i < 4; ++i) {
            paths.push_back((dir_ / (name + std::to_string(i) + ".png")).string());
            fs::copy_file(picture, paths.back());
            EXPECT_NE(TextureCache::getInstance().addImage(paths.back()), nullptr);
        }
        TextureCache::getInstance().finishAll();
        return paths;
    }

    static constexpr size_t kPageBytes = size_t(TextureCache::kAtlasPageSize) * TextureCache::kAtlasPageSize * 4;
    fs::path dir_;
};

TEST_F(TextureStreamingTest, PicturesAskedForTogetherShareAPageAndDrawInOneCallEachShowingOnlyItself) {
    const Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255), green(0, 255, 0, 255), black(0, 0, 0, 255);
    TextureCache& cache = TextureCache::getInstance();
    Texture* a = cache.addImage(writePicture("room/a.png", 32, 32, red, black));
    Texture* b = cache.addImage(writePicture("room/b.png", 32, 32, blue, black));
    Texture* c = cache.addImage(writePicture("other/c.png", 32, 32, green, black));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->getContentSize(), Size(32, 32)); // known before the pixels are decoded
    EXPECT_TRUE(a->isInAtlas());
    EXPECT_EQ(cache.getAtlasPageCount(), 1u);

    // Between frames the page is made once a picture for it is decoded.
    for (long i = 0; i < 100000000 && !a->getHandle(); ++i) {
        cache.update();
        std::this_thread::yield();
    }
    ASSERT_NE(a->getHandle(), 0u);
    // Drawn before their upload: finished on the spot, never half loaded.
    begin();
    draw(rect(0, 0, 32, 32), a);
    draw(rect(10, 40, 20, 20, Color4B(128, 128, 128, 128))); // plain colour joins the page's batch
    draw(rect(64, 0, 32, 32), b);
    draw(rect(100, 40, 20, 20, Color4B(100, 100, 100, 255)), b, BlendMode::Additive); // so does additive
    renderer_->endFrame();
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 1u);
    EXPECT_LE(cache.getLoadingCount(), 1u); // only c may still be on its way
    EXPECT_TRUE(near(pixel(16, 16), red));
    EXPECT_TRUE(near(pixel(80, 16), blue));
    EXPECT_TRUE(near(pixel(20, 50), Color4B(128, 128, 128, 255)));
    // The frames are the pictures' own edges, not a neighbour's.
    EXPECT_TRUE(near(pixel(0, 16), black, 40));
    EXPECT_TRUE(near(pixel(31, 16), black, 40));
    EXPECT_TRUE(near(pixel(64, 31), black, 40));
    EXPECT_TRUE(near(pixel(95, 0), black, 40));
    EXPECT_TRUE(near(pixel(110, 50), Color4B(0, 0, 100, 255))); // blue times the tint, added to black

    cache.finishAll();
    EXPECT_EQ(cache.getLoadingCount(), 0u);
    EXPECT_EQ(c->getState(), Texture::State::Ready);
    EXPECT_EQ(a->getHandle(), b->getHandle());
    EXPECT_EQ(a->getHandle(), c->getHandle());
}

TEST_F(TextureStreamingTest, PicturesLargerThanAPageGetTheirOwnTextureUploadedOverFramesWithinTheBudget) {
    TextureCache& cache = TextureCache::getInstance();
    // Held, as a sprite would: an unused picture may go as soon as it is over the budget.
    RefPtr<Texture> big(cache.addImage(writePicture("room/bg.png", 1100, 720, Color4B(10, 200, 30, 255), Color4B(10, 200, 30, 255))));
    ASSERT_NE(big, nullptr);
    EXPECT_FALSE(big->isInAtlas());
    // With no time to spare, each frame uploads one strip of rows once the worker has decoded it.
    int frames = 0, framesUploading = 0;
    for (; big->isLoading() && frames < 10000000; ++frames) {
        bool decoding = big->getHandle() == 0;
        cache.update(0.0);
        framesUploading += !decoding;
        std::this_thread::yield();
    }
    EXPECT_EQ(big->getState(), Texture::State::Ready);
    EXPECT_GE(framesUploading, 720 / 64 - 1);
    EXPECT_EQ(big->getOwnBytes(), size_t(1100 * 720 * 4));
    begin();
    draw(rect(0, 0, float(kWidth), float(kHeight)), big.get());
    renderer_->endFrame();
    EXPECT_TRUE(near(pixel(kWidth / 2, kHeight / 2), Color4B(10, 200, 30, 255)));
}

// A JPEG's size comes after whatever segments precede its frame header: read from the first
// bytes where it is there, from more of the file where it is not.
TEST_F(TextureStreamingTest, APictureWhoseSizeLiesDeepInItsFileStillGetsIt) {
    std::vector<uint8_t> pixels(40 * 30 * 3, 128);
    const std::string plain = (dir_ / "plain.jpg").string();
    ASSERT_TRUE(stbi_write_jpg(plain.c_str(), 40, 30, 3, pixels.data(), 90));
    const std::vector<uint8_t> jpeg = readFileBytes(plain);
    for (size_t padding : {size_t(0), size_t(10000), size_t(140000)}) {
        // Application segments of zeros between the start marker and the rest.
        std::vector<uint8_t> bytes(jpeg.begin(), jpeg.begin() + 2);
        for (size_t left = padding; left > 0;) {
            const size_t body = std::min<size_t>(left, 65533);
            bytes.insert(bytes.end(), {0xFF, 0xEF, uint8_t((body + 2) >> 8), uint8_t((body + 2) & 0xFF)});
            bytes.insert(bytes.end(), body, 0);
            left -= body;
        }
        bytes.insert(bytes.end(), jpeg.begin() + 2, jpeg.end());
        const std::string path = (dir_ / ("padded" + std::to_string(padding) + ".jpg")).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        Texture* picture = TextureCache::getInstance().addImage(path);
        ASSERT_NE(picture, nullptr) << padding << " bytes before the frame header";
        EXPECT_EQ(picture->getContentSize(), Size(40, 30)) << padding << " bytes before the frame header";
        TextureCache::getInstance().finishAll();
        EXPECT_EQ(picture->getState(), Texture::State::Ready) << padding << " bytes before the frame header";
    }
}

TEST_F(TextureStreamingTest, APictureThatFailsToDecodeLogsOnceAndDrawsNothing) {
    // A valid header followed by garbage: the size is known, the pixels never come.
    std::string good = writePicture("room/good.png", 16, 16, Color4B(255, 255, 255, 255), Color4B(255, 255, 255, 255));
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::string broken = (dir_ / "room/broken.png").string();
    std::ofstream(broken, std::ios::binary) << bytes.substr(0, 40) << std::string(200, '\x5a');

    LogCapture log;
    Texture* t = TextureCache::getInstance().addImage(broken);
    ASSERT_NE(t, nullptr);
    begin(Color4F(0, 0, 0, 1));
    draw(rect(0, 0, 64, 64), t);
    renderer_->endFrame();
    EXPECT_EQ(t->getState(), Texture::State::Failed);
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 0u);
    EXPECT_TRUE(near(pixel(10, 10), Color4B(0, 0, 0, 255)));
    size_t lines = 0;
    for (const auto& line : log.lines()) lines += line.find("cannot decode picture") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

TEST_F(TextureStreamingTest, DroppingEverythingWhileDecodingLeavesNothingHalfDone) {
    TextureCache& cache = TextureCache::getInstance();
    std::vector<RefPtr<Texture>> held;
    for (int i = 0; i < 12; ++i)
        held.emplace_back(cache.addImage(writePicture("room/p" + std::to_string(i) + ".png", 200, 150,
                                                      Color4B(uint8_t(i * 20), 0, 0, 255), Color4B(0, 0, 0, 255))));
    cache.update(); // some may be uploaded, most are still decoding
    cache.removeAllTextures(); // the scene went away mid-load
    EXPECT_EQ(cache.getLoadingCount(), 0u);
    EXPECT_EQ(cache.getAtlasPageCount(), 0u);
    for (auto& t : held) EXPECT_NE(t->getState(), Texture::State::Loading);
    // Pictures asked for again load afresh, onto a page.
    Texture* again = cache.addImage((dir_ / "room/p3.png").string());
    ASSERT_NE(again, nullptr);
    for (long i = 0; i < 100000000 && !cache.isDecoded(again); ++i) std::this_thread::yield();
    begin();
    draw(rect(0, 0, 64, 64), again);
    renderer_->endFrame();
    EXPECT_FALSE(again->ownsHandle());
    EXPECT_TRUE(again->isInAtlas());
    EXPECT_TRUE(near(pixel(30, 30), Color4B(60, 0, 0, 255)));
    EXPECT_TRUE(near(pixel(0, 0), Color4B(0, 0, 0, 255), 40)); // its frame, not the border around it
    EXPECT_TRUE(near(pixel(63, 63), Color4B(0, 0, 0, 255), 40));
}

TEST_F(TextureStreamingTest, UnusedPicturesOfTheirOwnGoLeastRecentFirstUntilWithinTheBudget) {
    TextureCache& cache = TextureCache::getInstance();
    const size_t atlas = size_t(TextureCache::kAtlasPages) * kPageBytes;
    ASSERT_EQ(cache.getResidentBytes(), atlas); // the pages are held from the start
    const Color4B c(200, 100, 50, 255);
    // Pictures wider than a page, each of another size (one of the same size would hand on its
    // texture instead).
    std::vector<std::string> paths;
    std::vector<size_t> own;
    for (int i = 0; i < 4; ++i) {
        paths.push_back(writePicture("wide" + std::to_string(i) + ".png", 1100, 40 + i, c, c));
        own.push_back(size_t(1100 * (40 + i) * 4));
        ASSERT_NE(cache.addImage(paths.back()), nullptr);
    }
    RefPtr<Texture> inUse(cache.getTextureForKey(paths[0]));
    cache.finishAll();
    cache.addImage(paths[1]); // asked for again: newer than 2 and 3
    ASSERT_EQ(cache.getResidentBytes(), atlas + own[0] + own[1] + own[2] + own[3]);

    cache.setMemoryBudget(atlas + own[0] + own[1]);
    cache.trimToBudget();
    EXPECT_EQ(cache.getResidentBytes(), atlas + own[0] + own[1]);
    EXPECT_EQ(cache.getTextureForKey(paths[2]), nullptr);
    EXPECT_EQ(cache.getTextureForKey(paths[3]), nullptr);
    EXPECT_NE(cache.getTextureForKey(paths[1]), nullptr);
    cache.setMemoryBudget(0);
    cache.trimToBudget();
    // A picture in use stays whatever the budget, and so do the pages.
    EXPECT_EQ(cache.getResidentBytes(), atlas + own[0]);
    EXPECT_EQ(cache.getTextureForKey(paths[0]), inUse.get());
    begin();
    draw(rect(0, 0, 16, 16), inUse.get());
    renderer_->endFrame();
    EXPECT_TRUE(near(pixel(8, 8), c));
}

TEST_F(TextureStreamingTest, NewPagesTakeFreeLayersThenThoseOfUnusedPagesThenPicturesGetTheirOwn) {
    TextureCache& cache = TextureCache::getInstance();
    cache.setAtlasPageLimit(2);
    EXPECT_EQ(cache.getResidentBytes(), 2 * kPageBytes);
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255), grey(90, 90, 90, 255);
    std::vector<std::string> first = fillPage("first", red);
    RefPtr<Texture> second(cache.getTextureForKey(fillPage("second", green)[0]));
    const int firstLayer = cache.getTextureForKey(first[0])->getLayer();
    EXPECT_NE(second->getLayer(), firstLayer);
    EXPECT_EQ(cache.getAtlasPageCount(), 2u);

    // A third page takes the layer of the first, whose pictures nobody uses: they go.
    RefPtr<Texture> third(cache.getTextureForKey(fillPage("third", blue)[1]));
    EXPECT_EQ(third->getLayer(), firstLayer);
    EXPECT_EQ(third->getHandle(), second->getHandle()); // one texture: one batch
    EXPECT_EQ(cache.getTextureForKey(first[0]), nullptr);
    EXPECT_EQ(cache.getAtlasPageCount(), 2u);
    // With more in use on the pages than one page holds, the fourth page's pictures get textures
    // of their own.
    std::vector<RefPtr<Texture>> held;
    for (const std::string& path : fillPage("more", grey)) held.emplace_back(cache.getTextureForKey(path));
    ASSERT_FALSE(held[0]->ownsHandle()); // the third page's layer was free to merge onto
    RefPtr<Texture> fourth(cache.getTextureForKey(fillPage("fourth", grey)[2]));
    EXPECT_TRUE(fourth->ownsHandle());
    EXPECT_EQ(cache.getResidentBytes(), 2 * kPageBytes + 4 * fourth->getOwnBytes());
    held.clear();

    // The reused layer shows only its new pictures.
    begin();
    draw(rect(0, 0, 40, 40), third.get());
    draw(rect(40, 0, 40, 40), second.get());
    draw(rect(80, 0, 40, 40), fourth.get());
    renderer_->endFrame();
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 2u);
    EXPECT_TRUE(near(pixel(20, 20), blue));
    EXPECT_TRUE(near(pixel(60, 20), green));
    EXPECT_TRUE(near(pixel(100, 20), grey));
}

TEST_F(TextureStreamingTest, WithEveryPageInUseThePicturesInUseOfOneMoveBetweenThoseOfAnotherAndItsLayerIsTaken) {
    TextureCache& cache = TextureCache::getInstance();
    cache.setAtlasPageLimit(2);
    const Color4B green(0, 255, 0, 255), blue(0, 0, 255, 255), grey(90, 90, 90, 255), black(0, 0, 0, 255);
    std::vector<std::string> first = fillPage("first", green);
    RefPtr<Texture> kept(cache.getTextureForKey(first[0]));
    RefPtr<Texture> second(cache.getTextureForKey(fillPage("second", blue)[0]));
    // Framed in black, so its edges show whether the whole picture moved.
    std::string wide = writePicture("wide.png", 1000, 400, grey, black);
    RefPtr<Texture> third(cache.addImage(wide));
    ASSERT_TRUE(kept && second && third);
    cache.finishAll();

    EXPECT_FALSE(third->ownsHandle());
    EXPECT_EQ(kept->getLayer(), second->getLayer()); // the two pictures in use now share a layer
    EXPECT_NE(third->getLayer(), second->getLayer()); // and the new page has the other
    EXPECT_EQ(cache.getTextureForKey(first[1]), nullptr); // the pictures nobody used went
    EXPECT_NE(cache.getTextureForKey(first[0]), nullptr);
    EXPECT_EQ(cache.getAtlasPageCount(), 2u);
    begin();
    draw(rect(0, 0, 40, 40), kept.get());
    draw(rect(40, 0, 40, 40), second.get());
    // The wide picture's first 20 columns, a texel a pixel: its black edge, then grey.
    Quad edge = rect(80, 0, 20, 40);
    for (QuadVertex* v : {&edge.tl, &edge.bl, &edge.tr, &edge.br}) v->u *= 0.02f, v->v = 0.4f + v->v * 0.1f;
    draw(edge, third.get());
    renderer_->endFrame();
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 1u);
    EXPECT_TRUE(near(pixel(20, 20), green));
    EXPECT_TRUE(near(pixel(60, 20), blue));
    EXPECT_TRUE(near(pixel(80, 20), black, 60));
    EXPECT_TRUE(near(pixel(90, 20), grey));
}

// Pictures in use that fit on no single other page are spread over several to free a layer.
TEST_F(TextureStreamingTest, PicturesInUseOfAPageMaySpreadOverSeveralOthersToFreeItsLayer) {
    TextureCache& cache = TextureCache::getInstance();
    cache.setAtlasPageLimit(4);
    const Color4B colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {200, 200, 0, 255}};
    // The first page keeps two pictures in use, the next two keep three each (one quarter free),
    // the last, the newest, all four.
    const size_t inUse[4] = {2, 3, 3, 4};
    std::vector<RefPtr<Texture>> held[4];
    for (int p = 0; p < 4; ++p) {
        std::vector<std::string> paths = fillPage("page" + std::to_string(p), colours[p]);
        for (size_t i = 0; i < inUse[p]; ++i) held[p].emplace_back(cache.getTextureForKey(paths[i]));
    }
    const int firstLayer = held[0][0]->getLayer();
    RefPtr<Texture> fresh(cache.addImage(writePicture("fresh.png", 600, 600, colours[0], colours[0])));
    cache.finishAll();

    EXPECT_FALSE(fresh->ownsHandle()) << "no page gave up its layer";
    EXPECT_EQ(fresh->getLayer(), firstLayer);
    EXPECT_NE(held[0][0]->getLayer(), held[0][1]->getLayer()); // one on each page with room
    begin();
    for (int p = 0; p < 4; ++p)
        for (size_t i = 0; i < held[p].size(); ++i) draw(rect(float(p * 32), float(i * 16), 16, 16), held[p][i].get());
    renderer_->endFrame();
    for (int p = 0; p < 4; ++p)
        for (size_t i = 0; i < held[p].size(); ++i)
            EXPECT_TRUE(near(pixel(p * 32 + 8, int(i) * 16 + 8), colours[p])) << "page " << p << ", picture " << i;
}

TEST_F(TextureStreamingTest, PixelsGivenByTheCallerGoOnAPageFramedByTheirEdges) {
    TextureCache& cache = TextureCache::getInstance();
    Texture* picture = cache.addImage(writePicture("room/a.png", 32, 32, Color4B(255, 0, 0, 255), Color4B(255, 0, 0, 255)));
    Texture* text = solidTexture("text", Color4B(0, 0, 255, 255), 24, 24);
    ASSERT_TRUE(picture && text);
    EXPECT_TRUE(text->isInAtlas());
    EXPECT_FALSE(text->ownsHandle());
    begin();
    draw(rect(0, 0, 32, 32), picture);
    draw(rect(40, 0, 48, 48), text); // scaled up: its edges sample its own pixels only
    renderer_->endFrame();
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 1u);
    EXPECT_TRUE(near(pixel(64, 24), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(pixel(40, 0), Color4B(0, 0, 255, 255), 10));
    EXPECT_TRUE(near(pixel(87, 47), Color4B(0, 0, 255, 255), 10));
}

// The decoding thread held up by a job of its own, so that text asked for waits behind it.
class HeldUpWorker {
public:
    HeldUpWorker() {
        std::shared_future<void> go = go_.get_future().share();
        static int n = 0;
        TextureCache::getInstance().addPixelsMadeLater("held up " + std::to_string(++n), 4, 4, [go] {
            go.wait();
            return std::vector<uint8_t>(64, 255);
        });
    }
    ~HeldUpWorker() { release(); }
    void release() {
        if (!released_) go_.set_value();
        released_ = true;
    }

private:
    std::promise<void> go_;
    bool released_ = false;
};

// A label whose text is not made yet draws what it drew before (nothing at first) instead of
// making the frame wait for it; once made, the new text shows.
TEST_F(TextureStreamingTest, TextNotMadeYetLeavesTheLabelAsItWasAndNoFrameWaitsForIt) {
    TextureCache& cache = TextureCache::getInstance();
    cache.takeDecodeWaits();
    auto frame = [&](Label* label) {
        begin(Color4F(0, 0, 0, 1));
        label->visit(*renderer_, AffineTransform::identity(), true);
        renderer_->endFrame();
        return renderer_->readPixels(0, 0, kWidth, kHeight, GlRenderer::RowOrder::BottomUp);
    };
    auto bright = [](const std::vector<uint8_t>& px) { // pixels of white text on black
        long n = 0;
        for (size_t i = 0; i < px.size(); i += 4) n += px[i] > 200;
        return n;
    };
    RefPtr<Label> label;
    {
        HeldUpWorker worker;
        label = Label::createWithTTF("Hi", std::string(NEST_FIXTURES_DIR) + "/ui/Humor-Sans.ttf", 60);
        ASSERT_TRUE(label->hasFont());
        label->setAnchorPoint(Vec2(0, 0));
        EXPECT_EQ(bright(frame(label.get())), 0);
        EXPECT_TRUE(label->getTexture()->isLoading());
        EXPECT_TRUE(cache.takeDecodeWaits().empty()) << "the frame made the text itself";
        worker.release();
        cache.finishAll();
        cache.takeDecodeWaits(); // those finished here, between frames
    }
    const std::vector<uint8_t> hi = frame(label.get());
    EXPECT_GT(bright(hi), 40);

    HeldUpWorker worker;
    label->setString("Ho");
    EXPECT_EQ(frame(label.get()), hi) << "the old text stays until the new one is made";
    EXPECT_TRUE(cache.takeDecodeWaits().empty()) << "the frame made the text itself";
    worker.release();
    cache.finishAll();
    const std::vector<uint8_t> ho = frame(label.get());
    EXPECT_NE(ho, hi);
    EXPECT_GT(bright(ho), 40);
}

// After a lost context, a new renderer gets every picture and text in use made again, in the
// same texture objects the nodes hold; pictures nobody uses are forgotten.
TEST_F(TextureStreamingTest, ANewContextGetsThePicturesAndTextInUseMadeAgain) {
    const Color4B red(255, 0, 0, 255), black(0, 0, 0, 255);
    TextureCache& cache = TextureCache::getInstance();
    RefPtr<Texture> held(cache.addImage(writePicture("room/a.png", 32, 32, red, red)));
    const std::string unusedPath = writePicture("room/b.png", 32, 32, black, black);
    ASSERT_NE(cache.addImage(unusedPath), nullptr);
    RefPtr<Label> label(Label::createWithTTF("Hi", std::string(NEST_FIXTURES_DIR) + "/ui/Humor-Sans.ttf", 60));
    ASSERT_TRUE(held && label->hasFont());
    cache.finishAll();
    Texture* text = label->getTexture();

    std::unique_ptr<GlRenderer> fresh = GlRenderer::create();
    ASSERT_TRUE(fresh);
    fresh->setViewport(0, 0, kWidth, kHeight, kWidth, kHeight);
    renderer_->abandonContext(); // as after a real loss: the old renderer deletes nothing
    std::swap(renderer_, fresh);
    cache.reloadForNewContext(renderer_.get());
    EXPECT_EQ(cache.getTextureForKey(unusedPath), nullptr);
    EXPECT_EQ(label->getTexture(), text);
    EXPECT_TRUE(held->isLoading());
    // A frame never waits for text: made here, as it would be between frames.
    cache.finishLoading(text);

    begin(Color4F(0, 0, 0, 1));
    draw(rect(0, 0, 32, 32), held.get());
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(40, 0);
    label->visit(*renderer_, AffineTransform::identity(), true);
    renderer_->endFrame();
    EXPECT_TRUE(near(pixel(16, 16), red));
    int bright = 0;
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 40; x < kWidth; x += 2) bright += pixel(x, y).r > 200 && pixel(x, y).g > 200;
    EXPECT_GT(bright, 10);
    cache.setRenderer(nullptr); // the textures go with the renderer that made them
}

// Pictures decoded while the frame's upload time ran out wait for the next frame; one drawn
// meanwhile is uploaded on the spot, and its pixels go at once, so they hold back no decoding.
TEST_F(TextureStreamingTest, PixelsOfAPictureUploadedOnTheSpotAreLetGoAtOnce) {
    TextureCache& cache = TextureCache::getInstance();
    std::vector<Texture*> pictures;
    for (int i = 0; i < 3; ++i) {
        pictures.push_back(cache.addImage(writePicture("p" + std::to_string(i) + ".png", 300, 200,
                                                       Color4B(40, 80, uint8_t(60 * i), 255), Color4B(0, 0, 0, 255))));
        ASSERT_NE(pictures.back(), nullptr);
    }
    for (Texture* t : pictures)
        for (long i = 0; i < 100000000 && !cache.isDecoded(t); ++i) std::this_thread::yield();
    cache.update(0); // one picture at least goes up; the others wait, decoded
    const size_t waiting = cache.getDecodedBytesWaiting();
    EXPECT_GT(waiting, 0u);
    cache.finishLoading(pictures.back());
    EXPECT_EQ(pictures.back()->getState(), Texture::State::Ready);
    EXPECT_LT(cache.getDecodedBytesWaiting(), waiting);
    cache.finishAll();
    EXPECT_EQ(cache.getDecodedBytesWaiting(), 0u);
}

// A sprite waiting off the canvas (a balloon below the screen) draws nothing and does not make
// its picture be finished on the spot; once it comes on, it shows.
TEST_F(TextureStreamingTest, AQuadOffTheCanvasDrawsNothingAndLeavesItsPictureLoading) {
    TextureCache& cache = TextureCache::getInstance();
    Texture* balloon = cache.addImage(writePicture("balloon.png", 40, 60, Color4B(250, 60, 60, 255), Color4B(250, 60, 60, 255)));
    ASSERT_NE(balloon, nullptr);
    ASSERT_TRUE(balloon->isLoading());
    begin();
    draw(rect(10, -61, 40, 60), balloon);          // just below the canvas
    draw(rect(float(kWidth) + 1, 10, 40, 60), balloon); // just right of it
    renderer_->endFrame();
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 0u);
    EXPECT_TRUE(balloon->isLoading());
    begin();
    draw(rect(10, -30, 40, 60), balloon); // half on
    renderer_->endFrame();
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 1u);
    EXPECT_EQ(balloon->getState(), Texture::State::Ready);
    EXPECT_TRUE(near(pixel(30, 10), Color4B(250, 60, 60, 255)));
}

// A prefetched picture loads in the background and nobody holds it; while every page's room is
// in use it pushes nothing out and is not loaded.
TEST_F(TextureStreamingTest, PrefetchedPicturesLoadInTheBackgroundHeldByNobodyAndPushOutNothingInUse) {
    TextureCache& cache = TextureCache::getInstance();
    cache.setAtlasPageLimit(1);
    const Color4B red(250, 60, 60, 255), green(0, 255, 0, 255);
    const std::string later = writePicture("later/balloon.png", 120, 250, red, red);
    std::vector<RefPtr<Texture>> held;
    for (const std::string& path : fillPage("full", green)) held.emplace_back(cache.getTextureForKey(path));
    cache.prefetch({later});
    for (int i = 0; i < 20; ++i) cache.update();
    EXPECT_EQ(cache.getTextureForKey(later), nullptr);
    for (const auto& t : held) EXPECT_FALSE(t->ownsHandle());

    held.clear();
    cache.prefetch({later});
    Texture* balloon = nullptr;
    for (long i = 0; i < 1000000 && !(balloon && balloon->getState() == Texture::State::Ready); ++i) {
        cache.update();
        balloon = cache.getTextureForKey(later);
        std::this_thread::yield();
    }
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->getState(), Texture::State::Ready);
    EXPECT_TRUE(balloon->isInAtlas());
    EXPECT_EQ(balloon->getReferenceCount(), 1u); // the cache's own
}

// A texture of its own is made only once unused ones have made room for it, so the memory held
// never passes the budget, not even for the moment between making it and the frame's trimming.
TEST_F(TextureStreamingTest, ANewTextureOfItsOwnIsMadeOnlyOnceUnusedOnesMadeRoomForIt) {
    TextureCache& cache = TextureCache::getInstance();
    const size_t atlas = size_t(TextureCache::kAtlasPages) * kPageBytes;
    const Color4B c(20, 200, 50, 255);
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) paths.push_back(writePicture("wide" + std::to_string(i) + ".png", 1100, 41 - i, c, c));
    const size_t own0 = 1100 * 41 * 4, own1 = 1100 * 40 * 4; // and the third, 39 rows, fits once one goes
    cache.setMemoryBudget(atlas + own0 + own1);
    ASSERT_NE(cache.addImage(paths[0]), nullptr);
    ASSERT_NE(cache.addImage(paths[1]), nullptr);
    cache.finishAll();
    ASSERT_EQ(cache.getResidentBytes(), atlas + own0 + own1);
    cache.resetPeakResidentBytes();

    RefPtr<Texture> third(cache.addImage(paths[2]));
    cache.finishAll();
    EXPECT_EQ(third->getState(), Texture::State::Ready);
    EXPECT_LE(cache.getPeakResidentBytes(), cache.getMemoryBudget());
    EXPECT_EQ(cache.getTextureForKey(paths[0]), nullptr); // the least recently asked for went
    EXPECT_NE(cache.getTextureForKey(paths[1]), nullptr);
}

// A texture reserved ahead for pictures larger than a page is the one the first such picture
// takes: none is made while it loads.
TEST_F(TextureStreamingTest, ATextureReservedAheadIsTakenByThePictureOfItsSize) {
    TextureCache& cache = TextureCache::getInstance();
    const size_t atlas = size_t(TextureCache::kAtlasPages) * kPageBytes, own = size_t(1100 * 720 * 4);
    const Color4B c(30, 160, 90, 255);
    const std::string room = writePicture("room.png", 1100, 720, c, c);
    cache.reserveTexture(64, 64); // pictures of that size go on a page: nothing
    EXPECT_EQ(cache.getResidentBytes(), atlas);
    cache.reserveTexture(1100, 720);
    EXPECT_EQ(cache.getResidentBytes(), atlas + own);
    cache.resetPeakResidentBytes();
    RefPtr<Texture> picture(cache.addImage(room));
    cache.finishAll();
    EXPECT_TRUE(picture->ownsHandle());
    EXPECT_EQ(cache.getPeakResidentBytes(), atlas + own) << "a second texture was made";
    begin();
    draw(rect(0, 0, float(kWidth), float(kHeight)), picture.get());
    renderer_->endFrame();
    EXPECT_TRUE(near(pixel(kWidth / 2, kHeight / 2), c));
}

TEST_F(TextureStreamingTest, AnUnusedPictureOfTheSameSizeHandsOnItsTexture) {
    TextureCache& cache = TextureCache::getInstance();
    const Color4B a(200, 30, 30, 255), b(30, 30, 200, 255);
    Texture* old = cache.addImage(writePicture("old.png", 1100, 720, a, a));
    ASSERT_NE(old, nullptr);
    cache.finishAll();
    const uint32_t handle = old->getHandle();
    ASSERT_NE(handle, 0u);
    RefPtr<Texture> other(cache.addImage(writePicture("other.png", 1100, 730, a, a))); // another size
    cache.finishAll();
    EXPECT_NE(other->getHandle(), handle);

    RefPtr<Texture> fresh(cache.addImage(writePicture("new.png", 1100, 720, b, b)));
    cache.finishAll();
    EXPECT_EQ(fresh->getHandle(), handle);
    EXPECT_EQ(cache.getTextureForKey((dir_ / "old.png").string()), nullptr);
    EXPECT_EQ(cache.getResidentBytes(), size_t(TextureCache::kAtlasPages) * kPageBytes + size_t(1100 * 720 * 4) + size_t(1100 * 730 * 4));
    begin();
    draw(rect(0, 0, float(kWidth), float(kHeight)), fresh.get());
    renderer_->endFrame();
    EXPECT_TRUE(near(pixel(kWidth / 2, kHeight / 2), b));
    // One in use keeps its texture: the next picture of that size gets a new one.
    RefPtr<Texture> another(cache.addImage(writePicture("another.png", 1100, 720, a, a)));
    cache.finishAll();
    EXPECT_NE(another->getHandle(), handle);
    EXPECT_NE(another->getHandle(), 0u);
}

// A background without alpha waits for its upload at three bytes a pixel and goes up strip by
// strip widened to RGBA: it draws exactly as the same pixels read from a file with alpha do.
TEST_F(TextureStreamingTest, APictureWithoutAlphaWaitsInThreeBytesAPixelAndDrawsAsItsRgbaTwin) {
    TextureCache& cache = TextureCache::getInstance();
    const int w = 1100, h = 720; // wider than a page: a texture of its own
    std::vector<uint8_t> rgb;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rgb.insert(rgb.end(), {uint8_t(x * 255 / w), uint8_t(y * 255 / h), uint8_t((x ^ y) * 7)});
    const std::string jpeg = (dir_ / "bg.jpg").string();
    ASSERT_TRUE(stbi_write_jpg(jpeg.c_str(), w, h, 3, rgb.data(), 90));
    // The twin: the same decoded pixels in a file with an alpha channel.
    DecodedPicture reference = decodePicture(readFileBytes(jpeg), 0);
    ASSERT_EQ(reference.channels, 4);
    const std::string png = (dir_ / "bg.png").string();
    ASSERT_TRUE(writePng(png, w, h, reference.pixels.data()));

    RefPtr<Texture> picture(cache.addImage(jpeg));
    ASSERT_NE(picture, nullptr);
    for (long i = 0; i < 100000000 && !cache.isDecoded(picture.get()); ++i) std::this_thread::yield();
    cache.update(0.0); // its first strip goes up; the rest waits
    EXPECT_EQ(cache.getDecodedBytesWaiting(), size_t(w) * size_t(h) * 3);
    for (int frames = 0; picture->isLoading() && frames < 10000000; ++frames) {
        cache.update(0.0);
        std::this_thread::yield();
    }
    ASSERT_EQ(picture->getState(), Texture::State::Ready);
    EXPECT_TRUE(picture->isOpaque());
    EXPECT_EQ(cache.getDecodedBytesWaiting(), 0u);

    RefPtr<Texture> twin(cache.addImage(png));
    ASSERT_NE(twin, nullptr);
    cache.finishAll();
    auto frameOf = [&](const Texture* t) {
        begin();
        draw(rect(0, 0, float(kWidth), float(kHeight)), t);
        renderer_->endFrame();
        return renderer_->readPixels(0, 0, fbWidth_, fbHeight_, GlRenderer::RowOrder::BottomUp);
    };
    EXPECT_TRUE(frameOf(picture.get()) == frameOf(twin.get()));
}

TEST_F(TextureStreamingTest, TheCallbackForAllInRunsOnceEachTimeTheLastLoadingPictureIsIn) {
    TextureCache& cache = TextureCache::getInstance();
    int calls = 0;
    cache.setWhenAllIn([&] { ++calls; });
    auto settle = [&] {
        for (int frames = 0; cache.getLoadingCount() > 0 && frames < 10000000; ++frames) {
            EXPECT_EQ(calls, 0) << "called while pictures were still loading";
            cache.update(0.0);
            std::this_thread::yield();
        }
    };
    cache.update();
    EXPECT_EQ(calls, 0) << "nothing was loading";
    RefPtr<Texture> a(cache.addImage(writePicture("one/a.png", 40, 40, Color4B(1, 2, 3, 255), Color4B(1, 2, 3, 255))));
    RefPtr<Texture> b(cache.addImage(writePicture("two/b.png", 1100, 40, Color4B(4, 5, 6, 255), Color4B(4, 5, 6, 255))));
    settle();
    EXPECT_EQ(calls, 1);
    cache.update();
    EXPECT_EQ(calls, 1) << "nothing more came in";
    calls = 0;
    RefPtr<Texture> c(cache.addImage(writePicture("three/c.png", 40, 40, Color4B(7, 8, 9, 255), Color4B(7, 8, 9, 255))));
    cache.finishAll(); // finished on the spot: the callback waits for the frames' update
    EXPECT_EQ(calls, 0);
    cache.update();
    EXPECT_EQ(calls, 1);
    cache.setWhenAllIn(nullptr);
}

} // namespace
} // namespace nest::testing
