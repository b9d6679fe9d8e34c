/*
 * Makes an MP3 by way of files: the samples are written as a WAV into a temporary folder, LAME
 * runs on it as a child process, and its output is read back. A step starts only if the one before
 * succeeded, and the folder is removed when its owner goes out of scope.
 */
#include "mp3_encode.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "file_io.h"
#include "wav.h"

extern char** environ;

namespace assetgen {
namespace {

// A private temporary folder (mode 0700 from mkdtemp), removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "assetgen-XXXXXX").string();
        // mkdtemp fills in the X's inside the string itself. On failure path_ stays empty, which
        // encodeMp3 checks.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        // With an error code, a failed removal cannot throw out of the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

bool runLame(const std::string& wav, const std::string& mp3, std::string* error) {
    // Constant 112 kbit/s mono, high-quality mode, quiet; the same arguments on every run.
    std::vector<std::string> args{kLamePath, "--quiet", "--noreplaygain", "-m", "m", "-b", "112", "-q", "2", wav, mp3};
    std::vector<char*> argv;
    // These pointers reach into `args`, so it must stay unchanged until the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (const int rc = posix_spawn(&pid, kLamePath, nullptr, nullptr, argv.data(), environ); rc != 0) {
        *error = std::string("cannot start ") + kLamePath + " (install the lame package)";
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait, in which case it is simply repeated.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            *error = "lost track of the lame process";
            return false;
        }
    }
    // The exit code means something only after a normal exit, so that is tested first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *error = "lame failed on " + wav;
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeMp3(const Samples& samples, std::string* error) {
    TempDir dir;
    if (dir.path().empty()) {
        *error = "cannot create a temporary folder";
        return std::nullopt;
    }
    const std::filesystem::path wav = dir.path() / "in.wav", mp3 = dir.path() / "out.mp3";
    if (!writeFile(wav, encodeWav(samples), error)) return std::nullopt;
    if (!runLame(wav.string(), mp3.string(), error)) return std::nullopt;
    // The bytes are in memory before `dir` is destroyed and takes the file with it.
    return readFile(mp3, error);
}

}  // namespace assetgen
