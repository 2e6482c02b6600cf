// Finding and reading the game's files: bare names are looked up through ordered search paths
// below a resource root; every failed lookup is logged, traced and remembered for the tests.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "nest/base/Value.h"

namespace nest {

class FileUtils {
public:
    static FileUtils& getInstance();

    // Folder that relative search paths (and, last, bare names) are relative to.
    // Empty means the current directory.
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return root_; }

    // Appended in order; the first folder that has a file wins. Relative paths are relative to the root.
    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);
    // The paths as they were given.
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // An absolute path that exists is returned as it is; otherwise the first search path folder
    // holding `name`, then the root itself. Not found: "" plus a log line, a "file-missing" trace
    // line and an entry in failedLookups(). Results are cached until the paths change (a file
    // that appears later in an earlier folder than the one that already answered is not seen).
    std::string fullPathForFilename(const std::string& name);

    // Like fullPathForFilename but silent: true if the path or name can be found.
    bool isFileExist(const std::string& nameOrPath);

    // Contents of a file found by name or path; empty if it cannot be found or read (logged).
    std::string getStringFromFile(const std::string& nameOrPath);
    std::vector<unsigned char> getDataFromFile(const std::string& nameOrPath);

    // A property list whose root must be a dictionary / an array; anything else gives an empty
    // result and one log line naming the file.
    ValueMap getValueMapFromFile(const std::string& nameOrPath);
    ValueVector getValueVectorFromFile(const std::string& nameOrPath);

    // Writes the dictionary as a property list, replacing the file atomically. False (and logged) on error.
    bool writeValueMapToFile(const ValueMap& map, const std::string& path);

    // Names that could not be found since the last reset / clear, each once, in order.
    const std::vector<std::string>& failedLookups() const { return failedLookups_; }
    void clearFailedLookups() { failedLookups_.clear(); }

    // Forgets search paths, root, cache and failures (for tests).
    void reset();

    // Reads a whole file by its path. False with `error` set if it cannot be opened or read.
    static bool readFile(const std::string& path, std::string& contents, std::string& error);

    // Writes `data` to a temporary file of its own beside `path` (readable by the user only), syncs
    // it, renames it over `path` and syncs the folder, creating the folder if needed: a crash
    // leaves the old file or the new one, never a mix. Temporaries that killed writers left
    // beside `path` are removed afterwards. False with `error` set on failure, in which case
    // `path` is untouched.
    static bool writeFileAtomically(const std::string& path, const std::string& data, std::string& error);

private:
    FileUtils() = default;
    std::string find(const std::string& name);
    std::string readNamed(const std::string& nameOrPath, bool& ok);
    void pathsChanged();
    void forgetListings();

    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string findByStat(const std::string& name) const;
    const std::unordered_set<std::string>& listing(size_t folder);

    std::vector<std::string> resolvedPaths_; // absolute, each ends with '/'; the root comes last
    // File names in each resolved folder, read once on first use: a lookup through dozens of
    // folders is then a few hash probes instead of a stat per folder.
    std::vector<std::unordered_set<std::string>> listings_;
    std::vector<bool> listed_;
    std::unordered_map<std::string, std::string> cache_; // name -> full path, found files only
    std::vector<std::string> failedLookups_;
};

} // namespace nest
