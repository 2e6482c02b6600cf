// A folder of the in-memory file system that the page keeps in IndexedDB (mounted before the
// program starts). Files there are written atomically (temporary file, then rename), so a
// change shows as a new file; poll() then asks the page to store the folder, in one IndexedDB
// transaction: a tab closed mid-way keeps the previous settings whole.
#pragma once

#include <string>

namespace nest {

class PersistedFolder {
public:
    // Watches `file` inside the persisted folder `folder`.
    PersistedFolder(std::string folder, std::string file);
    // Once a frame: stores the folder if the watched file changed since the last call.
    void poll();

private:
    std::string folder_, file_;
    unsigned long long inode_ = 0;
    long long size_ = -1, modified_ = 0;
};

} // namespace nest
