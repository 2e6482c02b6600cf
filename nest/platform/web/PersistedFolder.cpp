// Noticing a rewritten settings file and handing it to the page's storage.
#include "nest/platform/web/PersistedFolder.h"

#include <sys/stat.h>

#include "nest/platform/web/WebPage.h"

namespace nest {

// Compares the watched file's inode, size and modification time with those last seen, starting
// from the file as found at construction, and has the folder stored when any differs.
PersistedFolder::PersistedFolder(std::string folder, std::string file) : folder_(std::move(folder)), file_(std::move(file)) {
    struct stat st {};
    if (stat(file_.c_str(), &st) == 0) {
        inode_ = st.st_ino;
        size_ = st.st_size;
        modified_ = (long long)st.st_mtime;
    }
}

void PersistedFolder::poll() {
    struct stat st {};
    if (stat(file_.c_str(), &st) != 0) return;
    // Times are whole seconds, so a same-size rewrite within one second shows by its inode alone.
    if (st.st_ino == inode_ && st.st_size == size_ && (long long)st.st_mtime == modified_) return;
    inode_ = st.st_ino;
    size_ = st.st_size;
    modified_ = (long long)st.st_mtime;
    nest_web_persist(folder_.c_str());
}

} // namespace nest
