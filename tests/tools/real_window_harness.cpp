/*
 * Runs a private Xvfb for the life of an object, changes an environment variable for a scope, and
 * brings PNG files and live X windows into one RGBA form so that the two can be compared. Both
 * picture readers give packed rows of width * 4 bytes, which the comparison relies on for its
 * indexing. Failures come back as values: an empty name with a reason, or a picture of zero size.
 */
#include "tools/real_window.h"

#include <SDL_image.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/sdl/sdl_handles.h"

extern char** environ;

namespace tessera::testing {

VirtualDisplay::VirtualDisplay() {
    int ready[2];
    if (pipe(ready) != 0) {
        why_ = "no pipe for Xvfb";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string fd = std::to_string(ready[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "3200x1500x24", "-nolisten", "tcp", nullptr};
    const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child holds its own copy of the write end. With this one closed, an Xvfb that exits
    // early ends the pipe, and the read returns 0 at once instead of waiting out the timeout.
    close(ready[1]);
    if (spawned != 0) {
        // A failed spawn leaves the pid unspecified; 0 keeps the destructor from signalling some
        // other process.
        pid_ = 0;
        why_ = "Xvfb is not installed";
    } else {
        ReadDisplay(ready[0]);
    }
    close(ready[0]);
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

void VirtualDisplay::ReadDisplay(int from) {
    constexpr int kStartMilliseconds = 10000;
    std::string number;
    // The timeout covers the wait for one byte. The bytes 9, 9 and newline give ":99"; a pipe that
    // ends or falls silent before the newline leaves c as something else, and the partial number
    // is dropped.
    pollfd wait{from, POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, kStartMilliseconds) == 1 && read(from, &c, 1) == 1 && c != '\n') number += c;
    if (number.empty() || c != '\n') why_ = "Xvfb did not start";
    else name_ = ":" + number;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    if (!value) return;
    // Copied before setenv, which may replace the storage getenv points into. An unset variable
    // leaves old_ without a value, so the destructor unsets it rather than setting it to an empty
    // text.
    if (const char* old = getenv(name)) old_ = old;
    changed_ = true;
    setenv(name, value, 1);
}

ScopedEnv::~ScopedEnv() {
    if (!changed_) return;
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
}

double MeanDifference(const Rgba& a, const Rgba& b, float top, float bottom) {
    // For a height of 200, 0.25 to 0.5 covers rows 50 to 99.
    const int from = int(top * float(a.height)), to = int(bottom * float(a.height));
    double sum = 0;
    for (int row = from; row < to; ++row)
        for (int i = 0; i < a.width * 4; ++i) {
            if (i % 4 == 3) continue;
            const size_t at = size_t(row) * size_t(a.width) * 4 + size_t(i);
            sum += std::abs(int(a.pixels[at]) - int(b.pixels[at]));
        }
    return sum / (double(to - from) * a.width * 3);
}

Rgba PixelsOf(const std::filesystem::path& file) {
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    SurfacePtr rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    Rgba picture;
    if (!rgba) return picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    for (int row = 0; row < rgba->h; ++row) {
        // SDL may pad a row, so pitch can exceed w * 4; copying row by row leaves the padding out.
        const auto* line = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
        picture.pixels.insert(picture.pixels.end(), line, line + rgba->w * 4);
    }
    return picture;
}

Rgba OnScreen(SDL_Window* window) {
    Rgba shown;
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return shown;
    Display* display = wm.info.x11.display;
    XSync(display, False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, wm.info.x11.window, &attributes)) return shown;
    // A window not wholly on the screen cannot be read; the error would end the process.
    auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XImage* image =
        XGetImage(display, wm.info.x11.window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!image) return shown;
    shown.width = attributes.width;
    shown.height = attributes.height;
    shown.pixels.reserve(size_t(shown.width) * size_t(shown.height) * 4);
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Each mask picks one channel, and its lowest set bit gives the shift: 0x123456 under
            // 0xff00 is 0x3400, shifted by 8 to 0x34.
            for (unsigned long mask : {image->red_mask, image->green_mask, image->blue_mask}) {
                int shift = 0;
                while (mask && !((mask >> shift) & 1)) ++shift;
                shown.pixels.push_back(uint8_t((pixel & mask) >> shift));
            }
            shown.pixels.push_back(255);
        }
    XDestroyImage(image);
    return shown;
}

}  // namespace tessera::testing
