// The persistent key-value settings: a dictionary kept in an XML property list in the per-user
// data folder, written durably on flush and read back robustly (a broken file means defaults).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "nest/base/Value.h"

namespace nest {

class Settings {
public:
    static Settings& getInstance();

    // $XDG_DATA_HOME/babybloom/settings.plist, or ~/.local/share/babybloom/settings.plist.
    static std::string defaultPath();

    // Loads the settings kept at `filePath`, dropping whatever was loaded before. A missing file
    // means defaults; an unreadable or broken one means defaults, one warning in the log, and the
    // bad file renamed to `<filePath>.corrupt`. A file with some entries that cannot be read keeps
    // the others: the warning names the dropped keys, the file is renamed the same way and what
    // was kept is written back at once.
    void open(const std::string& filePath);
    const std::string& path() const { return path_; }
    // Forgets the file and the values: until the next open, getters give defaults and flush fails.
    void close();

    // Stored values convert between types sensibly (an integer read as a bool is "non-zero").
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);
    void removeKey(const std::string& key);
    // Every key held, in order.
    std::vector<std::string> keys() const;
    // Takes in the values kept at `filePath` for every key not set or removed since the last
    // open: for a store that answered only after the game had started, so what the player did
    // meanwhile stays and the rest comes back. A missing or broken file adds nothing. True if a
    // value was taken.
    bool takeInUntouched(const std::string& filePath);

    // Writes every value to the file (see FileUtils::writeFileAtomically). False and a log line
    // if it could not be written, or if no file was opened; the old file is then untouched.
    bool flush();
    // The same without the log line: false with `error` saying what went wrong.
    bool save(std::string& error);

private:
    Settings() = default;
    const Value* find(const std::string& key) const;
    void set(const std::string& key, Value value);

    std::string path_;
    ValueMap values_;
    std::set<std::string> touched_; // keys set or removed since the last open
};

} // namespace nest
