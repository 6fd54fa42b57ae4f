#include "cli/outputfile.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string Failed(const std::string &what, int error) {
    return what + ": " + std::strerror(error);
}

// A name as an error line shows it: a control character would break the line.
std::string Shown(std::string name) {
    for (char &c : name) {
        if (std::iscntrl(static_cast<unsigned char>(c)))
            c = '?';
    }
    return name;
}

} // namespace

std::string WriteFileAtomically(const std::string &asked, const std::string &text) {
    if (asked.empty())
        return "no file name";
    // Through a link to the file it names; never over a device, a pipe or a folder, which a
    // rename would replace.
    std::string path = asked;
    struct stat st;
    if (lstat(asked.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char *target = realpath(asked.c_str(), nullptr);
        if (!target)
            return Failed("cannot write " + Shown(asked), errno);
        path = target;
        std::free(target);
    }
    const bool replacing = stat(path.c_str(), &st) == 0;
    if (replacing && !S_ISREG(st.st_mode))
        return "cannot write " + Shown(asked) + ": not a regular file";
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty())
        return Shown(path) + " is a folder";
    // The temporary name must fit where the name itself just does (255 bytes).
    std::string pattern =
        (slash == std::string::npos ? "" : dir) + "." + base.substr(0, 200) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return Failed("cannot write " + Shown(path), errno);
    const std::string temp(name.data());
    const auto fail = [&](const std::string &what) {
        const int error = errno;
        close(fd);
        unlink(temp.c_str());
        return Failed(what, error);
    };
    // A file replaced keeps its mode and, where we may give them, its owner and group: root
    // may; anyone else only a group they belong to. Set-id bits stay only with the owner, and
    // the group's bits only with the group, so a replacement never grants more than the file
    // did. A new file gets what the usual means would give it: 0666 less the umask.
    mode_t mode = 0;
    if (replacing) {
        mode = st.st_mode & 07777;
        if (fchown(fd, st.st_uid, st.st_gid) != 0) {
            mode &= ~mode_t(S_ISUID | S_ISGID);
            if (fchown(fd, uid_t(-1), st.st_gid) != 0)
                mode &= ~mode_t(S_IRWXG);
        }
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(fd, mode) != 0)
        return fail("cannot write " + Shown(path));
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail("cannot write " + Shown(path));
        done += static_cast<std::size_t>(n);
    }
    if (fsync(fd) != 0)
        return fail("cannot write " + Shown(path));
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        return Failed("cannot write " + Shown(path), error);
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        return Failed("cannot write " + Shown(path), error);
    }
    return {};
}
