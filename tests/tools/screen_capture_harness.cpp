/*
 * Reads a window's pixels back from the X server into packed RGBA rows. SDL supplies the Xlib
 * display and window handles; requests still queued there are sent first, then the image is
 * fetched with X errors silenced for that moment. A failure on the way gives an empty picture.
 */
#include "tools/screen_capture.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tessera::testing {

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
    // Errors come in asynchronously; this collects them before the old handler returns.
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!image) return shown;
    shown.width = attributes.width;
    shown.height = attributes.height;
    shown.pixels.reserve(size_t(shown.width) * size_t(shown.height) * 4);
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Red, green and blue in turn: mask 0xff0000 has its lowest bit at 16, so 0x123456
            // gives 0x12.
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
