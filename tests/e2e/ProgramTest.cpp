// The real program as a black box: headless runs driven by a script, read through the trace.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef BABYBLOOM_PROGRAM

namespace fs = std::filesystem;

namespace {

// What one finished process left behind. exitCode is -1 when the shell did not exit normally;
// output holds stdout and stderr together, in the order they were written.
struct ProgramRun {
    int exitCode;
    std::string trace, output;
};

// Each test works in a folder of its own. Runs within one test share its data folder, so settings
// saved by one launch are there for the next.
class Program : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, the test name keeps the
        // tests of one process apart.
        folder_ = fs::temp_directory_path() / ("babybloom-program-" + std::to_string(getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by a killed run could otherwise bring old
        // settings into this test.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string file(const std::string& name) const { return (folder_ / name).string(); }

    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before a run reads it. A second call replaces the first script.
    void writeScript(const std::string& text) { std::ofstream(file("script.txt")) << text; }

    // Blocks until the program ends. The wrapper stands directly before the quoted program path,
    // so it must end with a space. The fixed options come before args, so a test that repeats one,
    // such as --data-dir, gives its value last.
    ProgramRun run(const std::string& args, const std::string& wrapper = "") {
        // Paths are in single quotes for the shell, so none may contain one. The 2>&1 has to
        // follow the redirection to the file, or stderr would miss out.txt.
        std::string command = "SDL_AUDIODRIVER=dummy " + wrapper + "'" + BABYBLOOM_PROGRAM + "' --resources '" +
                              NEST_RESOURCES_DIR + "' --data-dir '" + file("data") + "' --trace '" + file("trace.txt") +
                              "' " + args + " > '" + file("out.txt") + "' 2>&1";
        int status = std::system(command.c_str());
        // system() returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512, and WEXITSTATUS turns it back into 2.
        ProgramRun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read("trace.txt"), read("out.txt")};
        // The trace is already in memory; removing the file keeps a later run that writes none
        // from showing this one's lines.
        fs::remove(file("trace.txt"));
        return r;
    }

    // A missing file reads as an empty string, so a check that some text is absent passes on it
    // too. Such checks need another one beside them that expects text.
    std::string read(const std::string& name) const {
        std::ifstream in(file(name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path folder_;
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST_F(Program, ScriptWalksToTheRoomChoiceAndTakesScreenshots) {
    writeScript("wait 3.2\n"
                "screenshot " + file("home.png") + "\n"
                "tap 512 384\n"
                "wait 1.5\n"
                "tap 202 377\n"
                "wait 2\n");
    ProgramRun r = run("--headless --script '" + file("script.txt") + "' --screenshot '" + file("last.png") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // These checks ask only whether each scene was reached, not in which order.
    EXPECT_TRUE(has(r.trace, "scene LoadingScene"));
    EXPECT_TRUE(has(r.trace, "scene HomeScene"));
    EXPECT_TRUE(has(r.trace, "scene RoleChooseScene"));
    EXPECT_TRUE(has(r.trace, "scene RoomChooseScene"));
    EXPECT_TRUE(has(r.trace, "music-play gamebg.mp3 loop=1"));
    EXPECT_FALSE(has(r.trace, "file-missing"));
    for (const char* shot : {"home.png", "last.png"}) {
        std::ifstream png(file(shot), std::ios::binary);
        char magic[8] = {};
        // A PNG file starts with the byte 0x89 and then the letters PNG, hence the offset of 1. If
        // the file is missing, the zeroed buffer makes the comparison fail.
        png.read(magic, 8);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << shot;
    }
}

TEST_F(Program, TheMusicSwitchIsKeptForTheNextLaunch) {
    writeScript("wait 3.2\ntap 179 74\nwait 0.5\n");
    ProgramRun first = run("--headless --script '" + file("script.txt") + "'");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(has(first.trace, "music-play start_bg.mp3"));
    EXPECT_TRUE(has(first.trace, "settings-written"));
    // No script this time: the same data folder is all that carries the switch over.
    ProgramRun second = run("--headless --quit-after 4");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // Reaching the home scene is what gives the missing music below its meaning; a run that
    // stopped earlier would be silent too.
    EXPECT_TRUE(has(second.trace, "scene HomeScene"));
    EXPECT_FALSE(has(second.trace, "music-play"));
}

TEST_F(Program, BadCommandLinesAndScriptsAreRefusedClearly) {
    ProgramRun unknown = run("--no-such-option");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(has(unknown.output, "unknown option '--no-such-option'"));
    writeScript("wait 1\ntap 10\n");
    ProgramRun badScript = run("--headless --script '" + file("script.txt") + "'");
    EXPECT_EQ(badScript.exitCode, 2);
    EXPECT_TRUE(has(badScript.output, "script line 2"));
    // A resource folder that is not there, or holds something else, stops the program at once.
    for (std::string folder : {file("no-such-folder"), folder_.string()}) {
        // Built by hand because run() already passes a good --resources.
        std::string command = std::string("SDL_AUDIODRIVER=dummy '") + BABYBLOOM_PROGRAM + "' --headless --quit-after 1 --resources '" +
                              folder + "' > '" + file("out.txt") + "' 2>&1";
        int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << folder;
        std::string out = read("out.txt");
        EXPECT_TRUE(has(out, "--resources " + folder)) << out;
        // Counting line ends proves a single message that is closed by a newline.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
    ProgramRun help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(has(help.output, "--quit-after"));
}

// A last save that fails ends the program with a failure and one line that says why; a data
// folder that cannot be reached at all is named with its real cause.
TEST_F(Program, AFailedLastSaveIsSaidAndFailsTheRun) {
    std::ofstream(file("plain")) << "a file, not a folder";
    // A folder cannot be made beneath a regular file, so the system reports "Not a directory".
    // Exit code 1 sets this apart from the 2 of a refused command line.
    ProgramRun blocked = run("--headless --quit-after 1 --data-dir '" + file("plain/data") + "'");
    EXPECT_EQ(blocked.exitCode, 1) << blocked.output;
    EXPECT_EQ(std::count(blocked.output.begin(), blocked.output.end(), '\n'), 1) << blocked.output;
    EXPECT_TRUE(has(blocked.output, "babybloom: the settings were not saved")) << blocked.output;
    EXPECT_TRUE(has(blocked.output, "Not a directory")) << blocked.output;

    // A folder on the way that loops back on itself cannot be looked into.
    fs::create_directory_symlink(file("loop"), file("loop"));
    ProgramRun looped = run("--headless --quit-after 1 --data-dir '" + file("loop/data") + "'");
    EXPECT_EQ(looped.exitCode, 1) << looped.output;
    EXPECT_TRUE(has(looped.output, "Too many levels of symbolic links")) << looped.output;
    EXPECT_FALSE(has(looped.output, "not a regular file")) << looped.output;
}

// In a real window (where there is a display) the run ends clean; in the sanitizer build that
// means no leak report at exit either.
TEST_F(Program, AWindowedRunEndsClean) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    // A local display named in the environment whose server has gone is no display either.
    if (display[0] == ':' && !fs::exists(std::string("/tmp/.X11-unix/X") + std::to_string(std::atoi(display + 1))))
        GTEST_SKIP() << "no server for the display " << display;
    // Unsetting SDL_VIDEODRIVER lets SDL choose a real video driver even if the test environment
    // names another.
    ProgramRun r = run("--window 640x480 --quit-after 2", "env -u SDL_VIDEODRIVER ");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(has(r.output, "LeakSanitizer")) << r.output;
    EXPECT_TRUE(has(r.trace, "scene LoadingScene"));
}

TEST_F(Program, ScriptsAndQuitAfterGoOnWhileTheGameIsInTheBackground) {
    // A run that stays in the background must still end: `timeout` turns a hang into a failure.
    writeScript("wait 3.2\nbackground\nwait 2\nforeground\nwait 0.5\n");
    // timeout exits with 124 when it has to stop the program, which fails the check for 0.
    ProgramRun script = run("--headless --script '" + file("script.txt") + "'", "timeout 60 ");
    ASSERT_EQ(script.exitCode, 0) << script.output;
    EXPECT_TRUE(has(script.trace, "notify applicationDidEnterBackground"));
    EXPECT_TRUE(has(script.trace, "notify applicationWillEnterForeground"));
    writeScript("wait 3.2\nbackground\n");
    // The script ends in the background at 3.2 s and never returns, so the limit of 5 s falls due
    // there.
    ProgramRun quit = run("--headless --quit-after 5 --script '" + file("script.txt") + "'", "timeout 60 ");
    EXPECT_EQ(quit.exitCode, 0) << quit.output;
}

TEST_F(Program, TheConsoleStaysQuietUnlessAskedFor) {
    writeScript("wait 3.2\ntap 512 384\nwait 1.5\ntap 202 377\nwait 0.5\n");
    ProgramRun plain = run("--headless --script '" + file("script.txt") + "'");
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    EXPECT_EQ(plain.output, "");
    // The trace keeps the debug lines.
    EXPECT_TRUE(has(plain.trace, "log isTwins:")) << plain.trace;
    EXPECT_TRUE(has(plain.trace, "log ads: preloadAllAds"));
    ProgramRun verbose = run("--headless --verbose --script '" + file("script.txt") + "'");
    ASSERT_EQ(verbose.exitCode, 0) << verbose.output;
    EXPECT_TRUE(has(verbose.output, "isTwins:"));
    EXPECT_TRUE(has(verbose.output, "ads: preloadAllAds"));
}

TEST_F(Program, QuitsFromTheHomeScreenThroughTheBackKeyDialog) {
    writeScript("wait 3.2\nkey back\nwait 0.5\ntap 404 290\nwait 1\nwait 5\n");
    ProgramRun r = run("--headless --script '" + file("script.txt") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Other scripted runs exit with 0 as well, so only this trace line shows that the dialog ended
    // the game.
    EXPECT_TRUE(has(r.trace, "system endSession"));
}

#endif
