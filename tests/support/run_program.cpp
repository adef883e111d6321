/*
 * Runs a child program to its end and returns its exit code with all it wrote. RunProgram makes a
 * temporary folder, has Run start the child with its output and error sent to two files there, and
 * reads them back once Run has waited for the child. Run exists once per system: Windows needs the
 * arguments joined into one quoted command line and inheritable handles, the other branch forks
 * and passes the arguments as an array.
 */
#include "support/run_program.h"

#include <stdexcept>
#include <string>

#include "platform/native_file.h"
#include "support/temp_dir.h"

#ifdef _WIN32
#include "platform/windows_api.h"
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace testsupport {
namespace {

std::string Content(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

#ifdef _WIN32

// One argument as the C runtime of the child splits the command line again:
// quotes around it, and backslashes doubled only where a quote follows them.
std::wstring Quoted(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    for (std::size_t i = 0;; ++i) {
        // Each round counts a run of backslashes first, because what follows the run decides how
        // many are written.
        std::size_t slashes = 0;
        while (i < arg.size() && arg[i] == L'\\') {
            ++slashes;
            ++i;
        }
        if (i == arg.size()) {
            // The closing quote comes next, so the run is doubled: one backslash at the end of the
            // argument becomes two, and the quote still closes.
            out.append(slashes * 2, L'\\');
            break;
        }
        if (arg[i] == L'"') {
            // Doubled, plus one to escape the quote itself: one backslash before a quote becomes
            // three.
            out.append(slashes * 2 + 1, L'\\');
        } else {
            out.append(slashes, L'\\');
        }
        out.push_back(arg[i]);
    }
    out.push_back(L'"');
    return out;
}

HANDLE Inheritable(const std::string& path, DWORD access, DWORD disposition) {
    // TRUE makes the handle inheritable; without it the child could not use it as a standard
    // stream.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE h = CreateFileW(platform::Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
    return h;
}

int Run(const std::string& program, const std::vector<std::string>& args,
        const std::string& outPath, const std::string& errPath) {
    std::wstring commandLine = Quoted(platform::Wide(program));
    for (const std::string& arg : args) commandLine += L" " + Quoted(platform::Wide(arg));
    HANDLE in = Inheritable("NUL", GENERIC_READ, OPEN_EXISTING);
    HANDLE out = Inheritable(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE err = Inheritable(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write to the command line, so it gets the string's own buffer. The TRUE
    // lets the child inherit the three handles.
    const BOOL started =
        CreateProcessW(platform::Wide(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                       0, nullptr, nullptr, &startup, &process);
    // Taken before the handles are closed, since those calls may replace the last error.
    const platform::OsError why = platform::LastOsError();
    CloseHandle(in);
    CloseHandle(out);
    CloseHandle(err);
    if (!started) {
        throw std::runtime_error("cannot start " + program + ": " + why.text + " (" +
                                 std::to_string(why.code) + ")");
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    const BOOL known = GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Here -1 means that the exit code could not be read.
    return known ? static_cast<int>(code) : -1;
}

#else

int Run(const std::string& program, const std::vector<std::string>& args,
        const std::string& outPath, const std::string& errPath) {
    // The pointers borrow from `program` and `args`, which outlive the call. The array is built
    // before the fork and ends with the null that execv requires.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("cannot start " + program);
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The child leaves with _exit, so it neither runs the parent's exit handlers nor flushes
        // its copied buffers. Code 126 tells of a stream that did not open, 127 of a failed execv;
        // both reach the caller as exit codes, not as exceptions.
        if (in < 0 || out < 0 || err < 0) ::_exit(126);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        // A signal can interrupt the wait while the child still runs, so EINTR waits again.
        if (errno != EINTR) return -1;
    }
    // A child ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif

}  // namespace

// On Windows the lookup runs at the first call only; later calls return the kept answer.
bool UnderWine() {
#ifdef _WIN32
    // Wine's own ntdll tells its version; Windows' has no such function.
    static const bool wine =
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
#else
    return false;
#endif
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args) {
    // Files, not pipes: nothing waits on a full pipe, whatever the program writes.
    TempDir dir;
    ProgramResult result;
    // The folder goes with `dir` on return, so both files must be read before that.
    result.code = Run(program, args, dir / "out", dir / "err");
    result.out = Content(dir / "out");
    result.err = Content(dir / "err");
    return result;
}

}  // namespace testsupport
