// Starts a program on the X display and reports, in microseconds from its start, when its first
// top-level window was mapped and when that window first showed a drawn frame, with the CPU time
// the program had used by each; then ends the program. scripts/measure-window.sh runs it.
//
//   first_frame PROGRAM [ARGUMENT...]   prints "MAP_US FRAME_US CPU_AT_MAP_US CPU_AT_FRAME_US"
//
// Mapped is what the X server is told; drawn is what the user waits for. A window is drawn when a
// row of pixels across its middle first differs from what the screen showed there before the
// program started: on a display without a window manager or compositor, a Qt window that is
// mapped shows the screen beneath it until the program puts its first frame up, whole. The row is
// read every 100 microseconds.

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

long long MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

// The CPU time of all the program's threads, in microseconds.
long long CpuMicroseconds(pid_t pid) {
    long long ns = 0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream stat(task.path() / "schedstat");
        long long thread = 0;
        if (stat >> thread) {
            ns += thread;
        }
    }
    return ns / 1000;
}

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Pixels of the screen as it shows them, windows included: `height` rows of `width` from
// (`left`, `top`); empty when they cannot be read.
std::vector<unsigned char> Pixels(xcb_connection_t* x, xcb_window_t root, int left, int top,
                                  int width, int height) {
    const Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        x,
        xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(left),
                      static_cast<std::int16_t>(top), static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), ~0u),
        nullptr));
    if (!image) {
        return {};
    }
    const unsigned char* data = xcb_get_image_data(image.get());
    return {data, data + xcb_get_image_data_length(image.get())};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_frame PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x) != 0) {
        std::fprintf(stderr, "first_frame: no X display\n");
        return 2;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_window_t root = screen->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    // The screen as it is before the program starts.
    const int screenWidth = screen->width_in_pixels;
    const int screenHeight = screen->height_in_pixels;
    const std::vector<unsigned char> before = Pixels(x, root, 0, 0, screenWidth, screenHeight);

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "first_frame: cannot start %s\n", argv[1]);
        return 2;
    }

    long long mapUs = -1;
    long long cpuAtMap = 0;
    xcb_window_t window = XCB_NONE;
    while (window == XCB_NONE && MicrosecondsSince(start) < 30'000'000) {
        const Reply<xcb_generic_event_t> event(xcb_poll_for_event(x));
        if (!event) {
            if (xcb_connection_has_error(x) != 0 || waitpid(pid, nullptr, WNOHANG) == pid) {
                break;
            }
            // Asleep until the server says something, waking now and then to see the program.
            pollfd display{xcb_get_file_descriptor(x), POLLIN, 0};
            poll(&display, 1, 5);
            continue;
        }
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (map->override_redirect == 0) {
                mapUs = MicrosecondsSince(start);
                cpuAtMap = CpuMicroseconds(pid);
                window = map->window;
            }
        }
    }

    long long frameUs = -1;
    long long cpuAtFrame = 0;
    if (window != XCB_NONE) {
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr));
        const int left = geometry ? std::max<int>(geometry->x, 0) : 0;
        const int width = geometry ? std::min<int>(geometry->width, screenWidth - left) : 0;
        const int y = geometry ? geometry->y + geometry->height / 2 : -1;
        if (width > 0 && y >= 0 && y < screenHeight && !before.empty()) {
            // The window's middle row, as the screen showed it before the program started.
            const std::size_t pixel = before.size() / static_cast<std::size_t>(screenWidth) /
                                      static_cast<std::size_t>(screenHeight);
            const auto from =
                before.begin() + static_cast<std::ptrdiff_t>(
                                     pixel * static_cast<std::size_t>(y * screenWidth + left));
            const std::vector<unsigned char> unpainted(
                from, from + static_cast<std::ptrdiff_t>(pixel * static_cast<std::size_t>(width)));
            while (MicrosecondsSince(start) < 30'000'000) {
                const std::vector<unsigned char> now = Pixels(x, root, left, y, width, 1);
                if (now.empty() || waitpid(pid, nullptr, WNOHANG) == pid) {
                    break;  // a program that ended without drawing
                }
                if (now != unpainted) {
                    frameUs = MicrosecondsSince(start);
                    cpuAtFrame = CpuMicroseconds(pid);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(x);
    if (mapUs < 0 || frameUs < 0) {
        std::fprintf(stderr, "first_frame: %s showed no drawn window\n", argv[1]);
        return 1;
    }
    std::printf("%lld %lld %lld %lld\n", mapUs, frameUs, cpuAtMap, cpuAtFrame);
    return 0;
}
