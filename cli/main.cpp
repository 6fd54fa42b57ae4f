#include "cli/clirun.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// False when the reader has gone (EPIPE) or the write failed otherwise; errno tells which.
bool WriteAll(int fd, const std::string &text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    // A closed pipe is a reader that has seen enough: stop quietly instead of being killed.
    std::signal(SIGPIPE, SIG_IGN);
    const CliOutcome outcome = RunCli(std::vector<std::string>(argv + 1, argv + argc));
    WriteAll(STDERR_FILENO, outcome.err);
    if (!WriteAll(STDOUT_FILENO, outcome.out)) {
        if (errno == EPIPE)
            return outcome.status;
        const std::string message =
            std::string("padcalc-cli: cannot write the output: ") + std::strerror(errno) + "\n";
        WriteAll(STDERR_FILENO, message);
        return 1;
    }
    return outcome.status;
}
