// A few files every run opens at once stand for the whole set.
#include "ResourceCheck.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
const char* const kLandmarks[] = {"Images/loading_bg_android.jpg", "Plist/FoodList.plist", "Audio"};
}

std::string checkResourceFolder(const std::string& root) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return root + " is not a folder";
    for (const char* landmark : kLandmarks)
        if (!fs::exists(fs::path(root) / landmark, ec))
            return root + " does not hold the game's files (no " + landmark + "); give the game's Resources folder";
    return "";
}
