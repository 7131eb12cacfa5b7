// SPDX-License-Identifier: GPL-3.0-or-later
// Times a program's start from outside it, as a player sees it: from exec to the moment its first
// window has been drawn whole on the X display (the X server's own damage reports say when every
// pixel of the window has been painted), then reads the program's resident memory.
//
//   first_frame [--settle MS] [--keep] PROGRAM [ARGS...]
//
// Prints one line: "first_frame_ms=<ms> rss_kb=<kB> pid=<pid> width=<w> height=<h>". The memory is
// read --settle ms (default 1000) after the first frame. The program is then ended with SIGTERM,
// unless --keep leaves it running (for more measurements by the caller). Exit status 1 when no
// window was drawn within 30 s.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// What has been painted of one window so far, as a union of rectangles kept coarse: a bitmap of
// the window at 1/4 resolution is enough to know when all of it has been drawn.
struct Window {
    int width = 0, height = 0;
    bool mapped = false;
    std::vector<unsigned char> painted;  // a cell for each 4 x 4 pixels, or part of them
    int left = 0;                        // cells not yet painted

    void reset(int w, int h) {
        width = w;
        height = h;
        const int cw = (w + 3) / 4, ch = (h + 3) / 4;
        painted.assign(static_cast<std::size_t>(cw * ch), 0);
        left = cw * ch;
    }
    void paint(int x, int y, int w, int h) {
        const int cw = (width + 3) / 4, ch = (height + 3) / 4;
        const int x0 = std::max(0, x / 4), y0 = std::max(0, y / 4);
        const int x1 = std::min(cw - 1, (x + w - 1) / 4), y1 = std::min(ch - 1, (y + h - 1) / 4);
        for (int cy = y0; cy <= y1; ++cy)
            for (int cx = x0; cx <= x1; ++cx) {
                unsigned char& c = painted[static_cast<std::size_t>(cy * cw + cx)];
                if (!c) {
                    c = 1;
                    --left;
                }
            }
    }
};

}  // namespace

int main(int argc, char** argv) {
    int settleMs = 1000;
    bool keep = false;
    int arg = 1;
    for (; arg < argc && argv[arg][0] == '-'; ++arg) {
        if (!std::strcmp(argv[arg], "--settle") && arg + 1 < argc) settleMs = std::atoi(argv[++arg]);
        else if (!std::strcmp(argv[arg], "--keep")) keep = true;
        else break;
    }
    if (arg >= argc) {
        std::fprintf(stderr, "usage: first_frame [--settle MS] [--keep] PROGRAM [ARGS...]\n");
        return 2;
    }

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "first_frame: no X display\n");
        return 2;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "first_frame: the X server has no DAMAGE extension\n");
        return 2;
    }
    free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t watch = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &watch);
    xcb_flush(x);
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));  // the watch is in place

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(2, 1);  // our standard output carries the figures alone, and no caller waits on the program's
        execvp(argv[arg], argv + arg);
        std::perror("first_frame: exec");
        _exit(127);
    }

    // Every top-level window the program creates is watched from its creation, so that no paint
    // can come before the watch. A window counts once it is mapped and every pixel of it drawn.
    std::map<xcb_window_t, Window> windows;
    double firstFrameMs = -1;
    int width = 0, height = 0;
    const Clock::time_point deadline = start + std::chrono::seconds(30);
    while (firstFrameMs < 0 && Clock::now() < deadline) {
        xcb_generic_event_t* e = xcb_poll_for_event(x);
        if (!e) {
            if (xcb_connection_has_error(x)) break;
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::fprintf(stderr, "first_frame: the program ended before drawing a window\n");
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        const int type = e->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            auto* c = reinterpret_cast<xcb_create_notify_event_t*>(e);
            if (c->parent == screen->root && !c->override_redirect) {
                windows[c->window].reset(c->width, c->height);
                const xcb_damage_damage_t d = xcb_generate_id(x);
                xcb_damage_create(x, d, c->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                const uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                xcb_change_window_attributes(x, c->window, XCB_CW_EVENT_MASK, &structure);
                xcb_flush(x);
            }
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            auto* c = reinterpret_cast<xcb_configure_notify_event_t*>(e);
            auto it = windows.find(c->window);
            if (it != windows.end() && (it->second.width != c->width || it->second.height != c->height))
                it->second.reset(c->width, c->height);  // what was drawn at the old size is redrawn
        } else if (type == XCB_MAP_NOTIFY) {
            auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
            auto it = windows.find(m->window);
            if (it != windows.end()) it->second.mapped = true;
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
            auto it = windows.find(d->drawable);
            if (it != windows.end() && it->second.mapped) {
                Window& w = it->second;
                w.paint(d->area.x, d->area.y, d->area.width, d->area.height);
                if (w.left == 0) {
                    firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                    width = w.width;
                    height = w.height;
                }
            }
        }
        free(e);
    }
    if (firstFrameMs < 0) {
        std::fprintf(stderr, "first_frame: no window drawn within 30 s\n");
        kill(pid, SIGKILL);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    std::printf("first_frame_ms=%.1f rss_kb=%ld pid=%d width=%d height=%d\n", firstFrameMs, residentKb(pid),
                static_cast<int>(pid), width, height);
    std::fflush(stdout);
    if (!keep) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    xcb_disconnect(x);
    return 0;
}
