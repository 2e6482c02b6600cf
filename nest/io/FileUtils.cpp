// Search-path lookup, file reading and atomic file writing.
#include "nest/io/FileUtils.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "nest/base/Log.h"
#include "nest/base/Trace.h"
#include "nest/io/PropertyList.h"

namespace nest {

namespace fs = std::filesystem;

namespace {

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Lets callers append a file name directly. A path that already ends with a slash is kept as it
// is, and an empty one becomes "/".
std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// Reads errno at the moment of the call, so call it before any clean-up that could overwrite the
// value.
std::string errnoText() { return std::strerror(errno); }

// An atomic write's temporary file is "<file>.tmp-<writer's process id>-<six letters>".
constexpr const char* kTemporaryInfix = ".tmp-";

// The writer of a temporary named `name` (for the file `base`), or 0 if the name is not one of ours.
pid_t temporaryWriter(const std::string& name, const std::string& base) {
    const std::string prefix = base + kTemporaryInfix;
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    size_t at = prefix.size(), digits = 0;
    pid_t pid = 0;
    // Nine digits at most, so the number fits a 32-bit pid_t. A longer run stops on a digit and
    // then fails the check for '-' below.
    while (at < name.size() && name[at] >= '0' && name[at] <= '9' && digits < 9) {
        pid = pid * 10 + (name[at++] - '0');
        ++digits;
    }
    // Exactly six characters must follow the dash. For base "save.plist", the name
    // "save.plist.tmp-4321-aB3xYz" has its dash at 19 and size 26, so 26 - 19 - 1 = 6 and the
    // writer is 4321.
    if (digits == 0 || at >= name.size() || name[at] != '-' || name.size() - at - 1 != 6) return 0;
    for (size_t i = at + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return 0;
    return pid;
}

// Removes the temporaries beside `target` that a write left behind (its writer was killed):
// those of a process that has ended, or older than a minute (no write takes that long; this
// also covers a process id that has been given out again). Folders and files of other names
// are left alone.
void removeStaleTemporaries(const fs::path& target) {
    fs::path dir = target.parent_path();
    // A bare file name has no parent path; its neighbours are in the current directory.
    if (dir.empty()) dir = ".";
    const std::string base = target.filename().string();
    const auto now = fs::file_time_type::clock::now();
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        pid_t writer = temporaryWriter(name, base);
        if (writer == 0) continue;
        std::error_code statEc;
        // symlink_status does not follow links, so a link with a matching name is left alone. An
        // entry whose status cannot be read is skipped as well.
        if (!fs::is_regular_file(it->symlink_status(statEc))) continue;
        // Signal 0 delivers nothing and only tests whether the process exists. ESRCH alone proves
        // it is gone; a refusal for lack of permission means it still runs. Our own id is never
        // "gone", so our own leftovers go by age only.
        bool writerGone = writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH;
        auto written = fs::last_write_time(it->path(), statEc);
        // If the time could not be read, the file does not count as old.
        bool old = !statEc && now - written > std::chrono::minutes(1);
        if (writerGone || old) fs::remove(it->path(), statEc);
    }
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    root_ = dir;
    pathsChanged();
}

void FileUtils::addSearchPath(const std::string& path) {
    searchPaths_.push_back(path);
    pathsChanged();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    pathsChanged();
}

// Leaves resolvedPaths_ empty, which makes the next find() of a relative name resolve again from
// the current directory. It has to be cleared before forgetListings(), which takes its size from
// it.
void FileUtils::reset() {
    root_.clear();
    searchPaths_.clear();
    resolvedPaths_.clear();
    forgetListings();
    cache_.clear();
    failedLookups_.clear();
}

// Resolves every search path to an absolute folder once; listings are read again on demand.
void FileUtils::pathsChanged() {
    cache_.clear();
    resolvedPaths_.clear();
    std::error_code ec;
    fs::path base = root_.empty() ? fs::current_path(ec) : fs::absolute(root_, ec);
    // Dots are folded in the text alone, without looking at the disk: with the base "/game/res",
    // "../dlc" becomes "/game/dlc/" and "/data" becomes "/data/".
    auto resolve = [&](const std::string& p) {
        fs::path full = isAbsolute(p) ? fs::path(p) : base / p;
        return withSlash(full.lexically_normal().string());
    };
    for (const auto& p : searchPaths_) resolvedPaths_.push_back(resolve(p));
    resolvedPaths_.push_back(withSlash(base.lexically_normal().string()));
    // Must come after the folders are filled in, because the listings are sized to match them.
    forgetListings();
}

// Keeps listings_ and listed_ parallel to resolvedPaths_, one slot per folder, all unread.
void FileUtils::forgetListings() {
    listings_.assign(resolvedPaths_.size(), {});
    listed_.assign(resolvedPaths_.size(), false);
}

// Reads the folder on first use. The returned reference holds only until forgetListings() replaces
// the sets.
const std::unordered_set<std::string>& FileUtils::listing(size_t folder) {
    if (!listed_[folder]) {
        // Set before reading, so a folder that is missing or unreadable counts as empty and is not
        // tried again until the listings are forgotten.
        listed_[folder] = true;
        std::error_code ec;
        for (fs::directory_iterator it(resolvedPaths_[folder], ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (it->is_regular_file(typeError)) listings_[folder].insert(it->path().filename().string());
        }
    }
    return listings_[folder];
}

std::string FileUtils::findByStat(const std::string& name) const {
    for (const auto& dir : resolvedPaths_) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return std::string();
}

// The silent lookup behind fullPathForFilename() and isFileExist(). Absolute paths are checked on
// disk each time and bypass the cache; other names go through the cache, then the listings if they
// contain no slash, then a stat per folder.
std::string FileUtils::find(const std::string& name) {
    if (name.empty()) return std::string();
    if (isAbsolute(name)) return isRegularFile(name) ? name : std::string();
    // A cached answer is returned without another look at the disk.
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    if (resolvedPaths_.empty()) pathsChanged(); // nothing set yet: the current directory

    std::string found;
    const bool bare = name.find('/') == std::string::npos;
    if (bare) {
        for (size_t i = 0; i < resolvedPaths_.size() && found.empty(); ++i) {
            // A listing may be stale (a file removed since); a hit is confirmed on disk.
            if (listing(i).count(name) && isRegularFile(resolvedPaths_[i] + name)) found = resolvedPaths_[i] + name;
        }
    }
    if (found.empty()) {
        // Names with folders in them, and files created after the folders were listed.
        found = findByStat(name);
        // A bare name that only the stat pass found shows that a listing is out of date, so all of
        // them are read again when next needed.
        if (bare && !found.empty()) forgetListings();
    }
    // Misses are not cached, so a file created later can still be found.
    if (!found.empty()) cache_.emplace(name, found);
    return found;
}

// Adds the reporting to find(): each miss is logged and traced, but its name enters failedLookups_
// only once.
std::string FileUtils::fullPathForFilename(const std::string& name) {
    std::string full = find(name);
    if (full.empty()) {
        log("cannot find file \"%s\"", name.c_str());
        trace("file-missing %s", name.c_str());
        bool known = false;
        for (const auto& f : failedLookups_) known = known || f == name;
        if (!known) failedLookups_.push_back(name);
    }
    return full;
}

bool FileUtils::isFileExist(const std::string& nameOrPath) { return !find(nameOrPath).empty(); }

bool FileUtils::readFile(const std::string& path, std::string& contents, std::string& error) {
    contents.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = errnoText();
        return false;
    }
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) contents.append(buffer, n);
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart. The
    // error text is taken before fclose can change errno.
    bool failed = std::ferror(f) != 0;
    if (failed) error = errnoText();
    std::fclose(f);
    // A partly read file is never handed back.
    if (failed) contents.clear();
    return !failed;
}

// `ok` separates an empty file, which is a success, from a failed lookup or read, since both
// return an empty string.
std::string FileUtils::readNamed(const std::string& nameOrPath, bool& ok) {
    ok = false;
    std::string full = fullPathForFilename(nameOrPath);
    if (full.empty()) return std::string();
    std::string contents, error;
    if (!readFile(full, contents, error)) {
        log("cannot read file \"%s\": %s", full.c_str(), error.c_str());
        return std::string();
    }
    ok = true;
    return contents;
}

std::string FileUtils::getStringFromFile(const std::string& nameOrPath) {
    bool ok;
    return readNamed(nameOrPath, ok);
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& nameOrPath) {
    bool ok;
    std::string s = readNamed(nameOrPath, ok);
    return std::vector<unsigned char>(s.begin(), s.end());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& nameOrPath) {
    bool ok;
    std::string text = readNamed(nameOrPath, ok);
    // The failure is already logged; parsing the empty text would only add a misleading second
    // line.
    if (!ok) return ValueMap();
    std::string error;
    Value v = parsePropertyListQuietly(text, error);
    // The root's type is checked only after a clean parse, so a syntax error keeps its own
    // message.
    if (error.empty() && v.getType() != Value::Type::Map)
        error = std::string("root is ") + valueTypeName(v.getType()) + ", expected a dictionary";
    if (!error.empty()) {
        log("plist \"%s\": %s", nameOrPath.c_str(), error.c_str());
        return ValueMap();
    }
    return v.asValueMap();
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& nameOrPath) {
    bool ok;
    std::string text = readNamed(nameOrPath, ok);
    if (!ok) return ValueVector();
    std::string error;
    Value v = parsePropertyListQuietly(text, error);
    if (error.empty() && v.getType() != Value::Type::Vector)
        error = std::string("root is ") + valueTypeName(v.getType()) + ", expected an array";
    if (!error.empty()) {
        log("plist \"%s\": %s", nameOrPath.c_str(), error.c_str());
        return ValueVector();
    }
    return v.asValueVector();
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) {
    std::string error;
    if (!writeFileAtomically(path, writePropertyList(Value(map)), error)) {
        log("cannot write \"%s\": %s", path.c_str(), error.c_str());
        return false;
    }
    // The file may be one we looked up before (or failed to find).
    cache_.clear();
    // With fresh listings, a new file in an earlier folder wins over one of the same name in a
    // later folder.
    forgetListings();
    return true;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data, std::string& error) {
    fs::path target(path);
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    std::error_code made, looked;
    fs::create_directories(dir, made);
    // The folder's presence decides, not the result of creating it. The error codes only serve the
    // message, with the creation error preferred as the likelier cause.
    if (!fs::is_directory(dir, looked)) {
        std::error_code why = made ? made : looked;
        error = "cannot create folder " + dir.string() + ": " + (why ? why.message() : "something else is there");
        return false;
    }

    // A name of its own beside the file (a rename never crosses file systems): nothing that sits
    // at some fixed name can stop the save, and a second writer never shares it.
    std::string temp = path + kTemporaryInfix + std::to_string(::getpid()) + "-XXXXXX";
    // mkostemp replaces the six X's inside `temp` itself, so from here on `temp` holds the real
    // name. O_CLOEXEC keeps the descriptor out of programs this process starts.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot create a temporary file beside " + path + ": " + errnoText();
        return false;
    }
    // Shared exit for failures once the temporary exists. The error text comes first, because
    // close and unlink may change errno. `fd` is captured by reference, so the -1 set after
    // closing is seen here.
    auto failWith = [&](const std::string& what) {
        error = what + ": " + errnoText();
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    const char* p = data.data();
    size_t left = data.size();
    // write may accept only part of the data: if it takes 4096 of 10000 bytes, the next round
    // starts 4096 further on with 5904 left. An interrupted call wrote nothing and is simply
    // repeated.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failWith("cannot write " + temp);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // pointing at incomplete contents.
    if (::fsync(fd) != 0) return failWith("cannot sync " + temp);
    int closed = ::close(fd);
    // Cleared before the result is checked, so failWith does not close the descriptor a second
    // time.
    fd = -1;
    if (closed != 0) return failWith("cannot close " + temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) return failWith("cannot rename " + temp + " to " + path);

    // Make the rename itself durable.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so failing to open or sync the folder does not turn the
    // write into a failure.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    // Our own temporary now bears the final name, so this pass meets only those of other writes.
    removeStaleTemporaries(target);
    return true;
}

} // namespace nest
