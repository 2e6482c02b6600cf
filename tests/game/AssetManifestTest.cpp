// Every asset the manifest lists is where it says, of the size it says, and decodes (sounds
// without clipping).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <mpg123.h>
#include <stb_image.h>

#include "nest/io/PropertyList.h"

namespace fs = std::filesystem;

namespace {

// One manifest line, its fields in the order they stand there. The size stays text because only
// pictures use it, compared with a string such as "1024x768" built from the decoded picture. A
// folder of "." means the resources folder itself.
struct Entry {
    std::string folder, name, size, openedBy;
};

// Gives no error of its own: a manifest that cannot be opened yields an empty list, and a line
// with fewer than four filled fields is dropped. The callers notice, the first test by its count
// and the last by finding files unlisted.
std::vector<Entry> readManifest() {
    std::ifstream in(std::string(NEST_RESOURCES_DIR) + "/../tools/assets/manifest");
    std::vector<Entry> entries;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Entry e;
        // The first three reads stop at a tab; the last takes the rest of the line, further tabs
        // included. It fails when nothing is left, so a line that ends after the size is not an
        // entry.
        if (std::getline(fields, e.folder, '\t') && std::getline(fields, e.name, '\t') &&
            std::getline(fields, e.size, '\t') && std::getline(fields, e.openedBy))
            entries.push_back(e);
    }
    return entries;
}

// Binary mode keeps the bytes as they are on disk, which the font check needs for its offsets. A
// file that cannot be opened reads as an empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Decodes to floating point, which keeps any overshoot past full scale that coding noise adds
// (a 16-bit decoder would clip it silently), and fails when a sample reaches it.
bool mp3Decodes(const fs::path& p, std::string& why) {
    // The static makes the library start once per process, however many sounds are checked. The
    // returns below use the comma operator: the reason is stored in why, then false is returned.
    static bool ready = mpg123_init() == MPG123_OK;
    if (!ready) return why = "mpg123 did not start", false;
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    if (!h) return why = "mpg123 has no decoder", false;
    // Clearing the accepted formats and then allowing only 32-bit float at every rate the library
    // knows lets each sound decode at its own rate, mono or stereo, without falling back to an
    // integer format that would hide the overshoot.
    mpg123_format_none(h);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(h, p.c_str()) != MPG123_OK) {
        mpg123_delete(h);
        return why = "cannot open", false;
    }
    float buffer[4096];
    size_t total = 0, got = 0;
    float peak = 0;
    int rc;
    // A new-format result only announces a rate or channel layout, so reading goes on after it;
    // stopping there would end before the first sample. The byte count in got is divided by the
    // size of a float to get samples. The loop ends on any other code, and only the done code
    // counts as a full decode.
    do {
        rc = mpg123_read(h, reinterpret_cast<unsigned char*>(buffer), sizeof buffer, &got);
        for (size_t i = 0; i < got / sizeof(float); ++i) peak = std::max(peak, std::fabs(buffer[i]));
        total += got;
    } while (rc == MPG123_OK || rc == MPG123_NEW_FORMAT);
    mpg123_close(h);
    mpg123_delete(h);
    if (rc != MPG123_DONE) return why = "decoding stopped early", false;
    if (total == 0) return why = "no samples", false;
    // Full scale itself already fails: a peak of 0.999 passes, 1.0 does not.
    if (peak >= 1.0f) return why = "clips: a sample reaches " + std::to_string(peak), false;
    return true;
}

// A TrueType font with quadratic outlines carries a 'glyf' table.
bool hasGlyfTable(const std::string& bytes) {
    // The header is 12 bytes, with the table count big-endian at byte 4, and 16-byte records
    // follow, each starting with its four-letter tag. The third record's tag is thus at 12 + 2 *
    // 16 = 44. The loop also stops at the end of the bytes, so a count larger than the file holds
    // reads nothing beyond it. The casts to uint8_t keep bytes above 127 from turning negative.
    if (bytes.size() < 12) return false;
    auto u16 = [&](size_t at) { return unsigned((uint8_t)bytes[at]) << 8 | (uint8_t)bytes[at + 1]; };
    unsigned tables = u16(4);
    for (unsigned i = 0; i < tables && 12 + i * 16 + 16 <= bytes.size(); ++i)
        if (bytes.compare(12 + i * 16, 4, "glyf") == 0) return true;
    return false;
}

} // namespace

TEST(AssetManifest, EveryFileIsThereAtItsSizeAndDecodes) {
    auto entries = readManifest();
    // Without this an empty or unreadable manifest would pass, as the loop would have nothing to
    // check.
    ASSERT_GT(entries.size(), 100u);
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.folder + "/" + e.name);
        fs::path path = fs::path(NEST_RESOURCES_DIR) / e.folder / e.name;
        // An assertion ends the whole test at the first missing or undecodable file, while the
        // expectations below let the remaining entries be checked too.
        ASSERT_TRUE(fs::exists(path));
        std::string ext = path.extension().string();
        if (ext == ".png" || ext == ".jpg") {
            int w = 0, h = 0, n = 0;
            // The 4 asks for four channels in the returned pixels; w and h are still the picture's
            // own.
            stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
            ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
            stbi_image_free(pixels);
            EXPECT_EQ(std::to_string(w) + "x" + std::to_string(h), e.size);
        } else if (ext == ".plist") {
            nest::Value v = nest::parsePropertyList(readAll(path), e.name);
            // Catalogues and particle descriptions are dictionaries; the song list is an array.
            bool filled = v.getType() == nest::Value::Type::Map ? !v.asValueMap().empty()
                        : v.getType() == nest::Value::Type::Vector && !v.asValueVector().empty();
            EXPECT_TRUE(filled);
        } else if (ext == ".mp3") {
            std::string why;
            EXPECT_TRUE(mp3Decodes(path, why)) << why;
        } else if (ext == ".ttf") {
            EXPECT_TRUE(hasGlyfTable(readAll(path)));
        }
    }
}

TEST(AssetManifest, NoFileNameSitsInTwoFolders) {
    // Lookup is by bare name in search-path order: a second copy would never be seen.
    std::map<std::string, std::string> seen;
    for (const auto& f : fs::recursive_directory_iterator(NEST_RESOURCES_DIR)) {
        if (!f.is_regular_file()) continue;
        std::string name = f.path().filename().string();
        // These may repeat from folder to folder, since they are not looked up as assets.
        if (name == ".keep" || name.rfind("LICENSE", 0) == 0 || name.find("OFL") != std::string::npos) continue;
        // An emplace on a known name changes nothing and returns the earlier entry, so a third
        // copy is also reported against the first folder found.
        auto [it, fresh] = seen.emplace(name, f.path().parent_path().string());
        EXPECT_TRUE(fresh) << name << " is in " << it->second << " and " << f.path().parent_path().string();
    }
}

// The reverse of the first test, from disk to manifest. Licence files are not excused here; only
// .keep is.
TEST(AssetManifest, ListsEveryFileInResources) {
    std::map<std::string, bool> listed;
    // Keys are built to match the relative paths below: a file at the root is its bare name,
    // without "./" in front.
    for (const Entry& e : readManifest()) listed[(e.folder == "." ? "" : e.folder + "/") + e.name] = true;
    for (const auto& f : fs::recursive_directory_iterator(NEST_RESOURCES_DIR)) {
        if (!f.is_regular_file() || f.path().filename() == ".keep") continue;
        std::string rel = fs::relative(f.path(), NEST_RESOURCES_DIR).string();
        EXPECT_TRUE(listed.count(rel)) << rel << " is not in the manifest";
    }
}
