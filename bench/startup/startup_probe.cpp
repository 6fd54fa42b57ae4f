// Starts a program on the X display and watches it from outside, so the program itself needs
// no switch for being measured. Prints one line:
//   <ms from exec to its first top-level window mapped> <CPU ms used by then>
//   <resident KiB after the settling time> <shared objects mapped then>
// Usage: bench_startup_probe SETTLE_MS PROGRAM [ARGS...]
#include <xcb/xcb.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// On-CPU time of all the process's threads, user and system, in nanoseconds. Read from
// schedstat for its nanosecond resolution; the clock ticks of /proc/PID/stat are 10 ms.
long long CpuNs(pid_t pid) {
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR *tasks = opendir(dir.c_str());
    if (!tasks)
        return -1;
    long long sum = 0;
    while (dirent *entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stat(dir + "/" + entry->d_name + "/schedstat");
        long long ns = 0;
        if (stat >> ns)
            sum += ns;
    }
    closedir(tasks);
    return sum;
}

long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Distinct mapped files whose name says shared object: libraries and plugins alike.
long SharedObjects(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> files;
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string path = line.substr(slash);
        const std::string name = path.substr(path.rfind('/') + 1);
        if (name.find(".so") != std::string::npos)
            files.insert(path);
    }
    return long(files.size());
}

pid_t WindowPid(xcb_connection_t *x, xcb_window_t window, xcb_atom_t pidAtom) {
    const auto cookie = xcb_get_property(x, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(x, cookie, nullptr), &free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return -1;
    return pid_t(*static_cast<const uint32_t *>(xcb_get_property_value(reply.get())));
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(100 * 1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SETTLE_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);

    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    const char pidName[] = "_NET_WM_PID";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, sizeof pidName - 1, pidName), nullptr),
        &free);
    if (!atom) {
        std::fprintf(stderr, "cannot intern _NET_WM_PID\n");
        return 2;
    }
    const xcb_atom_t pidAtom = atom->atom;

    const double start = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(argv[2], argv + 2);
        _exit(127);
    }
    if (pid < 0) {
        std::perror("fork");
        return 2;
    }

    // Nothing else runs on this display, but a window is only taken as the program's when it
    // says so; the CPU time is read first so the check does not add to it.
    double mappedMs = -1;
    long long cpuNs = -1;
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    while (mappedMs < 0 && NowMs() - start < 30000) {
        xcb_generic_event_t *event = xcb_poll_for_event(x);
        if (!event) {
            if (xcb_connection_has_error(x) || waitpid(pid, nullptr, WNOHANG) == pid)
                break;
            poll(&fd, 1, 100);
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            const double at = NowMs();
            const long long cpu = CpuNs(pid);
            if (!map->override_redirect && WindowPid(x, map->window, pidAtom) == pid) {
                mappedMs = at - start;
                cpuNs = cpu;
            }
        }
        free(event);
    }
    if (mappedMs < 0) {
        std::fprintf(stderr, "%s mapped no window\n", argv[2]);
        Stop(pid);
        return 1;
    }

    usleep(useconds_t(settleMs) * 1000);
    const long rss = ResidentKiB(pid);
    const long objects = SharedObjects(pid);
    Stop(pid);
    xcb_disconnect(x);
    std::printf("%.2f %.2f %ld %ld\n", mappedMs, cpuNs / 1e6, rss, objects);
    return 0;
}
