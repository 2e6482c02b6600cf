// Loading and durably saving the settings dictionary.
#include "nest/io/Settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "nest/base/Log.h"
#include "nest/base/Trace.h"
#include "nest/io/FileUtils.h"
#include "nest/io/PropertyList.h"

namespace nest {

namespace fs = std::filesystem;

// Keeps one shared dictionary of settings in memory and moves it between a property-list file and
// the program. open() comes first: it sets the path and replaces the values, and without a path
// save() refuses to write. Getters look values up through find(), and setters change memory alone
// until flush() or save() writes the whole dictionary. Keys changed since open() are remembered in
// `touched_`, which lets takeInUntouched() merge another file without overwriting them. No method
// takes a lock, so calls from several threads need ordering from outside.
Settings& Settings::getInstance() {
    static Settings instance;
    return instance;
}

std::string Settings::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // A variable that is set but empty counts as not set. With HOME as /home/me the result is
    // /home/me/.local/share/babybloom/settings.plist.
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : "") + "/.local/share";
    }
    return base + "/babybloom/settings.plist";
}

void Settings::open(const std::string& filePath) {
    path_ = filePath;
    // Cleared before anything can go wrong, so each early way out below leaves the defaults in
    // force.
    values_.clear();
    touched_.clear();

    std::error_code ec;
    fs::file_status status = fs::status(path_, ec);
    // Looked at before `ec`, which may also be set for a missing file; in the other order a first
    // run would be reported as a problem.
    if (status.type() == fs::file_type::not_found) return; // first run: defaults

    std::string text, problem;
    std::vector<std::string> dropped;
    if (ec) {
        problem = "cannot look at it: " + ec.message(); // a folder on its way that cannot be read
    } else if (!fs::is_regular_file(status)) {
        problem = "not a regular file";
    } else if (!FileUtils::readFile(path_, text, problem)) {
        // `problem` says why it could not be read
    } else {
        Value v = parseDictionaryKeepingGoodEntries(text, problem, dropped);
        // A document can parse well and still hold, say, an array at the top. That counts as
        // unusable, just like broken XML.
        if (problem.empty() && v.getType() != Value::Type::Map)
            problem = std::string("root is ") + valueTypeName(v.getType()) + ", expected a dictionary";
        if (problem.empty()) {
            values_ = v.asValueMap();
            // With dropped entries the good ones are already in `values_`, but the code goes on to
            // set the file aside.
            if (dropped.empty()) return;
        }
    }

    // Keep the bad file for a post-mortem; the next flush writes a good one in its place.
    const std::string aside = path_ + ".corrupt";
    // Dropped entries come only with an empty `problem`, so this branch means partly read and the
    // code after it means not usable at all.
    if (!dropped.empty()) {
        std::string names;
        for (const std::string& key : dropped) names += (names.empty() ? "\"" : ", \"") + key + "\"";
        // On POSIX systems rename replaces an existing target, so only the latest bad file is kept
        // under that name.
        const bool movedAside = std::rename(path_.c_str(), aside.c_str()) == 0;
        const std::string where = movedAside ? "the file moved to \"" + aside + "\""
                                             : std::string("the file could not be moved aside (") + std::strerror(errno) + ")";
        log("warning: settings file \"%s\" has entries that cannot be read, dropped: %s; the other %zu kept; %s",
            path_.c_str(), names.c_str(), values_.size(), where.c_str());
        // What was kept goes straight back to disk, so that it survives even without a later save.
        if (movedAside && !values_.empty()) flush();
        return;
    }
    // The values are empty here and nothing is written back; the path stays set, so a later
    // flush() creates a new file.
    if (std::rename(path_.c_str(), aside.c_str()) == 0) {
        log("warning: settings file \"%s\" is unusable (%s); moved to \"%s\", using defaults", path_.c_str(),
            problem.c_str(), aside.c_str());
    } else {
        log("warning: settings file \"%s\" is unusable (%s) and could not be moved aside (%s); using defaults",
            path_.c_str(), problem.c_str(), std::strerror(errno));
    }
}

void Settings::close() {
    path_.clear();
    values_.clear();
    touched_.clear();
}

// Reads strictly: one bad entry anywhere in the file means nothing is taken. The merge stays in
// memory, so the caller has to flush() to keep it.
bool Settings::takeInUntouched(const std::string& filePath) {
    std::string text, problem;
    if (!FileUtils::readFile(filePath, text, problem)) return false;
    Value v = parsePropertyListQuietly(text, problem);
    if (!problem.empty() || v.getType() != Value::Type::Map) return false;
    bool taken = false;
    for (const auto& [key, value] : v.asValueMap()) {
        // Removed keys are in `touched_` as well, so a removed setting does not come back. Keys
        // that open() loaded are not, and the file's value replaces theirs.
        if (touched_.count(key)) continue;
        values_[key] = value;
        taken = true;
    }
    return taken;
}

// The pointer leads into `values_` and is good only until that entry is erased or the dictionary
// is cleared or replaced.
const Value* Settings::find(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    Value::Type t = it->second.getType();
    // Containers have no scalar reading; treat them as absent.
    if (t == Value::Type::None || t == Value::Type::Vector || t == Value::Type::Map) return nullptr;
    return &it->second;
}

// Like the three getters below, falls back to the default only for a missing key or a container;
// any other stored type goes through Value's own conversion.
bool Settings::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* v = find(key);
    return v ? v->asBool() : defaultValue;
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value* v = find(key);
    return v ? v->asInt() : defaultValue;
}

float Settings::getFloatForKey(const std::string& key, float defaultValue) const {
    const Value* v = find(key);
    return v ? v->asFloat() : defaultValue;
}

std::string Settings::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const Value* v = find(key);
    return v ? v->asString() : defaultValue;
}

void Settings::setBoolForKey(const std::string& key, bool value) { set(key, Value(value)); }
void Settings::setIntegerForKey(const std::string& key, int value) { set(key, Value(value)); }
void Settings::setFloatForKey(const std::string& key, float value) { set(key, Value(value)); }
void Settings::setStringForKey(const std::string& key, const std::string& value) { set(key, Value(value)); }

// All setters end here, so that no change can miss being marked in `touched_`. Setting a key to
// the value it already has marks it too.
void Settings::set(const std::string& key, Value value) {
    values_[key] = std::move(value);
    touched_.insert(key);
}

void Settings::removeKey(const std::string& key) {
    values_.erase(key);
    // Marked even if the key was not held, so that takeInUntouched() will not bring it in later.
    touched_.insert(key);
}

std::vector<std::string> Settings::keys() const {
    std::vector<std::string> out;
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

bool Settings::flush() {
    std::string error;
    if (save(error)) return true;
    log("settings: %s", error.c_str());
    return false;
}

bool Settings::save(std::string& error) {
    // The state before the first open() and after close().
    if (path_.empty()) {
        error = "no file opened, nothing written";
        return false;
    }
    // Writes the full dictionary each time, not just the touched keys, and leaves `touched_` as it
    // is: the marks last until the next open() or close().
    if (!FileUtils::writeFileAtomically(path_, writePropertyList(Value(values_)), error)) {
        error = "cannot write \"" + path_ + "\": " + error;
        return false;
    }
    trace("settings-written %s", path_.c_str());
    return true;
}

} // namespace nest
